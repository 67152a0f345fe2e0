#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>
#include <QStringView>

// The pieces of SQL text in which nothing is code: quoted texts, quoted names and comments. The
// statement splitter and the parameter scanner step over them so that a ";" or ":name" inside
// them counts for nothing.
//   Both dialects: '...' and "..." (a doubled quote stays inside), -- to the end of the line, /* */.
//   MySQL also: `...`, # to the end of the line, backslash escapes inside quotes, and "--" only
//   when followed by a blank or the end of the line ("a--1" is a minus minus one).
// An unterminated one runs to the end of the text.
namespace SqlLexer {

// When a quoted piece or comment starts at pos, the position just after it; otherwise pos.
qsizetype skipInert(QStringView sql, qsizetype pos, DatabaseKind kind);

// The text with every quoted value ('...', and "..." in MySQL, where it is one too) written as "?":
// a statement as a log may keep it, without the values (passwords, hashes) it carried.
QString withoutQuotedValues(QStringView sql, DatabaseKind kind);

} // namespace SqlLexer
