/*
 * Builds a new agency database from the creation scripts of its kind. Once they are handed to
 * DatabaseCreation, the callback loads the municipality list and then runs the caller's
 * `complete`, which can therefore count on that list.
 */
#include "schema/AgencySchema.h"

#include "platform/data/DatabaseCreation.h"
#include "schema/Municipios.h"
#include "schema/SchemaScripts.h"

namespace AgencySchema {

QString versionText()
{
    return QString::number(version);
}

QStringList scripts(DatabaseKind kind)
{
    QStringList paths;
    for (const char *file : {"tables.sql", "ids.sql", "finance.sql", "seed.sql", "upgrade/lock.sql"})
        paths << SchemaScripts::folder(kind) + QLatin1String(file);
    return SchemaScripts::texts(paths);
}

void create(const ConnectionSettings &settings, const std::function<void(Connection &)> &complete)
{
    DatabaseCreation::create(settings, scripts(settings.kind), [&complete](Connection &connection) {
        Municipios::carregar(connection);
        if (complete)
            complete(connection);
    });
}

} // namespace AgencySchema
