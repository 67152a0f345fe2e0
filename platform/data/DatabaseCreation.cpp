#include "platform/data/DatabaseCreation.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdApi.h"
#include "platform/data/SqlScript.h"

#include <QRegularExpression>

namespace {

QString checkedMySqlName(const QString &name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valid.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Nome de banco de dados inválido: \"%1\".").arg(name));
    return name;
}

// Runs one statement on the server of the settings, outside any database.
void executeOnMySqlServer(const ConnectionSettings &settings, const QString &statement)
{
    ConnectionSettings server = settings;
    server.database.clear();
    Connection connection(server);
    connection.open();
    connection.execute(statement);
}

} // namespace

namespace DatabaseCreation {

void createEmpty(const ConnectionSettings &settings)
{
    if (settings.kind == DatabaseKind::Firebird) {
        FirebirdApi::createDatabase(settings);
        return;
    }
    executeOnMySqlServer(settings,
                         QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
                             .arg(checkedMySqlName(settings.database)));
}

void create(const ConnectionSettings &settings, const QStringList &scripts)
{
    createEmpty(settings);
    try {
        Connection connection(settings);
        connection.open();
        for (const QString &script : scripts)
            SqlScript::run(connection, script);
    } catch (const DatabaseError &) {
        try {
            drop(settings);
        } catch (const DatabaseError &) {
            // The script's error is the one to report; a leftover database is named by it anyway.
        }
        throw;
    }
}

void drop(const ConnectionSettings &settings)
{
    if (settings.kind == DatabaseKind::Firebird) {
        FirebirdApi::dropDatabase(settings);
        return;
    }
    executeOnMySqlServer(settings, QStringLiteral("DROP DATABASE IF EXISTS `%1`")
                                       .arg(checkedMySqlName(settings.database)));
}

} // namespace DatabaseCreation
