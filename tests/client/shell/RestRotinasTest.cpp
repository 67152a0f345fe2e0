// The pollers' REST routines against the server's REST bridge, authenticated with a desktop login's
// REST token, in a container of the real server classes (and one test class with REST answers).
#include "tests/schema/AgencyTestDatabase.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/TestServer.h"

#include "client/shell/Globais.h"
#include "client/shell/HttpCliente.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/core/DestinoBanco.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"
#include "server/services/AreasServidor.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/TLogin.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// What the pollers' requests reach: a value, a table and nothing.
class TServidorRestTeste {
public:
    // The bridge puts "update" before the method name of a POST, so a request for Valor arrives
    // here. The accented suffix checks that text survives in both directions.
    QString updateValor(QString texto) { return texto + QStringLiteral(" ação"); }
    qint32 updateNumero() { return 42; }
    void updateNada() {}
    DataPacket updateTabela()
    {
        DataPacket p;
        p.fields = {{QStringLiteral("ID"), FieldType::Integer}, {QStringLiteral("NOME"), FieldType::String, 40}};
        p.rows = {{1, QStringLiteral("Sala Ação")}, {2, QStringLiteral("Outra")}};
        return p;
    }
};

// Runs the real server container on its own thread while the test acts as the desktop client. A
// login over TCP yields the REST token, which then opens the HTTP sessions the tests use.
class RestRotinasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        GlobaisLimpar();
        banco = agencia.connect();
        // Written straight into the database before the server starts; the login at the end of
        // SetUp uses the same name and password.
        UsuarioTesteCriar(*banco, 1, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
        ini.open(QIODevice::WriteOnly);
        // Points the server at the temporary test database: its path is read from this file in the
        // folder set below.
        ini.write(QStringLiteral("[Banco de Dados]\nCaminho=%1\n").arg(agencia.settings().database).toUtf8());
        ini.close();
        ArquivoIniPastaDefinir(pasta.path());
        // Work sent to receptor runs on the thread it belongs to, so it is moved there before
        // anything is posted.
        receptor.moveToThread(&thread);
        thread.start();
        // The container is created on the server thread because Qt objects belong to the thread
        // that creates them; TearDown destroys it there too.
        noServidor([this] {
            ConfiguracaoServidor c;
            c.senhaTransporte = QString::fromLatin1(TransportPassword::Default);
            // Short enough for the expiry test to outlast it with a sleep of 2500 ms.
            c.rest.sessionTimeout = std::chrono::milliseconds(1500);
            container = std::make_unique<TscServerContainer>(c, pasta.path());
            registrarClassesServidor(container->registro());
            container->registro().registerClass<TServidorRestTeste>(QStringLiteral("TServidorRestTeste"))
                .method(QStringLiteral("updateValor"), &TServidorRestTeste::updateValor, NothingRequired{})
                .method(QStringLiteral("updateNumero"), &TServidorRestTeste::updateNumero, NothingRequired{})
                .method(QStringLiteral("updateNada"), &TServidorRestTeste::updateNada, NothingRequired{})
                .method(QStringLiteral("updateTabela"), &TServidorRestTeste::updateTabela, NothingRequired{});
            conexoes = std::make_unique<SessaoConexoes>(container->sessoes(), container->logs(), [](const Session &s) {
                return DestinoBanco::Configuracao(SessaoServidor::Destino(s));
            });
            // Port 0 takes any free port; the real numbers are read from the container once
            // noServidor has returned.
            container->iniciarTcp(QHostAddress::LocalHost, 0);
            container->iniciarHttp(QHostAddress::LocalHost, 0);
        });
        TSM::Parametros p;
        p.conexao = clientOptions(container->portaTcp(), QStringLiteral("|MARIA|PRINCIPAL"), QString::fromLatin1(TransportPassword::Default));
        p.restSessaoLocal =
            QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServidorUtils/SessaoId/TavrelDesktop").arg(container->portaHttp());
        sm = std::make_unique<TSM>(p);
        sm->Conectar();
        sm->Conexao().callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), QStringLiteral("1"));
        // GetSession depends on this token: replacing it with an invented one makes the call fail,
        // as a later test shows.
        Globais().TokenRest = TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), QStringLiteral("maria-123"), 0).TokenRest;
    }
    void TearDown() override
    {
        // The client goes first, while its server is still running.
        sm.reset();
        noServidor([this] {
            container->parar();
            // The connections were built on the container's sessions and logs, so they are
            // released before it.
            conexoes.reset();
            container.reset();
        });
        // Only after the shutdown work, since noServidor needs the thread's event loop running and
        // would otherwise block for good.
        thread.quit();
        // Qt aborts the program if a QThread is destroyed while still running.
        thread.wait();
        // The folder setting is shared by the process and must not keep pointing at a temporary
        // folder about to be deleted.
        ArquivoIniPastaDefinir(QString());
    }
    void noServidor(const std::function<void()> &trabalho)
    {
        // Blocks until the work is done, so callers may capture locals and read the results
        // straight after. Calling it from the server thread itself would deadlock.
        QMetaObject::invokeMethod(&receptor, trabalho, Qt::BlockingQueuedConnection);
    }
    // Gives a path without host, using the method name without its "update" prefix.
    QString url(const char *metodo) const { return QStringLiteral("/datasnap/rest/TServidorRestTeste/") + QLatin1String(metodo); }

    AgencyTestDatabase agencia{DatabaseKind::Firebird};
    std::unique_ptr<Connection> banco;
    QTemporaryDir pasta;
    QThread thread;
    QObject receptor;
    std::unique_ptr<TscServerContainer> container;
    std::unique_ptr<SessaoConexoes> conexoes;
    std::unique_ptr<TSM> sm;
};

