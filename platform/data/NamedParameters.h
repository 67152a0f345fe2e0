#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Named parameters (":name") for both drivers. The statement is rewritten with positional "?" and
// the values are bound in order, so a name may appear several times (":id ... :id") and names match
// without regard to case (":ID" takes the value given as "id"). Text in quotes and comments is left
// alone ('10:30' is no parameter).
namespace NamedParameters {

struct Positional {
    QString sql;       // the statement with "?" in place of each ":name"
    QStringList names; // the name of each "?", in order, as written in the statement
};

Positional toPositional(const QString &sql, DatabaseKind kind);

// The value of each "?" in order. A placeholder without a value is refused (DatabaseError naming it):
// binding NULL in its place would write a wrong row without a word. Values no placeholder uses are
// ignored.
QVariantList valuesInOrder(const Positional &statement, const QVariantMap &values);

} // namespace NamedParameters
