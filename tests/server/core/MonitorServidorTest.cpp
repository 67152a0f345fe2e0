/*
 * Checks the monitor that lists a running server's users, sessions and TCP connections, writes the
 * main connections to a file and closes the server. Test clients open sessions, and the monitor's
 * lists are compared with them. The server notices a closed client some time later, so checks
 * after a close poll with aguardar() instead of comparing at once. The monitor is built on the
 * test server's container, so it is created after the server and released before it.
 */
#include "tests/server/core/ServidorAgenciaTeste.h"

#include "server/core/MonitorServidor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Only a name of exactly three parts gives a key, made of the first two; the third plays no role.
// Names with fewer or more parts share SemConta(SemUsuario).
TEST(MonitorServidorTextos, UserKeysAndUpTime)
{
    const std::pair<const char *, const char *> chaves[] = {
        {"acme|maria|PRINCIPAL", "acme(maria)"},
        {"acme|maria|clientearea", "acme(maria)"},
        {"acme|maria", "SemConta(SemUsuario)"},
        {"acme", "SemConta(SemUsuario)"},
        {"a|b|c|d", "SemConta(SemUsuario)"},
        {"", "SemConta(SemUsuario)"},
    };
    for (const auto &[nome, chave] : chaves)
        EXPECT_EQ(MonitorServidor::UsuarioChaveObter(QString::fromUtf8(nome)), QString::fromUtf8(chave)) << nome;

    // Days appear only from 86400 seconds on: 86399 is still 23:59:59, while 90000 is 86400 + 3600
    // and gives "1d 01:00:00".
    const std::pair<qint64, const char *> tempos[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {86400, "1d 00:00:00"},
        {90000, "1d 01:00:00"}, {40 * 86400 + 7, "40d 00:00:07"},
    };
    for (const auto &[segundos, texto] : tempos)
        EXPECT_EQ(MonitorServidor::TempoAtivoTexto(segundos), QString::fromUtf8(texto)) << segundos;
}

// The monitor of a real server: transport sessions over TCP, and sessions pointed at the agency's
// database where a main connection matters.
class MonitorServidorTest : public ::testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_MYSQL(GetParam());
        ConfiguracaoServidor c;
        c.tcp.conexoesPorEndereco = 1000; // fifty clients of one address come and go at once
        servidor = std::make_unique<ServidorAgenciaTeste>(GetParam(), c);
        monitor = std::make_unique<MonitorServidor>(servidor->container(), servidor->pastaLogs());
    }
    void TearDown() override
    {
        // The monitor goes first, as it refers to the server's container. After a skipped SetUp
        // both pointers are empty and reset() does nothing.
        monitor.reset();
        servidor.reset();
    }

    QStringList linhas() const
    {
        QStringList textos;
        for (const MonitorServidor::Usuario &u : monitor->Usuarios())
            textos.append(u.texto);
        return textos;
    }
    // The text "(sem arquivo)" tells a missing file from an empty one, a difference the dump test
    // relies on.
    QString despejo() const
    {
        QFile f(QDir(servidor->pastaLogs()).filePath(QString::fromLatin1(MonitorServidor::ArquivoConexoes)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(sem arquivo)");
    }

    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<MonitorServidor> monitor;
};

TEST_P(MonitorServidorTest, AUserRowCountsItsSessionsAndGoesWithTheLast)
{
    // Captures the number of sessions, a single digit here. A row of another form captures nothing
    // and so fails the comparison with "2".
    const QRegularExpression linha(QStringLiteral(R"(^acme\(maria\)\[(\d)\] - \d\d/\d\d/\d{4} \d\d:\d\d:\d\d$)"));
    auto primeira = servidor->sessao(QStringLiteral("acme|maria|PRINCIPAL"));
    auto segunda = servidor->sessao(QStringLiteral("acme|maria|PRINCIPAL"));
    // A name of two parts falls under the shared key, so three sessions make two rows.
    auto duasPartes = servidor->sessao(QStringLiteral("acme|maria"));
    ASSERT_EQ(linhas().size(), 2);
    EXPECT_EQ(linha.match(linhas().at(0)).captured(1), QStringLiteral("2")) << linhas().at(0).toStdString();
    // 24 characters reach just past the count in brackets and leave out the date and time, which
    // change from run to run.
    EXPECT_EQ(linhas().at(1).left(24), QStringLiteral("SemConta(SemUsuario)[1] "));
    QStringList nomes;
    for (const MonitorServidor::Sessao &s : monitor->Sessoes(QStringLiteral("acme(maria)")))
        nomes.append(s.nome);
    EXPECT_EQ(nomes, (QStringList{primeira->sessionName(), segunda->sessionName()}));

    // Each TCP connection is listed with its peer and, once identified, its session.
    ASSERT_TRUE(ServidorAgenciaTeste::aguardar([&] { return monitor->Conexoes().size() == 3; }));
    for (const MonitorServidor::Conexao &c : monitor->Conexoes()) {
        EXPECT_TRUE(c.texto.startsWith(QStringLiteral("127.0.0.1:"))) << c.texto.toStdString();
        EXPECT_NE(c.sessao, 0);
    }

    primeira->close();
    // The row stays while one session is left, its count going from 2 to 1; it goes only after the
    // second close below.
    ASSERT_TRUE(ServidorAgenciaTeste::aguardar([&] { return linhas().size() == 2 && linha.match(linhas().at(0)).captured(1) == QLatin1String("1"); }));
    EXPECT_EQ(monitor->Sessoes(QStringLiteral("acme(maria)")).size(), 1);
    segunda->close();
    ASSERT_TRUE(ServidorAgenciaTeste::aguardar([&] { return linhas().size() == 1; }));
    EXPECT_TRUE(linhas().first().startsWith(QStringLiteral("SemConta(SemUsuario)[1]")));
    EXPECT_TRUE(monitor->Sessoes(QStringLiteral("acme(maria)")).isEmpty());
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return monitor->Conexoes().size() == 1; }));
}