TEST_F(RestRotinasTest, ValuesTablesAndNothingComeBackAsThePollersReadThem)
{
    HttpCliente http;
    const QString sessao = sm->GetSession(http);
    ASSERT_FALSE(sessao.isEmpty());
    // The session has to be in the headers before the first UrlPost.
    TSM::SetSession(http, sessao);
    // Paths alone go where the session came from.
    EXPECT_EQ(sm->UrlPost(http, url("Valor"), QStringLiteral(R"({"_parameters":["Reunião"]})")), QStringLiteral("Reunião ação"));
    // Results come back as text whatever the server method returns, so 42 arrives as "42".
    EXPECT_EQ(sm->UrlPost(http, url("Numero"), QString()), QStringLiteral("42"));
    EXPECT_EQ(sm->UrlPost(http, url("Nada"), QString()), QString());

    ClientDataSet tabela;
    EXPECT_EQ(sm->UrlPost(http, url("Nada"), QString(), &tabela), QString());
    EXPECT_FALSE(tabela.isActive()) << "an empty answer leaves the data set alone";
    // When a table is read into the data set, the returned text is this fixed phrase and not the
    // table itself.
    EXPECT_EQ(sm->UrlPost(http, url("Tabela"), QString(), &tabela), QStringLiteral("DataSet lido"));
    ASSERT_EQ(tabela.recordCount(), 2);
    tabela.first();
    EXPECT_EQ(tabela.value(QStringLiteral("NOME")).toString(), QStringLiteral("Sala Ação"));

    // Errors come back as the result's text.
    EXPECT_EQ(sm->UrlPost(http, QStringLiteral("/datasnap/rest/TServidorRestTeste/Inexistente"), QString()),
              QStringLiteral("Método remoto não encontrado: TServidorRestTeste.updateInexistente"));
    // Listening and closing again yields a port number on which nobody answers.
    QTcpServer fechado;
    fechado.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = fechado.serverPort();
    fechado.close();
    // A failed connection is returned as text, not thrown. The wording is left open; it only must
    // not be empty, since an empty text is also a valid answer.
    EXPECT_FALSE(sm->UrlPost(http, QStringLiteral("http://127.0.0.1:%1/x").arg(porta), QString()).isEmpty());
}

