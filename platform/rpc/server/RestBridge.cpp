/*
 * Serves REST requests over HTTP by running each one as a JSON call on a session. A request goes
 * from headArrived through authenticated to bodyArrived, so path, credentials and room for a
 * session are settled before its body is asked for. The call then runs on the session's thread,
 * either a named session or one just opened, and answer() sends the reply. Connection threads, the
 * authentication pool, session threads and the expiry timer share the session table, which m_mutex
 * guards. A session's inFlight count, raised when a call takes it and lowered by answer(), keeps
 * expiry and eviction away meanwhile.
 */
#include "platform/rpc/server/RestBridge.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/WireErrors.h"
#include "platform/rpc/server/Authentication.h"
#include "platform/rpc/server/CallDispatcher.h"
#include "platform/rpc/server/HttpAnswer.h"
#include "platform/rpc/server/PeerAddress.h"
#include "platform/rpc/server/RestRequest.h"
#include "platform/rpc/server/RestSession.h"
#include "platform/rpc/server/Session.h"
#include "platform/rpc/server/SessionTable.h"

#include <QCryptographicHash>
#include <QUrl>

// What one request carries from its head to its answer, passed between threads by shared pointer.
// The session pointer does not own: it relies on the raised inFlight count to keep the session in
// the table.
struct RestBridge::PendingCall {
    std::shared_ptr<HttpExchange> exchange;
    Credentials credentials;
    Authenticator::SessionOpening opening; // for a request without a session
    QString className;
    QString methodName;
    nlohmann::ordered_json inputs;
    bool endsSession = false;
    QString sessionName;
    RestSession *session = nullptr; // the named session, held (in flight) until the answer
};

namespace {

// Turns whatever the call throws into an answer, so no exception reaches the session's thread from
// here. AccessDenied is caught first to become 403; the rest becomes 500.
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
const QString TooManySessions = QStringLiteral("Limite de sessões atingido. Tente novamente mais tarde.");

// Lets a session remember what opened it without keeping the password: user "ana" with password
// "x" gives the SHA-256 of "ana:x".
QByteArray digestOf(const Credentials &credentials)
{
    return QCryptographicHash::hash((credentials.userName + QLatin1Char(':') + credentials.password).toUtf8(),
                                    QCryptographicHash::Sha256);
}

} // namespace

