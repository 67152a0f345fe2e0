#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Text log files: each entry is one line "[dd/mm/yyyy hh:mm:ss] - text", optionally preceded by a
// prefix (a session's identity goes directly before "["). Every write opens the file, appends whole
// lines in UTF-8 and closes it, under one lock per file shared by the whole process, so lines of
// different threads never mix. Writing a log must not stop the work being logged: failures only
// make the functions return false.
namespace LogFile {

// The entry's line, without line break; line breaks inside the text become blanks.
QString line(const QDateTime &moment, const QString &text, const QString &prefix = QString());

// Appends one entry stamped with the clock's now.
bool append(const QString &path, const QString &text, const QString &prefix = QString());

// Appends lines as they are (a dump written in one go, with no stamp).
bool appendLines(const QString &path, const QStringList &lines);

} // namespace LogFile
