/*
 * Checks the guard that keeps a second copy of the program from running beside the first. Several
 * guards with the same name and directories stand for several instances inside one test process.
 * The first must stay alive while the others are checked, since destroying it frees the place. An
 * ini file in the program directory can allow instances side by side.
 */
#include "tests/support/TestServer.h"
#include "server/shared/GuardaInstanciaUnica.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GuardaInstanciaUnicaTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    std::unique_ptr<GuardaInstanciaUnica> guarda()
    {
        return std::make_unique<GuardaInstanciaUnica>(QStringLiteral("TavrelServidor"), execucao.path(), programa.path());
    }
    // Opening with WriteOnly truncates the file, so a second call replaces the earlier setting.
    void iniGeral(const QByteArray &conteudo)
    {
        QFile f(programa.filePath(QStringLiteral("sig_gen.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    // GoogleTest builds a new fixture for each test, so no guard state or ini file carries over to
    // the next one.
    QTemporaryDir execucao;
    QTemporaryDir programa;
};

TEST_F(GuardaInstanciaUnicaTest, SecondInstanceWakesTheFirstAndEnds)
{
    auto primeira = guarda();
    int pedidos = 0;
    QObject::connect(primeira.get(), &GuardaInstanciaUnica::mostrarSolicitado, [&] { ++pedidos; });
    ASSERT_EQ(primeira->verificar(true), GuardaInstanciaUnica::Resultado::Primeira);

    EXPECT_EQ(guarda()->verificar(true), GuardaInstanciaUnica::Resultado::OutraFoiChamada);
    // The request reaches the first guard through the event loop, so events are pumped for up to
    // five seconds, and the loop ends at the first request.
    QDeadlineTimer prazo(5000);
    while (pedidos == 0 && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(pedidos, 1);
}

TEST_F(GuardaInstanciaUnicaTest, MultipleInstanceSettingLetsTheSecondRun)
{
    auto primeira = guarda();
    ASSERT_EQ(primeira->verificar(true), GuardaInstanciaUnica::Resultado::Primeira);
    // The file is written while the first guard is already held; the setting is read for each new
    // check, as the switch back to 0 below shows.
    iniGeral("[Options]\r\nMultipleInstance=1\r\n");
    EXPECT_EQ(guarda()->verificar(true), GuardaInstanciaUnica::Resultado::AoLado);
    iniGeral("[Options]\r\nMultipleInstance=0\r\n");
    EXPECT_EQ(guarda()->verificar(true), GuardaInstanciaUnica::Resultado::OutraFoiChamada);
}

TEST_F(GuardaInstanciaUnicaTest, MultiArgumentSkipsTheGuardAndAFreedGuardCanBeTakenAgain)
{
    auto primeira = guarda();
    ASSERT_EQ(primeira->verificar(true), GuardaInstanciaUnica::Resultado::Primeira);
    // With false the guard answers Desligada even though the first instance is still there.
    EXPECT_EQ(guarda()->verificar(false), GuardaInstanciaUnica::Resultado::Desligada);
    primeira.reset(); // the first instance ends
    EXPECT_EQ(guarda()->verificar(true), GuardaInstanciaUnica::Resultado::Primeira);
}

} // namespace
