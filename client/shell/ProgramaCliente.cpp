/*
 * Runs the desktop client from start to exit as a chain of steps, each of which may end the run
 * early with an exit code. Local mode starts a server as a child process and waits for its
 * database version; cloud mode starts no server and may do a pre-login instead. Both then share
 * the login, the splash and the main window's message loop. The steps pass state through the
 * members and through Globais(), whose port and folder must be set before the connection and the
 * trace use them. Whatever was built is released in one place after the steps return.
 */
#include "client/shell/ProgramaCliente.h"

#include "client/shell/AtualizacaoAguardar.h"
#include "client/shell/ControleVersao.h"
#include "client/shell/ControleVersaoProgresso.h"
#include "client/shell/Globais.h"
#include "client/shell/GuardaData.h"
#include "client/shell/HttpCliente.h"
#include "client/shell/Login.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/PortaLocal.h"
#include "client/shell/Principal.h"
#include "client/shell/Reconexao.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/Splash.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/Processos.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/LogFile.h"
#include "platform/core/Processes.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/ReconexaoArquivo.h"
#include "server/shared/TLogin.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

const QString ServidorNaoConectou = QStringLiteral(
    "Não foi possível conectar-se ao Tavrel servidor. Isso pode ocorrer quando a porta de comunicação tcp estiver em uso ou a "
    "aplicação servidora não foi inicializada.\r\n\r\nO Tavrel será encerrado.");

// The file is loaded again at each call, so a value changed on disk during the start is seen by
// the next reader.
QString iniValor(const QString &arquivoIni, const QString &chave)
{
    return IniFile::load(arquivoIni).value(QStringLiteral("Tavrel"), chave);
}

} // namespace

ProgramaCliente::ProgramaCliente(Opcoes opcoes) : m_opcoes(std::move(opcoes)) {}

// Does nothing after a normal Executar, since the pointers are already empty; it matters when an
// exception left Executar before its own release.
ProgramaCliente::~ProgramaCliente()
{
    liberar();
}

// Undoes passosExecutar in reverse. The main window was given references to the connection module
// and the data modules, and the data modules were given the connection, so each user must go
// before what it uses. Resetting an empty pointer does nothing, so this also serves a start that
// stopped halfway, and may be called twice.
void ProgramaCliente::liberar()
{
    // The modules go before the connection module, the local server last.
    m_principal.reset();
    m_modulos.reset();
    m_sm.reset();
    m_servidor.reset();
}

ProgramaCliente::Opcoes ProgramaCliente::OpcoesPadrao(const QStringList &argumentos)
{
    Opcoes o;
    o.arquivoIni = ArquivoIniDoPrograma(QStringLiteral("Tavrel"));
    o.argumentos = argumentos;
    o.servidorPrograma = ServidorLocal::ProgramaCaminho();
    o.processo = &ServidorLocal::ProcessoFilho;
    // Read from the application object, so the version must have been set there before this is
    // called; the schema version below is fixed at compile time.
    o.versaoPrograma = QCoreApplication::applicationVersion();
    o.versaoEsquema = QStringLiteral(TAVREL_VERSAO_ESQUEMA);
    return o;
}

