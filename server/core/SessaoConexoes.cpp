/*
 * Keeps each session's database connections and hands them out by the identity of the calling
 * session. Main connections are opened on demand by obter or put in place by
 * ConexaoPrincipalDefinir; network ones appear only through ConexaoContaAbrir. Replacing or
 * releasing an entry takes it out of its list under the lock and closes it after. The REST
 * connection is in neither list: the session itself holds it.
 */
#include "server/core/SessaoConexoes.h"

#include "server/core/TelasBanco.h"

#include "platform/core/Errors.h"
#include "platform/core/LogFile.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "platform/rpc/server/SessionTable.h"
#include "server/core/LogsServidor.h"
#include "server/core/SessaoServidor.h"

#include <QDir>

namespace {

// Set by the constructor and cleared by the destructor; the static functions reach the instance
// through it.
SessaoConexoes *unica = nullptr;
const QString ObjetoConexao = QStringLiteral("conexao");

} // namespace

SessaoConexoes::SessaoConexoes(SessionTable &sessoes, LogsServidor &logs, ParametrosPrincipal principal,
                               ParametrosConta conta, QObject *parent)
    : QObject(parent), m_logs(logs), m_principal(std::move(principal)), m_conta(std::move(conta))
{
    Q_ASSERT_X(!unica, "SessaoConexoes", "one per process");
    unica = this;
    // Both run on the session's own thread, the one its connections belong to. Identities are
    // reused: a new session must not inherit what an ended one failed to release.
    connect(&sessoes, &SessionTable::sessionCreated, this,
            [this](const SessionInfo &s) { ConexaoPrincipalLiberar(s.identity); }, Qt::DirectConnection);
    connect(&sessoes, &SessionTable::sessionClosed, this,
            [this](const SessionInfo &s) { ConexaoPrincipalLiberar(s.identity); }, Qt::DirectConnection);
}

SessaoConexoes::~SessaoConexoes()
{
    unica = nullptr;
}

SessaoConexoes &SessaoConexoes::instancia()
{
    Q_ASSERT(unica);
    return *unica;
}

bool SessaoConexoes::existe()
{
    return unica != nullptr;
}

// Finds the session's entry or, when criar is true, opens one from m_principal. Failures are
// logged and become null, so callers test the pointer instead of catching.
Connection *SessaoConexoes::obter(Lista &lista, bool criar, void (LogsServidor::*logFalha)(int, const QString &))
{
    Session &sessao = CallContext::session();
    // Held to the end of the function, through the opening too. QMutex is not recursive by
    // default, so nothing called from here may come back to the same list.
    QMutexLocker trava(&lista.mutex);
    if (const auto it = lista.conexoes.constFind(sessao.identity()); it != lista.conexoes.constEnd())
        return it->get();
    if (!criar)
        return nullptr;
    try {
        auto conexao = std::make_shared<Connection>(m_principal(sessao));
        conexao->open();
        // Runs before the insert: if it throws, the connection is dropped, not kept half prepared,
        // and the next call starts over.
        if (&lista == &m_principais)
            TelasBanco::AoConectar(*conexao);
        lista.conexoes.insert(sessao.identity(), conexao);
        return conexao.get();
    } catch (const std::exception &e) {
        (m_logs.*logFalha)(sessao.identity(), QString::fromUtf8(e.what()));
        return nullptr;
    }
}

Connection *SessaoConexoes::ConexaoPrincipalObter()
{
    return obter(m_principais, true, &LogsServidor::hash);
}

Connection *SessaoConexoes::ConexaoPrincipalExistente()
{
    // With criar false nothing is opened, so the log function passed is never reached.
    return obter(m_principais, false, &LogsServidor::hash);
}

Connection *SessaoConexoes::ConexaoPrincipalAtual()
{
    // Tested first because the lookups below go through CallContext::session(), which is for code
    // running inside a session.
    if (!CallContext::current())
        return nullptr;
    if (Connection *logada = SessaoServidor::ConexaoPrincipalSeHouver())
        return logada;
    return unica ? unica->ConexaoPrincipalObter() : nullptr;
}

Connection *SessaoConexoes::ConexaoRedeAtual()
{
    return CallContext::current() && unica ? unica->ConexaoRedeObter() : nullptr;
}

Connection *SessaoConexoes::ConexaoRedeObter()
{
    return obter(m_redes, false, &LogsServidor::redeHash);
}

Connection &SessaoConexoes::ConexaoContaAbrir(const QString &conta)
{
    const int identidade = CallContext::session().identity();
    std::shared_ptr<Connection> nova = ConexaoContaCriar(conta);
    // A copy of the pointer is passed, since nova is still dereferenced below. The reference
    // returned is good until the list's entry is replaced or released.
    substituir(m_redes, identidade, nova);
    return *nova;
}

