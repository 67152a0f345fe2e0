/*
 * Runs a complete server inside the test process and gives the tests clients, direct database
 * access and ways to make writes fail or wait. `SetUp` creates the agency database first, then
 * builds the server on a thread of its own, where `noServidor` also takes it down. Tests call the
 * server through a lazily opened client, or through REST, and check the effects on `m_banco`, a
 * connection that bypasses the server. `TearDown` undoes this in reverse: clients, server, thread,
 * then the database connection.
 */
#include "tests/server/services/ServicoTeste.h"

#include "platform/rpc/server/Session.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/core/Errors.h"
#include "server/core/ClienteAreaTokens.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"
#include "server/services/AreasServidor.h"
#include "server/shared/TLogin.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "tests/support/TestServer.h"

namespace {

// Goes into the server's configuration and into every connection opened here, so both ends agree.
// It only opens the connection; the login takes `SenhaUsuario`.
const QString Senha = QString::fromLatin1(TransportPassword::Default);
const QString SenhaUsuario = QStringLiteral("segredo1");

} // namespace

// Defined here and not in the header, which only forward-declares SessaoConexoes and
// TscServerContainer: destroying a unique_ptr needs the complete type.
ServicoTeste::ServicoTeste() = default;
ServicoTeste::~ServicoTeste() = default;

void ServicoTeste::SetUp()
{
    SKIP_WITHOUT_MYSQL(GetParam());
    m_agencia = std::make_unique<AgencyTestDatabase>(GetParam());
    m_banco = m_agencia->connect();
    UsuarioTesteCriar(*m_banco, 1, QStringLiteral("MARIA"), SenhaUsuario);
    // MARIA administers the agency: the areas' tests reach every screen (the rights have tests of their own).
    m_banco->execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    ensureApplication();
    // The thread must be running its event loop before the first `noServidor`, which blocks until
    // that loop has run the work.
    m_thread.start();
    noServidor([this] {
        ConfiguracaoServidor c;
        c.senhaTransporte = Senha;
        c.clienteAreaCredencial = CredencialBackend;
        // Runs after the defaults are set and before the container is built from `c`, so a suite
        // can override the transport password and the backend credential as well.
        configurar(c);
        m_container = std::make_unique<TscServerContainer>(c, m_logs.path());
        registrarClassesServidor(m_container->registro());
        m_container->autenticacao().setCredencialBackend(c.clienteAreaCredencial);
        // Customer-area tokens of account "acme" are checked in the agency database, every time.
        const auto nunca = std::chrono::milliseconds(0);
        m_container->autenticacao().setVerificador(std::make_shared<ClienteAreaTokens>(nunca, nunca, [this](const QString &conta) {
            if (conta != QLatin1String("acme"))
                throw AppError(QStringLiteral("Conta desconhecida."));
            return m_agencia->settings();
        }));
        // Attached before the server starts listening, so that no session can open without it.
        // Sessions get the agency database's settings whatever account they name.
        m_conexoes = std::make_unique<SessaoConexoes>(m_container->sessoes(), m_container->logs(),
                                                      [this](const Session &) { return m_agencia->settings(); });
        // Port 0 lets the system pick a free port, so runs side by side do not collide; `porta`
        // and `portaHttp` tell which one was given.
        m_container->iniciarTcp(QHostAddress::LocalHost, 0);
        m_container->iniciarHttp(QHostAddress::LocalHost, 0);
    });
}

void ServicoTeste::TearDown()
{
    // The clients go first, while the server can still answer their closing.
    if (m_cliente)
        m_cliente->close();
    m_cliente.reset();
    m_loginsRest.clear();
    // The container is null when `SetUp` stopped before building it. The check matters: without a
    // running thread `noServidor` would wait forever.
    if (m_container)
        noServidor([this] {
            // Stop first, then release `m_conexoes` before the container whose sessions and logs
            // it was built on. This happens on the server's thread, where these objects were
            // created.
            m_container->parar();
            m_conexoes.reset();
            m_container.reset();
        });
    m_thread.quit();
    m_thread.wait();
    m_banco.reset();
}

void ServicoTeste::noServidor(const std::function<void()> &trabalho)
{
    // Runs the work on the server's thread and returns when it is done, so the lambda may use the
    // caller's locals by reference. It must not be called from that thread itself, since a
    // blocking queued call there would deadlock.
    QObject contexto;
    contexto.moveToThread(&m_thread);
    QMetaObject::invokeMethod(&contexto, [&] {
        trabalho();
        // `contexto` is destroyed by the calling thread, so it first gives up its tie to the
        // server's thread. Qt lets an object be moved away only from the thread it lives in, hence
        // the call inside the work.
        contexto.moveToThread(nullptr);
    }, Qt::BlockingQueuedConnection);
}

quint16 ServicoTeste::porta() const
{
    return m_container->portaTcp();
}

