#include "tests/schema/SchemaCatalog.h"

#include "platform/data/Connection.h"

namespace {

QString text(const Reader &reader, const char *column)
{
    return reader.value(QLatin1String(column)).toString().trimmed().toLower();
}

int number(const Reader &reader, const char *column)
{
    return reader.value(QLatin1String(column)).toInt();
}

QString decimalType(int precision, int scale)
{
    return QStringLiteral("decimal(%1,%2)").arg(precision).arg(scale);
}

// Field types of the Firebird catalogue (RDB$FIELDS.RDB$FIELD_TYPE).
QString firebirdType(const Reader &r)
{
    const int type = number(r, "field_type");
    const int scale = -number(r, "field_scale");
    const bool exact = number(r, "field_sub_type") > 0 || scale > 0;
    switch (type) {
    case 8: return exact ? decimalType(number(r, "field_precision"), scale) : QStringLiteral("integer");
    case 16: return exact ? decimalType(number(r, "field_precision"), scale) : QStringLiteral("bigint");
    case 27: return QStringLiteral("float");
    case 12: return QStringLiteral("date");
    case 35: return QStringLiteral("timestamp");
    case 14: return QStringLiteral("char(%1)").arg(number(r, "text_length"));
    case 37: return QStringLiteral("varchar(%1)").arg(number(r, "text_length"));
    case 261: return number(r, "field_sub_type") == 1 ? QStringLiteral("text") : QStringLiteral("blob");
    }
    return QStringLiteral("firebird type %1").arg(type);
}

// MySQL's names for the same types.
QString mySqlType(const Reader &r)
{
    const QString type = text(r, "data_type");
    if (type == QLatin1String("int")) return QStringLiteral("integer");
    if (type == QLatin1String("double")) return QStringLiteral("float");
    if (type == QLatin1String("datetime")) return QStringLiteral("timestamp");
    if (type == QLatin1String("longtext")) return QStringLiteral("text");
    if (type == QLatin1String("longblob")) return QStringLiteral("blob");
    if (type == QLatin1String("decimal"))
        return decimalType(number(r, "numeric_precision"), number(r, "numeric_scale"));
    if (type == QLatin1String("varchar") || type == QLatin1String("char"))
        return QStringLiteral("%1(%2)").arg(type).arg(number(r, "text_length"));
    return type;
}

QSet<QString> firstColumn(Connection &connection, const QString &sql)
{
    QSet<QString> result;
    Reader reader = connection.query(sql);
    while (reader.next())
        result << reader.value(0).toString().trimmed().toLower();
    return result;
}

} // namespace

namespace SchemaCatalog {

QList<Column> columns(Connection &connection)
{
    QList<Column> result;
    if (connection.kind() == DatabaseKind::Firebird) {
        Reader r = connection.query(QStringLiteral(
            "SELECT rf.RDB$RELATION_NAME AS table_name, rf.RDB$FIELD_NAME AS column_name, "
            "f.RDB$FIELD_TYPE AS field_type, COALESCE(f.RDB$FIELD_SUB_TYPE, 0) AS field_sub_type, "
            "COALESCE(f.RDB$FIELD_PRECISION, 0) AS field_precision, COALESCE(f.RDB$FIELD_SCALE, 0) AS field_scale, "
            "COALESCE(f.RDB$CHARACTER_LENGTH, 0) AS text_length, "
            "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) AS not_null "
            "FROM RDB$RELATION_FIELDS rf "
            "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL "
            "ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"));
        while (r.next())
            result.append({text(r, "table_name"), text(r, "column_name"), firebirdType(r), number(r, "not_null") == 1});
        return result;
    }
    Reader r = connection.query(QStringLiteral(
        "SELECT c.TABLE_NAME AS table_name, c.COLUMN_NAME AS column_name, c.DATA_TYPE AS data_type, "
        "COALESCE(c.CHARACTER_MAXIMUM_LENGTH, 0) AS text_length, COALESCE(c.NUMERIC_PRECISION, 0) AS numeric_precision, "
        "COALESCE(c.NUMERIC_SCALE, 0) AS numeric_scale, c.IS_NULLABLE AS is_nullable, c.EXTRA AS extra "
        "FROM information_schema.COLUMNS c JOIN information_schema.TABLES t "
        "ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
        "WHERE c.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE' "
        "ORDER BY c.TABLE_NAME, c.ORDINAL_POSITION"));
    while (r.next())
        result.append({text(r, "table_name"), text(r, "column_name"), mySqlType(r), text(r, "is_nullable") == QLatin1String("no"),
                       text(r, "extra").contains(QLatin1String("auto_increment"))});
    return result;
}

QSet<QString> tables(Connection &connection)
{
    QSet<QString> result;
    for (const Column &column : columns(connection))
        result << column.table;
    return result;
}

QSet<QString> idSources(Connection &connection)
{
    if (connection.kind() == DatabaseKind::Firebird)
        return firstColumn(connection, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    return firstColumn(connection, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'SEQUENCE'"));
}

QSet<QString> triggerEvents(Connection &connection)
{
    if (connection.kind() == DatabaseKind::Firebird)
        return firstColumn(connection, QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) || CASE RDB$TRIGGER_TYPE WHEN 1 THEN ' before insert' "
            "WHEN 3 THEN ' before update' ELSE ' other ' || RDB$TRIGGER_TYPE END "
            "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    return firstColumn(connection, QStringLiteral(
        "SELECT CONCAT(EVENT_OBJECT_TABLE, ' ', ACTION_TIMING, ' ', EVENT_MANIPULATION) "
        "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()"));
}

} // namespace SchemaCatalog