std::unique_ptr<Connection> SessaoConexoes::ConexaoContaCriar(const QString &conta)
{
    if (conta.isEmpty()) {
        Connection *principal = ConexaoPrincipalAtual();
        if (!principal)
            throw AppError(QStringLiteral("Não foi possível conectar ao banco de dados da sessão."));
        // A second connection rather than the main one shared, so closing the new one leaves the
        // session's main connection open.
        return ConexaoCopiar(*principal);
    }
    // The constructor's default leaves m_conta empty, and calling an empty std::function would
    // throw std::bad_function_call instead of this message.
    if (!m_conta)
        throw AppError(QStringLiteral("Ocorreu um erro ao obter os dados da sua conta.\rVerifique para continuar..."));
    auto nova = std::make_unique<Connection>(m_conta(conta));
    nova->open();
    return nova;
}

void SessaoConexoes::ConexaoPrincipalDefinir(std::shared_ptr<Connection> conexao)
{
    substituir(m_principais, CallContext::session().identity(), std::move(conexao));
}

void SessaoConexoes::substituir(Lista &lista, int identidade, std::shared_ptr<Connection> conexao)
{
    // Declared outside the locked block so that it outlives the lock.
    std::shared_ptr<Connection> anterior;
    {
        QMutexLocker trava(&lista.mutex);
        // Takes a share of the old connection before the insert or remove below drops the list's
        // own; otherwise it could be destroyed with the mutex held.
        anterior = lista.conexoes.value(identidade);
        if (conexao)
            lista.conexoes.insert(identidade, std::move(conexao));
        else // the next use opens one where the session points then
            lista.conexoes.remove(identidade);
    }
    // the previous one closes here, outside the lock
}

// The database is chosen once, at the first call, and kept: an account set on the session later
// does not move it. The connection is returned unopened when new; SessaoServidor::ConexaoRest
// opens it.
Connection &SessaoConexoes::GetSessaoConexao()
{
    Session &sessao = CallContext::session();
    if (Connection *existente = sessao.object<Connection>(ObjetoConexao))
        return *existente;
    // The account given to SessaoId, unless it is a local desktop's (its pollers work on the local
    // service's own database).
    ConnectionSettings parametros;
    const QString conta = SessaoServidor::Conta(sessao);
    if (!conta.isEmpty() && conta != SessaoServidor::ContaDesktopLocal && m_conta)
        parametros = m_conta(conta);
    else
        parametros = m_principal(sessao);
    auto conexao = std::make_shared<Connection>(parametros);
    sessao.setObject(ObjetoConexao, conexao);
    return *conexao;
}

std::unique_ptr<Connection> SessaoConexoes::ConexaoCopiar(const Connection &origem)
{
    auto copia = std::make_unique<Connection>(origem.settings());
    copia->open();
    return copia;
}

void SessaoConexoes::liberar(Lista &lista, int identidade)
{
    std::shared_ptr<Connection> conexao;
    {
        QMutexLocker trava(&lista.mutex);
        // take gives a null pointer for an identity with no entry, so releasing twice, or a
        // session that never connected, does nothing.
        conexao = lista.conexoes.take(identidade);
    }
    if (conexao)
        conexao->close();
}

void SessaoConexoes::ConexaoPrincipalLiberar(int identidade)
{
    for (Lista *lista : {&m_principais, &m_redes}) {
        // One try for each list: a failure closing the main connection still lets the network one
        // be released, and neither escapes into the session table's signal.
        try {
            liberar(*lista, identidade);
        } catch (const std::exception &e) {
            registrarFalhaLiberacao(QString::fromUtf8(e.what()));
        }
    }
}

void SessaoConexoes::registrarFalhaLiberacao(const QString &mensagem)
{
    // Beside the server's other logs, not in whatever folder the process was started from.
    LogFile::append(QDir(m_logs.pasta()).filePath(QStringLiteral("TavrelLiberarConexoes.Log")), mensagem);
}

QList<int> SessaoConexoes::identidadesPrincipal() const
{
    QMutexLocker trava(&m_principais.mutex);
    return m_principais.conexoes.keys();
}

// Settings are copied out under the lock, so the result stays usable after sessions end. The
// values are never null, because obter and substituir insert only set pointers.
QList<std::pair<int, ConnectionSettings>> SessaoConexoes::parametrosPrincipais() const
{
    QMutexLocker trava(&m_principais.mutex);
    QList<std::pair<int, ConnectionSettings>> parametros;
    for (auto it = m_principais.conexoes.cbegin(); it != m_principais.conexoes.cend(); ++it)
        parametros.append({it.key(), it.value()->settings()});
    return parametros;
}

QList<int> SessaoConexoes::identidadesRede() const
{
    QMutexLocker trava(&m_redes.mutex);
    return m_redes.conexoes.keys();
}
