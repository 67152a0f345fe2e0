// Remote calls: a trivial call's round trip and calls per second over TCP with 1 and 32 sessions
// and over REST with keep-alive, each beside a raw loopback TCP echo of the same frames measured
// in the same run. The summary at the end gives the ratios.

#include "platform/rpc/client/Frame.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QThread>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Shared by the TCP and the REST benchmark, so both open their sessions as the same user.
const QString User = QStringLiteral("acme|bench|PRINCIPAL");

class TBench {
public:
    // Returns its argument untouched, so what a call costs is the protocol, the dispatch and the
    // network, not work done by the method.
    qint32 Eco(qint32 v) { return v; }
};

const ServerClassRegistry &registry()
{
    static const ServerClassRegistry r = [] {
        ServerClassRegistry reg;
        // The TCP benchmark calls this as "TBench.Eco" and the REST one as the path TBench/Eco, so
        // a new name here must be carried to both, and to callFrame().
        reg.registerClass<TBench>(QStringLiteral("TBench")).method(QStringLiteral("Eco"), &TBench::Eco, NothingRequired{});
        return reg;
    }();
    return r;
}

// The remote-call server on loopback, its listeners on a thread of their own.
TestServer &rpcServer()
{
    // One server for the whole process: the 32 threads of a benchmark each bring a connection of
    // their own but share this object.
    static TestServer server(registry());
    return server;
}

// A plain echo of length-prefixed frames, one thread per connection: the floor for any protocol.
class EchoServer {
public:
    // When the constructor returns, the socket is already listening and the port is known, so a
    // client may connect at once, even before the accept thread has run.
    EchoServer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves port 0, which asks the system for a free port; getsockname()
        // below then reads back the one it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        listen(m_listener, 64);
        socklen_t size = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size);
        m_port = ntohs(address.sin_port);
        // The detached thread goes on using m_listener through this, so the object must live as
        // long as the process. echoServer() holds it in a static for that reason.
        std::thread([this] {
            for (;;) {
                const int fd = accept(m_listener, nullptr, nullptr);
                if (fd < 0)
                    return;
                std::thread([fd] { serve(fd); }).detach();
            }
        }).detach();
    }
    quint16 port() const { return m_port; }

private:
    // TCP may deliver a frame in pieces, so this reads on until size bytes are in. False means
    // that the peer closed or the read failed; a size of 0 succeeds without reading.
    static bool readAll(int fd, char *data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = read(fd, data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }
    static void serve(int fd)
    {
        const int on = 1;
        // Without this, small replies could be held back to be joined with later data, and the
        // floor would measure that delay.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::string buffer;
        for (;;) {
            quint32 length = 0;
            if (!readAll(fd, reinterpret_cast<char *>(&length), 4))
                break;
            // The prefix arrives in network byte order and counts the body alone. A prefix of 40
            // gives a buffer of 44 bytes, prefix included, so the reply goes out in one write. The
            // string is reused from frame to frame.
            buffer.resize(ntohl(length) + 4);
            std::memcpy(buffer.data(), &length, 4);
            if (!readAll(fd, buffer.data() + 4, ntohl(length)) || write(fd, buffer.data(), buffer.size()) < 0)
                break;
        }
        close(fd);
    }

    int m_listener = -1;
    quint16 m_port = 0;
};

EchoServer &echoServer()
{
    static EchoServer server;
    return server;
}

// The same frame a call sends, so both sides move the same bytes.
QByteArray callFrame()
{
    // Encoded once before the timed loop. The fixed id does no harm, because the echo reads only
    // the length prefix.
    return Frame::encode(QCborMap{{QStringLiteral("t"), QStringLiteral("call")}, {QStringLiteral("id"), 1},
                                  {QStringLiteral("m"), QStringLiteral("TBench.Eco")}, {QStringLiteral("p"), QCborArray{7}}});
}

