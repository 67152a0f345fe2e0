/*
 * Draws prepared pages through QPainter in millimetres, so that one routine serves images, PDF and
 * printer. A caller first applies scaleToMillimetres and then paintPage, which draws the items in
 * list order, later ones over earlier ones. Text alone goes through a second unit, the reference
 * dot, to which DeviceFonts and drawLine convert. The PDF and printing loops share one painter
 * across pages and must reset its transform for each, while PNG output renders a fresh image per
 * page.
 */
#include "platform/report/ReportPainter.h"

#include "platform/core/Errors.h"
#include "platform/report/ReportPdf.h"
#include "platform/report/RichTextLayout.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/TextPlacement.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

constexpr double DotScale = 25.4 / TextMetrics::ReferenceDpi; // mm per reference dot

// Text is drawn in reference dots so that font sizes stay ordinary on every device: the font is
// sized for the device's resolution, the painter's transform takes it to millimetres and zoom.
void drawLine(QPainter &painter, double x, double baseline, const QString &text)
{
    // Qt applies the left matrix first: dots are scaled to millimetres and moved to x and
    // baseline, then the caller's transform takes over.
    const QTransform saved = painter.worldTransform();
    painter.setWorldTransform(QTransform(DotScale, 0, 0, DotScale, x, baseline) * saved);
    painter.drawText(QPointF(0, 0), text);
    painter.setWorldTransform(saved);
}

// Fonts sized for the device, made once per font of the page rather than once per text.
class DeviceFonts {
public:
    explicit DeviceFonts(const QPainter &painter) : m_dpi(painter.device() ? painter.device()->logicalDpiY() : 96) {}
    // Holds only the latest font, so the returned reference keeps its value until a call with a
    // different one.
    const QFont &operator()(const QFont &font)
    {
        if (!m_valid || !(font == m_source)) {
            m_source = font;
            m_device = font;
            // Qt turns points into pixels by the device's dpi, and this factor cancels that,
            // giving size * ReferenceDpi / 72 dots on any device. After DotScale, a 10 pt font
            // measures 10 * 25.4 / 72, about 3.53 mm.
            m_device.setPointSizeF(font.pointSizeF() * TextMetrics::ReferenceDpi / m_dpi);
            m_valid = true;
        }
        return m_device;
    }

private:
    int m_dpi;
    bool m_valid = false;
    QFont m_source, m_device;
};

QPen pen(const QColor &color, double width)
{
    QPen p(color, width);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void paintText(QPainter &painter, const PreparedItem &item, DeviceFonts &fonts)
{
    if (item.backColor.alpha() > 0)
        painter.fillRect(item.box, item.backColor);
    const bool overflows = textOverflows(item);
    // Intersecting keeps any clip the caller has set. The frame is drawn after the restore,
    // because half of its stroke lies outside the box and would be cut off.
    if (overflows) {
        painter.save();
        painter.setClipRect(item.box, Qt::IntersectClip);
    }
    painter.setPen(item.textColor);
    const QFont &font = fonts(item.font);
    // Asks the painter itself for its font, since the restore after a clipped text brings back the
    // earlier one.
    if (!(painter.font() == font))
        painter.setFont(font);
    for (const PlacedRun &run : placeTextRuns(item))
        drawLine(painter, run.x, run.baseline, run.text);
    if (overflows)
        painter.restore();
    if (item.frame.any()) {
        painter.setPen(pen(item.penColor, item.penWidth));
        const QRectF b = item.box;
        if (item.frame.left) painter.drawLine(b.topLeft(), b.bottomLeft());
        if (item.frame.top) painter.drawLine(b.topLeft(), b.topRight());
        if (item.frame.right) painter.drawLine(b.topRight(), b.bottomRight());
        if (item.frame.bottom) painter.drawLine(b.bottomLeft(), b.bottomRight());
    }
}

void paintImage(QPainter &painter, const PreparedItem &item)
{
    painter.drawImage(imageTarget(item), item.image);
}

} // namespace

