/*
 * Turns RTF or plain text into a laid-out document, finds where it may be cut into pages, and
 * paints each piece. The constructor loads the text, layout() wraps it at a width and records line
 * edges and requested breaks, and cutBefore() and slice() read those records, so layout() must run
 * first. Positions are kept in millimetres, while the document itself works in dots of the
 * reference device. Slices share the one document, so laying it out again at another width changes
 * what earlier slices draw.
 */
#include "platform/report/RichTextLayout.h"

#include "platform/report/TextMetrics.h"
#include "platform/richtext/RtfDocumentProperties.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace report {

namespace {

constexpr double MmPerDot = 25.4 / TextMetrics::ReferenceDpi;
// A twip is 1/1440 inch, so a margin of 720 twips becomes 12.7 mm.
constexpr double MmPerTwip = 25.4 / 1440;

// A margin the document does not state stays empty, distinct from a stated zero.
std::optional<double> mm(const std::optional<int> &twips)
{
    if (!twips)
        return std::nullopt;
    return *twips * MmPerTwip;
}

// Hidden text is for the screen only: the printed copy goes without it.
void hiddenRemove(QTextDocument &document)
{
    // Collected first, because removing text while walking the fragments would upset the
    // iterators.
    QList<std::pair<int, int>> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().boolProperty(RtfHiddenProperty))
                ranges.append({fragment.position(), fragment.length()});
        }
    QTextCursor cursor(&document);
    // Back to front, so a removal does not shift positions still to be used: with ranges at 2
    // (length 3) and at 10, removing the first one first would move the second to 7.
    for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace

RichTextFlow::RichTextFlow(const QString &text) : m_document(std::make_shared<QTextDocument>())
{
    if (RtfReader::isRtf(text)) {
        RtfReader::read(QStringView(text), *m_document);
        const RtfPageSetup page = rtfPageSetup(*m_document);
        m_margins = {mm(page.marginLeft), mm(page.marginRight), mm(page.marginTop), mm(page.marginBottom)};
        hiddenRemove(*m_document);
    } else {
        m_document->setPlainText(text);
    }
    // Measured on the reference once the text is in (a layout that follows every insertion costs
    // more than reading the text).
    m_document->documentLayout()->setPaintDevice(const_cast<QPaintDevice *>(TextMetrics::reference()));
    // QTextDocument has a margin of its own by default, which would narrow the text and offset the
    // lines from the box.
    m_document->setDocumentMargin(0);
    // Page margins are the report's business here, not the document's frame.
    QTextFrameFormat raiz = m_document->rootFrame()->frameFormat();
    raiz.setMargin(0);
    raiz.setPadding(0);
    m_document->rootFrame()->setFrameFormat(raiz);
}

double RichTextFlow::layout(double widthMm)
{
    // The floor of 1 mm matters: a negative text width tells QTextDocument not to wrap at all.
    m_document->setTextWidth(std::max(1.0, widthMm) / MmPerDot);
    QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    m_lines.clear();
    m_breaks.clear();
    m_tallest = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            m_breaks.append(bounds.top() * MmPerDot);
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
            m_breaks.append(bounds.bottom() * MmPerDot);
        const QTextLayout *lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine linha = lines->lineAt(i);
            // Line rectangles are relative to their block; the shift makes them positions in the
            // whole document.
            const QRectF line = linha.rect().translated(bounds.topLeft());
            m_lines.append({line.top() * MmPerDot, line.bottom() * MmPerDot,
                            block.text().mid(linha.textStart(), linha.textLength()).trimmed()});
            m_tallest = std::max(m_tallest, (line.bottom() - line.top()) * MmPerDot);
        }
    }
    // Table cells side by side are visited one after another, so tops can go back up. The binary
    // searches need ascending tops, and a stable sort keeps document order among equal ones.
    std::stable_sort(m_lines.begin(), m_lines.end(), [](const Line &a, const Line &b) { return a.top < b.top; });
    std::sort(m_breaks.begin(), m_breaks.end());
    return heightMm();
}

double RichTextFlow::heightMm() const
{
    return m_document->documentLayout()->documentSize().height() * MmPerDot;
}

double RichTextFlow::cutBefore(double fromMm, double limitMm) const
{
    constexpr double Tolerance = 0.01;
    // A break at fromMm is where this piece starts; without the tolerance it would be returned
    // again and the cut would not advance.
    for (double pageBreak : m_breaks)
        if (pageBreak > fromMm + Tolerance && pageBreak <= limitMm)
            return pageBreak;
    // Only the lines starting within one line's height above the cut can straddle it.
    const auto straddling = [this](double cut) -> const Line * {
        // Starts from the first line at or below the cut and walks up. m_tallest bounds the walk,
        // since a line starting higher than that ends before the cut.
        auto it = std::lower_bound(m_lines.cbegin(), m_lines.cend(), cut - Tolerance,
                                   [](const Line &l, double value) { return l.top < value; });
        while (it != m_lines.cbegin()) {
            --it;
            if (it->top < cut - m_tallest - Tolerance)
                break;
            if (it->top + Tolerance < cut && cut < it->bottom - Tolerance)
                return &*it;
        }
        return nullptr;
    };
    double cut = limitMm;
    // Repeated because columns differ: with a limit of 97, a line from 95 to 100 moves the cut to
    // 95, then a neighbour from 93 to 96 moves it to 93.
    while (const Line *line = straddling(cut))
        cut = line->top;
    return cut > fromMm + Tolerance ? cut : limitMm;
}

PreparedItem RichTextFlow::slice(double fromMm, double toMm, const QRectF &box) const
{
    PreparedItem item;
    item.kind = PreparedItem::Kind::RichText;
    item.box = box;
    item.document = m_document;
    item.slice = QRectF(0, fromMm / MmPerDot, m_document->textWidth(), (toMm - fromMm) / MmPerDot);
    // A line belongs to the slice in which it starts, so one on a seam is listed once: 95 to 190
    // takes the line at 95 and leaves the one at 190.
    auto it = std::lower_bound(m_lines.cbegin(), m_lines.cend(), fromMm - 0.01, [](const Line &l, double value) { return l.top < value; });
    for (; it != m_lines.cend() && it->top < toMm - 0.01; ++it)
        item.lines.append(it->text);
    return item;
}

void paintRichText(QPainter &painter, const PreparedItem &item)
{
    if (!item.document)
        return;
    painter.save();
    // The order counts: move to the box in mm, switch to dots, then lift the document so the
    // slice's top meets the box. The clip follows because the slice is in document dots.
    painter.translate(item.box.topLeft());
    painter.scale(MmPerDot, MmPerDot);
    painter.translate(0, -item.slice.top());
    painter.setClipRect(item.slice);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = item.slice;
    // Text without a colour of its own would otherwise take the application's palette, which may
    // be light under a dark theme.
    contexto.palette.setColor(QPalette::Text, Qt::black);
    item.document->documentLayout()->draw(&painter, contexto);
    painter.restore();
}

} // namespace report
