#include "tests/support/TestDatabases.h"

#include "platform/data/DatabaseCreation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <atomic>
#include <cstdio>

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
    // MariaDB now and then refuses a DROP DATABASE with errno 39 ("Directory not empty"): InnoDB
    // may still be removing the files of the tables just dropped, and under heavy load a file of a
    // dropped table is sometimes left behind for good. A few tries first; then, when the server's
    // data folder is on this machine (the test server scripts/test-services starts), the leftovers
    // are named and removed and the drop is tried once more.
    const auto dropped = [this] {
        try {
            DatabaseCreation::drop(m_settings);
            return QString();
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
    };
    QString erro;
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        erro = dropped();
        if (erro.isEmpty())
            return;
        QThread::msleep(500);
    }
    try {
        Connection servidor(m_settings);
        servidor.open();
        Reader pasta = servidor.query(QStringLiteral("SELECT @@datadir"));
        if (pasta.next()) {
            QDir sobras(QDir(pasta.value(0).toString()).filePath(m_settings.database));
            const QStringList nomes = sobras.entryList(QDir::Files | QDir::Hidden | QDir::System);
            servidor.close();
            std::fprintf(stderr, "Test database %s: removing files MariaDB left behind: %s\n",
                         qPrintable(m_settings.database), qPrintable(nomes.join(QStringLiteral(", "))));
            for (const QString &nome : nomes)
                QFile::remove(sobras.filePath(nome));
            erro = dropped();
        }
    } catch (const std::exception &) {
        // Not our server's folder: the drop's own error is the one to report.
    }
    if (!erro.isEmpty())
        ADD_FAILURE() << "Test database " << m_settings.database.toStdString() << " was not dropped: " << erro.toStdString();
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
