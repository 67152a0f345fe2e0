/*
 * Sets up a real agency server with three users and logs clients in to it. SetUp() creates the
 * server for the database under test, with a certificate when it plays the cloud. logar()
 * connects, checks the password and records a presence; contexto() passes that presence and the
 * session's data on to a poller. Clients depend on the server, so a test must release its own
 * before TearDown() drops it. Globais() is shared by the whole process and is cleared at both ends
 * of a test.
 */
#include "tests/client/shell/AvisosTeste.h"

#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ServidorProxy.h"
#include "platform/rpc/client/TransportPassword.h"
#include "tests/client/shell/ClienteTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestServer.h"

#include <QApplication>

void AvisosTeste::SetUp()
{
    // Has to come first: after a skip servidor stays empty, which is why derived fixtures test
    // IsSkipped().
    SKIP_WITHOUT_MYSQL(GetParam());
    ClienteAplicacao();
    GlobaisLimpar();
    ConfiguracaoServidor configuracao;
    if (nuvem())
        configuracao.tls = makeTestCertificate(pasta.path(), QStringLiteral("servidor"));
    servidor = std::make_unique<ServidorAgenciaTeste>(GetParam(), configuracao);
    const std::tuple<const char *, const char *, const char *> usuarios[] = {
        {"MARIA", "Maria Souza", "Sim"}, {"JOSE", "José Lima", "Não"}, {"ANA", "Ana Prado", "Não"}};
    // Ids follow the order of the array: MARIA 1, JOSE 2, ANA 3. The tests use these numbers
    // directly, so a new user belongs at the end.
    qint32 id = 0;
    for (const auto &[login, nome, administrador] : usuarios) {
        UsuarioTesteCriar(banco(), ++id, QString::fromUtf8(login), QStringLiteral("segredo1"));
        banco().execute(QStringLiteral("UPDATE usuarios SET nome = :nome, administrador = :adm WHERE id = :id"),
                        {{QStringLiteral("nome"), QString::fromUtf8(nome)}, {QStringLiteral("adm"), QString::fromUtf8(administrador)},
                         {QStringLiteral("id"), id}});
    }
}

void AvisosTeste::TearDown()
{
    // Windows close and their deferred deletes run while the server can still answer them.
    QApplication::closeAllWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    servidor.reset();
    GlobaisLimpar();
}

std::unique_ptr<AvisosTeste::Cliente> AvisosTeste::logar(const QString &login, bool principal)
{
    auto c = std::make_unique<Cliente>();
    c->login = login;
    TSM::Parametros p;
    // The user name sent has three parts joined by '|': the account, the login and PRINCIPAL.
    p.conexao = clientOptions(servidor->container().portaTcp(), ServidorAgenciaTeste::Conta + QLatin1Char('|') + login + QStringLiteral("|PRINCIPAL"),
                              QString::fromLatin1(TransportPassword::Default));
    p.conexao.tls = nuvem();
    p.conexao.trustedCertificates = servidor->confiaveis();
    p.confiaveis = servidor->confiaveis();
    p.nuvem = nuvem();
    p.restHost = QStringLiteral("localhost:%1").arg(servidor->container().portaHttp());
    p.restSessaoLocal =
        QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServidorUtils/SessaoId/TavrelDesktop").arg(servidor->container().portaHttp());
    c->sm = std::make_unique<TSM>(p);
    c->sm->Conectar();
    // The session is tied to the test's database before VerificarSenha() looks the user up there.
    c->sm->Conexao().callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), servidor->destino());
    c->acesso = TLogin::VerificarSenha(c->sm->Conexao(), login, QStringLiteral("segredo1"), 0);
    c->usuarioId = c->acesso.UsuarioId;
    c->modulos = std::make_unique<ModulosCliente>(c->sm->Conexao());
    // Each branch records one presence. Concluir() also fills Globais() and leaves the id there;
    // the other branch takes the id straight from the server and leaves Globais() alone, so a
    // second client does not overwrite the main one's values.
    if (principal) {
        Globais().BancoDadosTipo = nuvem() ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
        Globais().ContaNuvem = ServidorAgenciaTeste::Conta;
        LoginPassos::Concluir(*c->sm, *c->modulos, c->acesso, login, nuvem(), 0);
        c->presencaId = Globais().UsuarioLogadoId;
    } else {
        c->presencaId = c->sm->Configuracao().UsuarioLogar(c->usuarioId);
    }
    return c;
}

PollerContexto AvisosTeste::contexto(const Cliente &c) const
{
    PollerContexto x;
    x.nuvem = nuvem();
    x.usuarioId = c.usuarioId;
    x.usuarioLogadoId = c.presencaId;
    // Agrees with SetUp(), where MARIA alone is given 'Sim'.
    x.administrador = c.login == QLatin1String("MARIA");
    x.tokenRest = c.acesso.TokenRest;
    x.contaNuvem = ServidorAgenciaTeste::Conta;
    x.portaHttpLocal = QString::number(servidor->container().portaHttp());
    return x;
}

qint64 AvisosTeste::contar(const QString &sql, const QVariantMap &parametros)
{
    Reader r = banco().query(sql, parametros);
    // Meant for queries that yield a row, such as COUNT(*) or MAX(id); only its first column is
    // read.
    r.next();
    return r.value(0).toLongLong();
}
