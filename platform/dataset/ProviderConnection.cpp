/*
 * Carries provider requests to a server module, over a remote connection or by a direct call in
 * this process. The base class builds the opening of several providers from single request()
 * calls, which is all the local connection needs to supply. The remote one overrides this with a
 * single OpenMany message, and its openMany() is just openManyAhead() read at once.
 */
#include "platform/dataset/ProviderConnection.h"

#include "platform/packet/ProviderHost.h"
#include "platform/packet/ProviderMessages.h"
#include "platform/rpc/client/RemoteConnection.h"

// The connection is held by reference and must outlive this object.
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
    // Answers line up with opens by position; an exception from one request ends the loop and
    // drops the answers already gathered.
    for (const auto &[provider, open] : opens)
        answers.append(request(provider, ProviderOp::Open, open));
    return answers;
}

std::unique_ptr<ProviderConnection::OpensAhead> ProviderConnection::openManyAhead(const QList<std::pair<QString, QCborMap>> &opens)
{
    class AnsweredAtOnce : public OpensAhead {
    public:
        explicit AnsweredAtOnce(QList<QByteArray> answers) : m_answers(std::move(answers)) {}
        QList<QByteArray> answers() override { return m_answers; }

    private:
        QList<QByteArray> m_answers;
    };
    // The requests run before this returns, so their errors surface here and not in answers().
    return std::make_unique<AnsweredAtOnce>(openMany(opens));
}

QList<QByteArray> RemoteProviderConnection::openMany(const QList<std::pair<QString, QCborMap>> &opens)
{
    return openManyAhead(opens)->answers();
}

std::unique_ptr<ProviderConnection::OpensAhead> RemoteProviderConnection::openManyAhead(const QList<std::pair<QString, QCborMap>> &opens)
{
    class SentAhead : public OpensAhead {
    public:
        SentAhead(std::unique_ptr<RemoteConnection::Ahead> ahead, qsizetype count) : m_ahead(std::move(ahead)), m_count(count) {}
        // Decoding waits until the answers are asked for; the count kept from the request tells
        // decodeAnswer how many to expect.
        QList<QByteArray> answers() override { return OpenManyRequest::decodeAnswer(m_ahead->answer(), m_count); }

    private:
        std::unique_ptr<RemoteConnection::Ahead> m_ahead;
        qsizetype m_count;
    };
    // The provider name is empty because each entry in opens names its own.
    return std::make_unique<SentAhead>(
        m_connection.providerRequestAhead(m_serverClassName, QString(), ProviderOp::OpenMany, OpenManyRequest{opens}.toCbor()),
        opens.size());
}

QByteArray LocalProviderConnection::request(const QString &provider, const QString &operation,
                                            const QCborMap &request)
{
    return m_module.providerRequestEncoded(provider, operation, request);
}
