#include "tests/support/TestDatabases.h"

#include "platform/data/DatabaseCreation.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <atomic>

namespace TestDatabases {

std::optional<ConnectionSettings> mysqlServer()
{
    const QString host = qEnvironmentVariable("TAVREL_TEST_MYSQL_HOST");
    if (host.isEmpty())
        return std::nullopt;
    ConnectionSettings server;
    server.kind = DatabaseKind::MySQL;
    server.host = host;
    server.port = qEnvironmentVariableIntValue("TAVREL_TEST_MYSQL_PORT");
    server.user = qEnvironmentVariable("TAVREL_TEST_MYSQL_USER");
    server.password = qEnvironmentVariable("TAVREL_TEST_MYSQL_PASSWORD");
    return server;
}

std::string mysqlMissingMessage()
{
    return "No test MariaDB: TAVREL_TEST_MYSQL_HOST is not set. Run the tests under "
           "scripts/test-services (make test does).";
}

bool mysqlRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

ConnectionSettings unusedLocation(DatabaseKind kind, const QString &folder)
{
    if (kind == DatabaseKind::Firebird) {
        static std::atomic<int> files{0};
        ConnectionSettings settings;
        settings.database = QStringLiteral("%1/teste%2.fdb").arg(folder).arg(++files);
        return settings;
    }
    // Process id, a counter and a random part: unique across parallel test programs and reruns.
    static std::atomic<int> counter{0};
    ConnectionSettings settings = mysqlServer().value();
    settings.database = QStringLiteral("tavrel_test_%1_%2_%3")
                            .arg(QCoreApplication::applicationPid())
                            .arg(++counter)
                            .arg(QRandomGenerator::global()->generate() % 1000000);
    return settings;
}

} // namespace TestDatabases

TestDatabase::TestDatabase(DatabaseKind kind)
{
    if (kind == DatabaseKind::Firebird)
        m_folder = std::make_unique<QTemporaryDir>();
    m_settings = TestDatabases::unusedLocation(kind, m_folder ? m_folder->path() : QString());
    DatabaseCreation::createEmpty(m_settings);
}

TestDatabase::~TestDatabase()
{
    // The Firebird file goes with its temporary folder.
    if (m_settings.kind != DatabaseKind::MySQL)
        return;
    // MariaDB now and then refuses a DROP DATABASE with errno 39 while InnoDB still removes the
    // files of the tables it has just dropped; on a loaded machine that takes a few seconds, after
    // which a new try finds the folder empty.
    int esperaMs = 100;
    for (int waited = 0;; waited += esperaMs, esperaMs = qMin(esperaMs * 2, 2000)) {
        try {
            DatabaseCreation::drop(m_settings);
            return;
        } catch (const std::exception &error) {
            if (waited < 20000) {
                QThread::msleep(esperaMs);
                continue;
            }
            ADD_FAILURE() << "Test database " << m_settings.database.toStdString()
                          << " was not dropped: " << error.what();
            return;
        }
    }
}

std::unique_ptr<Connection> TestDatabase::connect() const
{
    auto connection = std::make_unique<Connection>(m_settings);
    connection->open();
    return connection;
}

void DatabaseTest::SetUp()
{
    if (kind() == DatabaseKind::MySQL)
        TAVREL_REQUIRE_MYSQL();
    m_database = std::make_unique<TestDatabase>(kind());
    m_connection = m_database->connect();
    prepare();
}

void DatabaseTest::createTable(const QString &statement)
{
    const bool firebird = kind() == DatabaseKind::Firebird;
    QString text = statement;
    text.replace(QLatin1String("{blob}"), firebird ? QLatin1String("BLOB") : QLatin1String("LONGBLOB"))
        .replace(QLatin1String("{memo}"), firebird ? QLatin1String("BLOB SUB_TYPE TEXT") : QLatin1String("TEXT"))
        .replace(QLatin1String("{timestamp}"), firebird ? QLatin1String("TIMESTAMP") : QLatin1String("DATETIME(3)"));
    db().execute(text);
}

void DatabaseTest::TearDown()
{
    m_connection.reset();
    m_database.reset();
}

std::optional<DatabaseError> databaseErrorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const DatabaseError &error) {
        return error;
    }
    ADD_FAILURE() << "No DatabaseError was thrown";
    return std::nullopt;
}

std::string databaseKindTestName(const ::testing::TestParamInfo<DatabaseKind> &info)
{
    return databaseKindName(info.param).toStdString();
}
