#include "platform/dataset/ProviderConnection.h"

#include "platform/packet/ProviderHost.h"
#include "platform/rpc/client/RemoteConnection.h"

RemoteProviderConnection::RemoteProviderConnection(RemoteConnection &connection, QString serverClassName)
    : m_connection(connection), m_serverClassName(std::move(serverClassName))
{
}

QByteArray RemoteProviderConnection::request(const QString &provider, const QString &operation,
                                             const QCborMap &request)
{
    return m_connection.providerRequestEncoded(m_serverClassName, provider, operation, request);
}

QByteArray LocalProviderConnection::request(const QString &provider, const QString &operation,
                                            const QCborMap &request)
{
    return m_module.providerRequestEncoded(provider, operation, request);
}
