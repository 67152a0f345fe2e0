/*
 * Maps the fonts a report uses onto PDF's standard fonts, which need not be embedded, while
 * keeping the widths measured from the real font. fontFor() finds or creates an entry and reserves
 * its object; writeAll() writes those objects once the fonts are known. It has to run before
 * PdfFile::finish(), which throws for a reserved object that was not written.
 */
#include "platform/report/PdfFonts.h"

#include "platform/core/Windows1252.h"
#include "platform/report/PdfFile.h"
#include "platform/report/TextMetrics.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace report {

namespace {

// Characters with a glyph: no control characters, whether ASCII's, Latin-1's or the ones
// Windows-1252 keeps for its five unused codes.
bool printable(char16_t c)
{
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0);
}

enum class Kind { Sans, Serif, Mono };

Kind kindOf(const QFont &font)
{
    // The name asked for and the name of the font Qt matched are searched together, so either can
    // decide the kind.
    const QFontInfo info(font);
    const QString names = (font.family() + QLatin1Char(' ') + info.family()).toLower();
    if (info.fixedPitch() || names.contains(QLatin1String("mono")) || names.contains(QLatin1String("courier")))
        return Kind::Mono;
    // "Sans Serif" contains "serif" too, hence the test for "sans".
    const bool serif = (names.contains(QLatin1String("serif")) && !names.contains(QLatin1String("sans")))
        || names.contains(QLatin1String("times")) || names.contains(QLatin1String("roman"));
    return serif ? Kind::Serif : Kind::Sans;
}

} // namespace

// One character outside the encoding rejects the whole text.
std::optional<QByteArray> PdfFonts::winAnsi(const QString &text)
{
    // WinAnsiEncoding is Windows-1252 as far as printable characters go.
    for (QChar c : text)
        if (!printable(c.unicode()))
            return std::nullopt;
    if (!Windows1252::canEncode(text))
        return std::nullopt;
    return Windows1252::encode(text);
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
    // Saves measuring 224 characters again for a font already seen. The returned reference should
    // not outlive the next call, which may grow m_fonts.
    for (const auto &[seen, index] : std::as_const(m_recent))
        if (seen == font)
            return m_fonts[index];

    // A thousand pixels to the em on the reference device: advances come out in thousandths.
    QFont unit(font);
    // Points are 1/72 inch, so at 600 dpi this would be 120 points.
    unit.setPointSizeF(1000 * 72 / TextMetrics::ReferenceDpi);
    const QFontMetricsF metrics(unit, TextMetrics::reference());
    Font entry;
    entry.baseFont = standardFontName(font);
    // Indexed by character code; the range must match FirstChar and LastChar in writeAll().
    for (int code = 32; code < 256; ++code) {
        const char byte = char(code);
        const QString c = Windows1252::decode(QByteArrayView(&byte, 1));
        if (printable(c[0].unicode()))
            entry.widths[code] = metrics.horizontalAdvance(c[0]);
    }
    entry.underlinePosition = metrics.underlinePos();
    entry.underlineThickness = metrics.lineWidth();

    // Fonts differing only in size share one entry.
    int index = -1;
    // Widths are compared as well as names: two families may both map to Helvetica yet space their
    // text differently, and each then needs its own entry.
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
        // No separator is needed between entries, because the next one's slash ends the R: "/F1 5
        // 0 R/F2 6 0 R".
        entries += font.resource + ' ' + QByteArray::number(font.object) + " 0 R";
    }
    return entries;
}

} // namespace report
