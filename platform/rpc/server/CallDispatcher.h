#pragma once

#include "platform/rpc/server/Authentication.h"
#include "platform/rpc/server/ServerClassRegistry.h"

#include <QCborMap>
#include <QCborValue>

class Session;
class SessionTable;

// The authorizer refused the call.
class AccessDenied : public AppError {
public:
    using AppError::AppError;
};

// Runs one call of a session on the calling thread (the session's own): authorization, what the
// method requires (its CallRequirement), the session's instance of the class (created on first
// use), the typed method, with the session current in CallContext. Errors of the method pass
// through as thrown.
struct OpenManyRequest;

class CallDispatcher {
public:
    CallDispatcher(const ServerClassRegistry &registry, Authorizer &authorizer, SessionTable &table);

    // The session's work deferred by another method is done before the call (Session::defer).
    QCborArray call(Session &session, const QString &qualifiedName, const QCborArray &inputs);
    // A request of one or more calls has ended: the session's deferred work is done now.
    void finishRequest(Session &session);
    nlohmann::ordered_json callJson(Session &session, const QString &className, const QString &methodName,
                                    const nlohmann::ordered_json &inputs);
    // The answer as its encoded bytes.
    QByteArray providerRequest(Session &session, const QString &module, const QString &provider,
                               const QString &operation, const QCborMap &request);

private:
    void authorize(Session &session, const QString &alias);
    // What the method declared it needs, asked before it runs (the session current).
    void require(Session &session, const ServerClassRegistry::Method &method, const QString &qualifiedName);
    // "openMany": each open authorized and served as if it came alone.
    QByteArray providerOpenMany(Session &session, const QString &module, const OpenManyRequest &request);

    const ServerClassRegistry &m_registry;
    Authorizer &m_authorizer;
    SessionTable &m_table;
};