// Starts the child process and waits until a real connection to it can be opened. False means that
// the start must end, and whatever the user had to be told has been shown by then.
bool ProgramaCliente::servidorLocalIniciar(quint16 porta)
{
    // The probe uses the same parameters source as conectar, with the port about to be served, so
    // a successful probe tests the way the real connection will take.
    RemoteConnection::Options sonda = TSM::ParametrosObter(m_opcoes.arquivoIni, QString::number(porta), {}).conexao;
    // One attempt may cost a second at most while connecting, so a silent port does not hold up
    // the wait for long.
    sonda.connectTimeoutMs = 1000;
    std::unique_ptr<QProgressDialog> aviso;
    bool desistiu = false;
    auto ambiente = ServidorLocal::AmbientePadrao(
        [sonda](quint16) {
            // The connection is opened only to see whether it can be, and closes with the end of
            // the lambda. An AppError here means "not yet" and is not shown. The port argument is
            // ignored because sonda already holds it.
            RemoteConnection conexao;
            try {
                conexao.open(sonda);
                return true;
            } catch (const AppError &) {
                return false;
            }
        },
        [&](bool mostrar) {
            if (!mostrar) {
                aviso.reset();
                return;
            }
            // Minimum and maximum both 0 make a busy indicator, as the length of the preparation
            // is not known.
            aviso = std::make_unique<QProgressDialog>(QStringLiteral("Preparando o banco de dados..."), QStringLiteral("Sair"), 0, 0);
            aviso->setWindowTitle(MensagemTitulo());
            // Without this, QProgressDialog holds back its own appearance for its default delay.
            aviso->setMinimumDuration(0);
            // The button only raises the flag; the last callback reports it to the server's wait,
            // which then answers Desistiu.
            QObject::connect(aviso.get(), &QProgressDialog::canceled, [&] { desistiu = true; });
            aviso->show();
        },
        [&] { return desistiu; });
    m_servidor = std::make_unique<ServidorLocal>(m_opcoes.processo(), std::move(ambiente));
    // A user who gave up gets no message, as the choice was theirs; the other results that are not
    // Pronto share the one text.
    switch (m_servidor->iniciar(m_opcoes.servidorPrograma, porta)) {
    case ServidorLocal::Resultado::Pronto:
        return true;
    case ServidorLocal::Resultado::Desistiu:
        return false;
    default:
        MensagemInformacao(ServidorNaoConectou);
        return false;
    }
}

// Reads the port from Globais(), so passosExecutar must have settled it first. The address lookup
// is passed as a callback for ParametrosObter to use. After a failure m_sm still holds a module
// that is not connected, and the caller must stop there.
bool ProgramaCliente::conectar()
{
    try {
        m_sm = std::make_unique<TSM>(TSM::ParametrosObter(m_opcoes.arquivoIni, Globais().PortaServidorLocal,
                                                          [this] { return TSM::ServidorObterEndereco(m_opcoes.arquivoIni); }));
        m_sm->Conectar();
        return true;
    } catch (const AppError &e) {
        MensagemInformacao(e.message());
        return false;
    }
}

// Needs m_sm and the application folder, so it can only follow conectar; calls made before it are
// not in the log. The path is captured by value, so later changes to Globais() do not move the
// file.
void ProgramaCliente::logLigar()
{
    const QString arquivo = Globais().DiretorioAplicacao + QStringLiteral("TavrelLog.txt");
    m_sm->Conexao().setTrace([arquivo](const QString &linha) { LogFile::append(arquivo, linha); });
}

