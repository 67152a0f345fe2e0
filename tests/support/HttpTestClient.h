/*
 * Requests made through get(), post() or send() share one socket, opened on first use; what
 * setBasicAuth() and setSession() store applies from the next request on.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTcpSocket>
#include <memory>

// A small blocking HTTP/1.1 client with keep-alive, enough to speak to the REST bridge.
class HttpTestClient {
public:
    struct Reply {
        int status = 0;
        // Kept in the order received, repeated names included.
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const;
    };

    HttpTestClient(const QString &host, quint16 port, bool tls = false, const QList<class QSslCertificate> &trusted = {});

    void setBasicAuth(const QString &user, const QString &password);
    void setSession(const QByteArray &name) { m_session = name; }
    Reply get(const QByteArray &path) { return send("GET", path, {}); }
    Reply post(const QByteArray &path, const QByteArray &body) { return send("POST", path, body); }
    Reply send(const QByteArray &method, const QByteArray &path, const QByteArray &body);

private:
    void connectIfNeeded();

    QString m_host;
    quint16 m_port;
    bool m_tls;
    QList<QSslCertificate> m_trusted;
    QByteArray m_authorization;
    QByteArray m_session;
    // Holds a QSslSocket when m_tls is set, a plain QTcpSocket otherwise; null until the first
    // request.
    std::unique_ptr<QTcpSocket> m_socket;
};
