#include "platform/report/PdfFonts.h"

#include "platform/report/PdfFile.h"
#include "platform/report/TextMetrics.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace report {

namespace {

// The characters of WinAnsiEncoding's codes 128 to 159 (0: no character); the rest is Latin-1.
constexpr char16_t WinAnsiHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

int winAnsiCode(char16_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (WinAnsiHigh[i] == c && c != 0)
            return 0x80 + i;
    return -1;
}

char16_t characterOf(int code)
{
    if (code >= 0x80 && code < 0xA0)
        return WinAnsiHigh[code - 0x80];
    return code == 0x7F ? 0 : char16_t(code);
}

enum class Kind { Sans, Serif, Mono };

Kind kindOf(const QFont &font)
{
    const QFontInfo info(font);
    const QString names = (font.family() + QLatin1Char(' ') + info.family()).toLower();
    if (info.fixedPitch() || names.contains(QLatin1String("mono")) || names.contains(QLatin1String("courier")))
        return Kind::Mono;
    const bool serif = (names.contains(QLatin1String("serif")) && !names.contains(QLatin1String("sans")))
        || names.contains(QLatin1String("times")) || names.contains(QLatin1String("roman"));
    return serif ? Kind::Serif : Kind::Sans;
}

} // namespace

std::optional<QByteArray> PdfFonts::winAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int code = winAnsiCode(c.unicode());
        if (code < 0)
            return std::nullopt;
        out += char(code);
    }
    return out;
}

QByteArray PdfFonts::standardFontName(const QFont &font)
{
    const bool bold = font.bold(), italic = font.italic();
    switch (kindOf(font)) {
    case Kind::Mono:
        return bold ? (italic ? "Courier-BoldOblique" : "Courier-Bold") : (italic ? "Courier-Oblique" : "Courier");
    case Kind::Serif:
        return bold ? (italic ? "Times-BoldItalic" : "Times-Bold") : (italic ? "Times-Italic" : "Times-Roman");
    case Kind::Sans:
        break;
    }
    return bold ? (italic ? "Helvetica-BoldOblique" : "Helvetica-Bold") : (italic ? "Helvetica-Oblique" : "Helvetica");
}

const PdfFonts::Font &PdfFonts::fontFor(const QFont &font, PdfFile &file)
{
    for (const auto &[seen, index] : std::as_const(m_recent))
        if (seen == font)
            return m_fonts[index];

    // A thousand pixels to the em on the reference device: advances come out in thousandths.
    QFont unit(font);
    unit.setPointSizeF(1000 * 72 / TextMetrics::ReferenceDpi);
    const QFontMetricsF metrics(unit, TextMetrics::reference());
    Font entry;
    entry.baseFont = standardFontName(font);
    for (int code = 32; code < 256; ++code)
        if (const char16_t c = characterOf(code))
            entry.widths[code] = metrics.horizontalAdvance(QChar(c));
    entry.underlinePosition = metrics.underlinePos();
    entry.underlineThickness = metrics.lineWidth();

    // Fonts differing only in size share one entry.
    int index = -1;
    for (int i = 0; i < m_fonts.size() && index < 0; ++i)
        if (m_fonts[i].baseFont == entry.baseFont && m_fonts[i].widths == entry.widths)
            index = i;
    if (index < 0) {
        entry.resource = "/F" + QByteArray::number(m_fonts.size() + 1);
        entry.object = file.reserve();
        m_fonts.append(entry);
        index = int(m_fonts.size()) - 1;
    }
    m_recent.append({font, index});
    return m_fonts[index];
}

QByteArray PdfFonts::writeAll(PdfFile &file) const
{
    QByteArray entries;
    for (const Font &font : m_fonts) {
        QByteArray body = "<</Type/Font/Subtype/Type1/BaseFont/" + font.baseFont
            + "/Encoding/WinAnsiEncoding/FirstChar 32/LastChar 255/Widths[";
        for (int code = 32; code < 256; ++code) {
            if (code > 32)
                body += ' ';
            PdfFile::appendNumber(body, font.widths[code]);
        }
        body += "]>>";
        file.writeObject(font.object, body);
        entries += font.resource + ' ' + QByteArray::number(font.object) + " 0 R";
    }
    return entries;
}

} // namespace report