// With several threads, each runs this function with its own socket. Connecting comes before the
// loop and is not timed.
void BM_RawEcho(benchmark::State &state)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, echoServer().port());
    socket.waitForConnected();
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray frame = callFrame();
    for (auto _ : state) {
        socket.write(frame);
        qint64 received = 0;
        // The echo may come back in parts, so bytes are counted until the whole frame has
        // returned. Only then is the next one written, which keeps one frame in flight per socket.
        while (received < frame.size()) {
            socket.waitForReadyRead(-1);
            received += socket.readAll().size();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TcpCall(benchmark::State &state)
{
    // One connection per thread, opened before the loop, so logging on is left out of the figures.
    RemoteConnection connection;
    RemoteConnection::Options options;
    options.host = QStringLiteral("127.0.0.1");
    options.port = rpcServer().tcpPort();
    options.userName = User;
    options.password = TestAccess::Password;
    connection.open(options);
    for (auto _ : state)
        benchmark::DoNotOptimize(connection.callWith(QStringLiteral("TBench.Eco"), qint32(7)));
    state.SetItemsProcessed(state.iterations());
}

void BM_RestCall(benchmark::State &state)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, rpcServer().httpPort());
    socket.waitForConnected();
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray auth = "Authorization: Basic " + (User + QLatin1Char(':') + TestAccess::Password).toUtf8().toBase64() + "\r\n";
    QByteArray session;
    // Sends one request and blocks until its whole reply is in. The socket stays open, so the next
    // request must not start before the last body byte is read.
    auto call = [&] {
        QByteArray request = "GET /datasnap/rest/TBench/Eco/7 HTTP/1.1\r\nHost: 127.0.0.1\r\n" + auth;
        // Empty only for the first request; later ones send back the session id taken from that
        // reply, so the loop stays in one session.
        if (!session.isEmpty())
            request += "Pragma: dssession=" + session + "\r\n";
        socket.write(request + "\r\n");
        QByteArray reply;
        qsizetype headerEnd = -1;
        qsizetype length = -1;
        for (;;) {
            socket.waitForReadyRead(-1);
            reply += socket.readAll();
            // The assignment inside the condition makes the headers parsed once, when their
            // closing blank line first shows up.
            if (headerEnd < 0 && (headerEnd = reply.indexOf("\r\n\r\n")) >= 0) {
                const qsizetype at = reply.indexOf("Content-Length: ");
                // 16 is the length of "Content-Length: ", and the number runs to the end of that
                // line. The search is case-sensitive, so the server must spell the header exactly
                // so.
                length = reply.mid(at + 16, reply.indexOf("\r\n", at) - at - 16).toLongLong();
                const qsizetype pragma = reply.indexOf("dssession=");
                if (session.isEmpty() && pragma >= 0)
                    session = reply.mid(pragma + 10, reply.indexOf("\r\n", pragma) - pragma - 10);
            }
            // The 4 is the blank line's CR LF CR LF. With headerEnd at 150 and a body of 14 bytes,
            // the reply is complete at 168.
            if (headerEnd >= 0 && reply.size() >= headerEnd + 4 + length)
                return;
        }
    };
    call(); // opens the session
    for (auto _ : state)
        call();
    state.SetItemsProcessed(state.iterations());
}

// The threads spend much of their time waiting on sockets, which CPU time would not show.
// UseRealTime and Threads also put "/real_time/threads:N" in the names that Finalize() looks up.
BENCHMARK(BM_RawEcho)->UseRealTime()->Threads(1)->Threads(32);
BENCHMARK(BM_TcpCall)->UseRealTime()->Threads(1)->Threads(32);
BENCHMARK(BM_RestCall)->UseRealTime()->Threads(1)->Threads(32);

// Prints the usual table, then each remote-call figure against the raw echo at the same load.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Figures are kept under the full benchmark name; a later run of the same name
            // replaces the earlier one, and a run without a rate is stored with 0.
            const auto rate = run.counters.find("items_per_second");
            m_figures[run.benchmark_name()] = {run.GetAdjustedRealTime(), rate == run.counters.end() ? 0.0 : double(rate->second)};
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %14s %14s %12s\n", "scenario vs raw echo", "round trip", "calls/s", "ratio (time)");
        for (const char *threads : {"1", "32"}) {
            const auto echo = m_figures.find(std::string("BM_RawEcho/real_time/threads:") + threads);
            for (const char *kind : {"BM_TcpCall", "BM_RestCall"}) {
                const auto call = m_figures.find(std::string(kind) + "/real_time/threads:" + threads);
                // A benchmark left out by a command-line filter has no figures, so its line is
                // skipped.
                if (echo == m_figures.end() || call == m_figures.end())
                    continue;
                // kind + 3 drops the "BM_" prefix. At equal thread counts the inverse ratio of the
                // rates is the ratio of the times: an echo at 50000/s beside calls at 20000/s
                // prints 2.50x.
                std::printf("%-34s %11.1f us %14.0f %11.2fx\n", (std::string(kind + 3) + " x" + threads).c_str(),
                            call->second.first / 1000.0, call->second.second, echo->second.second / call->second.second);
                std::printf("%-34s %11.1f us %14.0f\n", (std::string("  raw echo x") + threads).c_str(),
                            echo->second.first / 1000.0, echo->second.second);
            }
        }
    }

private:
    std::map<std::string, std::pair<double, double>> m_figures; // real ns per iteration, items per second
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Both servers start here, so no benchmark pays for their startup.
    rpcServer();
    echoServer();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // _Exit() neither flushes stdio buffers nor runs static destructors, so the summary has to be
    // flushed by hand first.
    std::fflush(stdout);
    std::_Exit(0); // the echo threads and server threads end with the process
}
