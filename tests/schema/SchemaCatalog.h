#pragma once

#include <QList>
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

// Every column of every table, in table and column order.
QList<Column> columns(Connection &connection);
// The tables (not views nor sequences).
QSet<QString> tables(Connection &connection);
// Generators (Firebird) or sequences (MySQL).
QSet<QString> idSources(Connection &connection);
// The triggers as "table before insert" / "table before update".
QSet<QString> triggerEvents(Connection &connection);

} // namespace SchemaCatalog
