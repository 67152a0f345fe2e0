#pragma once

#include "platform/report/PreparedReport.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QTextDocument;

// Rich text in a report: the document a rich-text object prints, laid out once on the reference
// device, and the points at which it may be cut into pages without cutting a line in two.
namespace report {

struct RichTextMargins {
    std::optional<double> left, right, top, bottom; // mm, as the document states them
};

class RichTextFlow {
public:
    // RTF, or plain text taken as it is. Hidden text does not print: it is left out here.
    explicit RichTextFlow(const QString &text);

    const RichTextMargins &margins() const { return m_margins; }
    // Lays the text out for a width in mm; the document's height in mm.
    double layout(double widthMm);
    double heightMm() const;
    // The furthest place in mm, not past `limitMm`, where a page may end after `fromMm`: before the
    // first page break the text asks for, else at a line's edge. A line taller than the page is cut
    // at the limit.
    double cutBefore(double fromMm, double limitMm) const;
    // The item that prints the part [fromMm, toMm) at `box` (mm on the page).
    PreparedItem slice(double fromMm, double toMm, const QRectF &box) const;

private:
    struct Line {
        double top, bottom; // mm
        QString text;
    };
    std::shared_ptr<QTextDocument> m_document;
    RichTextMargins m_margins;
    QList<Line> m_lines;    // in order of top
    double m_tallest = 0;   // the tallest line, mm
    QList<double> m_breaks; // page breaks asked for, in mm
};

// Draws a RichText item; the painter's unit must be the millimetre.
void paintRichText(QPainter &painter, const PreparedItem &item);

} // namespace report