quint16 ServicoTeste::portaHttp() const
{
    return m_container->portaHttp();
}

QString ServicoTeste::senhaUsuario()
{
    return SenhaUsuario;
}

RemoteConnection &ServicoTeste::cliente()
{
    // Logs in on first use and keeps the client, so the calls of a test share one session until
    // `novaSessao` drops it.
    if (!m_cliente)
        m_cliente = clienteNovo();
    return *m_cliente;
}

void ServicoTeste::novaSessao()
{
    if (m_cliente)
        m_cliente->close();
    m_cliente.reset();
}

std::unique_ptr<RemoteConnection> ServicoTeste::clienteNovo()
{
    auto c = std::make_unique<RemoteConnection>();
    c->open(clientOptions(m_container->portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"), Senha));
    TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaUsuario, 0);
    return c;
}

HttpTestClient ServicoTeste::rest()
{
    // The REST token comes from a full login over TCP. That connection is kept in `m_loginsRest`
    // until `TearDown`, so each call of `rest` adds one more logged-in TCP session beside the REST
    // one.
    auto c = std::make_unique<RemoteConnection>();
    c->open(clientOptions(m_container->portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"), Senha));
    const TLogin::Acesso acesso = TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaUsuario, 0);
    m_loginsRest.push_back(std::move(c));
    HttpTestClient h(QStringLiteral("127.0.0.1"), m_container->portaHttp());
    h.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), acesso.TokenRest);
    // A session on a local profile names the local desktop's account.
    const HttpTestClient::Reply sessao = h.get("/datasnap/rest/TServidorUtils/SessaoId/" + SessaoServidor::ContaDesktopLocal.toUtf8());
    EXPECT_EQ(sessao.status, 200) << sessao.body.toStdString();
    h.setSession(sessao.header("Pragma").mid(10));
    return h;
}

int ServicoTeste::sessoesAbertas() const
{
    return m_container->sessoes().sessionCount();
}

int ServicoTeste::conexoesPrincipais() const
{
    return int(m_conexoes->identidadesPrincipal().size());
}

QByteArray ServicoTeste::obter(HttpTestClient &cliente, const QString &caminho)
{
    const HttpTestClient::Reply resposta = cliente.get("/datasnap/rest/" + caminho.toUtf8());
    EXPECT_EQ(resposta.status, 200) << resposta.body.toStdString();
    return resposta.body;
}

const ConnectionSettings &ServicoTeste::bancoLocal() const
{
    return m_agencia->settings();
}

QVariant ServicoTeste::valor(const QString &sql, const QVariantMap &parametros)
{
    Reader linha = m_banco->query(sql, parametros);
    return linha.next() ? linha.value(0) : QVariant();
}

QStringList ServicoTeste::valores(const QString &sql, const QVariantMap &parametros)
{
    QStringList saida;
    Reader linha = m_banco->query(sql, parametros);
    while (linha.next())
        saida.append(linha.value(0).toString());
    return saida;
}

Currency ServicoTeste::dinheiro(const QString &sql, const QVariantMap &parametros)
{
    Reader linha = m_banco->query(sql, parametros);
    EXPECT_TRUE(linha.next()) << sql.toStdString();
    return linha.currency(linha.fieldName(0));
}

QVariantMap ServicoTeste::com(QVariantMap base, const QVariantMap &campos)
{
    // Values in `campos` win over those of the same name. `base` is a copy, so the caller's
    // fixture stays as it was.
    base.insert(campos);
    return base;
}

void ServicoTeste::inserir(const QString &tabela, const QVariantMap &valores)
{
    linhaInserir(banco(), tabela, valores);
}

void ServicoTeste::imovelCriar(qint32 id, const QVariantMap &valores)
{
    QVariantMap imovel{{QStringLiteral("id"), id},
                       {QStringLiteral("codigo"), id},
                       {QStringLiteral("imovel_subtipo_id"), 1},
                       {QStringLiteral("tipoendereco"), QStringLiteral("Rua")},
                       {QStringLiteral("endereco"), QStringLiteral("das Flores")},
                       {QStringLiteral("numero"), QStringLiteral("10")},
                       {QStringLiteral("bairro"), QStringLiteral("Centro")},
                       {QStringLiteral("cidade"), QStringLiteral("Curitiba")},
                       {QStringLiteral("uf"), QStringLiteral("PR")},
                       {QStringLiteral("pais"), QStringLiteral("Brasil")},
                       {QStringLiteral("tipo"), QStringLiteral("Casa")},
                       {QStringLiteral("terrenoladoesquerdo"), 10.0},
                       {QStringLiteral("terrenoladodireito"), 10.0},
                       {QStringLiteral("terrenototalm2"), 100.0},
                       {QStringLiteral("inativo"), QStringLiteral("Não")},
                       {QStringLiteral("status"), QStringLiteral("Disponível")}};
    // Inserted last so that the caller's values win, even over `id` and `codigo`.
    imovel.insert(valores);
    inserir(QStringLiteral("imovels"), imovel);
}

