// The main window's own work on a small test server: the keep-alive and its failure, the server-time
// timer, the log-off by database kind, the side panel; and the cloud start's two waiting forms.
#include "tests/client/shell/ClienteTeste.h"
#include "tests/support/TestServer.h"

#include "client/shell/AtualizacaoAguardar.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Principal.h"
#include "client/shell/Reconexao.h"
#include "client/shell/TSM.h"
#include "platform/core/IniFile.h"
#include "common/Mensagens.h"
#include "server/shared/ReconexaoArquivo.h"

#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the window asks of the server, recorded; the keep-alive fails on demand.
class TServidorUtilsJanela {
public:
    // The registry is given only the class's type, so the test holds no instance to ask; the
    // record is static and SetUp empties it before each test.
    static inline QStringList scripts;
    static inline bool falhar = false;
    // Not reset by SetUp: the log-off test sets it before each case, and its last case puts
    // Firebird back.
    static inline QString tipo = QStringLiteral("Firebird");
    void ScriptExecutar(QString SQL)
    {
        // The failure comes before the recording, so a refused call leaves no entry in scripts.
        if (falhar)
            throw AppError(QStringLiteral("conexão perdida"));
        scripts.append(SQL);
    }
    QString ServidorBancoDados() { return tipo; }
    QString ServidorHora() { return QStringLiteral("01/01/2024 10:00:00"); }
};
class TServidorUsuarioJanela {
public:
    static inline QStringList status;
    // Status and id are joined into one text, such as "OFFLINE 70", so a single comparison checks
    // both.
    void LoginStatusAtualizar(QString Status, qint32 Usuario_Id) { status.append(Status + QLatin1Char(' ') + QString::number(Usuario_Id)); }
};

// Builds the window over a real client connection to a test server on this machine. What the
// window sends ends up in the static records of the two classes above, and what it asks of its
// surroundings ends up in the counters below.
class PrincipalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClienteAplicacao();
        // The globals are shared by the whole process, so they are emptied before this test's own
        // values are set further down.
        GlobaisLimpar();
        TServidorUtilsJanela::scripts.clear();
        TServidorUtilsJanela::falhar = false;
        TServidorUsuarioJanela::status.clear();
        registro.registerClass<TServidorUtilsJanela>(QStringLiteral("TServidorUtils"))
            .method(QStringLiteral("ScriptExecutar"), &TServidorUtilsJanela::ScriptExecutar, NothingRequired{})
            .method(QStringLiteral("ServidorBancoDados"), &TServidorUtilsJanela::ServidorBancoDados, NothingRequired{})
            .method(QStringLiteral("ServidorHora"), &TServidorUtilsJanela::ServidorHora, NothingRequired{});
        registro.registerClass<TServidorUsuarioJanela>(QStringLiteral("TServidorUsuario"))
            .method(QStringLiteral("LoginStatusAtualizar"), &TServidorUsuarioJanela::LoginStatusAtualizar, NothingRequired{});
        // The classes are registered before the server starts, and the server before the client,
        // which needs its port.
        servidor = std::make_unique<TestServer>(registro);
        TSM::Parametros p;
        p.conexao = clientOptions(servidor->tcpPort(), QStringLiteral("|MARIA|PRINCIPAL"), TestAccess::Password);
        sm = std::make_unique<TSM>(p);
        sm->Conectar();
        modulos = std::make_unique<ModulosCliente>(sm->Conexao());
        // The two ids differ so that the log-off test can tell which one was sent: 7 for the user,
        // 70 for this login.
        Globais().UsuarioId = 7;
        Globais().UsuarioLogadoId = 70;
        Globais().UsuarioLogin = QStringLiteral("MARIA");
        Globais().TokenReconexao = QStringLiteral("token-de-reconexao");
    }
    std::unique_ptr<TfrmPrincipal> janela()
    {
        // Restart, exit and stopping the local server are replaced by callbacks that only count or
        // store, so the test process goes on and can check them.
        TfrmPrincipal::Ambiente ambiente;
        ambiente.arquivoIni = QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini"));
        ambiente.reiniciar = [this] { ++reinicios; };
        ambiente.encerrar = [this](int codigo) { encerrado = codigo; };
        ambiente.pararServidorLocal = [this] { ++paradas; };
        return std::make_unique<TfrmPrincipal>(*sm, *modulos, ambiente);
    }
    void iniGravar(const QString &chave, const QString &valor)
    {
        // The same path that janela() hands to the window. The file is loaded before the change
        // and saved whole, so the other keys in it stay.
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini"));
        IniFile ini = IniFile::load(arquivo);
        ini.setValue(QStringLiteral("Tavrel"), chave, valor);
        ini.save(arquivo);
    }

    // Members are destroyed in reverse order: the modules go before the connection they were built
    // on, the client before its server, and the server before the registry.
    QTemporaryDir pasta;
    ServerClassRegistry registro;
    std::unique_ptr<TestServer> servidor;
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    int reinicios = 0;
    int paradas = 0;
    // Stands for "encerrar was not called"; a call replaces it with the exit code.
    int encerrado = -1;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    // Declared after prompts because it is initialised from it.
    ScopedPrompts escopo{prompts};
};

