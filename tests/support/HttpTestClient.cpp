/*
 * Each request is written whole to one socket and its reply read to the end before send() returns,
 * so a single request is under way at a time. send() gets its socket from connectIfNeeded(), which
 * keeps a connected one or opens another. Credentials and session name stay in the object and go
 * into later requests. A failed connection or a wait that times out throws std::runtime_error.
 */
#include "tests/support/HttpTestClient.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <stdexcept>

// Returns the first match, ignoring case, so of a repeated header only the first value is seen; an
// absent one gives an empty array.
QByteArray HttpTestClient::Reply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpTestClient::HttpTestClient(const QString &host, quint16 port, bool tls, const QList<QSslCertificate> &trusted)
    : m_host(host), m_port(port), m_tls(tls), m_trusted(trusted)
{
}

void HttpTestClient::setBasicAuth(const QString &user, const QString &password)
{
    m_authorization = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void HttpTestClient::connectIfNeeded()
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return;
    if (m_tls) {
        auto ssl = std::make_unique<QSslSocket>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        // This replaces the default roots: the handshake accepts only servers whose certificate
        // chains to m_trusted.
        config.setCaCertificates(m_trusted);
        ssl->setSslConfiguration(config);
        ssl->connectToHostEncrypted(m_host, m_port);
        if (!ssl->waitForEncrypted(5000))
            throw std::runtime_error("TLS handshake failed: " + ssl->errorString().toStdString());
        // The member takes the socket only after the handshake, so a failed one is destroyed by
        // the exception.
        m_socket = std::move(ssl);
    } else {
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(m_host, m_port);
        if (!m_socket->waitForConnected(5000))
            throw std::runtime_error("connect failed");
    }
}

HttpTestClient::Reply HttpTestClient::send(const QByteArray &method, const QByteArray &path, const QByteArray &body)
{
    connectIfNeeded();
    QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: " + m_host.toUtf8() + "\r\n";
    if (!m_authorization.isEmpty())
        request += "Authorization: " + m_authorization + "\r\n";
    if (!m_session.isEmpty())
        request += "Pragma: dssession=" + m_session + "\r\n";
    if (method == "POST")
        request += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "\r\n" + body;
    m_socket->write(request);

    QByteArray buffer;
    qsizetype headerEnd = -1;
    while ((headerEnd = buffer.indexOf("\r\n\r\n")) < 0) {
        if (!m_socket->waitForReadyRead(10000))
            throw std::runtime_error("no reply");
        buffer += m_socket->readAll();
    }
    Reply reply;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // "HTTP/1.1 200 OK" splits into three parts and part 1 gives 200; value() makes a malformed
    // line give 0 instead of reading out of range.
    reply.status = lines.value(0).split(' ').value(1).toInt();
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        reply.headers.append({key, value});
        if (key.compare("content-length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    buffer.remove(0, headerEnd + 4);
    // The header reads may already have brought part of the body. With a length of 10 and 6 bytes
    // left after the removal, the loop waits for 4 more. Without a Content-Length it doesn't wait
    // and the body is empty.
    while (buffer.size() < length) {
        if (!m_socket->waitForReadyRead(10000))
            throw std::runtime_error("short body");
        buffer += m_socket->readAll();
    }
    reply.body = buffer.left(length);
    return reply;
}
