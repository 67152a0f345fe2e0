#include "platform/rpc/server/RestBridge.h"

#include "platform/core/Errors.h"
#include "platform/rpc/server/Authentication.h"
#include "platform/rpc/server/CallDispatcher.h"
#include "platform/rpc/server/HttpAnswer.h"
#include "platform/rpc/server/RestRequest.h"
#include "platform/rpc/server/RestSession.h"
#include "platform/rpc/server/Session.h"
#include "platform/rpc/server/SessionTable.h"
#include "platform/rpc/client/WireErrors.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>

struct RestBridge::PendingCall {
    QPointer<QTcpSocket> socket;
    bool closeAfter = false;
    Credentials credentials;
    QString className;
    QString methodName;
    nlohmann::ordered_json inputs;
    QString sessionName;
};

namespace {

QByteArray header(const QHttpServerRequest &request, const QByteArray &name)
{
    for (const auto &[key, value] : request.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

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

} // namespace

RestBridge::RestBridge(RpcServices services, Options options, QObject *parent)
    : QAbstractHttpServer(parent), m_services(std::move(services)), m_options(options)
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
    if (m_services.tls.enabled())
        sslSetup(m_services.tls.certificate, m_services.tls.privateKey);
    m_port = listen(address, port);
    if (m_port == 0)
        throw AppError(QStringLiteral("Não foi possível abrir a porta HTTP %1.").arg(port));
    m_expiryTimer.start();
    m_services.sessions.trace(QStringLiteral("Ponte REST escutando em %1:%2%3")
                                  .arg(address.toString())
                                  .arg(m_port)
                                  .arg(m_services.tls.enabled() ? QStringLiteral(" (TLS)") : QString()));
}

void RestBridge::stop()
{
    for (QTcpServer *server : servers())
        server->close();
    m_expiryTimer.stop();
    m_authenticationPool.waitForDone();
    m_sessions.clear(); // each ends on its own thread
}

bool RestBridge::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    if (!socket->property("tavrelLowDelay").toBool()) { // answers are written whole
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setProperty("tavrelLowDelay", true);
    }
    auto call = std::make_shared<PendingCall>();
    call->socket = socket;
    call->closeAfter = header(request, "connection").trimmed().compare("close", Qt::CaseInsensitive) == 0;

    const QByteArray path = request.url().path(QUrl::FullyEncoded).toUtf8();
    if (path == "/" && request.method() == QHttpServerRequest::Method::Get) {
        answer(call, HttpAnswer::empty());
        return true;
    }
    const auto target = RestRequest::parsePath(path);
    if (!target) {
        answer(call, HttpAnswer::error(404, QStringLiteral("Caminho não encontrado: %1").arg(QString::fromUtf8(path))));
        return true;
    }
    nlohmann::ordered_json inputs = nlohmann::ordered_json::array();
    for (const QString &segment : target->segments)
        inputs.push_back(segment.toStdString());
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        call->methodName = target->methodName;
        break;
    case QHttpServerRequest::Method::Post:
        call->methodName = QStringLiteral("update") + target->methodName;
        try {
            for (auto &value : RestRequest::parseBody(request.body()))
                inputs.push_back(std::move(value));
        } catch (const AppError &e) {
            answer(call, HttpAnswer::error(500, e.message()));
            return true;
        }
        break;
    default:
        answer(call, HttpAnswer::error(405, QStringLiteral("Método HTTP não suportado.")));
        return true;
    }
    call->className = target->className;
    call->inputs = std::move(inputs);
    call->sessionName = RestRequest::sessionFromPragma(header(request, "pragma"));

    const auto basic = RestRequest::parseBasicAuthorization(header(request, "authorization"));
    if (!basic) {
        answer(call, HttpAnswer::error(401, AuthenticationFailed));
        return true;
    }
    call->credentials = Credentials{QStringLiteral("http"), basic->userName, basic->password, request.remoteAddress()};
    startCall(std::move(call));
    return true;
}

