/*
 * Checks the lines the server's log class writes: the format of each file, the masking of secrets
 * and the wholeness of lines written by several threads. Each test writes to a temporary folder
 * and reads the file back while the log object is still alive, so a line has to be readable as
 * soon as its call returns.
 */
#include "platform/core/Clock.h"
#include "server/core/LogsServidor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

QByteArray ler(const QTemporaryDir &dir, const char *arquivo)
{
    QFile f(dir.filePath(QString::fromLatin1(arquivo)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LogsServidorTest, EachFileHasItsLineFormat)
{
    QTemporaryDir dir;
    // Must live as long as the calls below, whose lines all carry this moment. Its single digits
    // show the padding with zeros.
    FixedClock relogio(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    LogsServidor logs(dir.path(), {QStringLiteral("segredo-de-30")});
    logs.trace(QStringLiteral("Sessão 3 criada"));
    logs.temp(3, QStringLiteral("linha"));
    logs.hash(12, QStringLiteral("falhou"));
    logs.redeHash(7, QStringLiteral("rede falhou"));
    logs.temp(3, QStringLiteral("segunda"));
    EXPECT_EQ(ler(dir, LogsServidor::ArquivoTrace), QStringLiteral("[05/03/2024 09:07:03] - Sessão 3 criada\n").toUtf8());
    EXPECT_EQ(ler(dir, LogsServidor::ArquivoTemp), "3[05/03/2024 09:07:03] - linha\n3[05/03/2024 09:07:03] - segunda\n");
    EXPECT_EQ(ler(dir, LogsServidor::ArquivoHash), "12[05/03/2024 09:07:03] - falhou\n");
    EXPECT_EQ(ler(dir, LogsServidor::ArquivoRedeHash), "7[05/03/2024 09:07:03] - rede falhou\n");
}

TEST(LogsServidorTest, SecretsNeverReachTheFile)
{
    QTemporaryDir dir;
    LogsServidor logs(dir.path(), {QStringLiteral("Tv8#qL2m")});
    logs.trace(QStringLiteral("Autenticação recusada para Tv8#qL2m|x"));
    const QByteArray texto = ler(dir, LogsServidor::ArquivoTrace);
    EXPECT_FALSE(texto.contains("Tv8#qL2m"));
    EXPECT_TRUE(texto.contains("para *****|x"));
}

TEST(LogsServidorTest, ConcurrentWritersKeepWholeLines)
{
    QTemporaryDir dir;
    LogsServidor logs(dir.path(), {});
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&logs, t] {
            for (int i = 0; i < 200; ++i)
                logs.temp(t, QString(100, QLatin1Char('a' + t)));
        });
    for (auto &t : threads)
        t.join();
    const QList<QByteArray> linhas = ler(dir, LogsServidor::ArquivoTemp).split('\n');
    // The last line break leaves one empty piece after split(): 1600 lines give 1601 pieces.
    ASSERT_EQ(linhas.size(), 8 * 200 + 1);
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        const QByteArray &l = linhas[i];
        // One digit for the thread, 24 characters for "[dd/MM/yyyy hh:mm:ss] - " and 100 letters.
        // Thread 3 writes only "d", so a mixed line would show.
        ASSERT_EQ(l.size(), 1 + 24 + 100) << l.constData();
        EXPECT_EQ(l.right(100), QByteArray(100, char('a' + (l[0] - '0'))));
    }
}

} // namespace
