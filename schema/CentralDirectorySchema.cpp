/*
 * Creates the central directory database from a single script. Only MySQL settings are accepted:
 * another kind is refused with a DatabaseError before the creation starts.
 */
#include "schema/CentralDirectorySchema.h"

#include "platform/data/DatabaseCreation.h"
#include "platform/data/DatabaseError.h"
#include "schema/SchemaScripts.h"

namespace CentralDirectorySchema {

QString script()
{
    return SchemaScripts::text(QStringLiteral("central/directory.sql"));
}

void create(const ConnectionSettings &settings)
{
    if (settings.kind != DatabaseKind::MySQL)
        throw DatabaseError(QStringLiteral("O diretório central é um banco de dados MySQL."));
    DatabaseCreation::create(settings, {script()});
}

} // namespace CentralDirectorySchema
