#pragma once

#include <QString>

class QTextDocument;

// Writes a QTextDocument as RTF that RtfReader reads back the same: everything RtfReader keeps,
// in 7-bit text (other characters as "\'hh" in Windows-1252 or "\uN"). The layout is the one
// contract templates have always had: the header on the first line, "\viewkind4\uc1\pard" opening
// the first paragraph, one paragraph per line ending in "\par", and "}" on the last line; font and
// size follow "\pard" as "\f0\fs20". Lengths are taken as points and written in twips.
namespace RtfWriter {

QString write(const QTextDocument &document);

} // namespace RtfWriter
