/*
 * Converts between QString and Windows-1252 bytes, and reads and writes text made of lines on top
 * of that. Both directions use the same table for 0x80..0x9F and map the other bytes to the
 * character of equal value. One UTF-16 unit always gives one byte and one byte one unit, so output
 * buffers are sized up front and filled through a bare pointer.
 */
#include "platform/core/Windows1252.h"

#include <QStringDecoder>

namespace {

// 0x80..0x9F; the undefined ones keep their own value.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a character, or -1 when the code page lacks it. U+20AC is entry 0 of the table and
// gives 0x80; U+0160 is entry 10 and gives 0x8A.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return 0x80 + i;
    return -1;
}

// Writes one byte per character from `p` on; answers the position after the last.
char *encodeInto(char *p, QStringView text)
{
    // Goes by UTF-16 unit, so a character outside the basic plane becomes two '?'. The buffer
    // needs room for text.size() bytes.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const int b = u < 0x80 ? u : byteFor(u);
        *p++ = b < 0 ? '?' : char(b);
    }
    return p;
}

} // namespace

namespace Windows1252 {

QByteArray encode(QStringView text)
{
    // One byte per character, written in place: bank files run to megabytes.
    QByteArray out(text.size(), Qt::Uninitialized);
    encodeInto(out.data(), text);
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *p = reinterpret_cast<char16_t *>(out.data());
    for (const char ch : bytes) {
        // char may be signed: without the cast a byte such as 0xE9 would be negative and miss the
        // range test below.
        const auto b = static_cast<unsigned char>(ch);
        *p++ = b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b);
    }
    return out;
}

bool canEncode(QStringView text)
{
    for (const QChar c : text)
        if (byteFor(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace Windows1252

namespace TextLines {

QByteArray joinCrLf(const QStringList &lines)
{
    // Must match exactly what the second loop writes: "ab" and an empty line take 4 + 2 = 6 bytes.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray out(size, Qt::Uninitialized);
    char *p = out.data();
    for (const QString &line : lines) {
        p = encodeInto(p, line);
        *p++ = '\r';
        *p++ = '\n';
    }
    return out;
}

QString decodeFile(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringConverter::Utf16LE);
        return d.decode(bytes.sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringConverter::Utf16BE);
        return d.decode(bytes.sliced(2));
    }
    return Windows1252::decode(bytes);
}

QString decodeUtf8OrWindows1252(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return decodeFile(bytes);
    QStringDecoder utf8(QStringConverter::Utf8);
    // The decoder works only when its result is turned into a QString, so this must come before
    // hasError(). One bad sequence, such as E9 followed by a blank, makes the whole text
    // Windows-1252.
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Windows1252::decode(bytes) : text;
}

QStringList split(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start).toString());
            // CR LF counts as one break: "a\r\n\nb" gives "a", "" and "b".
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // After "a\n" start equals n, so no empty line is added.
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

QStringList readLines(QByteArrayView bytes)
{
    return split(decodeFile(bytes));
}

} // namespace TextLines
