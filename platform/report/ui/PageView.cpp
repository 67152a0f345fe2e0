/*
 * Shows a prepared report as a column of pages, centred across the widget and separated by a fixed
 * gap. pageRect() holds the layout that painting and pageAt() rely on, and sizeHint() must add up
 * to the same heights. Changes of report or zoom go through updateSize(), which passes the new
 * extent to the surrounding scroll area. Pages are painted in millimetres by the shared page
 * painter.
 */
#include "platform/report/ui/PageView.h"

#include "platform/report/ReportPainter.h"

#include <QPaintEvent>
#include <QPainter>

namespace report {

namespace {
constexpr int Gap = 16;
}

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    // paintEvent() fills the whole exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setReport(const PreparedReport *report)
{
    // Only the pointer is kept: the report must live as long as it is shown. A highlight from the
    // previous report is dropped.
    m_report = report;
    m_highlightPage = -1;
    updateSize();
}

void PageView::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    updateSize();
}

void PageView::setHighlight(int page, const QRectF &box)
{
    m_highlightPage = box.isEmpty() ? -1 : page;
    m_highlight = box;
    update();
}

double PageView::pixelsPerMm() const
{
    return logicalDpiX() / 25.4 * m_zoom;
}

QRect PageView::pageRect(int page) const
{
    if (!m_report)
        return {};
    const int w = qRound(m_report->pageSize.width() * pixelsPerMm());
    const int h = qRound(m_report->pageSize.height() * pixelsPerMm());
    // With pages 1123 pixels high, page 0 starts at 16 and page 1 at 16 + 1139 = 1155.
    return QRect((width() - w) / 2, Gap + page * (h + Gap), w, h);
}

int PageView::pageAt(int y) const
{
    if (!m_report || m_report->pages.isEmpty())
        return 0;
    const int h = pageRect(0).height() + Gap;
    // Taking off half a gap puts the change of page in the middle of the space between two pages.
    // Positions above the first page or below the last give that page.
    return qBound(0, (y - Gap / 2) / qMax(1, h), int(m_report->pages.size()) - 1);
}

QSize PageView::sizeHint() const
{
    if (!m_report)
        return QSize(200, 200);
    const int w = qRound(m_report->pageSize.width() * pixelsPerMm());
    const int h = qRound(m_report->pageSize.height() * pixelsPerMm());
    return QSize(w + 2 * Gap, Gap + int(m_report->pages.size()) * (h + Gap));
}

void PageView::updateSize()
{
    // The scroll area stretches the view over its viewport and scrolls when the pages are larger.
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x80, 0x86, 0x8c));
    if (!m_report)
        return;
    for (int i = 0; i < m_report->pages.size(); ++i) {
        const QRect r = pageRect(i);
        // Pages out of sight are skipped, so long reports cost little to scroll.
        if (!r.intersects(event->rect()))
            continue;
        painter.fillRect(r.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(r, Qt::white);
        painter.save();
        painter.setClipRect(r);
        // The origin moves to the page's corner in pixels before the scale is set; after it, items
        // and the highlight box are both in millimetres.
        painter.translate(r.topLeft());
        scaleToMillimetres(painter, m_zoom);
        paintPage(painter, m_report->pages[i]);
        if (i == m_highlightPage) {
            painter.setPen(QPen(QColor(230, 120, 0), 0.4));
            painter.setBrush(QColor(255, 220, 0, 90));
            painter.drawRect(m_highlight);
        }
        painter.restore();
    }
}

} // namespace report
