#include "tests/support/JanelasTeste.h"
#include "tests/support/PaginasWebTeste.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

QApplication &aplicacaoJanelas()
{
    static int argc = 1;
    static char nome[] = "tavrel_teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *app = [] {
        // Each test program keeps its data folder of its own: ctest runs the two databases' cases of
        // one form side by side, and a window's page or log file must not be another process's.
        static QTemporaryDir dados;
        qputenv("XDG_DATA_HOME", dados.path().toUtf8());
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
