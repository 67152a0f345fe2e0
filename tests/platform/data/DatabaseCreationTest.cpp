/*
 * Checks on real Firebird and MySQL databases that creating one is all or nothing: when a script
 * or the completion callback fails, no database that can be opened may remain. The fixture takes
 * an unused location for each test, the test runs the creation there, and a connection of its own
 * then looks at the outcome. Two tests stand outside the fixture: one kills a separate process
 * midway through a Firebird creation and creates again at the same path, the other tries MySQL
 * names that must be refused.
 */
#include "platform/data/DatabaseCreation.h"
#include "platform/data/DatabaseError.h"
#include "tests/support/TestDatabases.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class DatabaseCreationTest : public ::testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override
    {
        if (GetParam() == DatabaseKind::MySQL)
            TAVREL_REQUIRE_MYSQL();
        settings = TestDatabases::unusedLocation(GetParam(), folder.path());
    }

    // Tells existence by whether a connection opens, so one check serves both kinds of database; a
    // DatabaseError while opening counts as absent.
    bool databaseExists()
    {
        try {
            Connection connection(settings);
            connection.open();
            return true;
        } catch (const DatabaseError &) {
            return false;
        }
    }

    QTemporaryDir folder;
    ConnectionSettings settings;
};

TEST_P(DatabaseCreationTest, ScriptsRunInOrderOnTheNewDatabase)
{
    DatabaseCreation::create(settings, {"CREATE TABLE a (id INTEGER);", "INSERT INTO a VALUES (5);"});
    {
        // The block ends the reader and the connection before the drop, which would otherwise run
        // while this test still held the database open.
        Connection db(settings);
        db.open();
        Reader reader = db.query("SELECT id FROM a");
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.value(0).toInt(), 5);
    }
    DatabaseCreation::drop(settings);
    EXPECT_FALSE(databaseExists());
}

TEST_P(DatabaseCreationTest, FailingScriptLeavesNoDatabase)
{
    // The second script repeats the first, so it fails on a database that already holds table a.
    EXPECT_THROW(DatabaseCreation::create(settings, {"CREATE TABLE a (id INTEGER);", "CREATE TABLE a (id INTEGER);"}),
                 DatabaseError);
    EXPECT_FALSE(databaseExists());
}

INSTANTIATE_TEST_SUITE_P(Databases, DatabaseCreationTest,
                         ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

TEST_P(DatabaseCreationTest, TheCompletionRunsBeforeTheDatabaseIsInPlaceAndForcedWritesEndOn)
{
    // Starts as true so that the Firebird check below also fails when the callback never runs.
    bool sawItInPlace = true;
    DatabaseCreation::create(settings, {"CREATE TABLE a (id INTEGER);"}, [&](Connection &db) {
        db.execute("INSERT INTO a VALUES (9)");
        if (GetParam() == DatabaseKind::Firebird)
            sawItInPlace = QFileInfo::exists(settings.database);
    });
    Connection db(settings);
    db.open();
    Reader reader = db.query("SELECT id FROM a");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toInt(), 9);
    if (GetParam() == DatabaseKind::Firebird) {
        EXPECT_FALSE(sawItInPlace) << "an embedded database is built aside";
        Reader forced = db.query("SELECT MON$FORCED_WRITES FROM MON$DATABASE");
        ASSERT_TRUE(forced.next());
        EXPECT_EQ(forced.value(0).toInt(), 1);
    }
}

TEST_P(DatabaseCreationTest, AFailingCompletionLeavesNoDatabase)
{
    // Here the script succeeds and the callback fails, on a table nobody created.
    EXPECT_THROW(DatabaseCreation::create(settings, {"CREATE TABLE a (id INTEGER);"},
                                          [](Connection &db) { db.execute("INSERT INTO nada VALUES (1)"); }),
                 DatabaseError);
    EXPECT_FALSE(databaseExists());
}

TEST(DatabaseCreationCutShort, ACreationKilledMidwayLeavesNoDatabaseAndTheNextOneIsMade)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("agencia.fdb");
    QProcess probe;
    probe.start(QStringLiteral(TAVREL_CREATION_CUT_SHORT_PROBE), {path});
    ASSERT_TRUE(probe.waitForFinished(120000));
    // The probe leaves with 7 only from inside its completion callback; a creation that returned
    // would give 0.
    ASSERT_EQ(probe.exitCode(), 7) << probe.readAllStandardError().constData();
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing under the real name";

    const ConnectionSettings settings{DatabaseKind::Firebird, path};
    // Table b differs from the probe's table a, so the query below can only succeed on the
    // database made here.
    DatabaseCreation::create(settings, {"CREATE TABLE b (id INTEGER);"});
    Connection db(settings);
    db.open();
    EXPECT_NO_THROW(db.query("SELECT id FROM b"));
    EXPECT_FALSE(QFileInfo::exists(path + ".criando")) << "the leftover is gone";
}

TEST(DatabaseCreationNames, MySqlNameOutsideLettersDigitsAndUnderscoreIsRefused)
{
    ConnectionSettings settings;
    settings.kind = DatabaseKind::MySQL;
    settings.host = "127.0.0.1";
    for (const QString name : {"a`b", "a b", "", "x;DROP"}) {
        settings.database = name;
        EXPECT_THROW(DatabaseCreation::createEmpty(settings), DatabaseError) << name.toStdString();
    }
}

} // namespace
