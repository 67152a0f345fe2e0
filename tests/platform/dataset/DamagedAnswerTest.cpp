// A damaged answer fails the one request it answers: the client data set stays closed with a clear
// error, and the connection serves the next request.
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ProviderConnection.h"
#include "platform/rpc/client/Frame.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"
#include "tests/support/TestServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <functional>
#include <future>
#include <thread>

namespace {

using Answer = std::function<QByteArray(qint64 id)>;

// A server that answers the hello, then each request with the next body given, on its own thread.
class ScriptedServer {
public:
    // Returns only once the thread has reported its port, so a client can connect right after
    // construction.
    explicit ScriptedServer(std::vector<Answer> answers)
    {
        std::promise<quint16> listening;
        // The listener and the socket are created inside the thread because Qt sockets belong to
        // the thread that makes them. The blocking waitFor calls let it work without an event
        // loop.
        m_thread = std::thread([this, answers = std::move(answers), &listening] {
            QTcpServer listener;
            // Port 0 lets the system pick a free one.
            listener.listen(QHostAddress::LocalHost, 0);
            listening.set_value(listener.serverPort());
            if (!listener.waitForNewConnection(10000))
                return;
            std::unique_ptr<QTcpSocket> socket(listener.nextPendingConnection());
            Frame::Reader reader;
            // Asks the reader first, since bytes already read may hold a whole message, and waits
            // for more only when they do not. A timeout gives an empty map.
            const auto next = [&]() -> QCborMap {
                for (;;) {
                    if (auto message = reader.next())
                        return *message;
                    if (!socket->waitForReadyRead(10000))
                        return {};
                    reader.readFrom(*socket);
                }
            };
            next(); // hello
            socket->write(Frame::encode(QCborMap{{"t", "welcome"}, {"session", "s"}, {"id", 1}}));
            for (const Answer &answer : answers) {
                const QCborMap request = next();
                Frame::write(*socket, answer(request.value("id").toInteger()));
                socket->waitForBytesWritten(5000);
            }
            // Keeps the socket open after the last answer. Leaving at once would destroy it and
            // look to the client like a dropped connection.
            socket->waitForDisconnected(10000);
        });
        m_port = listening.get_future().get();
    }
    // Waits for the thread to end, which happens soon after the client disconnects. Destroying a
    // std::thread that has not been joined would terminate the program.
    ~ScriptedServer() { m_thread.join(); }
    quint16 port() const { return m_port; }

private:
    std::thread m_thread;
    quint16 m_port = 0;
};

// {"t":"ok","id":id,"out":[answer]} around an answer's bytes as they are given.
QByteArray okWith(qint64 id, const QByteArray &answer)
{
    QByteArray body;
    PacketStream::appendMapHead(body, 3);
    {
        CborAppender appender(body);
        appender.writer().append(QStringLiteral("t"));
        appender.writer().append(QStringLiteral("ok"));
        appender.writer().append(QStringLiteral("id"));
        appender.writer().append(id);
        appender.writer().append(QStringLiteral("out"));
    }
    // The answer's bytes are added raw after the array head, so damaged ones go out exactly as
    // given.
    PacketStream::appendArrayHead(body, 1);
    return body + answer;
}

QByteArray contas()
{
    OpenAnswer answer;
    answer.packet.fields = {{"ID", FieldType::Integer}, {"NOME", FieldType::String, 20}};
    answer.packet.rows = {{1, QStringLiteral("Ana")}, {2, QStringLiteral("Bia")}};
    return answer.encode();
}

TEST(DamagedAnswerTest, OnlyTheRequestItAnswersFails)
{
    ensureApplication();
    // The answers are used up in the order of the requests: the call, the first open and the
    // second open. The cut answer is shortened before it is framed, so the frame arrives whole and
    // only the packet inside it is broken.
    ScriptedServer server({
        [](qint64) { return QByteArray("\xff\x00", 2); },
        [](qint64 id) { return okWith(id, contas().chopped(18)); }, // cut in the last row
        [](qint64 id) { return okWith(id, contas()); },
    });
    RemoteConnection connection;
    connection.open(clientOptions(server.port(), "acme|maria|PRINCIPAL", "x"));
    try {
        connection.call(QStringLiteral("TServidorTeste.Eco"), {QStringLiteral("x")});
        FAIL() << "a damaged answer was taken";
    } catch (const ConnectionError &) {
        // This handler stands before the AppError one because handlers are tried in order, and a
        // lost connection must be reported as such.
        FAIL() << "a damaged answer dropped the connection";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Resposta do servidor em formato inválido."));
    }
    EXPECT_TRUE(connection.isOpen());

    RemoteProviderConnection module(connection, "TDMContas");
    ClientDataSet cds;
    cds.setProvider(&module, "dspContas");
    try {
        cds.open();
        FAIL() << "a cut packet was taken";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Pacote de dados inválido."));
    }
    EXPECT_FALSE(cds.isActive());
    EXPECT_TRUE(connection.isOpen());

    // The same data set opens again over the same connection and now gets the third, whole answer.
    cds.open();
    EXPECT_EQ(cds.recordCount(), 2);
    cds.last();
    EXPECT_EQ(cds.value("NOME").toString(), "Bia");
    // Lets the server thread stop waiting for the disconnect, so its join does not sit out the
    // timeout.
    connection.close();
}

} // namespace