TEST_F(PrincipalTest, TheKeepAliveAsksByDatabaseKindAndItsFailureLeavesTheTokenAndRestarts)
{
    auto principal = janela();
    // The token file is looked for in the temporary folder further down, so the application
    // directory has to point there before the keep-alive fails.
    Globais().DiretorioAplicacao = pasta.path() + QLatin1Char('/');
    Globais().BancoDadosTipo = QStringLiteral("Firebird");
    // The timer's handler is called directly, so the test does not wait for an interval to pass.
    principal->TimerServidorConsultaTimer();
    Globais().BancoDadosTipo = QStringLiteral("MySQL");
    principal->TimerServidorConsultaTimer();
    EXPECT_EQ(TServidorUtilsJanela::scripts,
              (QStringList{QStringLiteral("SELECT current_date FROM rdb$database"), QStringLiteral("SELECT NOW()")}));
    // Two answered queries leave neither a restart nor a token behind; both may come only from the
    // failure that follows.
    EXPECT_EQ(reinicios, 0);
    EXPECT_FALSE(ReconexaoArquivo::Existe(pasta.path()));

    TServidorUtilsJanela::falhar = true;
    // The server's error must not escape from the handler: an exception here would end the test
    // before the restart is counted.
    principal->TimerServidorConsultaTimer();
    EXPECT_EQ(reinicios, 1);
    EXPECT_EQ(ReconexaoArquivo::Consumir(pasta.path()), std::optional<QString>(QStringLiteral("token-de-reconexao")))
        << "the re-login token, never the password";
}

TEST_F(PrincipalTest, TheServerTimeTimerRunsOnlyWithAWholeNumber)
{
    // One window serves all cases, so "-5" after "500" also checks that a running timer is stopped
    // again, not merely left unstarted.
    auto principal = janela();
    // Each pair is the ini text and the expected interval, 0 meaning no timer. Zero, a negative
    // number, a word and an empty text all leave it stopped; "500" gives 500.
    const std::pair<const char *, int> casos[] = {{"0", 0}, {"abc", 0}, {"", 0}, {"500", 500}, {"-5", 0}};
    for (const auto &[valor, intervalo] : casos) {
        iniGravar(QStringLiteral("ServidorConsulta"), QString::fromLatin1(valor));
        principal->ServidorConsultaTimerConfigurar();
        EXPECT_EQ(principal->timerServidorNuvemConsulta().isActive(), intervalo > 0) << valor;
        if (intervalo > 0) {
            EXPECT_EQ(principal->timerServidorNuvemConsulta().interval(), intervalo);
        }
    }
}

TEST_F(PrincipalTest, LogOffSendsTheOfflineStatusForThePresenceOfItsKind)
{
    struct Caso {
        QString tipo;
        bool duplicado;
        QStringList status;
    };
    // With the ids from SetUp, Firebird sends UsuarioId (7) and MySQL sends UsuarioLogadoId (70).
    // A duplicate login sends nothing, whatever else is set.
    const Caso casos[] = {
        {QStringLiteral("Firebird"), false, {QStringLiteral("OFFLINE 7")}},  // the user's latest login
        {QStringLiteral("MySQL"), false, {QStringLiteral("OFFLINE 70")}},    // this login's presence row
        {QStringLiteral("Firebird"), true, {}},                              // the other login keeps its row
    };
    for (const Caso &caso : casos) {
        // Cleared at the start of each case, so nothing recorded during the previous one,
        // including while its window was destroyed, is counted here.
        TServidorUsuarioJanela::status.clear();
        TServidorUtilsJanela::tipo = caso.tipo;
        Globais().LoginDuplicado = caso.duplicado;
        // Created after the database kind and the duplicate flag are set, and anew for each case,
        // so no window state carries over.
        auto principal = janela();
        principal->UsuarioDesconectar();
        EXPECT_EQ(TServidorUsuarioJanela::status, caso.status) << caso.tipo.toStdString() << " " << caso.duplicado;
    }
    // Logging off does not end the application by itself.
    EXPECT_EQ(encerrado, -1);
}

