// The start's plain rules: the mode and the port rotation, the local server's wait, the date guard.
#include "client/shell/GuardaData.h"
#include "client/shell/PortaLocal.h"
#include "client/shell/ServidorLocal.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// PortaLocalObter returns the port to use now and writes the one to try next time into the ini.
// The table covers a missing or unreadable value, the step over 1212, busy ports and the wrap
// after 10000.
TEST(PortaLocalTest, TheRotationPassesOverTheHttpBridgeAndBusyPorts)
{
    struct Caso {
        std::optional<QString> porta; // nothing: no key
        QSet<int> ocupadas;
        int usada;
        std::optional<QString> gravada; // nothing: the key is left as it was
    };
    // Without a usable number the search starts at 1211 and the ini is not touched, even when 1211
    // is busy and 1213 is used. From "2000" with 2000 and 2001 busy, 2002 is used and 2003
    // written. After 10000 the rotation goes on at 1213, not 1211, as "9999" with both last ports
    // busy shows. A low port such as 80 is taken as it is.
    const Caso casos[] = {
        {std::nullopt, {}, 1211, std::nullopt},
        {QStringLiteral(""), {}, 1211, QStringLiteral("")},
        {QStringLiteral("abc"), {}, 1211, QStringLiteral("abc")},
        {QStringLiteral("1211"), {}, 1211, QStringLiteral("1213")}, // 1212 is the HTTP bridge's
        {QStringLiteral("1212"), {}, 1213, QStringLiteral("1214")},
        {QStringLiteral("2000"), {2000, 2001}, 2002, QStringLiteral("2003")},
        {QStringLiteral("10000"), {}, 10000, QStringLiteral("1213")},
        {QStringLiteral("9999"), {9999, 10000}, 1213, QStringLiteral("1214")},
        {QStringLiteral("80"), {}, 80, QStringLiteral("81")},
        {QStringLiteral("abc"), {1211}, 1213, QStringLiteral("abc")},
    };
    for (const Caso &caso : casos) {
        QTemporaryDir pasta;
        const QString ini = QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini"));
        IniFile arquivo;
        // Another key is written first, so the file exists even in the case without a port key.
        arquivo.setValue(QStringLiteral("Tavrel"), QStringLiteral("Remoto"), QStringLiteral("Não"));
        // A missing key and an empty one both lead to 1211, but the missing one must still be
        // missing afterwards; hasKey below tells the two apart.
        if (caso.porta)
            arquivo.setValue(QStringLiteral("Tavrel"), QStringLiteral("Porta"), *caso.porta);
        arquivo.save(ini);
        // The function passed in stands for the probe of real ports, so the result does not depend
        // on what runs on this computer.
        const int usada = PortaLocal::PortaLocalObter(ini, [&](int p) { return !caso.ocupadas.contains(p); });
        const std::string nome = caso.porta.value_or(QStringLiteral("(sem chave)")).toStdString();
        EXPECT_EQ(usada, caso.usada) << nome;
        const IniFile depois = IniFile::load(ini);
        EXPECT_EQ(depois.hasKey(QStringLiteral("Tavrel"), QStringLiteral("Porta")), caso.gravada.has_value()) << nome;
        EXPECT_EQ(depois.value(QStringLiteral("Tavrel"), QStringLiteral("Porta")), caso.gravada.value_or(QString())) << nome;
    }
}

