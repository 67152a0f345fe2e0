/*
 * Makes a throwaway database of either kind for a schema test and removes it when the object goes.
 * The constructor only works out the settings: location() hands them out untouched, empty() also
 * creates the database, and agency() builds the schema in it. For MySQL, agency() goes from
 * location() straight to AgencySchema::create(); for Firebird it starts from empty(), turns forced
 * writes off and runs the scripts over one connection.
 */
#include "tests/schema/SchemaTestDatabase.h"

#include "platform/data/DatabaseCreation.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdEnvironment.h"
#include "platform/data/SqlScript.h"
#include "schema/AgencySchema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// The process id separates test programs running at once, the random number separates runs that
// get the same id again, and the counter separates names made within one process.
QString uniqueMySqlName()
{
    static QAtomicInt counter;
    return QStringLiteral("tavrel_schema_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->bounded(1000000))
        .arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

SchemaTestDatabase::SchemaTestDatabase(DatabaseKind kind)
{
    m_settings.kind = kind;
    if (kind == DatabaseKind::Firebird) {
        m_folder = std::make_unique<QTemporaryDir>();
        m_settings.database = m_folder->filePath(QStringLiteral("agencia.fdb"));
        return;
    }
    m_settings.database = uniqueMySqlName();
    m_settings.host = qEnvironmentVariable("TAVREL_TEST_MYSQL_HOST");
    // An unset or non-numeric port gives 0 here.
    m_settings.port = qEnvironmentVariableIntValue("TAVREL_TEST_MYSQL_PORT");
    m_settings.user = qEnvironmentVariable("TAVREL_TEST_MYSQL_USER", QStringLiteral("root"));
    m_settings.password = qEnvironmentVariable("TAVREL_TEST_MYSQL_PASSWORD");
}

std::unique_ptr<SchemaTestDatabase> SchemaTestDatabase::location(DatabaseKind kind)
{
    return std::unique_ptr<SchemaTestDatabase>(new SchemaTestDatabase(kind));
}

std::unique_ptr<SchemaTestDatabase> SchemaTestDatabase::empty(DatabaseKind kind)
{
    auto database = location(kind);
    DatabaseCreation::createEmpty(database->m_settings);
    return database;
}

std::unique_ptr<SchemaTestDatabase> SchemaTestDatabase::agency(DatabaseKind kind)
{
    if (kind == DatabaseKind::MySQL) {
        auto database = location(kind);
        AgencySchema::create(database->m_settings);
        return database;
    }
    auto database = empty(kind);
    // Has to come before the scripts, as it is their writes that are to be spared the flushes.
    database->withoutForcedWrites();
    const auto connection = database->connect();
    for (const QString &script : AgencySchema::scripts(kind))
        SqlScript::run(*connection, script);
    return database;
}

void SchemaTestDatabase::withoutForcedWrites() const
{
    QProcess gfix;
    gfix.setProcessEnvironment(FirebirdEnvironment::toolEnvironment());
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), m_settings.database,
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    // A gfix that cannot be started also makes waitForFinished() return false, so it ends in this
    // error like a timeout, a crash or a non-zero exit code.
    if (!gfix.waitForFinished(60000) || gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
        throw DatabaseError(QStringLiteral("gfix falhou: ") + QString::fromLocal8Bit(gfix.readAllStandardError()));
}

SchemaTestDatabase::~SchemaTestDatabase()
{
    // Reached after location() too, when the test may never have created the database. A Firebird
    // file needs no step here: it goes with m_folder, whose QTemporaryDir removes the folder.
    if (m_settings.kind == DatabaseKind::MySQL)
        DatabaseCreation::drop(m_settings);
}

std::unique_ptr<Connection> SchemaTestDatabase::connect() const
{
    auto connection = std::make_unique<Connection>(m_settings);
    connection->open();
    return connection;
}

bool SchemaTestDatabase::mySqlAvailable()
{
    return !qEnvironmentVariableIsEmpty("TAVREL_TEST_MYSQL_HOST");
}

std::string kindName(DatabaseKind kind)
{
    return databaseKindName(kind).toStdString();
}