TEST_F(PrincipalTest, ADuplicateLoginClosesTheUsersPanelWithItsExplanation)
{
    Globais().LoginDuplicado = true;
    auto principal = janela();
    // Qt reports a child as visible only while its window is shown; without this the check on the
    // hidden list would pass for the wrong reason.
    principal->show();
    EXPECT_EQ(principal->painelUsuarios().width(), 0);
    EXPECT_FALSE(principal->listaUsuarios().isVisible());
    EXPECT_EQ(principal->rotuloNome().text(), QStringLiteral("MARIA")) << "the login while the user's row cannot be read";
    // The button toggles the panel: the first click opens it from 0 to 195, the second takes it
    // back to 0.
    principal->btnGadgetExibirClick();
    EXPECT_EQ(principal->painelUsuarios().width(), 195);
    principal->btnGadgetExibirClick();
    EXPECT_EQ(principal->painelUsuarios().width(), 0);
}

// Runs the event loop until the dialog has closed; answers its result.
int esperarFechar(QDialog &dialogo)
{
    // open() returns at once, unlike exec(), so the local loop below can wait with a time limit.
    dialogo.open();
    QEventLoop laco;
    QObject::connect(&dialogo, &QDialog::finished, &laco, &QEventLoop::quit);
    // Caps the wait at 20 seconds, so a dialog that does not finish cannot hang the run. With laco
    // as context, the timer is dropped once the function returns.
    QTimer::singleShot(20000, &laco, &QEventLoop::quit);
    laco.exec();
    return dialogo.result();
}

TEST(EsperaNuvemTest, TheReconnectionWaitGoesOnOnlyWhenTheServerAnswers)
{
    ClienteAplicacao();
    auto prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(prompts);
    QTcpServer aberto;
    // Port 0 lets the system pick a free one. Listening is enough for a connection to succeed, so
    // the test never has to accept it.
    ASSERT_TRUE(aberto.listen(QHostAddress::LocalHost, 0));
    QTemporaryDir pasta;
    TfrmReconexao conectou(TConexaoTeste({QStringLiteral("127.0.0.1"), aberto.serverPort()}, {}, pasta.path()), nullptr, 10, 10);
    EXPECT_EQ(esperarFechar(conectou), QDialog::Accepted);
    // Rejecting a dialog that has already closed must not bring it back.
    conectou.reject();
    EXPECT_TRUE(conectou.isHidden());
    // Read before close(), because a closed server reports port 0. Afterwards nobody listens on
    // this port, so both addresses of the second dialog fail.
    const quint16 porta = aberto.serverPort();
    aberto.close();
    TfrmReconexao semServidor(TConexaoTeste({QStringLiteral("127.0.0.1"), porta}, {QStringLiteral("127.0.0.1"), porta}, pasta.path()),
                              nullptr, 10, 10);
    EXPECT_EQ(esperarFechar(semServidor), QDialog::Rejected);
    // The same recorder serves both dialogs, so one text means the successful wait showed nothing
    // and the failed one spoke once.
    EXPECT_EQ(prompts->texts().size(), 1);
}

TEST(EsperaNuvemTest, TheDatabaseWaitClosesOnTheUpdateAndEndsTheStartOtherwise)
{
    ClienteAplicacao();
    auto prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(prompts);
    // The expected message further down contains this title, so it is set before the dialogs run.
    MensagemTituloDefinir(QStringLiteral("Torvanell Tavrel"));
    // The value read and the value awaited are both "1", so the wait is accepted. In the second
    // dialog "0" never becomes "1", and the wait ends rejected.
    TfrmAtualizacaoAguardar atualizado(
        std::make_unique<TBancoDadosAtualizar>([] { return QStringLiteral("1"); }, QStringLiteral("1"), 1, [](int) {}), QString(),
        nullptr, 10, 10);
    EXPECT_EQ(esperarFechar(atualizado), QDialog::Accepted);
    TfrmAtualizacaoAguardar atrasado(
        std::make_unique<TBancoDadosAtualizar>([] { return QStringLiteral("0"); }, QStringLiteral("1"), 1, [](int) {}), QString(),
        nullptr, 10, 10);
    EXPECT_EQ(esperarFechar(atrasado), QDialog::Rejected);
    // Exactly one text is expected from the two dialogs, so the accepted one must have closed
    // without a message.
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("A atualização levou mais tempo do que o esperado.\rTente entrar novamente "
                                                           "no Torvanell Tavrel dentro de instantes, caso não consiga contate o nosso suporte.")});
}

} // namespace
