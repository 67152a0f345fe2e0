/*
 * Runs the real server container on a thread of its own and gives a test clients that reach it
 * over loopback TCP. SetUp makes the databases first, then starts the thread and builds the
 * container there, with a supplier that picks a session's database by the account in its user
 * name. Clients open a transport session and log in; open and apply then carry a provider request
 * as CBOR and decode its answer. TearDown stops the server on its thread before that thread quits.
 */
#include "tests/server/core/ServidorModulosTeste.h"

#include "platform/rpc/client/TransportPassword.h"
#include "platform/rpc/server/Session.h"
#include "server/services/AreasServidor.h"
#include "server/shared/TLogin.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/DeltaRegistros.h"
#include "tests/support/TestServer.h"

namespace {

const QString SenhaTransporte = QString::fromLatin1(TransportPassword::Default);

} // namespace

void ServidorModulosTeste::SetUp()
{
    SKIP_WITHOUT_MYSQL(GetParam());
    for (const QString &conta : m_contas)
        m_bancos[conta] = std::make_unique<AgencyTestDatabase>(GetParam());
    ensureApplication();
    thread.start();
    onServerThread([this] {
        ConfiguracaoServidor c;
        c.senhaTransporte = SenhaTransporte;
        container = std::make_unique<TscServerContainer>(c, logs.path());
        registrarClassesServidor(container->registro());
        conexoes = std::make_unique<SessaoConexoes>(container->sessoes(), container->logs(), [this](const Session &s) {
            const auto banco = m_bancos.find(s.userName().account);
            if (banco != m_bancos.end())
                return banco->second->settings();
            // Just the database name differs from settings that work, so opening fails on the name
            // alone.
            ConnectionSettings nowhere = m_bancos.begin()->second->settings();
            nowhere.database += QStringLiteral("-inexistente");
            return nowhere;
        });
        // Port 0 lets the system pick a free port; client() asks portaTcp() for it.
        container->iniciarTcp(QHostAddress::LocalHost, 0);
    });
    direct = banco(QStringLiteral("acme")).connect();
    // MARIA administers the agency: the modules' tests reach every provider (the rights have tests of their own).
    for (auto &[conta, banco] : m_bancos) {
        std::unique_ptr<Connection> conexao = banco->connect();
        UsuarioTesteCriar(*conexao, 1, QStringLiteral("MARIA"), SenhaUsuario);
        conexao->execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    }
}

void ServidorModulosTeste::TearDown()
{
    direct.reset();
    // Null when SetUp ended before building the server.
    if (!container)
        return;
    onServerThread([this] {
        container->parar();
        // Built on the container's sessions and logs, so it goes first.
        conexoes.reset();
        container.reset();
    });
    thread.quit();
    thread.wait();
}

void ServidorModulosTeste::onServerThread(const std::function<void()> &work)
{
    QObject context;
    context.moveToThread(&thread);
    // Blocks until work has run, which keeps the captured references valid; a call from the server
    // thread itself would deadlock.
    QMetaObject::invokeMethod(&context, [&] {
        work();
        // Only the thread an object lives in can give it up, and context is destroyed on the
        // caller's thread.
        context.moveToThread(nullptr);
    }, Qt::BlockingQueuedConnection);
}

std::unique_ptr<RemoteConnection> ServidorModulosTeste::client(const QString &user, const QString &login, const QString &senha)
{
    auto c = std::make_unique<RemoteConnection>();
    c->open(clientOptions(container->portaTcp(), user, SenhaTransporte));
    TLogin::VerificarSenha(*c, login, senha, 0);
    return c;
}

OpenAnswer ServidorModulosTeste::open(RemoteConnection &c, const QString &provider, const OpenRequest &request, const QString &module)
{
    return OpenAnswer::fromCbor(c.providerRequest(module, provider, ProviderOp::Open, request.toCbor()));
}

ApplyAnswer ServidorModulosTeste::apply(RemoteConnection &c, const QString &provider, const Delta &delta, int maxErrors,
                                        const QString &module)
{
    return ApplyAnswer::fromCbor(c.providerRequest(module, provider, ProviderOp::Apply, ApplyRequest{delta, maxErrors}.toCbor()));
}

DeltaRecord ServidorModulosTeste::insertOf(const Delta &delta, const QVariantMap &values)
{
    // The old row is one invalid QVariant for each field.
    return DeltaRegistro(DeltaKind::Insert, delta, QVariantList(delta.fields.size()), values);
}

void ServidorModulosTeste::modifyOf(Delta &delta, const QVariantList &row, const QVariantMap &values)
{
    const DeltaRecord r = DeltaRegistro(DeltaKind::Modify, delta, row, values);
    delta.addModify(row, r.newValues, r.unchanged);
}
