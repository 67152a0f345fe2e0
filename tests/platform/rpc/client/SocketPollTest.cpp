// Waiting for an answer: the socket is polled within the window and the wait sees what came (bytes
// or the peer's end) without sleeping; answers that outlast the window leave polling off until
// answers are quick again.
#include "platform/rpc/client/SocketPoll.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A connected pair on loopback: the client's end, and the server's that answers.
struct Par {
    Par()
    {
        listener.listen(QHostAddress::LocalHost);
        cliente.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        cliente.waitForConnected(5000);
        listener.waitForNewConnection(5000);
        servidor.reset(listener.nextPendingConnection());
    }
    int descritor() const { return int(cliente.socketDescriptor()); }
    int descritorServidor() const { return int(servidor->socketDescriptor()); }

    QTcpServer listener;
    QTcpSocket cliente;
    std::unique_ptr<QTcpSocket> servidor;
};

void responder(int descritor)
{
    ASSERT_EQ(::send(descritor, "ok", 2, MSG_NOSIGNAL), 2);
}

TEST(SocketPollTest, WhatComesWithinTheWindowIsSeenByPolling)
{
    struct Caso {
        const char *nome;
        std::function<void(Par &)> antes;  // before the wait
        std::function<void(Par &)> durante; // from another thread, while it polls
    };
    const QList<Caso> casos{
        {"a resposta já chegou", [](Par &p) { responder(p.descritorServidor()); }, nullptr},
        {"a resposta chega durante a espera", nullptr,
         [](Par &p) {
             std::this_thread::sleep_for(20ms);
             responder(p.descritorServidor());
         }},
        {"o servidor fecha a conexão", nullptr,
         [](Par &p) {
             std::this_thread::sleep_for(20ms);
             ::shutdown(p.descritorServidor(), SHUT_RDWR);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Par p;
        ASSERT_NE(p.servidor, nullptr);
        if (caso.antes)
            caso.antes(p);
        std::thread outro([&] {
            if (caso.durante)
                caso.durante(p);
        });
        SocketPoll espera(std::chrono::seconds(30));
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_TRUE(espera.poll(p.descritor()));
        EXPECT_LT(relogio.elapsed(), 20000) << "the poll ends when the socket is readable, not with the window";
        outro.join();
        espera.ended();
        EXPECT_TRUE(espera.polling());
    }
}

TEST(SocketPollTest, PollingStopsWhenAnswersOutlastTheWindowAndStartsAgainWhenTheyAreQuick)
{
    Par p;
    ASSERT_NE(p.servidor, nullptr);
    SocketPoll espera(10ms);
    // A wait that lasts `ms` (an answer read by the sleeping wait); how many it took to change polling.
    const auto esperar = [&](int ms) {
        espera.poll(p.descritor());
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        espera.ended();
    };
    const auto ateMudar = [&](int ms) {
        const bool antes = espera.polling();
        int esperas = 0;
        while (espera.polling() == antes && esperas < 100) {
            esperar(ms);
            ++esperas;
        }
        return esperas;
    };

    esperar(40); // one slow answer among quick ones
    EXPECT_TRUE(espera.polling());
    const int lentas = ateMudar(40);
    EXPECT_GT(lentas, 1);
    EXPECT_LT(lentas, 100);
    EXPECT_FALSE(espera.polling());

    // An answer that waits unread in the socket: polling off, the sleeping wait reads it.
    responder(p.descritorServidor());
    pollfd chegada{p.descritor(), POLLIN, 0};
    ASSERT_EQ(::poll(&chegada, 1, 5000), 1);
    EXPECT_FALSE(espera.poll(p.descritor()));
    espera.ended();

    const int rapidas = ateMudar(0);
    EXPECT_LT(rapidas, 100);
    EXPECT_TRUE(espera.polling());
    EXPECT_TRUE(espera.poll(p.descritor()));
}

} // namespace
