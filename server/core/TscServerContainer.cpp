/*
 * Ties the server's parts together for one process: the transports receive references to the
 * authentication, session table and dispatcher held here, so calls arriving by HTTP or TCP share
 * the same sessions and rules. The constructor publishes the object through a file-level pointer
 * that the static functions read. Signals of the session table feed the trace log and end REST
 * tokens. Transports exist only between a successful start and parar().
 */
#include "server/core/TscServerContainer.h"

#include "platform/core/Errors.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/CaminhosNuvem.h"
#include "server/core/SessaoServidor.h"

namespace {
// A plain pointer without a lock: the container must be built before transport threads run calls
// that read it, and must outlive them.
TscServerContainer *unico = nullptr;
} // namespace

// Members are built in the header's declaration order, so m_logs exists before the two attempt
// counters whose callbacks write to it.
TscServerContainer::TscServerContainer(const ConfiguracaoServidor &configuracao, const QString &pastaLogs, QObject *parent)
    : QObject(parent),
      m_configuracao(configuracao),
      m_autenticacao(configuracao.senhaTransporte),
      m_despachante(m_registro, m_autenticacao, m_sessoes),
      m_logs(pastaLogs, {configuracao.senhaTransporte}),
      m_tentativasLogin(configuracao.login, [this](const QString &linha) { m_logs.seguranca(linha); }),
      m_tentativasSenhaConta(configuracao.login, [this](const QString &linha) { m_logs.seguranca(linha); },
                             {QStringLiteral("Senha da conta corrente %1 bloqueada por %2 s após %3 senhas erradas (a última na sessão %4)"),
                              QStringLiteral("Fim do bloqueio da senha da conta corrente %1")})
{
    Q_ASSERT_X(!unico, "TscServerContainer", "one container per process");
    unico = this;
    // A direct connection runs the lambda in the emitting thread, without waiting for the
    // container's event loop; below, the token is therefore revoked before the emission of
    // sessionClosed returns.
    connect(&m_sessoes, &SessionTable::traced, this, [this](const QString &mensagem) { m_logs.trace(mensagem); },
            Qt::DirectConnection);
    // A desktop session's REST token ends with it.
    connect(&m_sessoes, &SessionTable::sessionClosed, this,
            [this](const SessionInfo &sessao) { m_autenticacao.tokensRest().Revogar(sessao.identity); }, Qt::DirectConnection);
}

TscServerContainer::~TscServerContainer()
{
    // The transports stop while the pointer is still set, because calls still running may reach
    // the container through it.
    parar();
    unico = nullptr;
}

TscServerContainer *TscServerContainer::existente()
{
    return unico;
}

int TscServerContainer::JsonProfundidadeMaxima()
{
    // Without a container the bridge's built-in default applies.
    return unico ? unico->m_configuracao.rest.maxJsonDepth : RestBridge::Options{}.maxJsonDepth;
}

TscServerContainer &TscServerContainer::instancia()
{
    Q_ASSERT(unico);
    return *unico;
}

void TscServerContainer::iniciarHttp(const QHostAddress &endereco, quint16 porta)
{
    // Works on a copy, so the alias translation is not written back to the stored configuration.
    RestBridge::Options opcoes = m_configuracao.rest;
    opcoes.aliases = CaminhosNuvem::Traduzir;
    m_http = std::make_unique<RestBridge>(RpcServices{m_autenticacao, m_sessoes, m_despachante, m_configuracao.tls}, opcoes);
    try {
        m_http->start(endereco, porta);
    } catch (...) {
        // Dropping the failed bridge makes portaHttp() answer 0; the caller still gets the error
        // and may go on with TCP alone.
        m_http.reset();
        throw;
    }
}

void TscServerContainer::iniciarTcp(const QHostAddress &endereco, quint16 porta)
{
    RpcServices servicos{m_autenticacao, m_sessoes, m_despachante, m_configuracao.tls};
    servicos.maxConnections = m_configuracao.tcp.conexoesMaximo;
    servicos.maxConnectionsPerPeer = m_configuracao.tcp.conexoesPorEndereco;
    servicos.maxFrameBytes = m_configuracao.tcp.mensagemMaximaBytes;
    m_tcp = std::make_unique<TcpTransport>(servicos);
    try {
        m_tcp->listen(endereco, porta);
    } catch (...) {
        m_tcp.reset();
        throw;
    }
}

quint16 TscServerContainer::portaHttp() const
{
    return m_http ? m_http->port() : 0;
}

quint16 TscServerContainer::portaTcp() const
{
    return m_tcp ? m_tcp->port() : 0;
}

void TscServerContainer::parar()
{
    // Resetting an empty pointer does nothing, so the destructor may repeat a stop already made.
    m_http.reset();
    m_tcp.reset();
}

int TscServerContainer::SessaoId()
{
    return CallContext::session().identity();
}

QString TscServerContainer::SessaoNome()
{
    return CallContext::session().name();
}

QString TscServerContainer::GetSessaoConta()
{
    return SessaoServidor::Conta(CallContext::session());
}

void TscServerContainer::SetSessaoConta(const QString &conta)
{
    SessaoServidor::ContaDefinir(CallContext::session(), conta);
}

QString TscServerContainer::GravarLogTemp(const QString &linha)
{
    if (!m_logHabilitado)
        return {};
    // Uses current(), which may be null, so lines written outside a call are logged under identity
    // 0 and answer "0", not an empty text.
    const Session *sessao = CallContext::current();
    const int id = sessao ? sessao->identity() : 0;
    m_logs.temp(id, linha);
    return QString::number(id);
}