// Answers -1 to go on to the login, or the exit code to end with. The order matters: a pending
// reconnection is waited out first, then the account's database is connected, and only then is the
// version checked.
int ProgramaCliente::preLoginNuvem()
{
    const TSM::Parametros &p = m_sm->parametros();
    const QString pasta = QFileInfo(m_opcoes.arquivoIni).absolutePath();
    TLogin login = TLogin::ComArquivo(m_opcoes.arquivoIni);
    login.LocalizaConfiguracoes();
    try {
        if (ReconexaoArquivo::Existe(pasta)) {
            // Our server is the way to the database: it answering is what the re-login needs.
            const QString status = iniValor(m_opcoes.arquivoIni, QStringLiteral("ServicoStatus"));
            // With no ServicoStatus in the ini, the second address tested is the server's own
            // host, still on port 443.
            TfrmReconexao reconexao(TConexaoTeste({p.conexao.host, p.conexao.port}, {status.isEmpty() ? p.conexao.host : status, 443},
                                                  pasta));
            if (reconexao.exec() != QDialog::Accepted)
                return 1;
        }
        m_sm->Configuracao().ConectarBancoDados(login.Conta());
        // When the server reports no connection the version check is skipped, and the start still
        // goes on to the login.
        if (m_sm->Utils().ServidorConectado()) {
            TfrmControleVersaoProgresso progresso;
            // The callbacks below refer to locals of this function, such as progresso, p and
            // login, so they may only be called while TavrelAtualizar is running.
            AtualizacaoAmbiente ambiente;
            ambiente.versaoPrograma = m_opcoes.versaoPrograma;
            ambiente.versaoEsquema = m_opcoes.versaoEsquema;
            ambiente.aguardarBanco = [&] {
                TfrmAtualizacaoAguardar espera(std::make_unique<TBancoDadosAtualizar>(
                                                   TBancoDadosAtualizar::PelaConexao(p.conexao, login.Conta()), m_opcoes.versaoEsquema),
                                               iniValor(m_opcoes.arquivoIni, QStringLiteral("AplicacaoWeb")));
                return espera.exec() == QDialog::Accepted;
            };
            ambiente.baixar = [&](const QString &url, QIODevice &destino, const TControleVersao::Progresso &andamento) {
                HttpCliente http(p.confiaveis);
                http.tempoLimiteDefinir(120000);
                http.baixar(url, destino, andamento);
            };
            ambiente.progressoMostrar = [&](const QString &atual, const QString &nova) { progresso.Mostrar(atual, nova); };
            ambiente.progresso = [&](qint64 total, qint64 recebidos) { progresso.ProgressoDefinir(total, recebidos); };
            // Detached, so the installer lives on after this process, which ends as soon as
            // InstaladorIniciado is answered.
            ambiente.iniciar = [](const QString &programa, const QStringList &argumentos) {
                return Processes::startDetached(programa, argumentos).has_value();
            };
            // Any other result lets the start continue with the present version.
            if (TavrelAtualizar(*m_sm, ambiente) == AtualizacaoResultado::InstaladorIniciado)
                return 1;
        }
    } catch (const SilentAbort &) {
        return 1;
    } catch (const AppError &e) {
        // This one server error is passed over without a message and the login still opens. It is
        // recognised by its text, so a change of the wording on the server would turn it into a
        // message and an exit.
        if (e.message().contains(QStringLiteral("Remote error: Ocorreu um erro ao obter os dados")))
            return -1;
        MensagemInformacao(e.message());
        return 1;
    }
    return -1;
}

// An older local database is brought to this client's version by the local server, which keeps
// answering meanwhile: the wait form shows until the server reports the version, every two seconds
// for as long as the cloud's wait at most. A failed or refused upgrade ends the start with the
// server's message (the step, the database's message and where the backup is).
int ProgramaCliente::bancoLocalAguardar()
{
    try {
        // Equal versions need no wait, so the form is not even built. The comparison is of the
        // whole text, not of older or newer.
        if (m_sm->Utils().BancoDadosVersao() == m_opcoes.versaoEsquema)
            return -1;
    } catch (const RemoteError &e) {
        // Caught ahead of AppError so that the server's own message is shown.
        MensagemInformacao(e.serverMessage());
        return 1;
    } catch (const AppError &e) {
        MensagemInformacao(e.message());
        return 1;
    }
    constexpr int IntervaloMs = 2000;
    // Keeps the cloud's total time while asking at another interval: attempts times interval,
    // divided by 2000. For instance, 10 attempts 6000 ms apart would become 30 attempts here. The
    // division is of integers and rounds down.
    constexpr int Tentativas = TBancoDadosAtualizar::TentativasMaximo * TBancoDadosAtualizar::IntervaloMs / IntervaloMs;
    // The session's database before the login is the local service's own: profile 1.
    TfrmAtualizacaoAguardar espera(std::make_unique<TBancoDadosAtualizar>(
                                       TBancoDadosAtualizar::PelaConexao(m_sm->parametros().conexao, QStringLiteral("1")),
                                       m_opcoes.versaoEsquema, IntervaloMs, nullptr, Tentativas),
                                   QString(), nullptr, 1000);
    espera.FalhaDoServidorMostrar();
    return espera.exec() == QDialog::Accepted ? -1 : 1;
}

