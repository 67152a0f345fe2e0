/*
 * Checks where Clock takes the current moment from: a FixedClock while one is in scope, otherwise
 * the moment in a followed file, otherwise the system clock. The followed path is shared by the
 * whole process, so the second test ends by following an empty path. Comparisons with running time
 * allow five seconds for the test itself.
 */
#include "platform/core/Clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Clock, FixedForAScopeThenRealAgain)
{
    {
        FixedClock fixed(QDateTime(QDate(2025, 2, 22), QTime(10, 30)));
        EXPECT_EQ(Clock::today(), QDate(2025, 2, 22));
        EXPECT_EQ(Clock::time(), QTime(10, 30));
    }
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

// A client and the server it starts share a made-up calendar through a clock file.
TEST(Clock, FollowsAClockFileAndRunsOnFromItsMoment)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relogio"));
    Clock::follow(arquivo);
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5) << "no file yet: the real clock";

    ASSERT_TRUE(Clock::writeFile(arquivo, QDateTime(QDate(2026, 1, 5), QTime(9, 0))));
    EXPECT_EQ(Clock::today(), QDate(2026, 1, 5));
    const qint64 adiante = QDateTime(QDate(2026, 1, 5), QTime(9, 0)).secsTo(Clock::now());
    EXPECT_GE(adiante, 0);
    EXPECT_LE(adiante, 5) << "it runs on from the moment written";

    ASSERT_TRUE(Clock::writeFile(arquivo, QDateTime(QDate(2026, 2, 10), QTime(14, 30))));
    EXPECT_EQ(Clock::today(), QDate(2026, 2, 10)) << "writing the file again moves the clock";
    {
        FixedClock fixo(QDate(2030, 3, 1));
        EXPECT_EQ(Clock::today(), QDate(2030, 3, 1)) << "a fixed clock still wins";
    }

    QFile lixo(arquivo);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("amanhã");
    // Closing flushes the text to the file before the clock reads it.
    lixo.close();
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5) << "an unreadable moment: the real clock";

    // A readable moment is written again first, so that the return to real time can only come from
    // the empty path.
    ASSERT_TRUE(Clock::writeFile(arquivo, QDateTime(QDate(2026, 2, 10), QTime(14, 30))));
    Clock::follow(QString());
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}
