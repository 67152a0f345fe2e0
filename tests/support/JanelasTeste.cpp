#include "tests/support/JanelasTeste.h"
#include "tests/support/PaginasWebTeste.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

QApplication &aplicacaoJanelas()
{
    static int argc = 1;
    static char nome[] = "tavrel_teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *app = [] {
        paginasWebPreparar();
        return new QApplication(argc, argv);
    }();
    return *app;
}

void capturaSalvar(QWidget &janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("TAVREL_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QApplication::processEvents();
    janela.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

namespace {

class AmbienteJanelas : public ::testing::Environment {
public:
    void SetUp() override { aplicacaoJanelas(); }
};
const auto *ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteJanelas);

} // namespace