TEST_P(MonitorServidorTest, ManyThreadsConnectingAndLeavingWhileTheListsAreReadLeaveNoRow)
{
    std::atomic<bool> terminou{false};
    std::atomic<int> leituras{0};
    std::thread leitor([&] {
        while (!terminou) {
            // A user may leave between the two calls, so Sessoes() is also asked for keys that are
            // no longer there.
            for (const MonitorServidor::Usuario &u : monitor->Usuarios())
                monitor->Sessoes(u.chave);
            monitor->Conexoes();
            ++leituras;
        }
    });
    std::atomic<int> falhas{0};
    std::vector<std::thread> clientes;
    // 50 clients share seven users, as i % 7 gives u0 to u6: client 9 is u2. Rows thus gain and
    // lose sessions from several threads at once, 150 sessions in all.
    for (int i = 0; i < 50; ++i)
        clientes.emplace_back([&, i] {
            try {
                for (int vez = 0; vez < 3; ++vez) {
                    servidor->sessao(QStringLiteral("acme|u%1|PRINCIPAL").arg(i % 7))->close();
                }
            } catch (...) {
                // An exception leaving a thread's function would end the whole program, so it is
                // counted here and checked after the join.
                ++falhas;
            }
        });
    for (std::thread &c : clientes)
        c.join();
    EXPECT_EQ(falhas, 0);
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return servidor->container().sessoes().sessionCount() == 0; }));
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return monitor->Usuarios().isEmpty() && monitor->Conexoes().isEmpty(); }))
        << linhas().join(QLatin1Char('\n')).toStdString();
    // Set once the lists are empty, so the reader overlaps all the coming and going, and before
    // the join, which would otherwise wait forever.
    terminou = true;
    leitor.join();
    EXPECT_GT(leituras, 0);
}

TEST_P(MonitorServidorTest, TheConnectionDumpNamesDatabasesButNoPassword)
{
    EXPECT_EQ(despejo(), QStringLiteral("(sem arquivo)"));
    EXPECT_TRUE(monitor->ConexoesDespejar()) << "nothing to write still makes the file";
    EXPECT_EQ(despejo(), QString());

    auto c = servidor->conectar(QStringLiteral("MARIA"));
    // Switching the log on writes the dump by itself: ConexoesDespejar() is not called again, yet
    // the file now has content.
    monitor->LogHabilitar(true);
    EXPECT_TRUE(servidor->container().logHabilitado());
    const QString texto = despejo();
    const auto parametros = SessaoConexoes::instancia().parametrosPrincipais();
    ASSERT_EQ(parametros.size(), 1);
    const ConnectionSettings &banco = parametros.first().second;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[%1] - DriverName=%2\n").arg(c->sessionId()).arg(databaseKindName(banco.kind))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Database=") + banco.database));
    EXPECT_TRUE(texto.contains(QStringLiteral("User_Name=") + banco.user));
    EXPECT_FALSE(texto.contains(QStringLiteral("Password")));
    // contains() is true for an empty text, so without this condition a database with no password
    // would fail the check.
    if (!banco.password.isEmpty()) {
        EXPECT_FALSE(texto.contains(banco.password));
    }

    monitor->LogHabilitar(false);
    EXPECT_FALSE(servidor->container().logHabilitado());
    EXPECT_EQ(despejo(), texto) << "switching off writes nothing";
}

TEST_P(MonitorServidorTest, ClosingEndsEverySessionAndFreesThePorts)
{
    // The ports are noted while the server still runs, to be tried again once it has closed.
    const quint16 http = servidor->container().portaHttp();
    const quint16 tcp = servidor->container().portaTcp();
    auto a = servidor->conectar(QStringLiteral("MARIA"));
    auto b = servidor->sessao(QStringLiteral("acme|jose|PRINCIPAL"));
    ASSERT_EQ(servidor->container().sessoes().sessionCount(), 2);
    monitor->Encerrar();
    EXPECT_EQ(servidor->container().sessoes().sessionCount(), 0);
    EXPECT_TRUE(monitor->Usuarios().isEmpty());
    EXPECT_TRUE(SessaoConexoes::instancia().parametrosPrincipais().isEmpty()) << "every main connection released";
    for (const quint16 porta : {http, tcp}) {
        QTcpServer livre;
        // Listening works only if the server has let go of the port. livre is new in each round
        // and gives the port back at its end.
        EXPECT_TRUE(livre.listen(QHostAddress::LocalHost, porta)) << porta;
    }
}

// Names each run after its database kind instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Bancos, MonitorServidorTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         [](const auto &info) { return databaseKindName(info.param).toStdString(); });

} // namespace