void RestBridge::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    auto call = std::make_shared<PendingCall>();
    call->socket = socket;
    answer(call, HttpAnswer::error(404, QStringLiteral("Caminho não encontrado: %1").arg(request.url().path())));
}

void RestBridge::startCall(std::shared_ptr<PendingCall> call)
{
    if (!call->sessionName.isEmpty()) {
        RestSession *session = liveSession(call->sessionName);
        if (!session) {
            call->sessionName.clear();
            answer(call, HttpAnswer::error(500, QString::fromLatin1(RestRequest::SessionExpiredText)));
            return;
        }
        runOnSession(*session, std::move(call));
        return;
    }
    if (int(m_sessions.size()) >= m_options.maxSessions) {
        answer(call, HttpAnswer::error(500, QStringLiteral("Limite de sessões atingido. Tente novamente mais tarde.")));
        return;
    }
    // A request without a session gets one only once its credentials are good.
    m_authenticationPool.start([this, call] {
        const bool valid = m_services.authenticator.authenticate(call->credentials);
        QMetaObject::invokeMethod(this, [this, call, valid] {
            if (!valid) {
                m_services.sessions.trace(QStringLiteral("Autenticação REST recusada para %1").arg(call->credentials.userName));
                answer(call, HttpAnswer::error(401, AuthenticationFailed));
                return;
            }
            auto session = std::make_shared<RestSession>(
                m_services.sessions.open(Session::Transport::Rest, UserName::parse(call->credentials.userName)),
                m_services.sessions);
            m_sessions.insert(session->session().name(), session);
            call->sessionName = session->session().name();
            // Already authenticated: run the call without checking the credentials a second time.
            ++session->inFlight;
            Session &target = session->session();
            session->post([this, call, &target] {
                m_services.authenticator.sessionOpened(target, call->credentials);
                const HttpAnswer result = runCall(m_services.dispatcher, target, call->className, call->methodName, call->inputs);
                QMetaObject::invokeMethod(this, [this, call, result] { answer(call, result); }, Qt::QueuedConnection);
            });
        }, Qt::QueuedConnection);
    });
}

void RestBridge::runOnSession(RestSession &session, std::shared_ptr<PendingCall> call)
{
    ++session.inFlight;
    session.lastActivity = RestSession::Clock::now();
    Session &target = session.session();
    session.post([this, call, &target] {
        HttpAnswer result;
        if (!m_services.authenticator.authenticate(call->credentials))
            result = HttpAnswer::error(401, AuthenticationFailed);
        else if (call->credentials.userName != target.userName().text)
            result = HttpAnswer::error(403, QStringLiteral("A sessão informada pertence a outro usuário."));
        else
            result = runCall(m_services.dispatcher, target, call->className, call->methodName, call->inputs);
        QMetaObject::invokeMethod(this, [this, call, result] { answer(call, result); }, Qt::QueuedConnection);
    });
}

void RestBridge::answer(const std::shared_ptr<PendingCall> &call, const HttpAnswer &answer)
{
    HttpAnswer final = answer;
    if (const auto it = m_sessions.find(call->sessionName); !call->sessionName.isEmpty() && it != m_sessions.end()) {
        RestSession &session = **it;
        if (session.inFlight > 0)
            --session.inFlight;
        session.lastActivity = RestSession::Clock::now();
        final.sessionName = call->sessionName;
    }
    if (call->socket)
        final.writeTo(*call->socket, call->closeAfter);
}

bool RestBridge::expired(const RestSession &session) const
{
    return session.inFlight == 0 && RestSession::Clock::now() - session.lastActivity >= m_options.sessionTimeout;
}

RestSession *RestBridge::liveSession(const QString &name)
{
    const auto it = m_sessions.find(name);
    if (it == m_sessions.end())
        return nullptr;
    if (expired(**it)) {
        m_sessions.erase(it);
        return nullptr;
    }
    return it->get();
}

void RestBridge::expireIdleSessions()
{
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (expired(**it))
            it = m_sessions.erase(it);
        else
            ++it;
    }
}