// Unlike the two waits before it, this answers 0 to go on; any other value is the exit code. The
// bar's steps are fixed marks between the loads and do not measure time.
int ProgramaCliente::splashExecutar(bool nuvem)
{
    ClienteGlobais &g = Globais();
    TfrmSplash splash(nuvem, m_opcoes.arquivoIni);
    splash.show();
    splash.ProgressoDefinir(20);
    Aguardar(100);
    try {
        ClientDataSet &configuracoes = m_modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
        configuracoes.open();
        // Without a settings row the log flags in Globais() stay as they were, the date check gets
        // a null last access, and nothing is written back.
        const bool linha = configuracoes.isActive() && !configuracoes.isEmpty();
        splash.ProgressoDefinir(40);
        if (linha) {
            g.UsuarioLogConsulta = configuracoes.value(QStringLiteral("USUARIOLOGCONSULTA")).toString();
            g.UsuarioLogInclusao = configuracoes.value(QStringLiteral("USUARIOLOGINCLUSAO")).toString();
            g.UsuarioLogAlteracao = configuracoes.value(QStringLiteral("USUARIOLOGALTERACAO")).toString();
            g.UsuarioLogExclusao = configuracoes.value(QStringLiteral("USUARIOLOGEXCLUSAO")).toString();
            g.UsuarioLogRelatorio = configuracoes.value(QStringLiteral("USUARIOLOGRELATORIO")).toString();
        }
        splash.ProgressoDefinir(60);
        m_modulos->DMC().dataSet(QStringLiteral("cdsMunicipio")).open();
        splash.ProgressoDefinir(80);
        QApplication::setApplicationDisplayName(QStringLiteral("Tavrel Performance"));
        const QDate servidor = GuardaData::ServidorData(m_sm->Utils().ServidorHora());
        splash.ProgressoDefinir(85);
        const QDate ultimoAcesso = linha ? configuracoes.value(QStringLiteral("ULTIMOACESSO")).toDate() : QDate();
        // Compares the server's date, this machine's date and the last access. A text means
        // refusal: it is shown and the start ends.
        if (const std::optional<QString> recusa = GuardaData::Verificar(servidor, Clock::today(), ultimoAcesso)) {
            MensagemInformacao(*recusa);
            return 1;
        }
        // Written only after the check has passed, so a refused date never becomes the stored last
        // access. The value is the server's date, not this machine's.
        if (linha) {
            configuracoes.edit();
            configuracoes.setValue(QStringLiteral("ULTIMOACESSO"), servidor);
            configuracoes.post();
            configuracoes.applyUpdates(0);
        }
        splash.ProgressoDefinir(90);
        // A local database at another schema version may still be used, with this warning.
        if (m_sm->Utils().ServidorBancoDados() == QLatin1String("Firebird")) {
            const QString banco = m_sm->Utils().BancoDadosVersao();
            if (banco != m_opcoes.versaoEsquema)
                MensagemAtencao(QStringLiteral("ATENÇÃO: A versão do tavrel '") + m_opcoes.versaoEsquema + QStringLiteral("'")
                                + QStringLiteral(" é diferente da versão do banco de dados '") + banco + QStringLiteral("'!")
                                + QStringLiteral("\rPor favor, faça o download da última atualização do tavrel.")
                                + QStringLiteral("\r") + QStringLiteral("\rObservação: O Tavrel pode ser usado, mas o banco de ")
                                + QStringLiteral("dados poderá ser corrompido ou gerar dados incorretos."));
        }
        splash.ProgressoDefinir(100);
    } catch (const SilentAbort &) {
        // The abort is silent by design of its type, so it ends the start without a message; any
        // other exception below is shown first.
        return 1;
    } catch (...) {
        ActionGuard::showError(ActionGuard::currentExceptionMessage());
        return 1;
    }
    return 0;
}

