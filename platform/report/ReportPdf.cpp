/*
 * Turns prepared pages into a PDF by writing the drawing operators directly. writeReportPdf
 * reserves the numbers of the shared objects, lets one PageContent per page turn its items into
 * operator text, and writes fonts, images and the page tree after the last page. PageContent
 * remembers the colours, line width and font it last set, so that it need not repeat them; the
 * fonts and images are shared by all pages. An item that cannot be drawn throws NotCovered, which
 * ends the whole file and not just its page.
 */
#include "platform/report/ReportPdf.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/report/PdfFile.h"
#include "platform/report/PdfFonts.h"
#include "platform/report/PdfImages.h"
#include "platform/report/TextPlacement.h"

#include <QDateTime>
#include <QSaveFile>

namespace report {

namespace {

constexpr double PointsPerMm = 72 / 25.4;

struct NotCovered {};

// An invalid QColor has alpha 255 and so passes; colour() then takes it as black.
bool opaqueOrClear(const QColor &color)
{
    return color.alpha() == 0 || color.alpha() == 255;
}

// One page's content stream. PDF's origin is the sheet's bottom left, in points; the layout's is
// the top left, in millimetres.
class PageContent {
public:
    PageContent(double heightPt, PdfFonts &fonts, PdfImages &images, PdfFile &file)
        : m_height(heightPt), m_fonts(fonts), m_images(images), m_file(file)
    {
        m_out.reserve(32 * 1024);
    }

    // Items are drawn in list order, so a later one covers an earlier one. m_out is not cleared
    // and the remembered state is that of a fresh page, so an object serves a single page.
    QByteArray draw(const PreparedPage &page)
    {
        for (const PreparedItem &item : page.items) {
            switch (item.kind) {
            case PreparedItem::Kind::Text:
                text(item);
                break;
            case PreparedItem::Kind::Line:
                stroke(item.penColor, item.penWidth);
                moveLine(item.line.p1(), item.line.p2());
                m_out += "S\n";
                break;
            case PreparedItem::Kind::Rectangle:
                rectangle(item);
                break;
            case PreparedItem::Kind::Image:
                image(item);
                break;
            case PreparedItem::Kind::Bars:
                fill(Qt::black);
                for (const QRectF &bar : item.bars)
                    rect(bar);
                m_out += "f\n";
                break;
            case PreparedItem::Kind::RichText:
                throw NotCovered();
            }
        }
        return m_out;
    }

private:
    void number(double value)
    {
        PdfFile::appendNumber(m_out, value);
        m_out += ' ';
    }
    void x(double mm) { number(mm * PointsPerMm); }
    // On a sheet 842 points high, a place 10 mm from the top becomes 842 - 28.35 = 813.65.
    void y(double mm) { number(m_height - mm * PointsPerMm); }

    // The re operator takes the lower left corner, here the layout's bottom edge, and extends
    // upwards. It only adds to the path; the caller paints it.
    void rect(const QRectF &box)
    {
        x(box.left());
        y(box.bottom());
        number(box.width() * PointsPerMm);
        number(box.height() * PointsPerMm);
        m_out += "re\n";
    }

    // Adds a segment without painting it, so that several, such as the sides of a text's frame,
    // can share one S.
    void moveLine(QPointF from, QPointF to)
    {
        x(from.x());
        y(from.y());
        m_out += "m ";
        x(to.x());
        y(to.y());
        m_out += "l ";
    }

    // Writes nothing when current already holds the colour. The colour operators carry no alpha,
    // so text and rectangle leave out clear fills before they get here.
    void colour(const QColor &color, const char *op, QRgb &current)
    {
        if (!opaqueOrClear(color))
            throw NotCovered();
        const QRgb rgb = color.isValid() ? color.rgb() : qRgb(0, 0, 0);
        if (rgb == current)
            return;
        current = rgb;
        number(qRed(rgb) / 255.0);
        if (qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb)) { // grey: one number
            m_out += op[0] == 'r' ? "g\n" : "G\n";
            return;
        }
        number(qGreen(rgb) / 255.0);
        number(qBlue(rgb) / 255.0);
        m_out += op;
    }
    void fill(const QColor &color) { colour(color, "rg\n", m_fill); }

    void stroke(const QColor &color, double widthMm)
    {
        colour(color, "RG\n", m_stroke);
        if (widthMm != m_lineWidth) {
            m_lineWidth = widthMm;
            number(widthMm * PointsPerMm);
            m_out += "w\n";
        }
    }