// QPageLayout expects the portrait size plus an orientation: a 297 x 210 report is passed as 210 x
// 297 with Landscape. The zero margins keep the page origin at the corner of the paper.
QPageLayout reportPageLayout(const PreparedReport &report)
{
    const bool landscape = report.pageSize.width() > report.pageSize.height();
    const QSizeF portrait = landscape ? report.pageSize.transposed() : report.pageSize;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Makes one painter unit a millimetre, times the zoom: at 96 dpi that is about 3.78 pixels, or
// 7.56 at zoom 2. It multiplies onto the current transform rather than replacing it.
void scaleToMillimetres(QPainter &painter, double zoom)
{
    const QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / 25.4 * zoom, device->logicalDpiY() / 25.4 * zoom);
}

void paintPage(QPainter &painter, const PreparedPage &page)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DeviceFonts fonts(painter);
    for (const PreparedItem &item : page.items) {
        switch (item.kind) {
        case PreparedItem::Kind::Text:
            paintText(painter, item, fonts);
            break;
        case PreparedItem::Kind::Line:
            painter.setPen(pen(item.penColor, item.penWidth));
            painter.drawLine(item.line);
            break;
        case PreparedItem::Kind::Rectangle:
            // A QPen of width 0 would still draw a one-pixel outline, so no border needs NoPen.
            painter.setPen(item.penWidth > 0 ? pen(item.penColor, item.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(item.fillColor.alpha() > 0 ? QBrush(item.fillColor) : QBrush(Qt::NoBrush));
            painter.drawRect(item.box);
            painter.setBrush(Qt::NoBrush);
            break;
        case PreparedItem::Kind::Image:
            paintImage(painter, item);
            break;
        case PreparedItem::Kind::RichText:
            paintRichText(painter, item);
            break;
        case PreparedItem::Kind::Bars: {
            // Bars edge to edge without anti-aliasing, so a narrow bar never bleeds into a space.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (const QRectF &bar : item.bars)
                painter.fillRect(bar, Qt::black);
            painter.restore();
            break;
        }
        }
    }
}

QImage renderPage(const PreparedReport &report, int page, double dpi)
{
    // A 210 x 297 mm page at 96 dpi gives 794 x 1123 pixels.
    const QSize pixels(qRound(report.pageSize.width() / 25.4 * dpi), qRound(report.pageSize.height() / 25.4 * dpi));
    QImage image(pixels, QImage::Format_RGB32);
    // The image must carry its resolution before painting starts, as both the millimetre scale and
    // the font sizes are computed from the device's dpi: 96 dpi becomes 3780 dots per metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    scaleToMillimetres(painter);
    paintPage(painter, report.pages.at(page));
    return image;
}

void writePdf(const PreparedReport &report, const QString &path)
{
    // Any result other than Written falls through to Qt's own PDF writer below.
    if (writeReportPdf(report, reportPageLayout(report), path) == PdfWritten::Written)
        return;
    QPdfWriter writer(path);
    writer.setResolution(int(TextMetrics::ReferenceDpi));
    writer.setPageLayout(reportPageLayout(report));
    writer.setTitle(report.name);
    writer.setCreator(QStringLiteral("Tavrel"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        // The transform survives newPage, so without the reset the second page would be scaled
        // twice.
        painter.resetTransform();
        scaleToMillimetres(painter);
        paintPage(painter, report.pages[i]);
    }
    if (!painter.end())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

QStringList writePngPages(const PreparedReport &report, const QString &path, double dpi)
{
    const QFileInfo info(path);
    // Only the last suffix is dropped, and page numbers start at 1: "out/a.b.png" gives
    // "out/a.b-1.png", "out/a.b-2.png" and so on.
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    QStringList files;
    for (int i = 0; i < report.pages.size(); ++i) {
        const QString file = QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
        if (!renderPage(report, i, dpi).save(file, "PNG"))
            throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(file));
        files.append(file);
    }
    return files;
}

void printReport(const PreparedReport &report, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(reportPageLayout(report));
    printer.setDocName(report.name);
    const int count = int(report.pages.size());
    // Printer pages count from 1, and 0 means no limit was set. With 5 pages, 0 to 0 prints 1 to
    // 5, and 2 to 9 prints 2 to 5.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? qMin(printer.toPage(), count) : count;
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(QStringLiteral("Não foi possível imprimir: a impressora não está disponível."));
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        painter.resetTransform();
        scaleToMillimetres(painter);
        paintPage(painter, report.pages[page - 1]);
    }
    painter.end();
}

} // namespace report
