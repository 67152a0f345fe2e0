/*
 * Builds a test's throwaway database by one of two routes: the current creation scripts alone, or
 * the oldest upgradable version's scripts, optional rows and then the upgrade steps. The
 * constructor checks the version, gathers the scripts in order and runs them over one connection.
 * A failure throws out of the constructor, so no test receives a half-built database.
 */
#include "tests/schema/AgencyTestDatabase.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdEnvironment.h"
#include "platform/data/SqlScript.h"
#include "schema/AgencySchema.h"
#include "schema/SchemaScripts.h"

#include <QFile>
#include <QProcess>

namespace {

QString fixture(const QString &path)
{
    QFile file(QStringLiteral(TAVREL_FIXTURES "/schema/") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Fixture não encontrada: ") + file.fileName());
    return QString::fromUtf8(file.readAll());
}

} // namespace

AgencyTestDatabase::AgencyTestDatabase(DatabaseKind kind, int version, const QString &rowsAtOldest)
    : m_database(kind)
{
    if (version < AgencySchema::oldestUpgradable || version > AgencySchema::version)
        throw DatabaseError(QStringLiteral("Nenhum banco de dados de teste da versão %1.").arg(version));
    if (kind == DatabaseKind::Firebird)
        withoutForcedWrites();
    // With rows to hold, even the current version takes the long route, because the rows are put
    // into the oldest version's tables.
    if (version == AgencySchema::version && rowsAtOldest.isEmpty()) {
        run(AgencySchema::scripts(kind));
        return;
    }
    QStringList scripts;
    for (const char *file : {"tables.sql", "ids.sql", "finance.sql", "seed.sql"})
        scripts << fixture(QStringLiteral("%1/").arg(AgencySchema::oldestUpgradable) + SchemaScripts::folder(kind) + QLatin1String(file));
    if (!rowsAtOldest.isEmpty())
        scripts << fixture(rowsAtOldest);
    // From oldest version 6, asking for 8 runs steps 7 and 8; asking for 6 runs none.
    for (int step = AgencySchema::oldestUpgradable + 1; step <= version; ++step)
        scripts << AgencySchema::upgradeStep(kind, step);
    run(scripts);
}

void AgencyTestDatabase::run(const QStringList &scripts) const
{
    const auto connection = connect();
    for (const QString &script : scripts)
        SqlScript::run(*connection, script);
}

void AgencyTestDatabase::withoutForcedWrites() const
{
    QProcess gfix;
    gfix.setProcessEnvironment(FirebirdEnvironment::toolEnvironment());
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), settings().database,
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    // waitForFinished also returns false when gfix could not start or took over a minute.
    if (!gfix.waitForFinished(60000) || gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
        throw DatabaseError(QStringLiteral("gfix falhou: ") + QString::fromLocal8Bit(gfix.readAllStandardError()));
}
