#pragma once

#include "platform/rpc/server/Session.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <set>

struct SessionInfo {
    int identity = 0;
    QString name;
    QString userName;
    Session::Transport transport = Session::Transport::Tcp;
};

struct ConnectionInfo {
    quint64 id = 0;
    QHostAddress peerAddress;
    quint16 peerPort = 0;
    int sessionIdentity = 0; // 0 until the connection's session is open
    QString userName;
};

// The live sessions and TCP connections of the server. Identities are the smallest free whole
// numbers from 1; names are unguessable tokens. Signals are emitted on the thread that caused
// them (a session's own thread); connect with a queued connection to update a window.
class SessionTable : public QObject {
    Q_OBJECT
public:
    static constexpr int NameLength = 32; // the work tables' "sessao" columns hold 50

    explicit SessionTable(QObject *parent = nullptr);

    std::shared_ptr<Session> open(Session::Transport transport, const UserName &userName);
    // Releases the session's instances and data (call on the session's thread), then forgets it.
    void close(const std::shared_ptr<Session> &session);
    QList<SessionInfo> sessions() const;
    int sessionCount() const;

    quint64 addConnection(const QHostAddress &peer, quint16 peerPort, std::function<void()> closer);
    void bindConnection(quint64 connectionId, const Session &session);
    void removeConnection(quint64 connectionId);
    QList<ConnectionInfo> connections() const;
    // Asks a connection to close; its session ends on its own thread once the current call is done.
    bool closeConnection(quint64 connectionId);
    void closeAllConnections();

    // A line for the trace log. Never pass passwords or tokens. Lines are dropped while tracing
    // is off, so hot paths check isTracing() before building one.
    void setTracing(bool on) { m_tracing = on; }
    bool isTracing() const { return m_tracing; }
    void trace(const QString &message)
    {
        if (m_tracing)
            emit traced(message);
    }

signals:
    void connectionOpened(const ConnectionInfo &connection);
    // The connection's client identified itself: it now names its session and user.
    void connectionBound(const ConnectionInfo &connection);
    void connectionClosed(const ConnectionInfo &connection);
    void sessionCreated(const SessionInfo &session);
    void sessionClosed(const SessionInfo &session);
    void traced(const QString &message);

private:
    struct ConnectionEntry {
        ConnectionInfo info;
        std::function<void()> closer;
    };

    static QString newName();
    static SessionInfo infoOf(const Session &session);

    std::atomic<bool> m_tracing{false};
    mutable QMutex m_mutex;
    std::set<int> m_usedIdentities;
    QMap<int, std::shared_ptr<Session>> m_sessions;
    QMap<quint64, ConnectionEntry> m_connections;
    quint64 m_nextConnectionId = 1;
};

Q_DECLARE_METATYPE(SessionInfo)
Q_DECLARE_METATYPE(ConnectionInfo)
