/*
 * Takes a session's call through a fixed order: authorization by name, look-up in the registry,
 * the session made current, the method's own requirement, deferred work, and then the method on
 * the session's instance of its class. Provider requests have no requirement step. One request may
 * hold several calls, so call() leaves the running method's name and the work still deferred to
 * finishRequest(), while callJson() settles both itself.
 */
#include "platform/rpc/server/CallDispatcher.h"

#include "platform/rpc/server/CallContext.h"
#include "platform/packet/ProviderHost.h"
#include "platform/packet/ProviderMessages.h"
#include "platform/rpc/server/Session.h"
#include "platform/rpc/server/SessionTable.h"

CallDispatcher::CallDispatcher(const ServerClassRegistry &registry, Authorizer &authorizer, SessionTable &table)
    : m_registry(registry), m_authorizer(authorizer), m_table(table)
{
}

void CallDispatcher::authorize(Session &session, const QString &alias)
{
    // Asked first so that the text is built only while someone traces.
    if (m_table.isTracing())
        m_table.trace(QStringLiteral("Sessão %1 chama %2").arg(session.identity()).arg(alias));
    if (m_authorizer.authorize(session, alias))
        return;
    const QString reason = m_authorizer.refusal(session, alias);
    throw AccessDenied(reason.isEmpty() ? QStringLiteral("Acesso negado a %1.").arg(alias) : reason);
}

void CallDispatcher::require(Session &session, const ServerClassRegistry::Method &method, const QString &qualifiedName)
{
    if (const QString reason = method.requirement->refusal(session, qualifiedName); !reason.isEmpty())
        throw AccessDenied(reason);
}

QCborArray CallDispatcher::call(Session &session, const QString &qualifiedName, const QCborArray &inputs)
{
    const qsizetype dot = qualifiedName.indexOf(QLatin1Char('.'));
    // Both sides of the dot need text: ".ObterId" and "TServidorUtils." are refused here.
    if (dot <= 0 || dot == qualifiedName.size() - 1)
        throw MethodNotFound(QStringLiteral("Nome de método remoto inválido: %1").arg(qualifiedName));
    // Comes before the look-up, so a refused caller gets the same AccessDenied whether or not the
    // method exists.
    authorize(session, qualifiedName);
    // One look-up by the whole name: a schedule's save makes hundreds of calls.
    const ServerClassRegistry::Target &target = m_registry.requireQualified(qualifiedName);
    CallContext::Scope scope(session);
    // Must stay below the scope, because a requirement may read the session from CallContext.
    require(session, target.method, qualifiedName);
    session.runDeferredUnless(qualifiedName);
    session.setRunningMethod(qualifiedName);
    return target.method.callCbor(session.instance(*target.entry), inputs);
}

void CallDispatcher::finishRequest(Session &session)
{
    CallContext::Scope scope(session);
    // Cleared before the deferred work runs, so that this work is not taken for part of the last
    // method called.
    session.setRunningMethod({});
    session.runDeferred();
}

nlohmann::ordered_json CallDispatcher::callJson(Session &session, const QString &className,
                                                const QString &methodName, const nlohmann::ordered_json &inputs)
{
    authorize(session, className + QLatin1Char('.') + methodName);
    const auto &entry = m_registry.requireClass(className);
    const auto &method = m_registry.requireMethod(className, methodName);
    CallContext::Scope scope(session);
    const QString qualifiedName = className + QLatin1Char('.') + methodName;
    require(session, method, qualifiedName);
    session.runDeferredUnless(qualifiedName);
    session.setRunningMethod(qualifiedName);
    // A REST request is one call.
    nlohmann::ordered_json answer = method.callJson(session.instance(entry), inputs);
    session.setRunningMethod({});
    session.runDeferred();
    return answer;
}

QByteArray CallDispatcher::providerRequest(Session &session, const QString &module, const QString &provider,
                                           const QString &operation, const QCborMap &request)
{
    // Branches off before authorize(), since the request names several providers and each one is
    // authorized by its own name.
    if (operation == ProviderOp::OpenMany)
        return providerOpenMany(session, module, OpenManyRequest::fromCbor(request));
    authorize(session, module + QLatin1Char('.') + provider);
    const auto &entry = m_registry.requireClass(module);
    if (!entry.providerHost)
        throw MethodNotFound(QStringLiteral("A classe remota %1 não oferece provedores.").arg(module));
    CallContext::Scope scope(session);
    // What it reads or writes may depend on the work left.
    session.setRunningMethod({});
    session.runDeferred();
    return entry.providerHost(session.instance(entry))->providerRequestEncoded(provider, operation, request);
}

QByteArray CallDispatcher::providerOpenMany(Session &session, const QString &module, const OpenManyRequest &request)
{
    const auto &entry = m_registry.requireClass(module);
    if (!entry.providerHost)
        throw MethodNotFound(QStringLiteral("A classe remota %1 não oferece provedores.").arg(module));
    QList<QByteArray> answers;
    CallContext::Scope scope(session);
    // The opens run one after another inside together(), and their answers keep the order of
    // request.opens. One that throws skips those after it.
    entry.providerHost(session.instance(entry))->together([&] {
        // Goes through the whole single request again, with its own authorization and a nested
        // Scope that puts this same session back.
        for (const auto &[provider, open] : request.opens)
            answers.append(providerRequest(session, module, provider, ProviderOp::Open, open));
    });
    return OpenManyRequest::encodeAnswer(answers);
}
