/*
 * Checks the lines LogFile adds to a file: their exact form under a fixed clock, their wholeness
 * when several threads write to one file, and the false result when the file cannot be opened.
 */
#include "platform/core/Clock.h"
#include "platform/core/LogFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <vector>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(LogFile, AppendsStampedLinesInUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TavrelLiberarConexoes.Log"));
    // The clock is handed to no call, yet the stamps follow it: 5 March 2024, 9:07:03 becomes
    // 05/03/2024 09:07:03.
    FixedClock fixed(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    ASSERT_TRUE(LogFile::append(path, QStringLiteral("Conexão perdida")));
    // Line breaks inside the text become one space each, "\r\n" included, so an entry stays on one
    // line. The third argument goes before the stamp.
    ASSERT_TRUE(LogFile::append(path, QStringLiteral("linha um\r\nlinha dois\nfim"), QStringLiteral("12")));
    // These lines are written as given, without a stamp.
    ASSERT_TRUE(LogFile::appendLines(path, {QStringLiteral("[3] - Database=C:\\dados"), QStringLiteral("User_Name=SYSDBA")}));
    EXPECT_EQ(readAll(path), QStringLiteral("[05/03/2024 09:07:03] - Conexão perdida\n"
                                            "12[05/03/2024 09:07:03] - linha um linha dois fim\n"
                                            "[3] - Database=C:\\dados\n"
                                            "User_Name=SYSDBA\n").toUtf8());
}

TEST(LogFile, LinesOfManyThreadsDoNotMix)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavrel.TempLog"));
    const QString longText(2000, u'x');
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it; path and longText are captured by
        // reference and outlive the threads, which are waited for below.
        threads.emplace_back(QThread::create([&, t] {
            for (int i = 0; i < 100; ++i)
                LogFile::append(path, longText, QString::number(t));
        }));
        threads.back()->start();
    }
    // Waiting comes before reading the file, and also before the QThread objects are destroyed,
    // which must not happen while they run.
    for (auto &thread : threads)
        thread->wait();
    const QList<QByteArray> lines = readAll(path).split('\n');
    // 8 threads with 100 lines each make 800.
    ASSERT_EQ(lines.size(), 801); // the last is empty after the final line break
    const QRegularExpression shape(QStringLiteral("^[0-7]\\[\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\] - x{2000}$"));
    for (qsizetype i = 0; i < 800; ++i)
        ASSERT_TRUE(shape.match(QString::fromUtf8(lines[i])).hasMatch()) << i;
}

TEST(LogFile, AFolderThatDoesNotExistIsReportedNotThrown)
{
    QTemporaryDir dir;
    EXPECT_FALSE(LogFile::append(dir.filePath(QStringLiteral("sem-pasta/x.Log")), QStringLiteral("texto")));
}
