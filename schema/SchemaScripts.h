#pragma once

#include <QString>
#include <QStringList>

// The SQL scripts built into the program, read by their path below the schema folder
// ("firebird/tables.sql").
namespace SchemaScripts {

QString text(const QString &path);
QStringList texts(const QStringList &paths);

} // namespace SchemaScripts
