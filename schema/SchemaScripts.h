#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>
#include <QStringList>

// The SQL scripts built into the program, read by their path below the schema folder
// ("firebird/tables.sql").
namespace SchemaScripts {

QString text(const QString &path);
QStringList texts(const QStringList &paths);
// The folder of the kind's scripts, with its "/": "firebird/" or "mysql/".
QString folder(DatabaseKind kind);

} // namespace SchemaScripts
