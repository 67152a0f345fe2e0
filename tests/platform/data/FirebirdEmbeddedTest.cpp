#include "platform/data/DatabaseCreation.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdEnvironment.h"
#include "tests/support/TestDatabases.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>

namespace {

class FirebirdEmbedded : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings.database = folder.filePath("agencia.fdb");
    }

    // Runs a Firebird tool as a separate process; its exit code and everything it wrote.
    std::pair<int, QString> runTool(const QString &program, const QStringList &arguments,
                                    const QProcessEnvironment &environment, const QByteArray &input = {})
    {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(program, arguments);
        if (!tool.waitForStarted())
            return {-1, program + " did not start (package firebird3.0-utils)"};
        tool.write(input);
        tool.closeWriteChannel();
        tool.waitForFinished(60000);
        return {tool.exitCode(), QString::fromLocal8Bit(tool.readAll())};
    }

    QTemporaryDir folder;
    ConnectionSettings settings;
};

TEST_F(FirebirdEmbedded, DatabaseIsCreatedFromNothingInUtf8)
{
    DatabaseCreation::createEmpty(settings);
    EXPECT_TRUE(QFileInfo(settings.database).size() > 0);

    Connection db(settings);
    db.open();
    Reader charset = db.query("SELECT TRIM(RDB$CHARACTER_SET_NAME) AS cs FROM RDB$DATABASE");
    ASSERT_TRUE(charset.next());
    EXPECT_EQ(charset.value("cs").toString(), "UTF8");

    db.execute("CREATE TABLE t (nome VARCHAR(10))");
    const QString accented = QString::fromUtf8("ÁÉÍÓÚçãõ€ü");
    db.execute("INSERT INTO t VALUES (:n)", {{"n", accented}});
    Reader reader = db.query("SELECT nome FROM t");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("nome").toString(), accented);
}

// The character sets beyond UTF-8 live in the engine's module of its own, found under our root.
TEST_F(FirebirdEmbedded, TextConvertsToACharacterSetOfTheEnginesModule)
{
    DatabaseCreation::createEmpty(settings);
    Connection db(settings);
    db.open();
    Reader reader = db.query("SELECT CAST(CAST(:t AS VARCHAR(10) CHARACTER SET WIN1252) AS VARCHAR(10)) AS t FROM RDB$DATABASE",
                             {{"t", QString::fromUtf8("ação")}});
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("t").toString(), QString::fromUtf8("ação"));
}

TEST_F(FirebirdEmbedded, ExistingFileIsNotOverwritten)
{
    DatabaseCreation::createEmpty(settings);
    {
        Connection db(settings);
        db.open();
        db.execute("CREATE TABLE guardada (id INTEGER)");
    }
    EXPECT_THROW(DatabaseCreation::createEmpty(settings), DatabaseError);
    Connection db(settings);
    db.open();
    EXPECT_NO_THROW(db.query("SELECT id FROM guardada"));
}

TEST_F(FirebirdEmbedded, DropRemovesTheFile)
{
    DatabaseCreation::createEmpty(settings);
    DatabaseCreation::drop(settings);
    EXPECT_FALSE(QFileInfo::exists(settings.database));
}

TEST_F(FirebirdEmbedded, TwoConnectionsOfOneProcessShareTheFile)
{
    DatabaseCreation::createEmpty(settings);
    Connection first(settings);
    Connection second(settings);
    first.open();
    second.open();
    first.execute("CREATE TABLE t (id INTEGER)");
    first.execute("INSERT INTO t VALUES (1)");
    Reader reader = second.query("SELECT id FROM t");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toInt(), 1);
}

// The backup tool and a second local server are other processes: they reach the database while this
// process holds it open, because every one of them runs the engine in the shared mode.
TEST_F(FirebirdEmbedded, AnotherProcessOpensTheFileThisProcessHolds)
{
    DatabaseCreation::createEmpty(settings);
    Connection holder(settings);
    holder.open();
    holder.execute("CREATE TABLE t (id INTEGER)");
    holder.execute("INSERT INTO t VALUES (41)");
    holder.begin(); // a transaction left open while the others work
    holder.execute("INSERT INTO t VALUES (42)");

    const auto [readCode, readOutput] =
        runTool("isql-fb", {"-q", "-user", "SYSDBA", settings.database}, FirebirdEnvironment::toolEnvironment(),
                "SELECT 'total=' || COUNT(*) FROM t;\n");
    EXPECT_EQ(readCode, 0) << readOutput.toStdString();
    EXPECT_TRUE(readOutput.contains("total=1")) << readOutput.toStdString();

    const QString backup = folder.filePath("agencia.fbk");
    const auto [backupCode, backupOutput] =
        runTool("gbak", {"-b", "-user", "SYSDBA", settings.database, backup}, FirebirdEnvironment::toolEnvironment());
    EXPECT_EQ(backupCode, 0) << backupOutput.toStdString();
    EXPECT_GT(QFileInfo(backup).size(), 0);

    // The other process writes; this one sees it after its own transaction.
    const auto [writeCode, writeOutput] =
        runTool("isql-fb", {"-q", "-user", "SYSDBA", settings.database}, FirebirdEnvironment::toolEnvironment(),
                "INSERT INTO t VALUES (43);\nCOMMIT;\n");
    EXPECT_EQ(writeCode, 0) << writeOutput.toStdString();
    holder.commit();
    Reader reader = holder.query("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toInt(), 3);
}

// A process that runs the engine in its default mode is refused rather than sharing the file unsafely.
TEST_F(FirebirdEmbedded, ProcessOutsideTheSharedModeIsRefused)
{
    DatabaseCreation::createEmpty(settings);
    Connection holder(settings);
    holder.open();

    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    plain.remove("FIREBIRD");
    plain.remove("FIREBIRD_LOCK");
    const auto [code, output] = runTool("gbak", {"-b", "-user", "SYSDBA", settings.database,
                                                 folder.filePath("x.fbk")}, plain);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(output.contains("incompatible")) << output.toStdString();
}

// Attaches and detaches take turns across threads and processes (the engine's set-up of a database's
// lock table races between processes): each waits while the guard is held elsewhere.
TEST_F(FirebirdEmbedded, AttachesAndDetachesWaitWhileTheAttachGuardIsHeld)
{
    DatabaseCreation::createEmpty(settings);
    auto held = std::make_unique<Connection>(settings);
    held->open();
    ConnectionSettings other = settings;
    other.database = folder.filePath("outra.fdb");
    DatabaseCreation::createEmpty(other);

    const std::pair<const char *, std::function<void()>> operations[] = {
        {"open", [&] { Connection(settings).open(); }},
        {"close", [&] { held.reset(); }},
        {"create", [&] { DatabaseCreation::createEmpty({DatabaseKind::Firebird, folder.filePath("nova.fdb")}); }},
        {"drop", [&] { DatabaseCreation::drop(other); }},
    };
    for (const auto &[name, operation] : operations) {
        std::atomic<bool> done = false;
        std::unique_ptr<QThread> thread;
        {
            const FirebirdEnvironment::AttachGuard guard(true);
            thread.reset(QThread::create([&] {
                operation();
                done = true;
            }));
            thread->start();
            QThread::msleep(300); // an attach takes milliseconds
            EXPECT_FALSE(done) << name << " did not wait for the guard";
        }
        ASSERT_TRUE(thread->wait(30000)) << name;
        EXPECT_TRUE(done) << name;
    }
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("nova.fdb")));
    EXPECT_FALSE(QFileInfo::exists(other.database));
}

} // namespace
