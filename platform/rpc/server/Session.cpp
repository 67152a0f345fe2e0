#include "platform/rpc/server/Session.h"

Session::Session(int identity, const QString &name, Transport transport, const UserName &userName)
    : m_identity(identity), m_name(name), m_transport(transport), m_userName(userName)
{
}

Session::~Session()
{
    release();
}

void Session::setLoggedInUser(const QString &user)
{
    QMutexLocker lock(&m_loginMutex);
    m_loggedInUser = user;
}

bool Session::isLoggedIn() const
{
    QMutexLocker lock(&m_loginMutex);
    return !m_loggedInUser.isEmpty();
}

QString Session::loggedInUser() const
{
    QMutexLocker lock(&m_loginMutex);
    return m_loggedInUser;
}

void *Session::instance(const ServerClassRegistry::ClassEntry &entry)
{
    auto it = m_instances.find(&entry);
    if (it == m_instances.end()) {
        it = m_instances.insert(&entry, entry.create());
        m_creationOrder.push_back(&entry);
    }
    return it->get();
}

void Session::defer(std::function<void()> work)
{
    m_deferred = std::move(work);
    m_deferredBy = m_runningMethod;
}

void Session::runDeferredUnless(const QString &method)
{
    if (m_deferred && m_deferredBy != method)
        runDeferred();
}

void Session::runDeferred()
{
    // Taken out first: a failing work is not tried again by every later call.
    const std::function<void()> work = std::exchange(m_deferred, {});
    if (work)
        work();
}

void Session::release()
{
    // Work left by an instance goes with it, undone: the session's transaction is not committed.
    m_deferred = {};
    // Later instances may use earlier ones (a class may use a data module), so they go first.
    while (!m_creationOrder.empty()) {
        m_instances.remove(m_creationOrder.back());
        m_creationOrder.pop_back();
    }
    m_objects.clear();
    m_accessCache.reset();
}
