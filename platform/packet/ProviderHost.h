#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <functional>

// A server class that serves providers (a data module). The operation's request and answer are the
// data layer's business; the remote-call layer only carries them to the session's instance.
class ProviderHost {
public:
    virtual ~ProviderHost() = default;
    virtual QCborValue providerRequest(const QString &provider, const QString &operation, const QCborMap &request) = 0;
    // The answer as its encoded bytes, which is how it travels: a module that writes them directly
    // (a provider streaming its rows) overrides this.
    virtual QByteArray providerRequestEncoded(const QString &provider, const QString &operation, const QCborMap &request)
    {
        return providerRequest(provider, operation, request).toCbor();
    }
    // Runs the requests of one exchange (several opens together); a module on a database reads them
    // in one transaction of its own when none is open, instead of one per statement.
    virtual void together(const std::function<void()> &requests) { requests(); }
};
