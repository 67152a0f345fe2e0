#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class Connection;

// What a database holds, read from its own catalogue and written the same way for both kinds, so
// two databases can be compared. Names are in lower case; types are written as the tables are
// specified: integer, bigint, varchar(n), char(n), decimal(p,s), float, date, timestamp, text, blob.
namespace SchemaCatalog {

struct Column {
    QString table;
    QString name;
    QString type;
    bool notNull = false;
    bool autoIncrement = false;
};

// The table an upgrade locks (see UpgradeLock): one fixed row, no id source.
inline const QString UpgradeLockTable = QStringLiteral("atualizacao_travas");

// Every column of every table, in table and column order.
QList<Column> columns(Connection &connection);
// The tables (not views nor sequences).
QSet<QString> tables(Connection &connection);
// Generators (Firebird) or sequences (MySQL).
QSet<QString> idSources(Connection &connection);
// The triggers as "table before insert" / "table before update".
QSet<QString> triggerEvents(Connection &connection);

// Everything the schema holds, by kind and name ("column recibos.ok", "index PK_IMOVEL",
// "procedure NOSSONUMERO", "trigger ...", "exception ...", "id source IMOVEL_ID"), with its
// definition in the engine's own words: type, nullability, default and collation of a column; table,
// columns and uniqueness of an index; parameters and body of a routine; table, event, position,
// state and body of a trigger (blanks in bodies folded). For comparing two databases of one kind
// (created fresh and brought by upgrade steps): column order is left out, as a step adds columns
// at the end of a table. Names the engine made up itself (Firebird's RDB$...) are left out too.
QMap<QString, QString> definitions(Connection &connection);

// The value each column's default gives a new row, as text (the quotes of a text literal removed),
// by "table.column"; null for a column without a default.
QHash<QString, QString> defaultValues(Connection &connection);

} // namespace SchemaCatalog
