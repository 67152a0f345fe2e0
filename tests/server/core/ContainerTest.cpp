/*
 * Runs a whole TscServerContainer on its own thread, with HTTP and TCP on loopback ports, and
 * calls it as clients would. Small classes registered under the names of server classes answer the
 * calls, so the rules on who may call what can be checked without a database. A customer-area
 * token opens certain methods, and a session of the transport password can do little until it logs
 * in. The container is created and destroyed on the server thread through onServerThread, while
 * the tests make their calls from the main thread.
 */
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestServer.h"

#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/rpc/server/RestRequest.h"
#include "server/core/ClienteAreaVerificador.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString Senha = QString::fromLatin1(TransportPassword::Default);
// Time a REST session gets to log in. It must stay below the two seconds the expiry test sleeps.
const std::chrono::milliseconds SemLogin{1500};

// Accepts one pair, account acme with token-valido, and grants access as owner 1. Other pairs give
// nullopt, which an HTTP client sees as status 401.
class TokenFixo : public ClienteAreaVerificador {
public:
    std::optional<ClienteAreaAcesso> ClienteAreaAcessoObter(const QString &conta, const QString &token) override
    {
        if (conta == QLatin1String("acme") && token == QLatin1String("token-valido"))
            return ClienteAreaAcesso{{}, {.ProprietarioId = 1}};
        return std::nullopt;
    }
};

// Server classes under the names customer-area users may or may not call.
class TServidorClienteArea {
public:
    // Returns the texts it received, so a test can see how the parts of the address were split and
    // decoded.
    QString ReciboProcessar(QString conta, QString sessao, QString periodo, qint32, qint32)
    {
        return conta + QLatin1Char('/') + sessao + QLatin1Char('/') + periodo;
    }
    // Called over REST as a POST to ParcelaBaixar; the update prefix stands for the verb.
    JsonValue updateParcelaBaixar(JsonValue objeto) { return objeto.value("Conta", ""); }
};

// The container's static functions take no session argument: they answer for the session whose
// call is running.
class TServidorUtils {
public:
    qint32 SessaoId() { return TscServerContainer::SessaoId(); }
    QString SessaoNome() { return TscServerContainer::SessaoNome(); }
    // Writes the account and reads it back, so the answer shows what the session holds and not
    // merely the argument.
    QString Conta(QString conta)
    {
        TscServerContainer::SetSessaoConta(conta);
        return TscServerContainer::GetSessaoConta();
    }
    // Gives the session id as text when the line was logged, and an empty text while logging is
    // off.
    QString Log(QString linha) { return TscServerContainer::instancia().GravarLogTemp(linha); }
};

