#pragma once

#include <QByteArrayView>
#include <QStringView>

class QTextDocument;

// Reads RTF into a QTextDocument, replacing its content: groups and destinations (those not known
// here are skipped), font and colour tables, paragraph alignment, indents, spacing and tab stops,
// character font, size, bold, italic, underline, strike, colour, highlight and raised or lowered
// text, tabs, line and page breaks, tables, PNG and JPEG pictures, hyperlinks, the page size and
// margins (RtfPageSetup), 8-bit text in the document's code page ("\'hh") and "\uN" with "\ucN".
// Lengths become points (twips / 20). Damaged RTF is read as far as it makes sense; an unbalanced
// end is tolerated.
namespace RtfReader {

// True when the text starts (after blanks) with "{\rtf".
bool isRtf(QStringView text);

// The text as it is stored (a template field): characters above 0x7F stand for themselves.
void read(QStringView rtf, QTextDocument &document);
// A file's bytes: characters above 0x7F are Windows-1252.
void read(QByteArrayView rtf, QTextDocument &document);

} // namespace RtfReader
