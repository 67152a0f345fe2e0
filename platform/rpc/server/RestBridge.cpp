#include "platform/rpc/server/RestBridge.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/WireErrors.h"
#include "platform/rpc/server/Authentication.h"
#include "platform/rpc/server/CallDispatcher.h"
#include "platform/rpc/server/HttpAnswer.h"
#include "platform/rpc/server/RestRequest.h"
#include "platform/rpc/server/RestSession.h"
#include "platform/rpc/server/Session.h"
#include "platform/rpc/server/SessionTable.h"

#include <QUrl>

struct RestBridge::PendingCall {
    std::shared_ptr<HttpExchange> exchange;
    Credentials credentials;
    QString className;
    QString methodName;
    nlohmann::ordered_json inputs;
    QString sessionName;
};

namespace {

HttpAnswer runCall(CallDispatcher &dispatcher, Session &session, const QString &className,
                   const QString &methodName, const nlohmann::ordered_json &inputs)
{
    try {
        return HttpAnswer::result(dispatcher.callJson(session, className, methodName, inputs));
    } catch (const AccessDenied &e) {
        return HttpAnswer::error(403, e.message());
    } catch (...) {
        return HttpAnswer::error(500, WireError::fromCurrentException().message);
    }
}

const QString AuthenticationFailed = QStringLiteral("Usuário ou senha inválidos.");

// Bodies beyond this are not what a REST call of this server takes.
constexpr qint64 LargestBody = 256 * 1024 * 1024;

} // namespace

RestBridge::RestBridge(RpcServices services, Options options, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_options(options)
{
    m_authenticationPool.setMaxThreadCount(8);
    m_expiryTimer.setInterval(std::clamp(m_options.sessionTimeout / 4, std::chrono::milliseconds(50),
                                         std::chrono::milliseconds(30000)));
    connect(&m_expiryTimer, &QTimer::timeout, this, &RestBridge::expireIdleSessions);
}

RestBridge::~RestBridge()
{
    stop();
}

void RestBridge::start(const QHostAddress &address, quint16 port)
{
    HttpServer::Options http;
    http.tls = m_services.tls;
    m_http = std::make_unique<HttpServer>(static_cast<HttpHandler &>(*this), http);
    try {
        m_port = m_http->listen(address, port);
    } catch (...) {
        m_http.reset();
        throw;
    }
    m_expiryTimer.start();
    m_services.sessions.trace(QStringLiteral("Ponte REST escutando em %1:%2%3")
                                  .arg(address.toString())
                                  .arg(m_port)
                                  .arg(m_services.tls.enabled() ? QStringLiteral(" (TLS)") : QString()));
}

void RestBridge::stop()
{
    if (m_http)
        m_http->stopListening();
    m_expiryTimer.stop();
    m_authenticationPool.waitForDone();
    QMap<QString, std::shared_ptr<RestSession>> sessions;
    {
        QMutexLocker lock(&m_mutex);
        sessions.swap(m_sessions);
    }
    sessions.clear(); // each ends on its own thread, after its current call
    m_http.reset();
}

int RestBridge::sessionCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_sessions.size());
}

void RestBridge::headArrived(const std::shared_ptr<HttpExchange> &exchange)
{
    exchange->readBody(LargestBody);
}

void RestBridge::bodyArrived(const std::shared_ptr<HttpExchange> &exchange)
{
    const HttpRequestHead &request = exchange->head();
    auto call = std::make_shared<PendingCall>();
    call->exchange = exchange;

    const QByteArray path = request.path();
    if (path == "/" && request.method == "GET") {
        answer(call, HttpAnswer::empty());
        return;
    }
    const auto target = RestRequest::parsePath(path);
    if (!target) {
        answer(call, HttpAnswer::error(404, QStringLiteral("Caminho não encontrado: %1").arg(QString::fromUtf8(path))));
        return;
    }
    nlohmann::ordered_json inputs = nlohmann::ordered_json::array();
    for (const QString &segment : target->segments)
        inputs.push_back(segment.toStdString());
    if (request.method == "GET") {
        call->methodName = target->methodName;
    } else if (request.method == "POST") {
        call->methodName = QStringLiteral("update") + target->methodName;
        try {
            for (auto &value : RestRequest::parseBody(exchange->body()))
                inputs.push_back(std::move(value));
        } catch (const AppError &e) {
            answer(call, HttpAnswer::error(500, e.message()));
            return;
        }
    } else {
        answer(call, HttpAnswer::error(405, QStringLiteral("Método HTTP não suportado.")));
        return;
    }
    call->className = target->className;
    call->inputs = std::move(inputs);
    call->sessionName = RestRequest::sessionFromPragma(request.header("pragma"));

    const auto basic = RestRequest::parseBasicAuthorization(request.header("authorization"));
    if (!basic) {
        answer(call, HttpAnswer::error(401, AuthenticationFailed));
        return;
    }
    call->credentials = Credentials{QStringLiteral("http"), basic->userName, basic->password, exchange->peer()};
    startCall(std::move(call));
}

