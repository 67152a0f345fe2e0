#include "tests/schema/AgencyTestDatabase.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdEnvironment.h"
#include "platform/data/SqlScript.h"
#include "schema/AgencySchema.h"

#include <QProcess>

AgencyTestDatabase::AgencyTestDatabase(DatabaseKind kind)
    : m_database(kind)
{
    if (kind == DatabaseKind::Firebird)
        withoutForcedWrites();
    const auto connection = connect();
    for (const QString &script : AgencySchema::scripts(kind))
        SqlScript::run(*connection, script);
}

void AgencyTestDatabase::withoutForcedWrites() const
{
    QProcess gfix;
    gfix.setProcessEnvironment(FirebirdEnvironment::toolEnvironment());
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), settings().database,
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    if (!gfix.waitForFinished(60000) || gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
        throw DatabaseError(QStringLiteral("gfix falhou: ") + QString::fromLocal8Bit(gfix.readAllStandardError()));
}
