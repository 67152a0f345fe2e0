/*
 * Draws a report template as an editable page and turns mouse, keyboard and drop events into
 * changes of that template. Everything is computed in millimetres on the design page; toMm() and
 * toPixels() convert at the widget's edge, and bandArea() and objectRect() give both painting and
 * hit testing the same geometry. A press picks what is dragged and keeps a copy of its start
 * state, moves apply the total offset to that copy, and the release ends the drag. The template
 * belongs to the caller and is edited in place, with signals telling the owner about edits and
 * selection changes.
 */
#include "platform/report/ui/DesignerCanvas.h"

#include "platform/report/ReportPainter.h"
#include "platform/report/TextMetrics.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <cmath>

namespace report {

namespace {

constexpr double PageGap = 6;  // mm of grey around the page
// Half the side of the square that reacts to the mouse, 2.8 mm wide. The handle is painted
// smaller, 0.7 mm wide.
constexpr double HandleSize = 1.4;

// An object as the designer shows it: its text as written, pictures and bar codes as placeholders.
PreparedItem designItem(const ReportObject &o, const QPointF &origin)
{
    // The result goes through the same paintPage() as a finished page, so a text looks here as it
    // prints, except that its expressions stay unevaluated.
    PreparedItem item;
    item.box = QRectF(origin + QPointF(o.x, o.y), QSizeF(o.width, o.height));
    item.penWidth = o.lineWidth;
    item.penColor = o.lineColor;
    item.fillColor = o.fillColor;
    switch (o.kind) {
    case ObjectKind::Text: {
        TextMetrics metrics(TextMetrics::font(o));
        item.kind = PreparedItem::Kind::Text;
        // The padding comes off both sides, as it does when the runs are placed: a text 40 mm wide
        // wraps at 39 mm.
        item.lines = metrics.breakLines(o.text, o.width - 2 * TextMetrics::PaddingX, o.wordWrap);
        for (const QString &line : std::as_const(item.lines))
            item.lineWidths.append(metrics.width(line));
        item.lineHeight = metrics.lineHeight();
        item.ascent = metrics.ascent();
        item.font = TextMetrics::font(o);
        item.hAlign = o.hAlign;
        item.vAlign = o.vAlign;
        item.textColor = o.textColor;
        item.backColor = o.backColor;
        item.frame = o.frame;
        break;
    }
    case ObjectKind::Line:
        item.kind = PreparedItem::Kind::Line;
        item.line = QLineF(item.box.topLeft(), item.box.bottomRight());
        break;
    case ObjectKind::Rectangle:
        item.kind = PreparedItem::Kind::Rectangle;
        break;
    case ObjectKind::Picture:
        // A picture without embedded data has nothing to show yet, so it falls through to the
        // labelled placeholder with its expression.
        if (!o.embeddedImage.isEmpty()) {
            item.kind = PreparedItem::Kind::Image;
            item.image = QImage::fromData(o.embeddedImage);
            item.keepAspectRatio = o.keepAspectRatio;
            break;
        }
        [[fallthrough]];
    case ObjectKind::Barcode:
    case ObjectKind::RichText: {
        ReportObject label;
        label.fontSize = 7;
        label.text = (o.kind == ObjectKind::Picture    ? QStringLiteral("Imagem: ")
                      : o.kind == ObjectKind::RichText ? QStringLiteral("Texto formatado: ")
                                                       : QStringLiteral("Código de barras: "))
                     + o.expression;
        label.width = o.width;
        label.wordWrap = true;
        label.hAlign = HAlign::Center;
        label.vAlign = VAlign::Center;
        label.textColor = QColor(70, 70, 70);
        label.backColor = QColor(225, 232, 240);
        label.frame = {true, true, true, true};
        label.lineColor = QColor(150, 160, 175);
        label.lineWidth = 0.1;
        // The placeholder is itself laid out as a text. The call replaces the whole item, box
        // included, and the label carries no height of its own, so the object's height is put back
        // afterwards.
        item = designItem(label, item.box.topLeft());
        item.box.setHeight(o.height);
        break;
    }
    }
    return item;
}

} // namespace

DesignerCanvas::DesignerCanvas(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

// The pointer is kept, not the template, so the template must outlive its use here. The selection
// is dropped without a signal, because the old indices may mean nothing in the new list; callers
// that reorder bands call this again for the same reason.
void DesignerCanvas::setTemplate(ReportTemplate *report)
{
    m_report = report;
    m_band = m_object = -1;
    updateSize();
}

void DesignerCanvas::setZoom(double zoom)
{
    m_zoom = qBound(0.5, zoom, 4.0);
    updateSize();
}

// The page grows beyond the paper when captions and bands need more room. A band takes 5 mm of
// caption, its height and 1 mm of spacing, so three bands of 10 mm need 48 mm plus the margins.
double DesignerCanvas::pageHeight() const
{
    if (!m_report)
        return 297;
    double y = m_report->page.topMargin;
    for (const Band &b : m_report->bands)
        y += CaptionHeight + b.height + 1;
    return qMax(m_report->page.height(), y + m_report->page.bottomMargin);
}

QSize DesignerCanvas::sizeHint() const
{
    const double width = m_report ? m_report->page.width() : 210;
    // toPixels() already adds the gap on the left and top, so only the right and bottom gap are
    // added here. A page 210 mm wide at 96 dpi and zoom 1 gives (210 + 12) * 3.78 = 839 pixels,
    // plus one.
    const QPoint corner = toPixels(QPointF(width + PageGap, pageHeight() + PageGap));
    return QSize(corner.x() + 1, corner.y() + 1);
}

void DesignerCanvas::updateSize()
{
    // The widget sizes itself, as the designer's scroll area is not set to resize it.
    resize(sizeHint());
    update();
}

QPoint DesignerCanvas::toPixels(const QPointF &mm) const
{
    // At 96 dpi and zoom 1 this is about 3.78 pixels per millimetre. toMm() and paintEvent() use
    // the same factor and gap; changing one alone would separate the mouse from the drawing.
    const double ppm = logicalDpiX() / 25.4 * m_zoom;
    return QPoint(qRound((mm.x() + PageGap) * ppm), qRound((mm.y() + PageGap) * ppm));
}

QPointF DesignerCanvas::toMm(const QPointF &pixels) const
{
    const double ppm = logicalDpiX() / 25.4 * m_zoom;
    return QPointF(pixels.x() / ppm - PageGap, pixels.y() / ppm - PageGap);
}

// Needs a template and a valid index. With a top margin of 10 and a first band 10 high, the second
// band's area starts at 10 + (5 + 10 + 1) + 5 = 31 mm.
QRectF DesignerCanvas::bandArea(int band) const
{
    double y = m_report->page.topMargin;
    for (int i = 0; i < band; ++i)
        y += CaptionHeight + m_report->bands[i].height + 1;
    return QRectF(m_report->page.leftMargin, y + CaptionHeight, m_report->page.printableWidth(),
                  m_report->bands[band].height);
}

// The selection frame and the handles use this rectangle too, so on a line they sit 0.8 mm outside
// its ends. Resizing is not affected, since it works with offsets from the stored geometry.
QRectF DesignerCanvas::objectRect(int band, int object) const
{
    const ReportObject &o = m_report->bands[band].objects[object];
    QRectF r = QRectF(bandArea(band).topLeft() + QPointF(o.x, o.y), QSizeF(o.width, o.height)).normalized();
    if (o.kind == ObjectKind::Line) // a flat line is still easy to hit
        r.adjust(-0.8, -0.8, 0.8, 0.8);
    return r;
}

// Looks at the height alone, so a point beside the page still finds the band next to it. onCaption
// is written only when a band is found; callers initialise it.
int DesignerCanvas::bandAt(double yMm, bool *onCaption) const
{
    if (!m_report)
        return -1;
    for (int i = 0; i < m_report->bands.size(); ++i) {
        const QRectF area = bandArea(i);
        if (yMm >= area.top() - CaptionHeight && yMm < area.top()) {
            if (onCaption)
                *onCaption = true;
            return i;
        }
        // The area reaches 0.8 mm into the 1 mm spacing below it, which lets the lower edge be
        // grabbed from either side without touching the next caption.
        if (yMm >= area.top() && yMm <= area.bottom() + 0.8) {
            if (onCaption)
                *onCaption = false;
            return i;
        }
    }
    return -1;
}

int DesignerCanvas::objectAt(int band, const QPointF &mm) const
{
    const auto &objects = m_report->bands[band].objects;
    // Later objects are painted over earlier ones, so the search runs backwards and finds the
    // topmost.
    for (int i = int(objects.size()) - 1; i >= 0; --i)
        if (objectRect(band, i).contains(mm))
            return i;
    return -1;
}

int DesignerCanvas::handleAt(const QPointF &mm) const
{
    if (m_band < 0 || m_object < 0)
        return -1;
    const QRectF r = objectRect(m_band, m_object);
    // The order of the points is relied on elsewhere: the cursor table and the edge tests in
    // mouseMoveEvent() use the same indices.
    const QPointF points[8] = {r.topLeft(), {r.center().x(), r.top()}, r.topRight(), {r.right(), r.center().y()},
                               r.bottomRight(), {r.center().x(), r.bottom()}, r.bottomLeft(), {r.left(), r.center().y()}};
    for (int i = 0; i < 8; ++i)
        if (std::abs(points[i].x() - mm.x()) <= HandleSize && std::abs(points[i].y() - mm.y()) <= HandleSize)
            return i;
    return -1;
}

double DesignerCanvas::snapped(double mm, bool free) const
{
    // With a step of 0.5, 12.3 mm becomes round(24.6) * 0.5 = 12.5.
    return free ? mm : std::round(mm / Snap) * Snap;
}

void DesignerCanvas::select(int band, int object)
{
    // An unchanged selection sends no signal, which keeps the canvas and its owner from answering
    // each other endlessly. Otherwise the members are set before the signal, so that slots read
    // the new values.
    if (band == m_band && object == m_object)
        return;
    m_band = band;
    m_object = object;
    update();
    emit selectionChanged();
}

void DesignerCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x86, 0x8c));
    if (!m_report)
        return;
    const double ppm = logicalDpiX() / 25.4 * m_zoom;
    // From here on the painter works in millimetres. The scale comes first, so the gap is also
    // given in millimetres, as in toPixels().
    painter.scale(ppm, ppm);
    painter.translate(PageGap, PageGap);
    const PageSetup &page = m_report->page;
    painter.fillRect(QRectF(0, 0, page.width(), pageHeight()), Qt::white);
    // A pen of width 0 is cosmetic: it stays one pixel wide at any zoom instead of being scaled as
    // millimetres.
    painter.setPen(QPen(QColor(200, 200, 200), 0, Qt::DashLine));
    painter.drawRect(QRectF(page.leftMargin, page.topMargin, page.printableWidth(),
                            pageHeight() - page.topMargin - page.bottomMargin));

    QFont captionFont(QStringLiteral("Arial"));
    // Qt turns points into units at dpi / 72, and a unit is a millimetre here. Dividing by the dpi
    // cancels it out: 7 * 25.4 / 72 gives letters of about 2.5 mm on any screen.
    captionFont.setPointSizeF(7 * 25.4 / logicalDpiY());
    for (int b = 0; b < m_report->bands.size(); ++b) {
        const Band &band = m_report->bands[b];
        const QRectF area = bandArea(b);
        const QRectF caption(area.left(), area.top() - CaptionHeight, area.width(), CaptionHeight - 0.3);
        const bool bandSelected = b == m_band && m_object < 0;
        painter.fillRect(caption, bandSelected ? QColor(70, 120, 200) : QColor(214, 222, 235));
        painter.setPen(bandSelected ? Qt::white : QColor(40, 50, 70));
        painter.setFont(captionFont);
        QString title = bandTypeCaption(band.type) + QStringLiteral(": ") + band.name;
        if (band.isData() && !band.source.isEmpty())
            title += QStringLiteral("  [") + band.source + QLatin1Char(']');
        if (band.type == BandType::GroupHeader && !band.condition.isEmpty())
            title += QStringLiteral("  (") + band.condition + QLatin1Char(')');
        painter.drawText(caption.adjusted(1, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
        painter.fillRect(area, QColor(250, 251, 253));
        painter.setPen(QPen(QColor(190, 198, 210), 0));
        painter.drawLine(area.bottomLeft(), area.bottomRight());

        PreparedPage items;
        for (const ReportObject &o : band.objects)
            items.items.append(designItem(o, area.topLeft()));
        // Keeps whatever paintPage() sets on the painter from reaching the next band.
        painter.save();
        paintPage(painter, items);
        painter.restore();
        // The outlines come after the objects, or a text's own background would cover them.
        painter.setPen(QPen(QColor(160, 170, 185), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        for (int o = 0; o < band.objects.size(); ++o)
            if (band.objects[o].kind == ObjectKind::Text)
                painter.drawRect(objectRect(b, o));
    }
    // The owner can remove bands and objects through its own copy of the indices, so the stored
    // ones are checked against the lists before use.
    if (m_band >= 0 && m_object >= 0 && m_band < m_report->bands.size()
        && m_object < m_report->bands[m_band].objects.size()) {
        const QRectF r = objectRect(m_band, m_object);
        painter.setPen(QPen(QColor(30, 100, 220), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        painter.setBrush(QColor(30, 100, 220));
        const QPointF points[8] = {r.topLeft(), {r.center().x(), r.top()}, r.topRight(), {r.right(), r.center().y()},
                                   r.bottomRight(), {r.center().x(), r.bottom()}, r.bottomLeft(), {r.left(), r.center().y()}};
        const double h = HandleSize / 2;
        for (const QPointF &p : points)
            painter.drawRect(QRectF(p.x() - h / 2, p.y() - h / 2, h, h));
    }
}

void DesignerCanvas::mousePressEvent(QMouseEvent *event)
{
    if (!m_report || event->button() != Qt::LeftButton)
        return;
    setFocus();
    const QPointF mm = toMm(event->position());
    m_pressMm = mm;
    // Handles are tried before objects: they reach beyond the selected object, and a press there
    // would otherwise select a neighbour or the band.
    m_handle = handleAt(mm);
    if (m_handle >= 0) {
        m_drag = Drag::Resize;
        // The state at the press is the base for the whole drag. Adding the total offset to it
        // keeps snapping errors from piling up from one move to the next.
        m_original = m_report->bands[m_band].objects[m_object];
        return;
    }
    bool onCaption = false;
    const int band = bandAt(mm.y(), &onCaption);
    if (band < 0) {
        select(-1, -1);
        return;
    }
    const int object = onCaption ? -1 : objectAt(band, mm);
    select(band, object);
    if (object >= 0) {
        // The selection was set just before, so the move handler can use m_band and m_object for
        // this object.
        m_drag = Drag::Move;
        m_original = m_report->bands[band].objects[object];
    } else if (!onCaption && std::abs(mm.y() - bandArea(band).bottom()) <= 0.8) {
        m_drag = Drag::BandHeight;
        m_originalBandHeight = m_report->bands[band].height;
    }
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_report)
        return;
    const QPointF mm = toMm(event->position());
    const bool free = event->modifiers() & Qt::AltModifier;
    // With no drag going on, a move only shows what a press at this point would grab, by the same
    // tests in the same order.
    if (m_drag == Drag::None) {
        static const Qt::CursorShape shapes[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                  Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        const int handle = handleAt(mm);
        bool onCaption = false;
        const int band = bandAt(mm.y(), &onCaption);
        if (handle >= 0)
            setCursor(shapes[handle]);
        else if (band >= 0 && !onCaption && std::abs(mm.y() - bandArea(band).bottom()) <= 0.8
                 && objectAt(band, mm) < 0)
            setCursor(Qt::SplitVCursor);
        else
            unsetCursor();
        return;
    }
    const QPointF delta = mm - m_pressMm;
    if (m_drag == Drag::BandHeight) {
        // A band of 10 mm dragged down by 3.3 mm becomes 13.5, and it cannot go below 2. The page
        // may grow with it, hence updateSize() rather than a plain repaint.
        m_report->bands[m_band].height = qMax(2.0, snapped(m_originalBandHeight + delta.y(), free));
        updateSize();
        emit templateEdited();
        return;
    }
    ReportObject &o = m_report->bands[m_band].objects[m_object];
    if (m_drag == Drag::Move) {
        // An object stays in its band: it may not leave it by the top or the left.
        o.x = qMax(0.0, snapped(m_original.x + delta.x(), free));
        o.y = qMax(0.0, snapped(m_original.y + delta.y(), free));
    } else {
        // Lines may be flat in either direction; other objects keep at least 1 mm, so that they
        // can still be seen and grabbed.
        const double minimum = o.kind == ObjectKind::Line ? 0 : 1;
        double left = m_original.x, top = m_original.y;
        double right = left + m_original.width, bottom = top + m_original.height;
        // Handles 0, 6 and 7 lie on the left edge, 2 to 4 on the right, 0 to 2 on the top and 4 to
        // 6 on the bottom, so a corner moves two edges. The opposite edge stays put and stops the
        // drag: with left at 10 and right at 30, an offset of 25 puts left at 29, not 35.
        if (m_handle == 0 || m_handle == 6 || m_handle == 7)
            left = qMin(snapped(left + delta.x(), free), right - minimum);
        if (m_handle >= 2 && m_handle <= 4)
            right = qMax(snapped(right + delta.x(), free), left + minimum);
        if (m_handle <= 2)
            top = qMin(snapped(top + delta.y(), free), bottom - minimum);
        if (m_handle >= 4 && m_handle <= 6)
            bottom = qMax(snapped(bottom + delta.y(), free), top + minimum);
        o.x = left;
        o.y = top;
        o.width = right - left;
        o.height = bottom - top;
    }
    update();
    emit templateEdited();
}

void DesignerCanvas::mouseReleaseEvent(QMouseEvent *)
{
    m_drag = Drag::None;
    m_handle = -1;
}

void DesignerCanvas::keyPressEvent(QKeyEvent *event)
{
    // Keys act on a selected object only; with a band or nothing selected they go on to the base
    // class.
    if (!m_report || m_band < 0 || m_object < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    ReportObject &o = m_report->bands[m_band].objects[m_object];
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    // Pointing at the size or the position lets one switch serve both: arrows move by half a
    // millimetre, and with Shift they resize.
    double *horizontal = resize ? &o.width : &o.x;
    double *vertical = resize ? &o.height : &o.y;
    switch (event->key()) {
    case Qt::Key_Left: *horizontal -= Snap; break;
    case Qt::Key_Right: *horizontal += Snap; break;
    case Qt::Key_Up: *vertical -= Snap; break;
    case Qt::Key_Down: *vertical += Snap; break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Applies the same minimum sizes as the mouse, after the step, so shrinking stops at the
    // limit.
    o.width = qMax(o.kind == ObjectKind::Line ? 0.0 : 1.0, o.width);
    o.height = qMax(o.kind == ObjectKind::Line ? 0.0 : 1.0, o.height);
    update();
    emit templateEdited();
}

void DesignerCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void DesignerCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    bool onCaption = false;
    // A caption is not a place to drop on. Without a template bandAt() gives -1, so the drop is
    // refused as well.
    const bool overBand = bandAt(toMm(event->position()).y(), &onCaption) >= 0 && !onCaption;
    if (overBand)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignerCanvas::dropEvent(QDropEvent *event)
{
    const QPointF mm = toMm(event->position());
    bool onCaption = false;
    const int band = bandAt(mm.y(), &onCaption);
    if (!m_report || band < 0 || onCaption)
        return;
    const QRectF area = bandArea(band);
    Band &b = m_report->bands[band];
    ReportObject o;
    o.kind = ObjectKind::Text;
    o.text = event->mimeData()->text();
    o.fontSize = 9;
    o.width = 35;
    o.height = 5;
    // Keeps the new text inside its band: in an area 190 mm wide, a drop at 180 lands at 190 - 35
    // = 155. The inner qMax keeps the upper bound from falling below 0 when the band is smaller
    // than the text.
    o.x = qBound(0.0, snapped(mm.x() - area.left(), false), qMax(0.0, area.width() - o.width));
    o.y = qBound(0.0, snapped(mm.y() - area.top(), false), qMax(0.0, b.height - o.height));
    int n = 1;
    // Looks through the objects of all bands, so the number is the first one free in the whole
    // template.
    auto taken = [&](const QString &name) {
        for (const Band &other : m_report->bands)
            for (const ReportObject &existing : other.objects)
                if (existing.name == name)
                    return true;
        return false;
    };
    while (taken(QStringLiteral("Texto%1").arg(n)))
        ++n;
    o.name = QStringLiteral("Texto%1").arg(n);
    b.objects.append(o);
    event->acceptProposedAction();
    // The selection is set directly instead of through select(), so that objectDropped is sent
    // before selectionChanged and the owner learns of the object before it is asked to show it.
    m_band = band;
    m_object = int(b.objects.size()) - 1;
    update();
    emit objectDropped(m_band, m_object);
    emit templateEdited();
    emit selectionChanged();
}

} // namespace report
