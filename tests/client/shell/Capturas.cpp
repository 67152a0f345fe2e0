// Screenshots of the client's windows for people to look at: a new installation in a temporary
// folder (its own TavrelServidor and database), the first user's login, the obliged password change,
// the splash and the main window. Run under a display (Xvfb): tavrel_capturas <output folder>
// <TavrelServidor>.
#include "tests/client/shell/CapturasAvisos.h"
#include "tests/client/shell/Roteiro.h"

#include "client/controls/XPMenuBar.h"
#include "client/shell/AtualizacaoAguardar.h"
#include "client/shell/BancoDadosAtualizar.h"
#include "client/shell/Login.h"
#include "client/areas/AreasCliente.h"
#include "client/shell/Principal.h"
#include "client/shell/ProgramaCliente.h"
#include "client/shell/SenhaAlterar.h"
#include "client/shell/Splash.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Login.h"
#include "ui_SenhaAlterar.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

QString saida;

void capturar(QWidget &janela, const QString &nome)
{
    // Let the window be mapped and painted (a shaped window paints after its mask is set).
    QEventLoop espera;
    QTimer::singleShot(300, &espera, &QEventLoop::quit);
    espera.exec();
    const QRect area = janela.frameGeometry();
    const QPixmap imagem = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString arquivo = QDir(saida).filePath(nome);
    if (!imagem.save(arquivo))
        std::fprintf(stderr, "Não foi possível gravar %s\n", qPrintable(arquivo));
    else
        std::fprintf(stderr, "%s\n", qPrintable(arquivo));
}

quint16 portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSAO_PROGRAMA));
    if (argc < 3) {
        std::fprintf(stderr, "uso: tavrel_capturas <pasta de saída> <TavrelServidor>\n");
        return 2;
    }
    saida = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(saida);
    QTemporaryDir pasta;
    const QString servidor = QDir(pasta.path()).filePath(QStringLiteral("TavrelServidor"));
    QFile::copy(QString::fromLocal8Bit(argv[2]), servidor);
    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[Banco de Dados]\r\nConta=\r\nCaminho=%1\r\nNome=Local\r\n[Servidor]\r\nPortaHttp=%2\r\n"
                             "[Instalacao]\r\nNome=Maria Souza\r\nCompanhia=Imobiliária Horizonte\r\n")
                  .arg(QDir(pasta.path()).filePath(QStringLiteral("dados/Tavrel.fdb")))
                  .arg(portaLivre())
                  .toUtf8());
    ini.close();
    QDir(pasta.path()).mkpath(QStringLiteral("dados"));
    ArquivoIniPastaDefinir(pasta.path());

    auto respostas = std::make_shared<ScriptedPrompts>(std::initializer_list<PromptButton>{PromptButton::Yes});
    Prompts::setCurrent(respostas);

    {
        // The wait for a cloud database being updated, while the version is still the old one.
        TfrmAtualizacaoAguardar espera(
            std::make_unique<TBancoDadosAtualizar>([] { return QStringLiteral("5"); }, QStringLiteral("6"), 60000, [](int) {}),
            QStringLiteral("https://cliente.horizonte.com.br"), nullptr, 60000, 60000);
        espera.show();
        capturar(espera, QStringLiteral("atualizacao.png"));
    }

    QuandoAparecer<TfrmLogin>([](TfrmLogin &login) {
        QTimer::singleShot(400, &login, [&login] {
            capturar(login, QStringLiteral("login.png"));
            login.controles().txtUsuario->setText(QStringLiteral("TORVANELL"));
            login.controles().txtSenha->setText(QStringLiteral("1234"));
            login.controles().btnOk->click();
        });
    });
    QuandoAparecer<TfrmSenhaAlterar>([](TfrmSenhaAlterar &troca) {
        troca.controles().txtSenhaNova->setText(QStringLiteral("horizonte2024"));
        troca.controles().txtSenhaConfirmacao->setText(QStringLiteral("horizonte2024"));
        QTimer::singleShot(300, &troca, [&troca] {
            capturar(troca, QStringLiteral("senha.png"));
            troca.btnOkClick();
        });
    });
    QuandoAparecer<TfrmSplash>([](TfrmSplash &splash) { capturar(splash, QStringLiteral("splash.png")); }, 5);
    ProgramaCliente *programa = nullptr;
    QuandoAparecer<TfrmPrincipal>([&programa](TfrmPrincipal &principal) {
        principal.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QTimer::singleShot(1500, &principal, [&principal, &programa] {
            capturar(principal, QStringLiteral("principal.png"));
            // The registrations menu open from its bar button, the pointer on its parameters' entry.
            QToolButton *cadastro = principal.barraMenu().botoes().constFirst();
            QMenu *menu = cadastro->menu();
            QTimer::singleShot(500, &principal, [&principal, menu, &programa] {
                menu->setActiveAction(menu->actions().value(1));
                QTimer::singleShot(400, &principal, [&principal, menu, &programa] {
                    capturar(principal, QStringLiteral("principal-menu.png"));
                    menu->close();
                    CapturasAvisos(principal, *programa, capturar, [&principal] { principal.close(); });
                });
            });
            cadastro->showMenu();
        });
    });

    ProgramaCliente::Opcoes opcoes = ProgramaCliente::OpcoesPadrao({QStringLiteral("-multi")});
    opcoes.arquivoIni = ini.fileName();
    opcoes.servidorPrograma = servidor;
    ProgramaCliente cliente(std::move(opcoes));
    programa = &cliente;
    AreasClienteRegistrar(cliente);
    const int codigo = cliente.Executar();
    for (const QString &texto : respostas->texts())
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
    return codigo;
}
