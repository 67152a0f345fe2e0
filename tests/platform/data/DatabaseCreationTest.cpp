#include "platform/data/DatabaseCreation.h"
#include "platform/data/DatabaseError.h"
#include "tests/support/TestDatabases.h"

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
    EXPECT_THROW(DatabaseCreation::create(settings, {"CREATE TABLE a (id INTEGER);", "CREATE TABLE a (id INTEGER);"}),
                 DatabaseError);
    EXPECT_FALSE(databaseExists());
}

INSTANTIATE_TEST_SUITE_P(Databases, DatabaseCreationTest,
                         ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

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
