#include "schema/IdSource.h"

#include "platform/data/Connection.h"

namespace IdSource {

QString name(const QString &table, DatabaseKind kind)
{
    const QString stem = table.contains(QLatin1String("CHV")) ? table : table.chopped(1);
    if (kind == DatabaseKind::Firebird)
        return stem.toUpper() + QLatin1String("_ID");
    return stem.toLower() + QLatin1String("_id");
}

qint64 next(Connection &connection, const QString &table)
{
    return connection.nextId(name(table, connection.kind()));
}

} // namespace IdSource