void ServicoTeste::falhaProvocar(const QString &tabela, const QString &evento, const QString &condicao)
{
    // The next call opens a new session, whose connection knows the new trigger.
    novaSessao();
    // The counter makes each name unique, so one test can provoke several failures. The prefix
    // takes 16 characters, which leaves 15 for the number.
    const QString gatilho = QStringLiteral("falha_provocada_%1").arg(++m_falhas); // Firebird names: 31 characters
    if (tipo() == DatabaseKind::MySQL) {
        const QString falha = QStringLiteral("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'");
        // With the condition "NEW.proprietario_id = 2" the body becomes "BEGIN IF
        // NEW.proprietario_id = 2 THEN SIGNAL ...; END IF; END"; without one it is the bare
        // SIGNAL.
        banco().execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4")
                            .arg(gatilho, evento, tabela,
                                 condicao.isEmpty() ? falha : QStringLiteral("BEGIN IF %1 THEN %2; END IF; END").arg(condicao, falha)));
        return;
    }
    // Firebird raises only exceptions declared beforehand, so this one must exist before the
    // trigger that names it. Both carry the same name.
    banco().execute(QStringLiteral("CREATE EXCEPTION %1 'falha provocada'").arg(gatilho));
    banco().execute(QStringLiteral("CREATE TRIGGER %1 FOR %2 BEFORE %3 AS BEGIN %4EXCEPTION %1; END")
                        .arg(gatilho, tabela, evento, condicao.isEmpty() ? QString() : QStringLiteral("IF (%1) THEN ").arg(condicao)));
}

ServicoTeste::InsercaoRetida::InsercaoRetida(std::unique_ptr<Connection> trava) : m_trava(std::move(trava)) {}

ServicoTeste::InsercaoRetida::~InsercaoRetida()
{
    liberar();
}

void ServicoTeste::InsercaoRetida::liberar()
{
    // The rollback frees the locked row and undoes the hold's own increment. A second call finds
    // no transaction and does nothing, so the destructor may follow an explicit `liberar`.
    if (m_trava && m_trava->inTransaction())
        m_trava->rollback();
}

std::unique_ptr<ServicoTeste::InsercaoRetida> ServicoTeste::insercaoReter(const QString &tabela)
{
    // The next call opens a new session, whose connection knows the new trigger.
    novaSessao();
    const QString gatilho = QStringLiteral("retencao_%1").arg(++m_falhas);
    const QString esperar = QStringLiteral("UPDATE retencao_teste SET n = n + 1 WHERE id = 1");
    // The helper table is created only once per database, since a second hold would fail on CREATE
    // TABLE. Firebird stores unquoted names in capitals, hence the upper-case text there. Row 1
    // has to exist, or the UPDATE would have nothing to lock.
    if (valores(tipo() == DatabaseKind::MySQL
                    ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = 'retencao_teste'")
                    : QStringLiteral("SELECT rdb$relation_name FROM rdb$relations WHERE rdb$relation_name = 'RETENCAO_TESTE'"))
            .isEmpty()) {
        banco().execute(QStringLiteral("CREATE TABLE retencao_teste (id INTEGER NOT NULL PRIMARY KEY, n INTEGER)"));
        inserir(QStringLiteral("retencao_teste"), {{QStringLiteral("id"), 1}, {QStringLiteral("n"), 0}});
    }
    if (tipo() == DatabaseKind::MySQL)
        banco().execute(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW %3").arg(gatilho, tabela, esperar));
    else
        banco().execute(QStringLiteral("CREATE TRIGGER %1 FOR %2 BEFORE INSERT AS BEGIN %3; END").arg(gatilho, tabela, esperar));
    // The lock needs a connection of its own, because its transaction stays open while `banco()`
    // goes on working. It runs the same UPDATE as the trigger, so each INSERT waits for row 1. The
    // trigger outlives the hold: later inserts still increment `n`, but no longer wait for this
    // transaction.
    auto trava = std::make_unique<Connection>(bancoLocal());
    trava->open();
    trava->begin();
    trava->execute(esperar);
    return std::make_unique<InsercaoRetida>(std::move(trava));
}

QStringList coluna(const DataPacket &leitor, const QString &nome)
{
    const int indice = leitor.fieldIndex(nome);
    // A missing column gives a text that names it, so a comparison fails legibly and cannot match
    // an expected empty list.
    if (indice < 0)
        return {QStringLiteral("<sem coluna %1>").arg(nome)};
    return coluna(leitor, indice);
}

QStringList coluna(const DataPacket &leitor, int indice)
{
    QStringList valores;
    // A row shorter than `indice` adds an empty text, so the result keeps one entry per row.
    for (const QVariantList &linha : leitor.rows)
        valores.append(linha.value(indice).toString());
    return valores;
}
