#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252, the code page of bank files, RTF files and the cipher's input.
// The five bytes the code page leaves undefined map to the control characters of the same value,
// so every byte round-trips. Characters the code page lacks are written as '?'.
namespace Windows1252 {
QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);
bool canEncode(QStringView text);
}

// Text files made of lines.
namespace TextLines {
// Each line followed by CR LF, in Windows-1252.
QByteArray joinCrLf(const QStringList &lines);
// Text as read from a file: UTF-8 or UTF-16 when it starts with a byte-order mark (which is dropped),
// Windows-1252 otherwise.
QString decodeFile(QByteArrayView bytes);
// Text as read from a file that should be UTF-8 but may come from an older Windows-1252 install:
// a byte-order mark decides as in decodeFile(); otherwise valid UTF-8 is UTF-8, anything else Windows-1252.
QString decodeUtf8OrWindows1252(QByteArrayView bytes);
// Lines ending in CR LF, LF or CR; trailing blanks stay; no empty last line for a final line break.
QStringList split(QStringView text);
// split(decodeFile(bytes))
QStringList readLines(QByteArrayView bytes);
}