TEST_F(RestRotinasTest, AnExpiredSessionIsRenewedForTheNextCall)
{
    HttpCliente http;
    TSM::SetSession(http, sm->GetSession(http));
    EXPECT_EQ(sm->UrlPost(http, url("Numero"), QString()), QStringLiteral("42"));
    // Kept before the wait, because the renewal overwrites the header.
    const QByteArray antes = http.cabecalho("Pragma").value(0);
    // One second longer than the 1500 ms session limit set in SetUp.
    QThread::msleep(2500);
    // The call that meets the expired session is not repeated automatically: it returns the marker
    // and leaves a new session in the headers, so the caller must ask again, as is done three
    // lines down.
    EXPECT_EQ(sm->UrlPost(http, url("Numero"), QString()), TSM::SessaoExpirada);
    ASSERT_EQ(http.cabecalho("Pragma").size(), 1) << "the renewal replaces the session";
    EXPECT_NE(http.cabecalho("Pragma").value(0), antes);
    EXPECT_EQ(sm->UrlPost(http, url("Numero"), QString()), QStringLiteral("42"));

    TSM::SetSession(http, QStringLiteral("outra"));
    // Unlike the renewal, which leaves a single line, SetSession appends: the one line becomes
    // two.
    EXPECT_EQ(http.cabecalho("Pragma").size(), 2) << "SetSession adds a line";
}

TEST_F(RestRotinasTest, WithoutTheLoginsTokenNoSessionIsGiven)
{
    // Replaces the valid token that SetUp obtained; the refusal reaches the caller as an
    // exception, not as an empty session.
    Globais().TokenRest = QStringLiteral("inventado");
    HttpCliente http;
    EXPECT_THROW(sm->GetSession(http), AppError);
}

TEST(RestRespostaTest, TheValueAndTableForms)
{
    // The raw string keeps the escape as written, so it is the JSON parser that turns it into "ã".
    // The first element of "result" is then returned as text, whether it is a string, a boolean or
    // a number.
    EXPECT_EQ(TSM::ParseJsonResult(QStringLiteral(R"({"result":["S\u00e3o Paulo"]})")), QStringLiteral("São Paulo"));
    EXPECT_EQ(TSM::ParseJsonResult(QStringLiteral(R"({"result":[true]})")), QStringLiteral("true"));
    EXPECT_EQ(TSM::ParseJsonResult(QStringLiteral(R"({"result":[12]})")), QStringLiteral("12"));
    // Valid JSON without a "result" and text that is not JSON at all both raise, so an error page
    // cannot pass for a value.
    EXPECT_THROW(TSM::ParseJsonResult(QStringLiteral(R"({"error":"x"})")), AppError);
    EXPECT_THROW(TSM::ParseJsonResult(QStringLiteral("<html>")), AppError);
    ClientDataSet vazia;
    TSM::ParseDBXJsonResult(QStringLiteral(R"({"result":[{"fields":[],"rows":[]}]})"), vazia);
    EXPECT_FALSE(vazia.isActive()) << "a table without columns is not copied";
}

TEST(HttpClienteTest, APathAloneGoesToThePreviousRequestsOrigin)
{
    ensureApplication();
    HttpCliente http;
    // Without an earlier request there is no origin to add, so the path comes back unchanged.
    EXPECT_EQ(http.resolver(QStringLiteral("/a/b")), QUrl(QStringLiteral("/a/b"))) << "no previous request";
    QTcpServer fechado;
    fechado.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = fechado.serverPort();
    fechado.close();
    // The request fails, yet its address is still remembered as the origin for the check below.
    EXPECT_THROW(http.get(QStringLiteral("http://127.0.0.1:%1/x?y=1").arg(porta)), AppError);
    // Only scheme, host and port carry over; the earlier "/x?y=1" is dropped.
    EXPECT_EQ(http.resolver(QStringLiteral("/tavrel/notificacoes/imoveispendenteqtd")),
              QUrl(QStringLiteral("http://127.0.0.1:%1/tavrel/notificacoes/imoveispendenteqtd").arg(porta)));
    EXPECT_THROW(http.get(QStringLiteral("ftp://x/y")), AppError);
}

} // namespace
