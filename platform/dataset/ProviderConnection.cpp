#include "platform/dataset/ProviderConnection.h"

#include "platform/packet/ProviderHost.h"
#include "platform/packet/ProviderMessages.h"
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

QList<QByteArray> ProviderConnection::openMany(const QList<std::pair<QString, QCborMap>> &opens)
{
    QList<QByteArray> answers;
    for (const auto &[provider, open] : opens)
        answers.append(request(provider, ProviderOp::Open, open));
    return answers;
}

QList<QByteArray> RemoteProviderConnection::openMany(const QList<std::pair<QString, QCborMap>> &opens)
{
    const QByteArray answer = m_connection.providerRequestEncoded(m_serverClassName, QString(), ProviderOp::OpenMany,
                                                                  OpenManyRequest{opens}.toCbor());
    return OpenManyRequest::decodeAnswer(answer, opens.size());
}

QByteArray LocalProviderConnection::request(const QString &provider, const QString &operation,
                                            const QCborMap &request)
{
    return m_module.providerRequestEncoded(provider, operation, request);
}
