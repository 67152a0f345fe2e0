/*
 * Starts the server core inside the test process, points its sessions at one agency database and
 * hands out clients in growing states: transport only, database chosen, logged in, REST. The
 * constructor makes the database, then the way to it, then the thread, and last the container on
 * that thread; the destructor takes the server side down first. Container and connection store are
 * made and destroyed through noServidor, so that they live on the thread that serves them. The INI
 * folder is a process-wide setting, so two of these servers must not overlap in one process.
 */
#include "tests/server/core/ServidorAgenciaTeste.h"

#include "platform/core/Errors.h"
#include "platform/data/SqlScript.h"
#include "platform/rpc/client/TransportPassword.h"
#include "schema/CentralDirectorySchema.h"
#include "server/core/AtualizacaoBanco.h"
#include "server/core/ConexaoCentral.h"
#include "server/core/DestinoBanco.h"
#include "server/core/SessaoServidor.h"
#include "server/services/AreasServidor.h"
#include "server/shared/ArquivoIni.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <QFile>

namespace {

const QString Senha = QString::fromLatin1(TransportPassword::Default);

} // namespace

ServidorAgenciaTeste::ServidorAgenciaTeste(DatabaseKind kind, ConfiguracaoServidor configuracao, int versao)
    : m_kind(kind), m_tls(configuracao.tls)
{
    ensureApplication();
    m_agencia = std::make_unique<AgencyTestDatabase>(kind, versao, versao == AgencySchema::version ? QString() : QStringLiteral("6/agencia.sql"));
    m_banco = m_agencia->connect();
    if (kind == DatabaseKind::Firebird) {
        QFile ini(QDir(m_pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            throw AppError(QStringLiteral("Tavrel.ini do teste não pôde ser escrito."));
        ini.write(QStringLiteral("[Banco de Dados]\nCaminho=%1\n").arg(m_agencia->settings().database).toUtf8());
        ini.close();
        ArquivoIniPastaDefinir(m_pasta.path());
        m_destino = QStringLiteral("1");
    } else {
        prepararDiretorio();
        m_destino = Conta;
    }
    // noServidor runs its work on the thread where m_receptor lives, so the move must come before
    // the first call.
    m_receptor.moveToThread(&m_thread);
    m_thread.start();
    // Capturing the parameter by reference holds only because noServidor blocks until the work is
    // done.
    noServidor([this, &configuracao] {
        configuracao.senhaTransporte = Senha;
        m_container = std::make_unique<TscServerContainer>(configuracao, m_pasta.path());
        AtualizacaoBanco::Configurar(m_pasta.path());
        // The classes are registered and the connection store is made before the listeners open,
        // so the first client finds both.
        registrarClassesServidor(m_container->registro());
        // As the server's entry makes it: other accounts' databases (the partner networks') come
        // from the central directory.
        m_conexoes = std::make_unique<SessaoConexoes>(
            m_container->sessoes(), m_container->logs(),
            [](const Session &s) { return DestinoBanco::Configuracao(SessaoServidor::Destino(s)); },
            &DestinoBanco::ContaConfiguracao);
        // Port 0 lets the system pick a free port; clients ask the container for the number.
        m_container->iniciarTcp(QHostAddress::LocalHost, 0);
        m_container->iniciarHttp(QHostAddress::LocalHost, 0);
    });
}

ServidorAgenciaTeste::~ServidorAgenciaTeste()
{
    // The store was built on the container's sessions and logs, so it goes before the container.
    // This must run before quit(): without the thread's event loop the blocking call would never
    // return.
    noServidor([this] {
        m_container->parar();
        m_conexoes.reset();
        m_container.reset();
    });
    m_thread.quit();
    m_thread.wait();
    m_banco.reset();
    // Otherwise the process would keep pointing at a temporary folder that is about to be deleted.
    ArquivoIniPastaDefinir(QString());
    // Database users belong to the MySQL server and not to one database, so dropping the test
    // databases would leave them behind. Firebird has no directory and skips this.
    if (m_diretorio) {
        auto db = m_diretorio->connect();
        for (const QString &usuario : std::as_const(m_usuariosMySql))
            db->execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(usuario));
    }
}

void ServidorAgenciaTeste::prepararDiretorio()
{
    m_diretorio = std::make_unique<TestDatabase>(DatabaseKind::MySQL);
    auto db = m_diretorio->connect();
    SqlScript::run(*db, CentralDirectorySchema::script());
    contaRegistrar(Conta, m_agencia->settings());
    ConfiguracaoDiretorio c;
    c.conexao = m_diretorio->settings();
    // The product and the root key must stay equal to those contaRegistrar writes into
    // venda_contratos.
    c.produto = QStringLiteral("38");
    c.chaveRaiz = QStringLiteral("vudizizozid");
    ConexaoCentralDefinir(c);
}

// `banco` is a copy, so the caller's settings keep their own user. The new user is named after the
// last 32 characters of the database name, MySQL's limit for user names. Registering one database
// twice fails at CREATE USER, as the name is then taken.
void ServidorAgenciaTeste::contaRegistrar(const QString &conta, ConnectionSettings banco)
{
    auto db = m_diretorio->connect();
    // The account's database user of its own, with a password, as the directory requires.
    banco.user = banco.database.right(32);
    banco.password = QStringLiteral("senha-%1").arg(banco.database.size());
    db->execute(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(banco.user, banco.password));
    // Appended before the INSERT below, which uses the list's size as the contract id: 1 for the
    // first account, 2 for the next.
    m_usuariosMySql.append(banco.user);
    db->execute(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(banco.database, banco.user));
    // Port 3307 on "db" gives "db:3307"; port 0 leaves the host bare.
    const QString host = banco.port ? QStringLiteral("%1:%2").arg(banco.host).arg(banco.port) : banco.host;
    db->execute(QStringLiteral("INSERT INTO venda_contratos (id, produto_id, definicoes) VALUES (:id, 38, :d)"),
                {{QStringLiteral("id"), m_usuariosMySql.size()},
                 {QStringLiteral("d"),
                  QStringLiteral(R"({"conta":"%1","vudizizozid":{"contas":{"%1":{"database_nome":"%2","database_host":"%3",)"
                                 R"("database_usuario":"%4","database_senha":"%5"}}}})")
                      .arg(conta, banco.database, host, banco.user, banco.password)}});
}

std::unique_ptr<Connection> ServidorAgenciaTeste::diretorio() const
{
    return m_diretorio ? m_diretorio->connect() : nullptr;
}

// Runs the work on the server's thread and waits for it. Called from that same thread it would
// deadlock, since the blocked thread is the one that must do the work.
void ServidorAgenciaTeste::noServidor(const std::function<void()> &trabalho)
{
    QMetaObject::invokeMethod(&m_receptor, trabalho, Qt::BlockingQueuedConnection);
}

QList<QSslCertificate> ServidorAgenciaTeste::confiaveis() const
{
    return m_tls.enabled() ? QList<QSslCertificate>{m_tls.certificate} : QList<QSslCertificate>{};
}

std::unique_ptr<RemoteConnection> ServidorAgenciaTeste::sessao(const QString &usuario)
{
    auto c = std::make_unique<RemoteConnection>();
    RemoteConnection::Options opcoes = clientOptions(m_container->portaTcp(), usuario, Senha);
    opcoes.tls = m_tls.enabled();
    opcoes.trustedCertificates = confiaveis();
    c->open(opcoes);
    return c;
}

std::unique_ptr<RemoteConnection> ServidorAgenciaTeste::conectar(const QString &login)
{
    auto c = sessao(Conta + QLatin1Char('|') + login + QStringLiteral("|PRINCIPAL"));
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), m_destino);
    return c;
}

