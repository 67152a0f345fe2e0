/*
 * Keeps the current session in a pointer of each thread; a Scope sets it and puts the previous one
 * back, so scopes can nest.
 */
#include "platform/rpc/server/CallContext.h"

#include "platform/core/Errors.h"

namespace {
thread_local Session *currentSession = nullptr;
}

Session *CallContext::current()
{
    return currentSession;
}

Session &CallContext::session()
{
    if (!currentSession)
        throw AppError(QStringLiteral("Nenhuma sessão ativa nesta chamada."));
    return *currentSession;
}

CallContext::Scope::Scope(Session &session) : m_previous(currentSession)
{
    currentSession = &session;
}

CallContext::Scope::~Scope()
{
    currentSession = m_previous;
}
