/*
 * Checks that work wrapped by TransacaoServidorExecutar is framed by begin and commit calls on the
 * server, or by begin and cancel when it fails. Small server classes note each call they receive
 * in a shared list, and the client work notes its own steps in the same list, so one comparison
 * covers the order of both sides. Nested wrappers have to act as a single transaction. The list is
 * cleared before each test body, after the connection is open.
 */
#include "server/shared/TransacaoServidor.h"

#include "tests/support/TestServer.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteError.h"

#include <QMutex>
#include <gtest/gtest.h>

namespace {

// The calls the server received, in order.
QMutex registroMutex;
QStringList registro;

// The lock is needed because server methods and the test body may append from different threads.
void anotar(const QString &chamada)
{
    QMutexLocker trava(&registroMutex);
    registro.append(chamada);
}

// Only records that it was called; no database is behind it.
class TTransacao {
public:
    void Iniciar() { anotar(QStringLiteral("Iniciar")); }
    void Finalizar() { anotar(QStringLiteral("Finalizar")); }
    void Cancelar() { anotar(QStringLiteral("Cancelar")); }
};

// Knows a single table and throws for any other, which gives the tests an easy way to provoke a
// server error.
class TServidorUtils {
public:
    qint64 ObterId(QString tabela)
    {
        if (tabela != QLatin1String("imovels"))
            throw AppError(QStringLiteral("Tabela desconhecida: %1").arg(tabela));
        return 41;
    }
};

const ServerClassRegistry &registroServidor()
{
    // Built on the first call and alive until the program ends, so each test's server can work
    // with the same registry.
    static const ServerClassRegistry r = [] {
        ServerClassRegistry r;
        r.registerClass<TTransacao>(QStringLiteral("TTransacao"))
            .method(QStringLiteral("Iniciar"), &TTransacao::Iniciar, NothingRequired{})
            .method(QStringLiteral("Finalizar"), &TTransacao::Finalizar, NothingRequired{})
            .method(QStringLiteral("Cancelar"), &TTransacao::Cancelar, NothingRequired{});
        r.registerClass<TServidorUtils>(QStringLiteral("TServidorUtils")).method(QStringLiteral("ObterId"), &TServidorUtils::ObterId, NothingRequired{});
        return r;
    }();
    return r;
}

class TransacaoServidorTest : public ::testing::Test {
protected:
    // Opens the connection first and clears the list last, so that nothing noted earlier counts
    // towards the test.
    void SetUp() override
    {
        ensureApplication();
        servidor = std::make_unique<TestServer>(registroServidor());
        conexao.open(clientOptions(servidor->tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password));
        QMutexLocker trava(&registroMutex);
        registro.clear();
    }
    // Returns a copy taken under the lock, so a comparison cannot see the list change halfway.
    QStringList chamadas()
    {
        QMutexLocker trava(&registroMutex);
        return registro;
    }
    void gravar(const QString &passo) { anotar(passo); }

    // Declared before the connection, so the connection is destroyed first, while its server still
    // exists.
    std::unique_ptr<TestServer> servidor;
    RemoteConnection conexao;
};

const QString Iniciar = QStringLiteral("Iniciar");
const QString Finalizar = QStringLiteral("Finalizar");
const QString Cancelar = QStringLiteral("Cancelar");

TEST_F(TransacaoServidorTest, WorkRunsBetweenBeginAndCommit)
{
    TransacaoServidorExecutar(conexao, [&] { gravar(QStringLiteral("trabalho")); });
    EXPECT_EQ(chamadas(), QStringList({Iniciar, QStringLiteral("trabalho"), Finalizar}));
}

TEST_F(TransacaoServidorTest, AFailingWorkCancelsOnceAndAbortsSilently)
{
    // The caller receives SilentAbort in place of the AppError from the work.
    EXPECT_THROW(TransacaoServidorExecutar(conexao, [] { throw AppError(QStringLiteral("falhou")); }), SilentAbort);
    EXPECT_EQ(chamadas(), QStringList({Iniciar, Cancelar}));
    // A server error inside the work is one more failure of the work.
    EXPECT_THROW(TransacaoServidorExecutar(conexao, [&] { ProximoIdServidorObter(conexao, QStringLiteral("x")); }),
                 SilentAbort);
    // The list goes on from the first failure: one begin and one cancel for each failed wrapper,
    // with no commit.
    EXPECT_EQ(chamadas(), QStringList({Iniciar, Cancelar, Iniciar, Cancelar}));
}

// The inner wrapper leaves no calls of its own, so two nested wrappers give one Iniciar and one
// Finalizar around both steps.
TEST_F(TransacaoServidorTest, OnlyTheOutermostWrapperBeginsAndCommits)
{
    TransacaoServidorExecutar(conexao, [&] {
        TransacaoServidorExecutar(conexao, [&] { gravar(QStringLiteral("interno")); });
        gravar(QStringLiteral("externo"));
    });
    EXPECT_EQ(chamadas(), QStringList({Iniciar, QStringLiteral("interno"), QStringLiteral("externo"), Finalizar}));
}

// The inner work has succeeded when the outer fails, but no Finalizar was sent for it, so the one
// Cancelar covers its step as well.
TEST_F(TransacaoServidorTest, FailureInTheOuterAfterTheInnerCancelsEverything)
{
    EXPECT_THROW(TransacaoServidorExecutar(conexao, [&] {
                     TransacaoServidorExecutar(conexao, [&] { gravar(QStringLiteral("interno")); });
                     throw AppError(QStringLiteral("falhou depois"));
                 }),
                 SilentAbort);
    EXPECT_EQ(chamadas(), QStringList({Iniciar, QStringLiteral("interno"), Cancelar}));
}

TEST_F(TransacaoServidorTest, AnInnerFailureCancelsEvenWhenTheOuterSwallowsIt)
{
    // The inner failure sends no Cancelar at once: the outer work goes on and notes its step
    // first. The failure is remembered, though, so the outermost wrapper cancels and throws
    // SilentAbort even though its own work returned normally.
    EXPECT_THROW(TransacaoServidorExecutar(conexao, [&] {
                     try {
                         TransacaoServidorExecutar(conexao, [] { throw AppError(QStringLiteral("interno falhou")); });
                     } catch (const SilentAbort &) {
                     }
                     gravar(QStringLiteral("externo continua"));
                 }),
                 SilentAbort);
    EXPECT_EQ(chamadas(), QStringList({Iniciar, QStringLiteral("externo continua"), Cancelar}));
    // The next wrapper starts afresh.
    TransacaoServidorExecutar(conexao, [] {});
    // Skips the three entries from above. The remembered failure does not carry over, so the empty
    // work commits.
    EXPECT_EQ(chamadas().mid(3), QStringList({Iniciar, Finalizar}));
}

// Outside a wrapper the server's error arrives as a RemoteError with its message intact; inside
// one, the same call ends in SilentAbort.
TEST_F(TransacaoServidorTest, NextIdComesFromTheServerAndItsErrorsReachTheCaller)
{
    EXPECT_EQ(ProximoIdServidorObter(conexao, QStringLiteral("imovels")), 41);
    try {
        ProximoIdServidorObter(conexao, QStringLiteral("nada"));
        ADD_FAILURE();
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), QStringLiteral("Tabela desconhecida: nada"));
    }
}

} // namespace