// The release follows the return value, so the exit code is fixed before anything is torn down.
int ProgramaCliente::Executar()
{
    const int codigo = passosExecutar();
    liberar(); // on every way out, the start's early ends too
    return codigo;
}

// Answers 0 when the user leaves the login, 1 when a step failed or ended the start, and otherwise
// the message loop's own code.
int ProgramaCliente::passosExecutar()
{
    ClienteGlobais &g = Globais();
    MensagemTituloDefinir(QStringLiteral("Torvanell Tavrel"));
    // The final slash is needed because logLigar appends the file name directly: an ini in
    // C:/Tavrel gives "C:/Tavrel/" and then "C:/Tavrel/TavrelLog.txt".
    g.DiretorioAplicacao = QFileInfo(m_opcoes.arquivoIni).absolutePath() + QLatin1Char('/');
    const int porta = PortaLocal::PortaLocalObter(m_opcoes.arquivoIni);
    g.PortaServidorLocal = QString::number(porta);
    // In cloud mode the port from the ini is replaced by 443 before conectar reads it, and
    // m_servidor stays null, which is why the callbacks further down test it.
    const bool nuvem = PortaLocal::ModoRemotoVerificar(m_opcoes.arquivoIni);
    if (nuvem)
        g.PortaServidorLocal = QStringLiteral("443");
    else if (!servidorLocalIniciar(quint16(porta)))
        return 1;
    if (!conectar())
        return 1;
    m_modulos = std::make_unique<ModulosCliente>(m_sm->Conexao());
    // Only the first argument counts, in any letter case: "-LOG" turns the trace on, while "-x
    // -log" does not. With no arguments value(0) is an empty string.
    if (m_opcoes.argumentos.value(0).toLower() == QLatin1String("-log"))
        logLigar();

    // Zero and above is an exit code, negative means go on; the same convention holds for
    // preLoginNuvem below.
    if (!nuvem)
        if (const int codigo = bancoLocalAguardar(); codigo >= 0)
            return codigo;
    TLogin login = TLogin::ComArquivo(m_opcoes.arquivoIni);
    login.LocalizaConfiguracoes();
    // Without a stored account there is no database to connect to before the login, so the
    // pre-login is left out.
    if (nuvem && !login.Conta().isEmpty())
        if (const int codigo = preLoginNuvem(); codigo >= 0)
            return codigo;
    {
        // The inner block destroys the login form before the splash appears.
        TfrmLogin entrada(*m_sm, *m_modulos);
        if (entrada.exec() != QDialog::Accepted)
            return 0;
    }
    if (const int codigo = splashExecutar(nuvem); codigo != 0)
        return codigo;

    TfrmPrincipal::Ambiente ambiente;
    ambiente.arquivoIni = m_opcoes.arquivoIni;
    ambiente.nuvem = nuvem;
    // Left empty in cloud mode, where there is no local server to stop.
    if (m_servidor)
        ambiente.pararServidorLocal = [this] { m_servidor->parar(); };
    ambiente.reiniciar = [this] {
        if (m_servidor)
            m_servidor->parar(); // the new start starts its own
        AplicacaoReiniciar();
    };
    // The code given here is what QApplication::exec returns below, and so what Executar answers.
    ambiente.encerrar = [this](int codigo) {
        if (m_servidor)
            m_servidor->parar();
        QCoreApplication::exit(codigo);
    };
    // The callbacks hold this object's pointer; the window is owned here and released first, so
    // they do not outlive it.
    m_principal = std::make_unique<TfrmPrincipal>(*m_sm, *m_modulos, std::move(ambiente));
    m_principal->showMaximized();
    return QApplication::exec();
}