void RestBridge::startCall(std::shared_ptr<PendingCall> call)
{
    if (!call->sessionName.isEmpty()) {
        const std::shared_ptr<RestSession> session = liveSession(call->sessionName);
        if (!session) {
            call->sessionName.clear();
            answer(call, HttpAnswer::error(500, QString::fromLatin1(RestRequest::SessionExpiredText)));
            return;
        }
        runOnSession(*session, std::move(call));
        return;
    }
    if (sessionCount() >= m_options.maxSessions) {
        answer(call, HttpAnswer::error(500, QStringLiteral("Limite de sessões atingido. Tente novamente mais tarde.")));
        return;
    }
    // A request without a session gets one only once its credentials are good.
    m_authenticationPool.start([this, call] {
        if (!m_services.authenticator.authenticate(call->credentials)) {
            m_services.sessions.trace(QStringLiteral("Autenticação REST recusada para %1").arg(call->credentials.userName));
            answer(call, HttpAnswer::error(401, AuthenticationFailed));
            return;
        }
        auto session = std::make_shared<RestSession>(
            m_services.sessions.open(Session::Transport::Rest, UserName::parse(call->credentials.userName)),
            m_services.sessions);
        call->sessionName = session->session().name();
        {
            QMutexLocker lock(&m_mutex);
            m_sessions.insert(call->sessionName, session);
            ++session->inFlight; // already authenticated: the call runs without checking a second time
        }
        Session &target = session->session();
        session->post([this, call, &target] {
            m_services.authenticator.sessionOpened(target, call->credentials);
            answer(call, runCall(m_services.dispatcher, target, call->className, call->methodName, call->inputs));
        });
    });
}

void RestBridge::runOnSession(RestSession &session, std::shared_ptr<PendingCall> call)
{
    Session &target = session.session();
    session.post([this, call, &target] {
        HttpAnswer result;
        if (!m_services.authenticator.authenticate(call->credentials))
            result = HttpAnswer::error(401, AuthenticationFailed);
        else if (call->credentials.userName != target.userName().text)
            result = HttpAnswer::error(403, QStringLiteral("A sessão informada pertence a outro usuário."));
        else
            result = runCall(m_services.dispatcher, target, call->className, call->methodName, call->inputs);
        answer(call, result);
    });
}

void RestBridge::answer(const std::shared_ptr<PendingCall> &call, const HttpAnswer &answer)
{
    HttpAnswer final = answer;
    if (!call->sessionName.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        if (const auto it = m_sessions.find(call->sessionName); it != m_sessions.end()) {
            RestSession &session = **it;
            if (session.inFlight > 0)
                --session.inFlight;
            session.lastActivity = RestSession::Clock::now();
            final.sessionName = call->sessionName;
        }
    }
    call->exchange->answer(final);
}

bool RestBridge::expired(const RestSession &session) const
{
    return session.inFlight == 0 && RestSession::Clock::now() - session.lastActivity >= m_options.sessionTimeout;
}

std::shared_ptr<RestSession> RestBridge::liveSession(const QString &name)
{
    std::shared_ptr<RestSession> gone; // ends outside the lock
    QMutexLocker lock(&m_mutex);
    const auto it = m_sessions.find(name);
    if (it == m_sessions.end())
        return nullptr;
    if (expired(**it)) {
        gone = *it;
        m_sessions.erase(it);
        lock.unlock();
        return nullptr;
    }
    ++(*it)->inFlight;
    (*it)->lastActivity = RestSession::Clock::now();
    return *it;
}

void RestBridge::expireIdleSessions()
{
    std::vector<std::shared_ptr<RestSession>> gone; // end outside the lock
    QMutexLocker lock(&m_mutex);
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (expired(**it)) {
            gone.push_back(*it);
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
    lock.unlock();
}