// Stands in for the real login, which needs a database: marks the session logged in.
class TServidorConfiguracao {
public:
    qint32 UsuarioAutenticar(QString Login)
    {
        SessaoServidor::LogadoDefinir(Login, 1);
        return 1;
    }
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // The thread has to run before the first onServerThread, which blocks until that thread's
        // event loop picks up the work.
        thread.start();
        onServerThread([this] {
            ConfiguracaoServidor c;
            c.senhaTransporte = Senha;
            c.rest.loginTimeout = SemLogin;
            container = std::make_unique<TscServerContainer>(c, logs.path());
            container->autenticacao().setVerificador(std::make_shared<TokenFixo>());
            container->registro()
                .registerClass<TServidorClienteArea>(QStringLiteral("TServidorClienteArea"))
                .method(QStringLiteral("ReciboProcessar"), &TServidorClienteArea::ReciboProcessar, NothingRequired{})
                .method(QStringLiteral("updateParcelaBaixar"), &TServidorClienteArea::updateParcelaBaixar, NothingRequired{});
            container->registro()
                .registerClass<TServidorUtils>(QStringLiteral("TServidorUtils"))
                .method(QStringLiteral("SessaoId"), &TServidorUtils::SessaoId, NothingRequired{})
                .method(QStringLiteral("SessaoNome"), &TServidorUtils::SessaoNome, NothingRequired{})
                .method(QStringLiteral("Conta"), &TServidorUtils::Conta, NothingRequired{})
                .method(QStringLiteral("Log"), &TServidorUtils::Log, NothingRequired{});
            container->registro()
                .registerClass<TServidorConfiguracao>(QStringLiteral("TServidorConfiguracao"))
                .method(QStringLiteral("UsuarioAutenticar"), &TServidorConfiguracao::UsuarioAutenticar, NothingRequired{});
            // Port 0 lets the system choose a free port, read back later through portaHttp and
            // portaTcp. The classes are registered by now, so no client can arrive ahead of them.
            container->iniciarHttp(QHostAddress::LocalHost, 0);
            container->iniciarTcp(QHostAddress::LocalHost, 0);
        });
    }
    void TearDown() override
    {
        // The container goes first, on the thread that made it and while its event loop still
        // runs. Then the thread is stopped and waited for, because destroying a running QThread
        // aborts the program.
        onServerThread([this] { container.reset(); });
        thread.quit();
        thread.wait();
    }

    // Runs work on the server thread and returns once it is done. A queued call runs on its
    // receiver's thread, hence the context object moved there. Calling this from the server thread
    // itself would block forever.
    void onServerThread(const std::function<void()> &work)
    {
        QObject context;
        context.moveToThread(&thread);
        QMetaObject::invokeMethod(&context, [&] {
            work();
            // An object can be moved away only by the thread it belongs to, so this happens inside
            // the call. Without a thread, context can then be destroyed by the caller.
            context.moveToThread(nullptr);
        }, Qt::BlockingQueuedConnection);
    }

    HttpTestClient http(const QString &user, const QString &password)
    {
        HttpTestClient c(QStringLiteral("127.0.0.1"), container->portaHttp());
        c.setBasicAuth(user, password);
        return c;
    }

    // Marks the session of c as logged in on the server, which opens the methods that are refused
    // before login.
    static void entrar(RemoteConnection &c)
    {
        c.callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutenticar"), QStringLiteral("MARIA"));
    }

    // A file that does not exist reads as empty, so a test can check that nothing was logged.
    QByteArray log(const char *arquivo)
    {
        QFile f(QDir(logs.path()).filePath(QString::fromLatin1(arquivo)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir logs;
    QThread thread;
    std::unique_ptr<TscServerContainer> container;
};

TEST_F(ContainerTest, CustomerAreaTokenReachesOnlyItsMethods)
{
    auto cliente = http(QStringLiteral("acme|joao|clientearea"), QStringLiteral("token-valido"));
    // Each part of the path after the method name is one argument, and %7C arrives as the bar
    // between the two dates.
    auto r = cliente.get("/datasnap/rest/TServidorClienteArea/ReciboProcessar/acme/S1/01-01-2024%7C31-01-2024/5/0");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"result":["acme/S1/01-01-2024|31-01-2024"]})");
    // The method is registered and would answer, so the 403 comes from the rule for tokens and not
    // from a missing method.
    r = cliente.post("/datasnap/rest/TServidorClienteArea/ParcelaBaixar", R"({"Conta":"acme","Valor":"3,50"})");
    EXPECT_EQ(r.status, 403) << "a token never settles";
    r = cliente.get("/datasnap/rest/TServidorUtils/SessaoId");
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");

    EXPECT_EQ(http(QStringLiteral("acme|joao|clientearea"), QStringLiteral("token-velho"))
                  .get("/datasnap/rest/TServidorClienteArea/ReciboProcessar/a/b/c/1/2").status, 401);
    // The same token is refused when the user name ends in PRINCIPAL: that last part decides
    // whether the password may be a customer-area token.
    EXPECT_EQ(http(QStringLiteral("acme|joao|PRINCIPAL"), QStringLiteral("token-valido"))
                  .get("/datasnap/rest/TServidorUtils/SessaoId").status, 401);
}

