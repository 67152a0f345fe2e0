#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

QApplication &aplicacaoJanelas()
{
    static int argc = 1;
    static char nome[] = "tavrel_teste";
    static char *argv[] = {nome, nullptr};
    // Web pages (the property form's) need the shared context before the application exists, and
    // their engine's sandbox off when the tests run as root.
    static QApplication *app = [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