    // After Q the state is the one saved at q.
    void restore()
    {
        m_out += "Q\n";
        // No real colour, width or font size equals these values, so the next use writes its
        // operator again instead of trusting what was set between q and Q.
        m_fill = m_stroke = Unknown;
        m_lineWidth = -1;
        m_fontSize = -1;
        m_scale = 100;
    }

    void rectangle(const PreparedItem &item)
    {
        const bool stroked = item.penWidth > 0, filled = item.fillColor.alpha() > 0;
        if (!stroked && !filled)
            return;
        if (filled)
            fill(item.fillColor);
        if (stroked)
            stroke(item.penColor, item.penWidth);
        rect(item.box);
        m_out += stroked && filled ? "B\n" : stroked ? "S\n" : "f\n";
    }

    void image(const PreparedItem &item)
    {
        const QByteArray name = m_images.nameFor(item.image, item.imageFile, m_file);
        const QRectF target = imageTarget(item);
        // PDF draws an image into a unit square, so the matrix scales it to the target's size and
        // moves its lower left corner into place. cm multiplies into the current matrix, hence the
        // q before it and the Q after.
        m_out += "q ";
        number(target.width() * PointsPerMm);
        m_out += "0 0 ";
        number(target.height() * PointsPerMm);
        x(target.left());
        y(target.bottom());
        m_out += "cm " + name + " Do\n";
        restore();
    }

    // The order matters: the background goes under the text, and the frame comes after the clip is
    // lifted, because a line centred on the box's edge would lose its outer half to it.
    void text(const PreparedItem &item)
    {
        if (item.backColor.alpha() > 0) {
            fill(item.backColor);
            rect(item.box);
            m_out += "f\n";
        }
        const bool clipped = textOverflows(item);
        if (clipped) {
            m_out += "q ";
            rect(item.box);
            m_out += "W n\n";
        }
        if (item.textColor.alpha() > 0)
            textRuns(item);
        if (clipped)
            restore();
        if (item.frame.any()) {
            stroke(item.penColor, item.penWidth);
            const QRectF b = item.box;
            if (item.frame.left) moveLine(b.topLeft(), b.bottomLeft());
            if (item.frame.top) moveLine(b.topLeft(), b.topRight());
            if (item.frame.right) moveLine(b.topRight(), b.bottomRight());
            if (item.frame.bottom) moveLine(b.bottomLeft(), b.bottomRight());
            m_out += "S\n";
        }
    }

    // Draws all runs as one text object at the places placeTextRuns gives in millimetres.
    // Underlines wait in a list because paths may not be built between BT and ET; the text's fill
    // colour is still set when they are painted.
    void textRuns(const PreparedItem &item)
    {
        const PdfFonts::Font &font = m_fonts.fontFor(item.font, m_file);
        const double size = item.font.pointSizeF();
        fill(item.textColor);
        QList<QRectF> underlines;
        double lastX = 0, lastY = 0;
        m_out += "BT\n";
        if (font.resource != m_font || size != m_fontSize) {
            m_font = font.resource;
            m_fontSize = size;
            m_out += font.resource + ' ';
            number(size);
            m_out += "Tf\n";
        }
        for (const PlacedRun &run : placeTextRuns(item)) {
            if (run.text.isEmpty())
                continue;
            const std::optional<QByteArray> bytes = PdfFonts::winAnsi(run.text);
            if (!bytes)
                throw NotCovered();
            // The run spans the width the layout measured: the widths hold no kerning.
            double natural = 0;
            // Widths are thousandths of the font size, indexed by byte; uchar keeps codes above
            // 127 from becoming negative indexes.
            for (char c : *bytes)
                natural += font.widths[uchar(c)];
            natural *= size / 1000;
            const double measured = run.width * PointsPerMm;
            // Widths that add up to 5000 at 10 points make 50 points; if the layout measured 17.5
            // mm, or 49.61 points, the scale is 99.21. When either width is zero it stays at 100.
            double scale = natural > 0 && measured > 0 ? 100 * measured / natural : 100;
            if (std::abs(scale - 100) < 0.05)
                scale = 100;
            if (scale != m_scale) {
                m_scale = scale;
                number(scale);
                m_out += "Tz\n";
            }
            // Each line from the one before (the first from the origin), in whole thousandths so
            // that the steps add up to the places exactly.
            const double lineX = std::round(run.x * PointsPerMm * 1000) / 1000,
                         lineY = std::round((m_height - run.baseline * PointsPerMm) * 1000) / 1000;
            number(lineX - lastX);
            number(lineY - lastY);
            m_out += "Td ";
            lastX = lineX;
            lastY = lineY;
            PdfFile::appendLiteral(m_out, *bytes);
            m_out += "Tj\n";
            // Font units go back to millimetres, as rect expects: a thickness of 50 at 10 points
            // is 0.5 points, or 0.18 mm. Thinner lines than 0.05 mm are raised to that.
            if (item.font.underline())
                underlines.append(QRectF(run.x, run.baseline + font.underlinePosition * size / 1000 / PointsPerMm, run.width,
                                         qMax(font.underlineThickness * size / 1000 / PointsPerMm, 0.05)));
        }
        m_out += "ET\n";
        for (const QRectF &line : std::as_const(underlines))
            rect(line);
        if (!underlines.isEmpty())
            m_out += "f\n";
    }

