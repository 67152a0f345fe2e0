/*
 * Keeps two registries under one mutex, sessions by identity and connections by id, and announces
 * their changes with signals. A TCP connection enters through addConnection, gets its session from
 * open and is tied to it by bindConnection; at its end come close and then removeConnection.
 * Signals go out after the lock is released: a directly connected slot that called back into the
 * table would otherwise deadlock, as the mutex is not recursive.
 */
#include "platform/rpc/server/SessionTable.h"

#include <QRandomGenerator>

SessionTable::SessionTable(QObject *parent) : QObject(parent)
{
    // Queued connections carry their arguments as metatypes, so these structs can reach a window
    // on another thread.
    qRegisterMetaType<SessionInfo>();
    qRegisterMetaType<ConnectionInfo>();
}

QString SessionTable::newName()
{
    // 24 random bytes from the system's generator: 32 characters of URL-safe Base64.
    quint32 words[6];
    QRandomGenerator::system()->fillRange(words);
    // 24 bytes split evenly into groups of 3, each giving 4 characters, so the 32 come out without
    // padding.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

SessionInfo SessionTable::infoOf(const Session &session)
{
    return SessionInfo{session.identity(), session.name(), session.userName().text, session.transport()};
}

std::shared_ptr<Session> SessionTable::open(Session::Transport transport, const UserName &userName)
{
    std::shared_ptr<Session> session;
    {
        QMutexLocker lock(&m_mutex);
        // The set is walked in ascending order, so the first mismatch is the lowest gap: with 1, 2
        // and 4 in use the loop stops at 4 with identity 3. An empty set gives 1.
        int identity = 1;
        for (int used : m_usedIdentities) {
            if (used != identity)
                break;
            ++identity;
        }
        m_usedIdentities.insert(identity);
        session = std::make_shared<Session>(identity, newName(), transport, userName);
        m_sessions.insert(identity, session);
    }
    emit sessionCreated(infoOf(*session));
    trace(QStringLiteral("Sessão %1 criada para %2").arg(session->identity()).arg(userName.text));
    return session;
}

void SessionTable::close(const std::shared_ptr<Session> &session)
{
    // Done before the identity is freed, so open cannot hand the number to a new session while
    // this one still has its data.
    session->release();
    {
        QMutexLocker lock(&m_mutex);
        // A session already forgotten ends here, with no second signal.
        if (!m_sessions.remove(session->identity()))
            return;
        m_usedIdentities.erase(session->identity());
    }
    emit sessionClosed(infoOf(*session));
    trace(QStringLiteral("Sessão %1 encerrada").arg(session->identity()));
}

QList<SessionInfo> SessionTable::sessions() const
{
    QMutexLocker lock(&m_mutex);
    QList<SessionInfo> list;
    for (const auto &session : m_sessions)
        list.append(infoOf(*session));
    return list;
}

int SessionTable::sessionCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_sessions.size());
}

quint64 SessionTable::addConnection(const QHostAddress &peer, quint16 peerPort, std::function<void()> closer)
{
    ConnectionInfo info;
    {
        QMutexLocker lock(&m_mutex);
        // Ids count up from 1 and are not reused, which leaves 0 to mean "not registered".
        info.id = m_nextConnectionId++;
        info.peerAddress = peer;
        info.peerPort = peerPort;
        m_connections.insert(info.id, ConnectionEntry{info, std::move(closer)});
    }
    emit connectionOpened(info);
    trace(QStringLiteral("Conexão %1 aberta de %2:%3").arg(info.id).arg(peer.toString()).arg(peerPort));
    return info.id;
}

void SessionTable::bindConnection(quint64 connectionId, const Session &session)
{
    ConnectionInfo info;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_connections.find(connectionId);
        if (it == m_connections.end())
            return;
        it->info.sessionIdentity = session.identity();
        it->info.userName = session.userName().text;
        info = it->info;
    }
    emit connectionBound(info);
}

void SessionTable::removeConnection(quint64 connectionId)
{
    ConnectionInfo info;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_connections.find(connectionId);
        if (it == m_connections.end())
            return;
        info = it->info;
        m_connections.erase(it);
    }
    emit connectionClosed(info);
    trace(QStringLiteral("Conexão %1 encerrada").arg(connectionId));
}

QList<ConnectionInfo> SessionTable::connections() const
{
    QMutexLocker lock(&m_mutex);
    QList<ConnectionInfo> list;
    for (const auto &entry : m_connections)
        list.append(entry.info);
    return list;
}

bool SessionTable::closeConnection(quint64 connectionId)
{
    // The closer only posts a request to the connection's thread, so it may run under the lock;
    // holding it keeps the connection from being removed (and destroyed) meanwhile.
    QMutexLocker lock(&m_mutex);
    const auto it = m_connections.find(connectionId);
    if (it == m_connections.end())
        return false;
    it->closer();
    return true;
}

void SessionTable::closeAllConnections()
{
    // The closers run under the lock here too, so one that called removeConnection directly would
    // deadlock.
    QMutexLocker lock(&m_mutex);
    for (auto &entry : m_connections)
        entry.closer();
}