RestBridge::RestBridge(RpcServices services, Options options, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_options(options)
{
    // At most eight waiting authentications run at once; further ones queue in the pool.
    m_authenticationPool.setMaxThreadCount(8);
    // A tenth of the shorter timeout, kept between 50 ms and 5 s: a login timeout of 10 s sweeps
    // every second, while 60 s would give 6 s and is cut to 5 s.
    m_expiryTimer.setInterval(std::clamp(std::min(m_options.sessionTimeout, m_options.loginTimeout) / 10,
                                         std::chrono::milliseconds(50), std::chrono::milliseconds(5000)));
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
    http.idleTimeout = m_options.idleConnectionTimeout;
    m_http = std::make_unique<HttpServer>(static_cast<HttpHandler &>(*this), http);
    try {
        m_port = m_http->listen(address, port);
    } catch (...) {
        // A server that could not bind is dropped with its worker threads, and the caller still
        // gets the error.
        m_http.reset();
        throw;
    }
    m_expiryTimer.start();
    m_services.sessions.trace(QStringLiteral("Ponte REST escutando em %1:%2%3")
                                  .arg(address.toString())
                                  .arg(m_port)
                                  .arg(m_services.tls.enabled() ? QStringLiteral(" (TLS)") : QString()));
}

// The order matters: no new connections, no more sweeps, then the authentications under way
// finish, since they use this object. The HTTP server goes last because an exchange answers
// through a plain pointer to its worker.
void RestBridge::stop()
{
    if (m_http)
        m_http->stopListening();
    m_expiryTimer.stop();
    m_authenticationPool.waitForDone();
    QMap<QString, std::shared_ptr<RestSession>> sessions;
    {
        QMutexLocker lock(&m_mutex);
        // Swapped out so that no session ends under the mutex, which a call still finishing needs
        // in answer().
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

// Runs on a connection's thread, which other connections share, so nothing here may wait. The
// checks that need only the head come before the credentials.
void RestBridge::headArrived(const std::shared_ptr<HttpExchange> &exchange)
{
    const HttpRequestHead &request = exchange->head();
    auto call = std::make_shared<PendingCall>();
    call->exchange = exchange;

    const QByteArray path = request.path();
    if (path == "/" && request.method == "GET") {
        answer(call, HttpAnswer::empty());
        return;
    }
    auto target = RestRequest::parsePath(path);
    if (!target && m_options.aliases)
        target = m_options.aliases(path);
    if (!target) {
        answer(call, HttpAnswer::error(404, QStringLiteral("Caminho não encontrado: %1").arg(QString::fromUtf8(path))));
        return;
    }
    if (request.method == "GET") {
        call->methodName = target->methodName;
    } else if (request.method == "POST") {
        // GET on "Save" calls Save, POST on "Save" calls updateSave.
        call->methodName = QStringLiteral("update") + target->methodName;
    } else {
        answer(call, HttpAnswer::error(405, QStringLiteral("Método HTTP não suportado.")));
        return;
    }
    // A body of exactly the limit passes. A request without a Content-Length counts as 0 here and
    // meets the same limit while its body is read.
    if (request.contentLength.value_or(0) > m_options.maxBodyBytes) {
        call->exchange->answer(HttpAnswer::refusal(413), true);
        return;
    }
    call->className = target->className;
    call->endsSession = target->endsSession;
    call->inputs = nlohmann::ordered_json::array();
    // Path segments come first, as strings, and bodyArrived appends the body's values: segments 5
    // and a with a body value true give ["5", "a", true].
    for (const QString &segment : target->segments)
        call->inputs.push_back(segment.toStdString());
    call->sessionName = RestRequest::sessionFromPragma(request.header("pragma"));
    const auto basic = RestRequest::parseBasicAuthorization(request.header("authorization"));
    if (!basic) {
        answer(call, HttpAnswer::error(401, AuthenticationFailed));
        return;
    }
    call->credentials = Credentials{QStringLiteral("http"), basic->userName, basic->password, samePeer(exchange->peer())};
    exchange->handlerData = call;

    // The credentials before the body: at once when the authenticator can say without waiting.
    if (const std::optional<bool> valid = m_services.authenticator.authenticateQuickly(call->credentials)) {
        authenticated(call, *valid);
        return;
    }
    m_authenticationPool.start([this, call] { authenticated(call, m_services.authenticator.authenticate(call->credentials)); });
}

// Runs on the connection's thread or on a pool thread, depending on how the credentials were
// checked. Each path either answers or, at the end, asks for the body.
void RestBridge::authenticated(const std::shared_ptr<PendingCall> &call, bool valid)
{
    if (!valid) {
        m_services.sessions.trace(QStringLiteral("Autenticação REST recusada para %1").arg(call->credentials.userName));
        answer(call, HttpAnswer::error(401, AuthenticationFailed));
        return;
    }
    if (!call->sessionName.isEmpty()) {
        const std::shared_ptr<RestSession> session = liveSession(call->sessionName);
        if (!session) {
            call->sessionName.clear();
            answer(call, HttpAnswer::error(500, QString::fromLatin1(RestRequest::SessionExpiredText)));
            return;
        }
        // liveSession has already raised inFlight; from here on, leaving without answer() would
        // keep the session from ever expiring.
        call->session = session.get();
        if (call->credentials.userName != session->session().userName().text) {
            answer(call, HttpAnswer::error(403, QStringLiteral("A sessão informada pertence a outro usuário.")));
            return;
        }
        // A session keeps needing what opened it: the shared password does not stand in for a token.
        if (digestOf(call->credentials) != session->credentialsDigest) {
            answer(call, HttpAnswer::error(401, AuthenticationFailed));
            return;
        }
        if (call->endsSession) {
            endSession(call);
            return;
        }
    } else if (call->endsSession) {
        answer(call, HttpAnswer::result(nlohmann::ordered_json::array())); // nothing open to end
        return;
    } else {
        // The authenticator decides by the full method name, with the "update" prefix of a POST,
        // whether this call may open a session and whether that session must still log in.
        call->opening = m_services.authenticator.restSessionOpening(call->credentials,
                                                                    call->className + QLatin1Char('.') + call->methodName);
        if (!call->opening.allowed) {
            answer(call, HttpAnswer::error(403, QStringLiteral("É necessário entrar no sistema antes desta operação.")));
            return;
        }
        std::vector<std::shared_ptr<RestSession>> gone; // end outside the lock
        QMutexLocker lock(&m_mutex);
        // An early check, so a request with no room is refused before its body is read. It
        // reserves nothing; openSessionAndRun checks again.
        if (const QString refusal = makeRoom(call->credentials.peer, call->opening.mustLogIn, gone); !refusal.isEmpty()) {
            // Answering can go straight on to the connection's next request, which may take this
            // same mutex, so the lock must be released first.
            lock.unlock();
            answer(call, HttpAnswer::error(500, refusal));
            return;
        }
    }
    // Must be called without the mutex: on the connection's own thread, bodyArrived can run inside
    // this call and lock it.
    call->exchange->readBody(m_options.maxBodyBytes);
}

void RestBridge::bodyArrived(const std::shared_ptr<HttpExchange> &exchange)
{
    auto call = std::static_pointer_cast<PendingCall>(exchange->handlerData);
    // The exchange and the call point to each other; dropping this link lets both go after the
    // answer.
    exchange->handlerData.reset();
    if (exchange->head().method == "POST") {
        try {
            for (auto &value : RestRequest::parseBody(exchange->body(), m_options.maxJsonDepth))
                call->inputs.push_back(std::move(value));
        } catch (const AppError &e) {
            answer(call, HttpAnswer::error(500, e.message()));
            return;
        }
    }
    if (RestSession *session = call->session)
        runOnSession(*session, std::move(call));
    else
        openSessionAndRun(std::move(call));
}

void RestBridge::openSessionAndRun(std::shared_ptr<PendingCall> call)
{
    auto session = std::make_shared<RestSession>(
        m_services.sessions.open(Session::Transport::Rest, UserName::parse(call->credentials.userName)), m_services.sessions);
    session->credentialsDigest = digestOf(call->credentials);
    session->peer = call->credentials.peer;
    session->mustLogIn = call->opening.mustLogIn;
    std::vector<std::shared_ptr<RestSession>> gone; // end outside the lock
    {
        QMutexLocker lock(&m_mutex);
        // Others may have filled the table while the body was read. With a limit of 100 and 99
        // open, two requests can both pass the early check, and the second finds 100 here.
        if (const QString refusal = makeRoom(call->credentials.peer, session->mustLogIn, gone); !refusal.isEmpty()) {
            lock.unlock();
            session.reset(); // ends on its own thread
            answer(call, HttpAnswer::error(500, refusal));
            return;
        }
        call->sessionName = session->session().name();
        m_sessions.insert(call->sessionName, session);
        // Raised under the same lock as the insertion, so no sweep or eviction can take the
        // session before its first call runs.
        ++session->inFlight;
        call->session = session.get();
    }
    Session &target = session->session();
    const bool mustLogIn = session->mustLogIn;
    // Captures a reference, not an owner: the inFlight count holds the session until run()
    // answers. sessionOpened comes first, so the call finds the session prepared.
    session->post([this, call, &target, mustLogIn] {
        m_services.authenticator.sessionOpened(target, call->credentials);
        run(target, mustLogIn, call);
    });
}

void RestBridge::endSession(const std::shared_ptr<PendingCall> &call)
{
    {
        QMutexLocker lock(&m_mutex);
        // Only marked, because this very call still holds the session. liveSession refuses the
        // name from now on.
        call->session->ended = true; // the expiry takes it away once its calls in flight have answered
    }
    // With the name cleared, the reply carries no session name back to the client.
    call->sessionName.clear();
    answer(call, HttpAnswer::result(nlohmann::ordered_json::array()));
}

void RestBridge::runOnSession(RestSession &session, std::shared_ptr<PendingCall> call)
{
    Session &target = session.session();
    const bool mustLogIn = session.mustLogIn;
    session.post([this, call, &target, mustLogIn] { run(target, mustLogIn, call); });
}

void RestBridge::run(Session &target, bool mustLogIn, const std::shared_ptr<PendingCall> &call)
{
    // The login state is read after the call, since the call itself may be the login.
    const HttpAnswer result = runCall(m_services.dispatcher, target, call->className, call->methodName, call->inputs);
    // Until it logs in, a session holds nothing between its calls (a database connection).
    if (mustLogIn && !target.isLoggedIn())
        m_services.authenticator.loginPending(target);
    // Must stay last: it gives up the hold on the session, so target may be gone afterwards.
    answer(call, result);
}

// Releases the session, if one is held, and restarts its idle time. Clearing the pointer keeps the
// count from being lowered twice. The lock ends before the exchange answers, which may start the
// next request.
void RestBridge::answer(const std::shared_ptr<PendingCall> &call, const HttpAnswer &answer)
{
    HttpAnswer final = answer;
    if (call->session) {
        QMutexLocker lock(&m_mutex);
        --call->session->inFlight;
        call->session->lastActivity = RestSession::Clock::now();
        call->session = nullptr;
        final.sessionName = call->sessionName;
    }
    call->exchange->answer(final);
}

// The caller holds the mutex. A session in use stays, even when marked ended.
bool RestBridge::expired(const RestSession &session) const
{
    if (session.inFlight > 0)
        return false;
    if (session.ended)
        return true;
    const auto now = RestSession::Clock::now();
    if (now - session.lastActivity >= m_options.sessionTimeout)
        return true;
    // Counted from creation, so activity does not extend it: with a login timeout of 60 s, a
    // session opened 61 s ago and used a second ago still expires if nobody logged in.
    return session.mustLogIn && now - session.created >= m_options.loginTimeout && !session.session().isLoggedIn();
}

bool RestBridge::waitsForLogin(const RestSession &session) const
{
    return session.mustLogIn && !session.session().isLoggedIn();
}

// Returns an empty string when there is room, otherwise the refusal. The caller holds the mutex
// and passes gone, so evicted sessions end after it unlocks. Only idle sessions waiting for a
// login are evicted.
QString RestBridge::makeRoom(const QHostAddress &peer, bool withoutLogin, std::vector<std::shared_ptr<RestSession>> &gone)
{
    if (!m_options.sharedPeers.contains(peer)) {
        const auto fromPeer = std::count_if(m_sessions.begin(), m_sessions.end(),
                                            [&](const std::shared_ptr<RestSession> &s) { return s->peer == peer; });
        // A peer at its limit is refused outright; nothing is evicted for it.
        if (fromPeer >= m_options.maxSessionsPerPeer)
            return TooManySessions;
    }
    const auto endOldestWaiting = [&] {
        auto oldest = m_sessions.end();
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
            if ((*it)->inFlight == 0 && waitsForLogin(**it) && (oldest == m_sessions.end() || (*it)->lastActivity < (*oldest)->lastActivity))
                oldest = it;
        if (oldest == m_sessions.end())
            return false;
        gone.push_back(*oldest);
        m_sessions.erase(oldest);
        return true;
    };
    if (withoutLogin) {
        // With a limit of 3 and 3 waiting, one is evicted and 2 remain, leaving room for the
        // newcomer. Waiting sessions with a call in flight count too but cannot be evicted, so if
        // all are busy the request is refused.
        while (std::count_if(m_sessions.begin(), m_sessions.end(), [&](const std::shared_ptr<RestSession> &s) { return waitsForLogin(*s); })
               >= m_options.maxSessionsWithoutLogin)
            if (!endOldestWaiting())
                return TooManySessions;
    }
    while (int(m_sessions.size()) >= m_options.maxSessions)
        if (!endOldestWaiting())
            return TooManySessions;
    return {};
}

// Finds a session and takes hold of it for one call, which answer() must release. Returns null for
// an unknown, ended or expired name.
std::shared_ptr<RestSession> RestBridge::liveSession(const QString &name)
{
    std::shared_ptr<RestSession> gone; // ends outside the lock
    QMutexLocker lock(&m_mutex);
    const auto it = m_sessions.find(name);
    if (it == m_sessions.end() || (*it)->ended)
        return nullptr;
    // Checked here too, since the sweep may not have come round since the session ran out.
    if (expired(**it)) {
        gone = *it;
        m_sessions.erase(it);
        lock.unlock();
        return nullptr;
    }
    // Under the same lock as the expiry check, so the session cannot be removed in between.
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
            // erase returns the next entry, so the loop advances only in the other branch.
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
    lock.unlock();
}
