#include "schema/AgencySchema.h"

#include "platform/data/DatabaseCreation.h"
#include "schema/SchemaScripts.h"

namespace AgencySchema {

QString versionText()
{
    return QString::number(version);
}

QStringList scripts(DatabaseKind kind)
{
    const QString folder = kind == DatabaseKind::Firebird ? QStringLiteral("firebird/") : QStringLiteral("mysql/");
    QStringList paths;
    for (const char *file : {"tables.sql", "ids.sql", "finance.sql", "seed.sql"})
        paths << folder + QLatin1String(file);
    return SchemaScripts::texts(paths);
}

void create(const ConnectionSettings &settings, const std::function<void(Connection &)> &complete)
{
    DatabaseCreation::create(settings, scripts(settings.kind), complete);
}

} // namespace AgencySchema
