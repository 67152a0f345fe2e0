/*
 * Reads the catalogue tables of a Firebird or MySQL database and turns them into plain text values
 * that tests can compare. Two paths share the small row readers at the top. One translates types,
 * trigger events and defaults into common words, so the two engines can be held against each
 * other. The other keeps each engine's own wording, so it only suits two databases of one kind.
 * Each public function picks its SQL by the connection's kind, and every query aliases its columns
 * to the names the row readers ask for, so an alias and its reader must change together.
 */
#include "tests/schema/SchemaCatalog.h"

#include "platform/data/Connection.h"

#include <functional>

namespace {

// For names and keywords, where case carries no meaning. Firebird pads its catalogue names with
// blanks, so without the trim a name would not equal its MySQL twin. A null comes back as an empty
// string.
QString text(const Reader &reader, const char *column)
{
    return reader.value(QLatin1String(column)).toString().trimmed().toLower();
}

// A null or a text that is no number reads as 0, the same value the COALESCE calls in the queries
// mostly give.
int number(const Reader &reader, const char *column)
{
    return reader.value(QLatin1String(column)).toInt();
}

// Both engines' exact numbers go through this one spelling, so precision 18 and scale 2 read
// decimal(18,2) whichever catalogue they came from.
QString decimalType(int precision, int scale)
{
    return QStringLiteral("decimal(%1,%2)").arg(precision).arg(scale);
}

// Field types of the Firebird catalogue (RDB$FIELDS.RDB$FIELD_TYPE).
QString firebirdType(const Reader &r)
{
    const int type = number(r, "field_type");
    // Firebird stores the scale as a negative power of ten: -2 means two decimals and becomes 2
    // here.
    const int scale = -number(r, "field_scale");
    // Exact numbers are stored in the same integer types as plain integers. The sub type is needed
    // besides the scale because a NUMERIC(18,0) has scale 0 and would otherwise pass for a bigint.
    const bool exact = number(r, "field_sub_type") > 0 || scale > 0;
    switch (type) {
    case 8: return exact ? decimalType(number(r, "field_precision"), scale) : QStringLiteral("integer");
    // A row of type 16 with sub type 2, precision 18 and scale -2 gives decimal(18,2); with sub
    // type and scale both 0 it gives bigint.
    case 16: return exact ? decimalType(number(r, "field_precision"), scale) : QStringLiteral("bigint");
    case 27: return QStringLiteral("float");
    case 12: return QStringLiteral("date");
    case 35: return QStringLiteral("timestamp");
    // The length is counted in characters, not bytes, so a UTF8 column declared with 40 characters
    // reads 40 here and matches the figure MySQL gives.
    case 14: return QStringLiteral("char(%1)").arg(number(r, "text_length"));
    case 37: return QStringLiteral("varchar(%1)").arg(number(r, "text_length"));
    // For a blob the sub type tells text from binary; every sub type other than 1 is reported as
    // blob.
    case 261: return number(r, "field_sub_type") == 1 ? QStringLiteral("text") : QStringLiteral("blob");
    }
    // A type not listed above keeps its number in the result, so a comparison shows it as a
    // difference instead of taking it for a known type.
    return QStringLiteral("firebird type %1").arg(type);
}

// MySQL's names for the same types.
QString mySqlType(const Reader &r)
{
    // The bare type name, without length or precision; those are added below from their own
    // columns.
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
    // Names that are already the common ones, such as bigint and date, pass unchanged, and so does
    // any type not handled above.
    return type;
}

// The result is a set, so row order does not matter and equal rows count once: two triggers on one
// table for the same event leave a single entry.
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
        // A column's type sits in the RDB$FIELDS row it refers to. NOT NULL can be set on the
        // column or on that row, so both flags are tried, and null in both means nullable. Views
        // are relations too; the test on RDB$VIEW_BLR leaves them out.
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
        // The auto increment flag is not given, so it keeps its default of false for Firebird
        // columns.
        while (r.next())
            result.append({text(r, "table_name"), text(r, "column_name"), firebirdType(r), number(r, "not_null") == 1});
        return result;
    }
    // The join to TABLES is there for its TABLE_TYPE: COLUMNS also lists the columns of views, and
    // only base tables are wanted.
    Reader r = connection.query(QStringLiteral(
        "SELECT c.TABLE_NAME AS table_name, c.COLUMN_NAME AS column_name, c.DATA_TYPE AS data_type, "
        "COALESCE(c.CHARACTER_MAXIMUM_LENGTH, 0) AS text_length, COALESCE(c.NUMERIC_PRECISION, 0) AS numeric_precision, "
        "COALESCE(c.NUMERIC_SCALE, 0) AS numeric_scale, c.IS_NULLABLE AS is_nullable, c.EXTRA AS extra "
        "FROM information_schema.COLUMNS c JOIN information_schema.TABLES t "
        "ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
        "WHERE c.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE' "
        "ORDER BY c.TABLE_NAME, c.ORDINAL_POSITION"));
    // IS_NULLABLE holds YES or NO, which text() has put in lower case. EXTRA may hold other words
    // as well, so it is searched rather than compared whole.
    while (r.next())
        result.append({text(r, "table_name"), text(r, "column_name"), mySqlType(r), text(r, "is_nullable") == QLatin1String("no"),
                       text(r, "extra").contains(QLatin1String("auto_increment"))});
    return result;
}

