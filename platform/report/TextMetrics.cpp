/*
 * Measures text and splits it into lines in millimetres, against a one-pixel image that serves to
 * carry the reference resolution. The constructor takes the font's line height and ascent once,
 * while width() measures on demand through a cache that breakLines() shares. QTextLayout gets the
 * same device as the font metrics, so both agree on where a line ends.
 */
#include "platform/report/TextMetrics.h"

#include <QImage>
#include <QTextLayout>

namespace report {

namespace {

constexpr double DotsToMm = 25.4 / TextMetrics::ReferenceDpi;

const QPaintDevice *referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // QImage takes its resolution as whole dots per metre: 1200 / 0.0254 rounds to 47244.
        const int dotsPerMeter = qRound(TextMetrics::ReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

TextMetrics::TextMetrics(const QFont &font)
    : m_font(font),
      m_metrics(font, referenceDevice()),
      m_lineHeight(m_metrics.lineSpacing() * DotsToMm),
      m_ascent(m_metrics.ascent() * DotsToMm)
{
}

double TextMetrics::width(const QString &line) const
{
    // Values change from row to row: bounded, so a long run does not keep every one of them.
    constexpr qsizetype Limit = 4096;
    if (const auto known = m_widths.constFind(line); known != m_widths.cend())
        return *known;
    // The cache is emptied as a whole at 4096 entries; later lookups measure again and refill it.
    if (m_widths.size() >= Limit)
        m_widths.clear();
    const double w = m_metrics.horizontalAdvance(line) * DotsToMm;
    m_widths.insert(line, w);
    return w;
}

QStringList TextMetrics::breakLines(const QString &text, double width, bool wrap) const
{
    QStringList lines;
    // Carriage returns go first, so CR LF counts as one break. An empty text still gives one empty
    // line.
    const QStringList paragraphs = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        if (!wrap || paragraph.isEmpty() || this->width(paragraph) <= width) {
            lines.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, m_font, referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The layout counts in reference dots, so a width of 50 mm is passed as about 2362.
            line.setLineWidth(width / DotsToMm);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Blanks left at the wrap point would add to the measured width and shift
            // right-aligned or centred lines.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines.append(piece);
        }
        layout.endLayout();
    }
    return lines;
}

const QPaintDevice *TextMetrics::reference()
{
    return referenceDevice();
}

QFont TextMetrics::font(const ReportObject &object)
{
    QFont font(object.fontFamily);
    font.setPointSizeF(object.fontSize > 0 ? object.fontSize : 10);
    font.setBold(object.bold);
    font.setItalic(object.italic);
    font.setUnderline(object.underline);
    // Hinting would make widths depend on the device's resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace report
