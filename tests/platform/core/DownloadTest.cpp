/*
 * Runs Download::toDevice and Download::toFile against a small HTTP server on the loopback
 * address. The server lives in the test's own thread, so it can answer only while that thread's
 * event loop turns, which has to happen inside the download call. That is why each test makes the
 * application object before the server. The success test compares received bytes with the served
 * body; the failure test also looks at what remains in the buffer and the folder.
 */
#include "tests/platform/core/TestApplication.h"

#include "platform/core/Download.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A loopback HTTP server with three paths: "/arquivo" (200 and a body), "/falta" (404 and an error
// page) and "/mudo" (takes the request and never answers).
class TinyHttpServer {
public:
    static constexpr const char *body = "conteúdo do arquivo\n";

    TinyHttpServer()
    {
        // No port is given, so the system picks a free one; url() reads it back.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied until
            // it returns null.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
            }
        });
    }

    QUrl url(const char *path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path)));
    }

private:
    static void answer(QTcpSocket *socket)
    {
        // Peeking leaves the bytes in place: a request that arrives in pieces is looked at whole
        // again at the next readyRead, until the blank line ending its headers is there.
        const QByteArray request = socket->peek(socket->bytesAvailable());
        if (!request.contains("\r\n\r\n"))
            return;
        socket->readAll();
        // "GET /arquivo HTTP/1.1" split at spaces has the path as item 1; value() gives an empty
        // array when there is no such item.
        const QByteArray path = request.split(' ').value(1);
        QByteArray reply;
        if (path == "/arquivo") {
            const QByteArray content(body);
            // The length counts bytes, not characters: the ú of the body takes two in UTF-8.
            reply = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(content.size()) + "\r\nConnection: close\r\n\r\n" + content;
        } else if (path == "/falta") {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
        } else {
            // The connection stays open without a reply, so only the caller's time limit ends the
            // wait.
            return;
        }
        socket->write(reply);
        // Closes only after the reply waiting in the socket has been written.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Download, BodyGoesIntoTheDeviceOrFile)
{
    testApplication();
    TinyHttpServer server;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto result = Download::toDevice(server.url("/arquivo"), buffer, 5000);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(buffer.data(), QByteArray(TinyHttpServer::body));
    EXPECT_EQ(result.bytes, buffer.data().size());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("baixado.txt"));
    EXPECT_TRUE(Download::toFile(server.url("/arquivo"), path, 5000).ok);
    EXPECT_EQ(readAll(path), QByteArray(TinyHttpServer::body));
}

TEST(Download, FailuresSayWhyAndLeaveNothingBehind)
{
    testApplication();
    TinyHttpServer server;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velho.txt"));
    {
        // The inner scope closes the file, so the old content is on disk before the download
        // starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("versão anterior");
    }

    const auto missing = Download::toFile(server.url("/falta"), path, 5000);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(u"404")) << missing.error.toStdString();
    EXPECT_EQ(readAll(path), QStringLiteral("versão anterior").toUtf8());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(Download::toDevice(server.url("/falta"), buffer, 5000).ok);
    EXPECT_TRUE(buffer.data().isEmpty()); // the error page is not taken for the file

    const auto silent = Download::toDevice(server.url("/mudo"), buffer, 300);
    EXPECT_FALSE(silent.ok);
    EXPECT_TRUE(silent.error.contains(u"sem resposta")) << silent.error.toStdString();

    // Listening and closing again yields a port number where nothing should answer, so the
    // connection is refused at once instead of timing out.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const auto refused = Download::toDevice(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), buffer, 2000);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.startsWith(u"Não foi possível baixar")) << refused.error.toStdString();

    EXPECT_FALSE(Download::toDevice(QUrl(QStringLiteral("file:///etc/passwd")), buffer, 2000).ok);
    // The old file must be the only one left: a partial download under another name would show up
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("velho.txt")}));
}