TEST_F(ContainerTest, SessionOperationsAnswerForTheCallingSession)
{
    RemoteConnection a, b;
    a.open(clientOptions(container->portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"), Senha));
    b.open(clientOptions(container->portaTcp(), QStringLiteral("acme|ana|PRINCIPAL"), Senha));
    EXPECT_EQ(a.call(QStringLiteral("TServidorUtils.SessaoId"), {}).at(0).toInteger(), a.sessionId());
    EXPECT_EQ(b.call(QStringLiteral("TServidorUtils.SessaoNome"), {}).at(0).toString(), b.sessionName());
    // SessaoId and SessaoNome answer without login, but Conta needs it.
    entrar(a);
    EXPECT_EQ(a.callWith(QStringLiteral("TServidorUtils.Conta"), QStringLiteral("acme")).at(0).toString(), QStringLiteral("acme"));

    auto rest = http(QStringLiteral("acme|maria|PRINCIPAL"), Senha);
    const auto r = rest.get("/datasnap/rest/TServidorUtils/SessaoNome");
    EXPECT_EQ(r.body, R"({"result":[")" + r.header("Pragma").mid(10) + R"("]})");
}

TEST_F(ContainerTest, DesktopSessionsReachOnlyTheWayToLoginBeforeLoggingIn)
{
    RemoteConnection c;
    c.open(clientOptions(container->portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"), Senha));
    EXPECT_EQ(c.call(QStringLiteral("TServidorUtils.SessaoId"), {}).at(0).toInteger(), c.sessionId());
    // Log is registered like the others, so the refusal depends on the session's state alone; the
    // same call succeeds after entrar.
    try {
        c.callWith(QStringLiteral("TServidorUtils.Log"), QStringLiteral("x"));
        FAIL() << "a method outside the way to login answered before login";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), QStringLiteral("É necessário entrar no sistema antes desta operação."));
    }
    EXPECT_EQ(http(QStringLiteral("acme|maria|PRINCIPAL"), Senha).get("/datasnap/rest/TServidorUtils/Conta/acme").status, 403)
        << "REST sessions opened with the transport password are not logged in either";
    entrar(c);
    EXPECT_NO_THROW(c.callWith(QStringLiteral("TServidorUtils.Log"), QStringLiteral("x")));
}

TEST_F(ContainerTest, RestSessionsOfTheTransportPasswordServeTheWayToLoginAndEndUnlessTheyLogIn)
{
    auto ocioso = http(QStringLiteral("acme|maria|PRINCIPAL"), Senha);
    auto entra = http(QStringLiteral("acme|ana|PRINCIPAL"), Senha);
    for (HttpTestClient *c : {&ocioso, &entra}) { // later requests carry the session
        const auto aberta = c->get("/datasnap/rest/TServidorUtils/SessaoNome");
        ASSERT_EQ(aberta.status, 200);
        c->setSession(aberta.header("Pragma").mid(10));
    }
    // Since entra carries its session by now, the login is kept for the requests that follow;
    // ocioso stays without one.
    ASSERT_EQ(entra.get("/datasnap/rest/TServidorConfiguracao/UsuarioAutenticar/ANA").status, 200);

    QThread::sleep(2); // past the time given to log in, within the idle time
    const auto r = ocioso.get("/datasnap/rest/TServidorUtils/SessaoNome");
    // An ended session is reported as status 500 with a fixed text, so it is the text that tells
    // it from other errors.
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, QByteArray(R"({"error":")") + RestRequest::SessionExpiredText + R"("})");
    // Conta is refused before login, so this answer shows that the session is both alive and still
    // logged in.
    EXPECT_EQ(entra.get("/datasnap/rest/TServidorUtils/Conta/acme").body, R"({"result":["acme"]})");
}

TEST_F(ContainerTest, TraceAndTemporaryLogsFollowTheOptionAndHideThePassword)
{
    RemoteConnection c;
    c.open(clientOptions(container->portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"), Senha));
    entrar(c);
    EXPECT_EQ(c.callWith(QStringLiteral("TServidorUtils.Log"), QStringLiteral("antes")).at(0).toString(), QString());
    EXPECT_TRUE(log(LogsServidor::ArquivoTrace).isEmpty());

    // Takes effect on the running server and for the session already open; c does not connect
    // again.
    container->setLogHabilitado(true);
    EXPECT_EQ(c.callWith(QStringLiteral("TServidorUtils.Log"), QStringLiteral("depois")).at(0).toString(),
              QString::number(c.sessionId()));
    // A user who types the password into the user name field.
    RemoteConnection errado;
    EXPECT_THROW(errado.open(clientOptions(container->portaTcp(), Senha, QStringLiteral("x"))), AppError);

    const QByteArray temp = log(LogsServidor::ArquivoTemp);
    // A line has the form id[...] - text. The file must start with the line logged after the
    // option came on, since 'antes' left no trace.
    EXPECT_TRUE(temp.startsWith(QByteArray::number(c.sessionId()) + '['));
    EXPECT_TRUE(temp.endsWith("] - depois\n"));
    EXPECT_FALSE(temp.contains("antes"));
    const QByteArray trace = log(LogsServidor::ArquivoTrace);
    EXPECT_TRUE(trace.contains("TServidorUtils.Log"));
    EXPECT_TRUE(trace.contains("*****"));
    // The refused connection sent the password as its user name, so the trace has to hide it there
    // too and not just in the password field.
    EXPECT_FALSE(trace.contains(Senha.toUtf8()));
}

} // namespace
