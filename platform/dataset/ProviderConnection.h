#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <memory>
#include <utility>
#include <QString>

class ProviderHost;
class RemoteConnection;

// How client data sets reach the providers of one server data module: over the remote connection to
// the session's instance of the module class, or straight to a module in the same process (the
// server's document processors work on their own module instance this way). Both carry the same
// requests and answers (ProviderMessages.h); an answer comes as its encoded bytes.
class ProviderConnection {
public:
    virtual ~ProviderConnection() = default;
    virtual QByteArray request(const QString &provider, const QString &operation, const QCborMap &request) = 0;
    // Several providers opened at once (provider, open request): their open answers in order. Here
    // one after the other; over the network in one exchange.
    virtual QList<QByteArray> openMany(const QList<std::pair<QString, QCborMap>> &opens);

    // openMany whose request leaves now and whose answers are read when asked for (once), the
    // caller's own work done meanwhile; dropped unread, they are thrown away. Here read at once.
    class OpensAhead {
    public:
        virtual ~OpensAhead() = default;
        virtual QList<QByteArray> answers() = 0;
    };
    virtual std::unique_ptr<OpensAhead> openManyAhead(const QList<std::pair<QString, QCborMap>> &opens);
};

// The module of that class name ("TDMC") of the caller's session on the server.
class RemoteProviderConnection : public ProviderConnection {
public:
    RemoteProviderConnection(RemoteConnection &connection, QString serverClassName);
    QByteArray request(const QString &provider, const QString &operation, const QCborMap &request) override;
    QList<QByteArray> openMany(const QList<std::pair<QString, QCborMap>> &opens) override;
    std::unique_ptr<OpensAhead> openManyAhead(const QList<std::pair<QString, QCborMap>> &opens) override;
    const QString &serverClassName() const { return m_serverClassName; }

private:
    RemoteConnection &m_connection;
    QString m_serverClassName;
};

// A module instance of this process.
class LocalProviderConnection : public ProviderConnection {
public:
    explicit LocalProviderConnection(ProviderHost &module) : m_module(module) {}
    QByteArray request(const QString &provider, const QString &operation, const QCborMap &request) override;

private:
    ProviderHost &m_module;
};