// Built from columns(), so both agree on what counts as a table; each call reads the whole column
// catalogue.
QSet<QString> tables(Connection &connection)
{
    QSet<QString> result;
    for (const Column &column : columns(connection))
        result << column.table;
    return result;
}

// Generators flagged as the engine's own are left out, as MySQL has no counterpart to them.
QSet<QString> idSources(Connection &connection)
{
    if (connection.kind() == DatabaseKind::Firebird)
        return firstColumn(connection, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    return firstColumn(connection, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'SEQUENCE'"));
}

// Firebird codes timing and event in one number, spelled out here to read like MySQL's words once
// firstColumn has lowered their case. Any other number becomes "other" plus the number, which
// matches nothing from MySQL. The relation name is trimmed in the SQL because its padding would
// end up in the middle of the text, out of reach of the final trim.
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

namespace {

// Every run of blanks, tabs and line breaks becomes one blank, so a body indented or wrapped
// differently compares equal. This also applies inside quoted strings in the body.
QString folded(const QString &text)
{
    return text.simplified();
}

// Runs the query and adds, for each row, the text `entry` gives to the key it gives (several rows
// of one key, such as the columns of an index, are joined by "; ").
void collect(QMap<QString, QString> &into, Connection &connection, const QString &sql,
             const std::function<std::pair<QString, QString>(const Reader &)> &entry)
{
    Reader r = connection.query(sql);
    while (r.next()) {
        const auto [key, text] = entry(r);
        // A new key starts as an empty string, so its first text goes in without a separator.
        // Later texts follow in row order, which is why the queries giving several rows per key
        // need their ORDER BY.
        QString &value = into[key];
        value = value.isEmpty() ? text : value + QStringLiteral("; ") + text;
    }
}

// Unlike text(), this keeps the case, which matters in bodies, messages and defaults: 'Sim' and
// 'SIM' are different values.
QString raw(const Reader &r, const char *column)
{
    return r.value(QLatin1String(column)).toString().trimmed();
}

// Each query writes keys with a prefix of its own, so a table's column, an index and a trigger of
// the same name cannot be merged by collect(). Queries with one row per key need no ORDER BY, as
// the map sorts its keys.
void firebirdDefinitions(QMap<QString, QString> &d, Connection &c)
{
    // The default, like the NOT NULL flag, is taken from the column first and then from its field
    // type. Character set and collation stay as numbers, with -1 where there is none.
    collect(d, c, QStringLiteral(
        "SELECT rf.RDB$RELATION_NAME AS table_name, rf.RDB$FIELD_NAME AS column_name, "
        "f.RDB$FIELD_TYPE AS field_type, COALESCE(f.RDB$FIELD_SUB_TYPE, 0) AS field_sub_type, "
        "COALESCE(f.RDB$FIELD_PRECISION, 0) AS field_precision, COALESCE(f.RDB$FIELD_SCALE, 0) AS field_scale, "
        "COALESCE(f.RDB$CHARACTER_LENGTH, 0) AS text_length, COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) AS not_null, "
        "COALESCE(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) AS default_source, "
        "COALESCE(f.RDB$CHARACTER_SET_ID, -1) AS charset_id, COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, -1) AS collation_name "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL"),
        [](const Reader &r) {
            return std::pair{QStringLiteral("column ") + text(r, "table_name") + QLatin1Char('.') + text(r, "column_name"),
                             QStringLiteral("%1%2 default %3 charset %4 collation %5")
                                 .arg(firebirdType(r), number(r, "not_null") ? QStringLiteral(" not null") : QString(),
                                      folded(raw(r, "default_source")), raw(r, "charset_id"), raw(r, "collation_name"))};
        });
    collect(d, c, QStringLiteral(
        "SELECT i.RDB$INDEX_NAME AS index_name, i.RDB$RELATION_NAME AS table_name, COALESCE(i.RDB$UNIQUE_FLAG, 0) AS is_unique, "
        "COALESCE(i.RDB$INDEX_TYPE, 0) AS is_descending, COALESCE(i.RDB$INDEX_INACTIVE, 0) AS is_inactive, "
        "s.RDB$FIELD_NAME AS column_name FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
        "WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION"),
        [](const Reader &r) {
            const QString name = raw(r, "index_name");
            // A constraint without a name of ours gets one of the engine's counting: key it by its table.
            const QString key = name.startsWith(QLatin1String("RDB$")) ? QStringLiteral("index on ") + text(r, "table_name")
                                                                      : QStringLiteral("index ") + name;
            // There is one row per indexed column, and each repeats the index's flags. An index on
            // two columns thus gives two such texts joined in field position, so swapping the
            // columns shows as a difference.
            return std::pair{key, QStringLiteral("%1 unique %2 descending %3 inactive %4 column %5")
                                      .arg(text(r, "table_name"), raw(r, "is_unique"), raw(r, "is_descending"), raw(r, "is_inactive"),
                                           text(r, "column_name"))};
        });
    collect(d, c, QStringLiteral(
        "SELECT p.RDB$PROCEDURE_NAME AS obj_name, p.RDB$PROCEDURE_SOURCE AS obj_body FROM RDB$PROCEDURES p "
        "WHERE COALESCE(p.RDB$SYSTEM_FLAG, 0) = 0"),
        [](const Reader &r) { return std::pair{QStringLiteral("procedure ") + raw(r, "obj_name"), folded(raw(r, "obj_body"))}; });
    // The stored procedure source starts after the header, so a changed parameter would not show
    // in the body; it is compared under a key of its own. Inputs sort before outputs, giving for
    // example "in a integer; out b float". A procedure without parameters gets no such key.
    collect(d, c, QStringLiteral(
        "SELECT pp.RDB$PROCEDURE_NAME AS obj_name, pp.RDB$PARAMETER_NAME AS param_name, pp.RDB$PARAMETER_TYPE AS param_out, "
        "pp.RDB$PARAMETER_NUMBER AS obj_position, f.RDB$FIELD_TYPE AS field_type, COALESCE(f.RDB$FIELD_SUB_TYPE, 0) AS field_sub_type, "
        "COALESCE(f.RDB$FIELD_PRECISION, 0) AS field_precision, COALESCE(f.RDB$FIELD_SCALE, 0) AS field_scale, "
        "COALESCE(f.RDB$CHARACTER_LENGTH, 0) AS text_length FROM RDB$PROCEDURE_PARAMETERS pp "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = pp.RDB$FIELD_SOURCE WHERE COALESCE(pp.RDB$SYSTEM_FLAG, 0) = 0 "
        "ORDER BY pp.RDB$PROCEDURE_NAME, pp.RDB$PARAMETER_TYPE, pp.RDB$PARAMETER_NUMBER"),
        [](const Reader &r) {
            return std::pair{QStringLiteral("parameters of ") + raw(r, "obj_name"),
                             QStringLiteral("%1 %2 %3").arg(number(r, "param_out") ? QStringLiteral("out") : QStringLiteral("in"),
                                                            text(r, "param_name"), firebirdType(r))};
        });
    collect(d, c, QStringLiteral(
        "SELECT f.RDB$FUNCTION_NAME AS obj_name, f.RDB$FUNCTION_SOURCE AS obj_body FROM RDB$FUNCTIONS f "
        "WHERE COALESCE(f.RDB$SYSTEM_FLAG, 0) = 0"),
        [](const Reader &r) { return std::pair{QStringLiteral("function ") + raw(r, "obj_name"), folded(raw(r, "obj_body"))}; });
    collect(d, c, QStringLiteral(
        "SELECT t.RDB$TRIGGER_NAME AS obj_name, t.RDB$RELATION_NAME AS table_name, t.RDB$TRIGGER_TYPE AS obj_event, "
        "t.RDB$TRIGGER_SEQUENCE AS obj_position, COALESCE(t.RDB$TRIGGER_INACTIVE, 0) AS is_inactive, t.RDB$TRIGGER_SOURCE AS obj_body "
        "FROM RDB$TRIGGERS t WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0"),
        [](const Reader &r) {
            // The event stays a bare number here, since both databases compared are Firebird. All
            // values go into one arg() call, which replaces the markers in a single pass; with
            // chained calls, a %1 inside a trigger body would be taken for a marker.
            return std::pair{QStringLiteral("trigger ") + raw(r, "obj_name"),
                             QStringLiteral("%1 event %2 position %3 inactive %4 %5")
                                 .arg(text(r, "table_name"), raw(r, "obj_event"), raw(r, "obj_position"), raw(r, "is_inactive"),
                                      folded(raw(r, "obj_body")))};
        });
    // The message is not folded, so a change in its inner blanks counts as a difference.
    collect(d, c, QStringLiteral("SELECT RDB$EXCEPTION_NAME AS obj_name, RDB$MESSAGE AS obj_message FROM RDB$EXCEPTIONS "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
            [](const Reader &r) { return std::pair{QStringLiteral("exception ") + raw(r, "obj_name"), raw(r, "obj_message")}; });
}

void mySqlDefinitions(QMap<QString, QString> &d, Connection &c)
{
    // Engine, collation and row format belong to the table in MySQL, so tables get an entry of
    // their own here, which the Firebird side does not have.
    collect(d, c, QStringLiteral(
        "SELECT TABLE_NAME AS table_name, ENGINE AS table_engine, TABLE_COLLATION AS collation_name, ROW_FORMAT AS table_row_format "
        "FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"),
        [](const Reader &r) {
            return std::pair{QStringLiteral("table ") + text(r, "table_name"),
                             QStringLiteral("%1 %2 %3").arg(raw(r, "table_engine"), raw(r, "collation_name"), raw(r, "table_row_format"))};
        });
    collect(d, c, QStringLiteral(
        "SELECT TABLE_NAME AS table_name, COLUMN_NAME AS column_name, COLUMN_TYPE AS column_type, IS_NULLABLE AS col_nullable, "
        "COLUMN_DEFAULT AS default_value, COLLATION_NAME AS collation_name, EXTRA AS col_extra "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"),
        [](const Reader &r) {
            // COLUMN_TYPE is the full type with its length, unlike the DATA_TYPE that columns()
            // reads. A null default is written as (none), because raw() would turn it into the
            // same empty text as a default of ''.
            return std::pair{QStringLiteral("column ") + text(r, "table_name") + QLatin1Char('.') + text(r, "column_name"),
                             QStringLiteral("%1 nullable %2 default %3 collation %4 %5")
                                 .arg(raw(r, "column_type"), raw(r, "col_nullable"),
                                      r.value(QStringLiteral("default_value")).isNull() ? QStringLiteral("(none)") : raw(r, "default_value"),
                                      raw(r, "collation_name"), raw(r, "col_extra"))};
        });
    collect(d, c, QStringLiteral(
        "SELECT INDEX_NAME AS index_name, TABLE_NAME AS table_name, NON_UNIQUE AS non_unique, COLUMN_NAME AS column_name "
        "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"),
        [](const Reader &r) {
            // An index name is unique only within its table in MySQL, where every primary key is
            // called PRIMARY, so the table has to be part of the key.
            return std::pair{QStringLiteral("index ") + text(r, "table_name") + QLatin1Char('.') + raw(r, "index_name"),
                             QStringLiteral("non unique %1 column %2").arg(raw(r, "non_unique"), text(r, "column_name"))};
        });
    collect(d, c, QStringLiteral(
        "SELECT ROUTINE_TYPE AS obj_kind, ROUTINE_NAME AS obj_name, DTD_IDENTIFIER AS return_type, IS_DETERMINISTIC AS is_deterministic, "
        "SQL_DATA_ACCESS AS data_access, ROUTINE_DEFINITION AS obj_body FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"),
        [](const Reader &r) {
            // The routine type in lower case supplies the prefix, "procedure" or "function". A
            // procedure returns nothing, so its return type is left blank.
            return std::pair{text(r, "obj_kind") + QLatin1Char(' ') + raw(r, "obj_name"),
                             QStringLiteral("returns %1 deterministic %2 %3 %4")
                                 .arg(raw(r, "return_type"), raw(r, "is_deterministic"), raw(r, "data_access"), folded(raw(r, "obj_body")))};
        });
    // MySQL lists a function's return value at position 0 without mode or name, so it comes first
    // in the joined text.
    collect(d, c, QStringLiteral(
        "SELECT SPECIFIC_NAME AS obj_name, PARAMETER_MODE AS param_mode, PARAMETER_NAME AS param_name, DTD_IDENTIFIER AS param_type "
        "FROM information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = DATABASE() ORDER BY SPECIFIC_NAME, ORDINAL_POSITION"),
        [](const Reader &r) {
            return std::pair{QStringLiteral("parameters of ") + raw(r, "obj_name"),
                             QStringLiteral("%1 %2 %3").arg(raw(r, "param_mode"), raw(r, "param_name"), raw(r, "param_type"))};
        });
    collect(d, c, QStringLiteral(
        "SELECT TRIGGER_NAME AS obj_name, EVENT_OBJECT_TABLE AS table_name, ACTION_TIMING AS obj_timing, "
        "EVENT_MANIPULATION AS obj_event, ACTION_ORDER AS obj_position, ACTION_STATEMENT AS obj_body "
        "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()"),
        [](const Reader &r) {
            return std::pair{QStringLiteral("trigger ") + raw(r, "obj_name"),
                             QStringLiteral("%1 %2 %3 position %4 %5")
                                 .arg(text(r, "table_name"), raw(r, "obj_timing"), raw(r, "obj_event"), raw(r, "obj_position"),
                                      folded(raw(r, "obj_body")))};
        });
}

// The text a default literal stands for: 'Sim' gives Sim ('' inside for a quote), 0 gives 0.
QString literalValue(QString literal)
{
    literal = literal.trimmed();
    // Firebird keeps the default as it was written, keyword included. The eight characters dropped
    // are the word and its blank: DEFAULT 'Sim' becomes 'Sim', and the quotes go below.
    if (literal.startsWith(QLatin1String("DEFAULT "), Qt::CaseInsensitive))
        literal = literal.mid(8).trimmed();
    // A null string means no default. A default of '' passes this test and comes out empty but not
    // null; QString's == takes the two for equal, so only isNull() tells them apart.
    if (literal.isEmpty() || literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QString();
    // The size test keeps a lone quote, which both starts and ends the text, from being read as a
    // quoted literal. 'a''b' gives a'b.
    if (literal.size() >= 2 && literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')))
        return literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    // Numbers, CURRENT_TIMESTAMP and text the catalogue reports without quotes stay as they are.
    return literal;
}

} // namespace

namespace SchemaCatalog {

QMap<QString, QString> definitions(Connection &connection)
{
    QMap<QString, QString> result;
    if (connection.kind() == DatabaseKind::Firebird)
        firebirdDefinitions(result, connection);
    else
        mySqlDefinitions(result, connection);
    // An id source has no definition to compare, so its value is empty and only the presence of
    // its key counts. The name in the key is in lower case, as idSources() gives it.
    for (const QString &source : idSources(connection))
        result.insert(QStringLiteral("id source ") + source, QString());
    return result;
}

QHash<QString, QString> defaultValues(Connection &connection)
{
    // Both queries use the same three aliases, so one loop serves either engine. Views are not
    // filtered out here, unlike in columns(), so the result can hold keys that columns() does not.
    const QString sql = connection.kind() == DatabaseKind::Firebird
        ? QStringLiteral("SELECT rf.RDB$RELATION_NAME AS table_name, rf.RDB$FIELD_NAME AS column_name, "
                         "COALESCE(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) AS default_value "
                         "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                         "WHERE COALESCE(rf.RDB$SYSTEM_FLAG, 0) = 0")
        : QStringLiteral("SELECT TABLE_NAME AS table_name, COLUMN_NAME AS column_name, COLUMN_DEFAULT AS default_value "
                         "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()");
    QHash<QString, QString> result;
    Reader r = connection.query(sql);
    // A column without a default is still inserted, with a null value, so a caller can tell it
    // from a column that does not exist. The key is in lower case while the value keeps its case.
    while (r.next())
        result.insert(text(r, "table_name") + QLatin1Char('.') + text(r, "column_name"), literalValue(raw(r, "default_value")));
    return result;
}

} // namespace SchemaCatalog
