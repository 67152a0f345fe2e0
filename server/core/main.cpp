#include "common/ThreadExecute.h"
#include "platform/core/AlocadorMemoria.h"
#include "platform/core/Errors.h"
#include "platform/data/FirebirdEnvironment.h"
#include "server/core/ArgumentosServidor.h"
#include "server/core/AtualizacaoBanco.h"
#include "server/core/BancoPerfil.h"
#include "server/services/AreasServidor.h"
#include "server/core/ClienteAreaTokens.h"
#include "server/core/ConfiguracaoServidor.h"
#include "server/shared/EncerramentoPorSinal.h"
#include "server/shared/GuardaInstanciaUnica.h"
#include "server/core/MonitorServidor.h"
#include "server/core/DestinoBanco.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/SessaoServidor.h"
#include "server/shared/ConexaoParametros.h"
#include "server/shared/TLogin.h"
#include "server/core/TscServerContainer.h"
#include "server/window/TfrmPrincipal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

namespace {

void avisar(const QString &texto)
{
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
}

// A desktop to show the window on; without one (a cloud server started as a service) the server
// runs as before, without a window.
bool telaDisponivel()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char *argv[])
{
    AlocadorMemoria::Ajustar();
    // Sets the engine's environment before any thread starts (the window's platform starts some).
    FirebirdEnvironment::prepare();
    const bool comJanela = telaDisponivel();
    const std::unique_ptr<QCoreApplication> aplicacao =
        comJanela ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication &app = *aplicacao;
    const ArgumentosServidor argumentos = ArgumentosServidor::ler(app.arguments().mid(1));

    GuardaInstanciaUnica guarda(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                QCoreApplication::applicationDirPath());
    if (guarda.verificar(argumentos.guardaInstanciaUnica) == GuardaInstanciaUnica::Resultado::OutraFoiChamada)
        return 0;

    ConfiguracaoServidor configuracao;
    try {
        configuracao = ConfiguracaoServidor::ler(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tavrel.ini")));
    } catch (const AppError &e) {
        avisar(e.message());
        return 1;
    }

    TscServerContainer container(configuracao, QDir::currentPath());
    registrarClassesServidor(container.registro());
    // A local service serves the web customer area only when its backend was given a credential.
    if (!argumentos.servicoLocal || !configuracao.clienteAreaCredencial.isEmpty())
        container.autenticacao().setVerificador(
            std::make_shared<ClienteAreaTokens>(configuracao.clienteAreaLembrar, configuracao.clienteAreaRecusaLembrar));
    container.autenticacao().setCredencialBackend(configuracao.clienteAreaCredencial);
    // Until its login points it elsewhere, a session works on profile 1 of the INI file; a REST
    // session opened with a desktop session's token works on that session's database.
    SessaoConexoes conexoes(container.sessoes(), container.logs(),
                            [](const Session &sessao) { return DestinoBanco::Configuracao(SessaoServidor::Destino(sessao)); },
                            &DestinoBanco::ContaConfiguracao);
    AtualizacaoBanco::Configurar(QDir::currentPath());

    // The window watches the sessions from before the first one opens.
    std::unique_ptr<MonitorServidor> monitor;
    std::unique_ptr<TfrmPrincipal> janela;
    if (comJanela) {
        QApplication::setQuitOnLastWindowClosed(false); // the window ends the program itself, also from the tray
        monitor = std::make_unique<MonitorServidor>(container, QDir::currentPath());
        janela = std::make_unique<TfrmPrincipal>(*monitor);
        QObject::connect(janela.get(), &TfrmPrincipal::encerrado, &app, &QCoreApplication::quit);
        QObject::connect(&guarda, &GuardaInstanciaUnica::mostrarSolicitado, janela.get(), &TfrmPrincipal::MostrarNaFrente);
    }
    QObject::connect(&guarda, &GuardaInstanciaUnica::mostrarSolicitado, [] {
        avisar(QStringLiteral("Outra instância pediu para mostrar este servidor."));
    });

    // A local service prepares its database before it answers, so the first start of a new
    // installation creates it instead of failing the first session. An older database is brought to
    // this program's version while the server answers: the client waits for it.
    TLogin login;
    login.LocalizaConfiguracoes();
    if (argumentos.servicoLocal && !login.ArquivoIniEmBranco()) {
        ConnectionSettings banco;
        try {
            banco = BancoPerfilPreparar(1);
            avisar(QStringLiteral("Banco de dados: ") + banco.database);
        } catch (const AppError &e) {
            avisar(e.message());
            return 1;
        }
        try {
            AtualizacaoBanco::Iniciar(banco);
        } catch (const AppError &e) {
            avisar(e.message()); // a refusal is the database's answer to its client from now on
        }
    }

    // The local service of a desktop client answers only on this computer.
    const QHostAddress endereco = argumentos.servicoLocal ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::Any);
    if (!argumentos.servicoLocal && !container.tlsLigado())
        avisar(QStringLiteral("Atenção: servidor na nuvem sem certificado ([Servidor] Certificado e ChavePrivada); "
                              "senhas e dados trafegam sem criptografia."));
    try {
        container.iniciarHttp(endereco, configuracao.portaHttp.value_or(argumentos.portaHttp));
    } catch (const AppError &e) {
        avisar(e.message()); // the TCP transport still serves the desktop client
    }
    try {
        container.iniciarTcp(endereco, configuracao.portaTcp.value_or(argumentos.portaTcp));
    } catch (const AppError &e) {
        avisar(e.message());
        return 1;
    }
    avisar(QStringLiteral("TavrelServidor em execução: TCP %1, HTTP %2%3")
               .arg(container.portaTcp())
               .arg(container.portaHttp())
               .arg(argumentos.servicoLocal ? QStringLiteral(" (") + argumentos.tituloJanela() + QLatin1Char(')') : QString()));

    if (janela) {
        if (argumentos.servicoLocal)
            janela->ServicoLocalConfigurar(argumentos.tituloJanela());
        janela->show();
    }

    EncerramentoPorSinal encerramento;
    QObject::connect(&encerramento, &EncerramentoPorSinal::sinalRecebido, &app, &QCoreApplication::quit);
    const int resultado = app.exec();
    container.parar();
    // Background work holds database connections: the embedded engine must outlive it.
    TThreadExecute::AguardarTodas();
    avisar(QStringLiteral("TavrelServidor encerrado."));
    return resultado;
}