ServidorAgenciaTeste::Desktop ServidorAgenciaTeste::logar(const QString &login, const QString &senha)
{
    Desktop d{conectar(login), {}, login};
    d.acesso = TLogin::VerificarSenha(*d.conexao, login, senha, 0);
    return d;
}

HttpTestClient ServidorAgenciaTeste::rest(const Desktop &desktop)
{
    HttpTestClient h(QStringLiteral("127.0.0.1"), m_container->portaHttp());
    h.setBasicAuth(Conta + QLatin1Char('|') + desktop.login + QStringLiteral("|PRINCIPAL"), desktop.acesso.TokenRest);
    // A local desktop's pollers name "TavrelDesktop"; a cloud desktop's, its account.
    const QString conta = m_kind == DatabaseKind::Firebird ? SessaoServidor::ContaDesktopLocal : Conta;
    const HttpTestClient::Reply sessao = h.get("/datasnap/rest/TServidorUtils/SessaoId/" + conta.toUtf8());
    if (sessao.status != 200)
        throw AppError(QStringLiteral("Sessão REST recusada: %1").arg(QString::fromUtf8(sessao.body)));
    // The header begins with "dssession=", ten characters, and the session id follows.
    h.setSession(sessao.header("Pragma").mid(10));
    return h;
}

// `parametros` must already be JSON text: [7] is sent as {"_parameters":[7]}.
HttpTestClient::Reply ServidorAgenciaTeste::postar(HttpTestClient &cliente, const QString &classeMetodo, const QByteArray &parametros)
{
    return cliente.post("/datasnap/rest/" + classeMetodo.toUtf8(), "{\"_parameters\":" + parametros + '}');
}
