/*
 * Creates databases, fills them from scripts plus an optional completion step, and drops them. An
 * embedded Firebird file is locked, built beside its target and renamed last; a Firebird database
 * on a server, or a MySQL one, is built directly under its own name. Both routes fill it through
 * build(), whose connection lives only for that call and so is gone before the file is renamed or
 * the database dropped.
 */
#include "platform/data/DatabaseCreation.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdApi.h"
#include "platform/data/SqlScript.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

namespace {

QString checkedMySqlName(const QString &name)
{
    // The name is written into the statement between backticks, where no bound value can stand, so
    // "minha-agencia" or an empty name is refused before any connection is opened.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valid.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Nome de banco de dados inválido: \"%1\".").arg(name));
    return name;
}

// Runs one statement on the server of the settings, outside any database.
void executeOnMySqlServer(const ConnectionSettings &settings, const QString &statement)
{
    ConnectionSettings server = settings;
    // The named database does not exist yet, or is about to be dropped, so the connection must not
    // select it.
    server.database.clear();
    Connection connection(server);
    connection.open();
    connection.execute(statement);
}

// Runs the scripts, each in one transaction, then the completion in one of its own.
void build(const ConnectionSettings &settings, const QStringList &scripts, const std::function<void(Connection &)> &complete)
{
    Connection connection(settings);
    connection.open();
    const auto inTransaction = [&](const std::function<void()> &work) {
        connection.begin();
        try {
            work();
            connection.commit();
        } catch (...) {
            connection.rollback();
            throw;
        }
    };
    // A failing script rolls back its own work alone; those before it stay committed, and the
    // caller removes the whole database.
    for (const QString &script : scripts)
        inTransaction([&] { SqlScript::run(connection, script); });
    if (complete)
        inTransaction([&] { complete(connection); });
}

// An embedded Firebird database built under a temporary name and renamed into place when complete.
void createEmbeddedAside(const ConnectionSettings &settings, const QString &path, const QStringList &scripts,
                         const std::function<void(Connection &)> &complete)
{
    const QString aside = path + QStringLiteral(".criando");
    QLockFile creating(aside + QStringLiteral(".lock"));
    creating.setStaleLockTime(600000); // a creator that died leaves its lock, which names a process gone
    if (!creating.tryLock(120000))
        throw DatabaseError(QStringLiteral("O banco de dados %1 já está sendo criado por outro processo.").arg(path));
    // Checked under the lock, since another process may have finished this very database while we
    // waited up to two minutes.
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("O banco de dados %1 já existe.").arg(path));
    // Only the lock makes this removal right: without it, the file could be one that another
    // process is still building.
    QFile::remove(aside); // what a creation cut short left behind
    ConnectionSettings building = settings;
    building.database = aside;
    DatabaseCreation::createEmpty(building);
    try {
        FirebirdApi::setForcedWrites(building, false);
        build(building, scripts, complete);
        // Switched back before the rename, so the file never bears its real name with forced
        // writes off.
        FirebirdApi::setForcedWrites(building, true);
        // QFile::rename does not overwrite: if a file has appeared at the path meanwhile, it stays
        // and this build is discarded.
        if (!QFile::rename(aside, path))
            throw DatabaseError(QStringLiteral("Não foi possível dar ao banco de dados criado o nome %1.").arg(path));
    } catch (...) {
        QFile::remove(aside);
        throw;
    }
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

void create(const ConnectionSettings &settings, const QStringList &scripts, const std::function<void(Connection &)> &complete)
{
    const bool firebird = settings.kind == DatabaseKind::Firebird;
    const FirebirdLocation location = FirebirdLocation::parse(settings.database);
    if (firebird && location.isEmbedded() && !location.path.isEmpty()) {
        createEmbeddedAside(settings, location.path, scripts, complete);
        return;
    }
    // Kept outside the try: when creation is refused because the database already exists, the
    // handler below would otherwise drop that existing one.
    createEmpty(settings);
    try {
        if (firebird)
            FirebirdApi::setForcedWrites(settings, false);
        build(settings, scripts, complete);
        if (firebird)
            FirebirdApi::setForcedWrites(settings, true);
    } catch (const DatabaseError &) {
        try {
            drop(settings);
        } catch (const DatabaseError &) {
            // The script's error is the one to report; a leftover database is named by it anyway.
        }
        // Rethrows the build's error, even after a failed drop was caught inside.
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
