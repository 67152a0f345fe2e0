#pragma once

#include "platform/rpc/server/Authentication.h"
#include "platform/rpc/server/ServerClassRegistry.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// One client's session. Identity and name never change. The data and the server-class instances
// belong to the session's own thread: only its calls touch them, and they are destroyed there.
class Session {
public:
    enum class Transport { Tcp, Rest };

    Session(int identity, const QString &name, Transport transport, const UserName &userName);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    int identity() const { return m_identity; }
    const QString &name() const { return m_name; }
    Transport transport() const { return m_transport; }
    const UserName &userName() const { return m_userName; }

    // The user whose login the server has checked; until then the session is a transport session.
    void setLoggedInUser(const QString &user);
    bool isLoggedIn() const;
    QString loggedInUser() const;

    // Session data by key ("contalogada" ...): texts, and objects the session owns ("conexao").
    void setText(const QString &key, const QString &value) { m_texts.insert(key, value); }
    QString text(const QString &key) const { return m_texts.value(key); }
    template <class T>
    void setObject(const QString &key, std::shared_ptr<T> object) { m_objects[key] = std::move(object); }
    template <class T>
    T *object(const QString &key) const
    {
        const auto it = m_objects.find(key);
        if (it == m_objects.end())
            return nullptr;
        const auto *held = std::any_cast<std::shared_ptr<T>>(&it->second);
        return held ? held->get() : nullptr;
    }
    void removeObject(const QString &key) { m_objects.erase(key); }

    // What the application's call requirements keep of the session between its calls (its user's
    // rights, see CallRequirement), reached without a look-up: every call asks them.
    void setAccessCache(std::shared_ptr<void> cache) { m_accessCache = std::move(cache); }
    void *accessCache() const { return m_accessCache.get(); }

    // Work a method leaves for the end of the session's run of calls to it (a run of line inserts
    // totals each document it touched once, not once per line): the dispatcher does it before the
    // session's next call of another method or provider request, and when the request ends.
    // Deferring again replaces it, so the work carries the run's state itself.
    void defer(std::function<void()> work);
    // The deferred work done now, unless `method` ("Class.Method") is the one that left it; its
    // error is thrown. Run with the session current.
    void runDeferredUnless(const QString &method);
    void runDeferred();
    // The method whose call the session runs, as the dispatcher tells it.
    void setRunningMethod(const QString &method) { m_runningMethod = method; }

    // The session's instance of a server class, created on first use.
    void *instance(const ServerClassRegistry::ClassEntry &entry);

    // Destroys the server-class instances (newest first), then the session's objects and access cache.
    void release();

private:
    const int m_identity;
    const QString m_name;
    const Transport m_transport;
    const UserName m_userName;

    mutable QMutex m_loginMutex;
    QString m_loggedInUser;

    QString m_runningMethod;
    std::function<void()> m_deferred;
    QString m_deferredBy;

    QHash<QString, QString> m_texts;
    std::map<QString, std::any> m_objects;
    std::shared_ptr<void> m_accessCache;
    // By class entry (the registry's entries live as long as the server).
    QHash<const ServerClassRegistry::ClassEntry *, ServerClassRegistry::Instance> m_instances;
    std::vector<const ServerClassRegistry::ClassEntry *> m_creationOrder;
};