// Port 3000 is free, yet it is not used: the successor cannot be saved, and the answer falls back
// to 1211.
TEST(PortaLocalTest, AnUnwritableFileGivesTheFirstPort)
{
    QTemporaryDir pasta;
    const QString ini = QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini"));
    IniFile arquivo;
    arquivo.setValue(QStringLiteral("Tavrel"), QStringLiteral("Porta"), QStringLiteral("3000"));
    arquivo.save(ini);
    // Taking the write right from the folder keeps new files from being created in it. The trial
    // file below finds out whether the system enforces this for the current user; for root it does
    // not, and the test would prove nothing.
    QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (QFile(QDir(pasta.path()).filePath(QStringLiteral("x"))).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    EXPECT_EQ(PortaLocal::PortaLocalObter(ini, [](int) { return true; }), 1211);
    // The folder must be writable again before pasta is destroyed, or its content could not be
    // deleted.
    QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Remote mode needs the exact text "Sim"; a missing file or another spelling means local mode. The
// second half checks PortaLivre against a real socket, busy while it listens and free once it is
// closed.
TEST(PortaLocalTest, ModeAndBusyPortsOnThisComputer)
{
    QTemporaryDir pasta;
    const QString ini = QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini"));
    EXPECT_FALSE(PortaLocal::ModoRemotoVerificar(ini)) << "no file: local mode";
    IniFile arquivo;
    arquivo.setValue(QStringLiteral("Tavrel"), QStringLiteral("Remoto"), QStringLiteral("sim"));
    arquivo.save(ini);
    EXPECT_FALSE(PortaLocal::ModoRemotoVerificar(ini)) << "\"sim\" is not \"Sim\"";
    arquivo.setValue(QStringLiteral("Tavrel"), QStringLiteral("Remoto"), QStringLiteral("Sim"));
    arquivo.save(ini);
    EXPECT_TRUE(PortaLocal::ModoRemotoVerificar(ini));

    QTcpServer ocupante;
    ASSERT_TRUE(ocupante.listen(QHostAddress::LocalHost, 0));
    EXPECT_FALSE(PortaLocal::PortaLivre(ocupante.serverPort()));
    // Read before close(), since serverPort() gives 0 for a socket that no longer listens.
    const quint16 porta = ocupante.serverPort();
    ocupante.close();
    EXPECT_TRUE(PortaLocal::PortaLivre(porta));
}

// A child process and a clock under the test's control: the server answers at a given probe, or
// never; the process ends at a given probe, or never.
struct Cena {
    // Both moments are measured in probes, not in time: sondas grows with each probe of the port,
    // and these two fields are compared with it.
    int respondeNaSonda = -1; // -1: never
    int terminaNaSonda = -1;
    bool inicia = true;
    int sondas = 0;
    qint64 agora = 0;
    // The calls that show (true) or hide (false) the notice, in order.
    QList<bool> avisos{};
    bool encerrado = false;
};

// Keeps a reference to the Cena, so the Cena has to outlive the ServidorLocal that owns this
// process.
class ProcessoFalso : public ServidorLocal::Processo {
public:
    explicit ProcessoFalso(Cena &cena) : m_cena(cena) {}
    bool iniciar(const QString &, const QStringList &argumentos) override
    {
        // The port is passed to the server as an argument with a dash; 4321 is the port the tests
        // give to iniciar.
        EXPECT_EQ(argumentos, (QStringList{QStringLiteral("-multi"), QStringLiteral("-min"), QStringLiteral("-4321")}));
        return m_cena.inicia;
    }
    bool vivo() override
    {
        // With terminaNaSonda 3 the process lives while 0 to 2 probes have been made and is gone
        // from the third on. A negative value never ends it, and encerrar ends it in either case.
        return !m_cena.encerrado && (m_cena.terminaNaSonda < 0 || m_cena.sondas < m_cena.terminaNaSonda);
    }
    qint64 id() const override { return 77; }
    void encerrar(int) override { m_cena.encerrado = true; }

private:
    Cena &m_cena;
};

// Runs one start on the scene. The ServidorLocal is a local variable, so it is destroyed on
// return: what the caller finds in encerrado includes the effect of its destructor, and the check
// for a process still running has to be made in here.
ServidorLocal::Resultado iniciar(Cena &cena)
{
    ServidorLocal servidor(std::make_unique<ProcessoFalso>(cena),
                           {[&](quint16) { return ++cena.sondas == cena.respondeNaSonda; },
                            [&](int ms) { cena.agora += ms; }, [&] { return cena.agora; },
                            [&](bool mostrar) { cena.avisos.append(mostrar); }, [] { return false; }});
    const ServidorLocal::Resultado resultado = servidor.iniciar(QStringLiteral("/opt/tavrel/TavrelServidor"), 4321);
    if (resultado == ServidorLocal::Resultado::Pronto) {
        EXPECT_FALSE(cena.encerrado) << "a ready server keeps running until the client ends";
    }
    return resultado;
}

TEST(ServidorLocalTest, TheStartWaitsForTheServerWhileItLives)
{
    using R = ServidorLocal::Resultado;
    struct Caso {
        const char *nome;
        Cena cena;
        R resultado;
        int sondas;
        QList<bool> avisos;
    };
    // The pair in braces fills respondeNaSonda and terminaNaSonda. Up to Tentativas probes no
    // notice appears; a longer wait shows it once and hides it again however the wait ends. A
    // server that never answers is probed Tentativas times, once for each interval that fits into
    // the limit, and once more.
    const Caso casos[] = {
        {"ready at once", {1, -1}, R::Pronto, 1, {}},
        {"ready at the last quick try", {ServidorLocal::Tentativas, -1}, R::Pronto, ServidorLocal::Tentativas, {}},
        {"ready late: a new database", {ServidorLocal::Tentativas + 25, -1}, R::Pronto, ServidorLocal::Tentativas + 25, {true, false}},
        {"dies at the third", {-1, 3}, R::Terminou, 3, {}},
        {"dies while preparing", {-1, ServidorLocal::Tentativas + 10}, R::Terminou, ServidorLocal::Tentativas + 10, {true, false}},
        {"never answers", {-1, -1}, R::TempoEsgotado, ServidorLocal::Tentativas + int(ServidorLocal::LimitePreparoMs / ServidorLocal::IntervaloPreparoMs) + 1,
         {true, false}},
    };
    for (const Caso &caso : casos) {
        // A copy, because the run writes its counts into the scene and the table is const.
        Cena cena = caso.cena;
        EXPECT_EQ(iniciar(cena), caso.resultado) << caso.nome;
        EXPECT_EQ(cena.sondas, caso.sondas) << caso.nome;
        EXPECT_EQ(cena.avisos, caso.avisos) << caso.nome;
        EXPECT_TRUE(cena.encerrado) << caso.nome << ": a failed start leaves no process, a ready one ends with its owner";
    }
    // The quick tries take about a second, the first one at once.
    Cena lento;
    // The server answers at the first probe after the quick ones, so agora holds the simulated
    // length of the quick phase.
    lento.respondeNaSonda = ServidorLocal::Tentativas + 1;
    iniciar(lento);
    EXPECT_GE(lento.agora, 1000);
    EXPECT_LT(lento.agora, 1400);
    Cena semPrograma;
    semPrograma.inicia = false;
    EXPECT_EQ(iniciar(semPrograma), R::NaoIniciou);
    // If the process cannot be started, the port is not probed even once; another program that
    // answers there is not taken for the server.
    EXPECT_EQ(semPrograma.sondas, 0);
}

TEST(ServidorLocalTest, TheServerIsStoppedWithTheClientAndStartedByItsAbsolutePath)
{
    Cena cena;
    cena.respondeNaSonda = 1;
    {
        // The inner block sets the lifetime of servidor: the process is running at the end of the
        // block and must be ended right after it. The server answers at the first probe, so the
        // sleep can do nothing and the clock can stand still.
        ServidorLocal servidor(std::make_unique<ProcessoFalso>(cena),
                               {[&](quint16) { return ++cena.sondas == 1; }, [](int) {}, [] { return qint64(0); }, [](bool) {}, {}});
        ASSERT_EQ(servidor.iniciar(QStringLiteral("/opt/tavrel/TavrelServidor"), 4321), ServidorLocal::Resultado::Pronto);
        EXPECT_EQ(servidor.id(), 77);
        EXPECT_FALSE(cena.encerrado);
    }
    EXPECT_TRUE(cena.encerrado);
    EXPECT_TRUE(QDir::isAbsolutePath(ServidorLocal::ProgramaCaminho()));
    EXPECT_TRUE(ServidorLocal::ProgramaCaminho().endsWith(QStringLiteral("/TavrelServidor")));
}

// Verificar returns no text when the start may go on and the message to show when it may not.
TEST(GuardaDataTest, TheServersDateMustBeTodayAndNotBeforeTheLastAccess)
{
    // Today's date is passed to Verificar, so the cases hold on whatever day the test runs.
    const QDate hoje(2024, 3, 15);
    struct Caso {
        QDate servidor;
        QDate ultimoAcesso;
        bool passa;
    };
    // The server's date must equal today's: a day behind and a day ahead are both refused. The
    // last access may be empty, the same day or any earlier one in the table, but not later than
    // today.
    const Caso casos[] = {
        {hoje, QDate(), true},                 // empty last access
        {hoje, hoje, true},
        {hoje, hoje.addDays(-30), true},
        {hoje, hoje.addDays(1), false},        // the server went back in time
        {hoje.addDays(-1), QDate(), false},    // this computer is a day ahead
        {hoje.addDays(1), hoje, false},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(!GuardaData::Verificar(caso.servidor, hoje, caso.ultimoAcesso).has_value(), caso.passa)
            << caso.servidor.toString(Qt::ISODate).toStdString() << " " << caso.ultimoAcesso.toString(Qt::ISODate).toStdString();

    // The last access is empty here, so the first date in the message, the 14th, is the server's.
    const QString mensagem = *GuardaData::Verificar(QDate(2024, 3, 14), hoje, QDate());
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O último acesso ao sistema ocorreu em: '14/03/2024'.\r\nA data atual '15/03/2024' é menor")));
    EXPECT_TRUE(mensagem.endsWith(QStringLiteral("Para sua segurança a inicialização será abortada.")));
}

TEST(GuardaDataTest, TheServersClockIsReadInItsFixedFormWhateverTheLocale)
{
    // The US locale writes the month first and would read this text as 4 March. The result must
    // still be 3 April.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GuardaData::ServidorData(QStringLiteral("03/04/2024 23:59:59")), QDate(2024, 4, 3)); // day first
    // The default locale belongs to the whole process, so it is set back to a neutral one before
    // the remaining checks and tests.
    QLocale::setDefault(QLocale::c());
    // A year-first date, a day that does not exist and an empty text must throw, not come back as
    // an invalid QDate.
    for (const char *invalida : {"2024-04-03 10:00:00", "31/02/2024 10:00:00", ""})
        EXPECT_THROW(GuardaData::ServidorData(QString::fromLatin1(invalida)), AppError) << invalida;
}

} // namespace
