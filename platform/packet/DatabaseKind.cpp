/*
 * Maps the database kind to its text and back, with Firebird as the fallback in both directions.
 */
#include "platform/packet/DatabaseKind.h"

QString databaseKindName(DatabaseKind kind)
{
    return kind == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
}

DatabaseKind databaseKindFromName(QStringView name)
{
    return name.compare(u"MySQL", Qt::CaseInsensitive) == 0 ? DatabaseKind::MySQL : DatabaseKind::Firebird;
}