    static constexpr QRgb Unknown = 0x01000000; // no colour: alpha 1 never reaches here
    double m_height;
    PdfFonts &m_fonts;
    PdfImages &m_images;
    PdfFile &m_file;
    QByteArray m_out;
    // Black is PDF's initial colour for both, so black items at the start of a page need no
    // operator.
    QRgb m_fill = qRgb(0, 0, 0), m_stroke = qRgb(0, 0, 0);
    double m_lineWidth = -1, m_fontSize = -1, m_scale = 100;
    QByteArray m_font;
};

QByteArray pdfDate(const QDateTime &when)
{
    return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

} // namespace

PdfWritten writeReportPdf(const PreparedReport &report, const QPageLayout &layout, const QString &path)
{
    // Looking for rich text first avoids opening the file for nothing; the other uncovered cases
    // show up only while drawing.
    for (const PreparedPage &page : report.pages)
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Kind::RichText)
                return PdfWritten::NotCovered;

    // QSaveFile writes to a temporary file and replaces path only in commit, so an existing file
    // survives a throw or NotCovered.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    PdfFile file(out);
    // Pages refer to their parent and resources before those are written, so the numbers are taken
    // now and the objects follow at the end.
    const int catalog = file.reserve(), pages = file.reserve(), resources = file.reserve(), info = file.reserve();
    const QRectF sheet = layout.fullRectPoints();
    QByteArray mediaBox = "/MediaBox[0 0 ";
    PdfFile::appendNumber(mediaBox, sheet.width());
    mediaBox += ' ';
    PdfFile::appendNumber(mediaBox, sheet.height());
    mediaBox += ']';

    PdfFonts fonts;
    PdfImages images;
    QByteArray kids;
    // A report without pages still gives a sheet, as a printer would.
    const QList<PreparedPage> sheets = report.pages.isEmpty() ? QList<PreparedPage>{PreparedPage()} : report.pages;
    try {
        for (const PreparedPage &page : sheets) {
            const int content = file.reserve(), object = file.reserve();
            // draw has finished before writeStream begins, so nothing written to the file while
            // drawing can land inside this page's stream.
            file.writeStream(content, "<</Filter/FlateDecode>>",
                             PdfFile::deflate(PageContent(sheet.height(), fonts, images, file).draw(page)));
            file.writeObject(object, "<</Type/Page/Parent " + QByteArray::number(pages) + " 0 R/Resources "
                                         + QByteArray::number(resources) + " 0 R/Contents " + QByteArray::number(content)
                                         + " 0 R>>");
            kids += QByteArray::number(object) + " 0 R ";
        }
    } catch (const NotCovered &) {
        out.cancelWriting();
        return PdfWritten::NotCovered;
    }
    // This has to follow the loop, since fonts and images are gathered while the pages are drawn.
    // All pages share this one dictionary.
    file.writeObject(resources, "<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<" + fonts.writeAll(file) + ">>/XObject<<"
                                    + images.entries() + ">>>>");
    file.writeObject(pages, "<</Type/Pages" + mediaBox + "/Count " + QByteArray::number(sheets.size()) + "/Kids["
                                + kids + "]>>");
    file.writeObject(catalog, "<</Type/Catalog/Pages " + QByteArray::number(pages) + " 0 R>>");
    const QByteArray date = pdfDate(Clock::now());
    file.writeObject(info, "<</Title " + PdfFile::textString(report.name) + "/Creator (Tavrel)/Producer (Tavrel)/CreationDate "
                               + date + ">>");
    if (!file.finish(catalog, info) || !out.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    return PdfWritten::Written;
}

} // namespace report
