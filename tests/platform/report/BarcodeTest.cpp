#include "tests/platform/report/PdfStructure.h"
#include "tests/platform/report/ReportTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/report/Barcode.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <zint.h>

using namespace report;
using namespace reporttest;

namespace {

// Alternating dark and light runs of a pixel row from the first dark pixel to the last, each
// divided by the width of one module.
QList<int> moduleRuns(const std::function<bool(int)> &dark, int width, double pixelsPerModule)
{
    int first = 0, last = width - 1;
    while (first < width && !dark(first))
        ++first;
    while (last > first && !dark(last))
        --last;
    QList<int> runs;
    for (int x = first; x <= last;) {
        const bool d = dark(x);
        int end = x;
        while (end <= last && dark(end) == d)
            ++end;
        runs.append(qRound((end - x) / pixelsPerModule));
        x = end;
    }
    return runs;
}

// libzint's own raster of the symbol, read the same way.
QList<int> zintRuns(int symbology, const QByteArray &data, int *modules)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->show_hrt = 0;
    EXPECT_LT(ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                         int(data.size()), 0),
              ZINT_ERROR);
    *modules = symbol->width;
    const unsigned char *row = symbol->bitmap + 3 * symbol->bitmap_width * (symbol->bitmap_height / 2);
    auto dark = [&](int x) { return row[3 * x] < 128; };
    int first = 0, last = symbol->bitmap_width - 1;
    while (!dark(first))
        ++first;
    while (!dark(last))
        --last;
    return moduleRuns(dark, symbol->bitmap_width, double(last - first + 1) / symbol->width);
}

// A page with the bar code alone, 13 mm tall, 10 mm from the sheet's left and top edges.
PreparedReport barcodePage(BarcodeType type, const QString &data, double width)
{
    application();
    ReportTemplate t;
    t.page.paper = QStringLiteral("Custom");
    t.page.customWidth = 20 + width;
    t.page.customHeight = 40;
    Band band;
    band.type = BandType::ReportTitle;
    band.height = 15;
    ReportObject code;
    code.kind = ObjectKind::Barcode;
    code.barcodeType = type;
    code.expression = QLatin1Char('\'') + data + QLatin1Char('\'');
    code.width = width;
    code.height = 13;
    band.objects = {code};
    t.bands = {band};
    return prepareReport(t, ReportData());
}

// The template's bar code drawn at 254 dpi (10 pixels a millimetre), 0.4 mm a module: 4 pixels.
QList<int> drawnRuns(BarcodeType type, const QString &data, int modules)
{
    const QImage page = renderPage(barcodePage(type, data, modules * 0.4), 0, 254);
    const int y = 100 + 60; // top margin 10 mm, half the bars' height
    return moduleRuns([&](int x) { return qGray(page.pixel(x, y)) < 128; }, page.width(), 4);
}

} // namespace

TEST(Barcode, ASlipsBarsAreLibzintsForTheSameDigits)
{
    const QByteArray slip = "00191168700001500000000000008912340009876518";
    int modules = 0;
    const QList<int> expected = zintRuns(BARCODE_C25INTER, slip, &modules);
    // Interleaved 2 of 5, narrow 1 and wide 3: start 4 modules, 22 digit pairs of 18, stop 5.
    EXPECT_EQ(modules, 4 + 22 * 18 + 5);
    EXPECT_EQ(drawnRuns(BarcodeType::Interleaved2of5, QString::fromLatin1(slip), modules), expected);
}

TEST(Barcode, ASlipsBarsInPdfKeepTheirModules)
{
    const QByteArray slip = "23791234500001500001234509876500000000000000";
    int modules = 0;
    const QList<int> expected = zintRuns(BARCODE_C25INTER, slip, &modules);
    const PreparedReport report = barcodePage(BarcodeType::Interleaved2of5, QString::fromLatin1(slip), 103);
    const PreparedItem &bars = report.pages[0].items[0];
    ASSERT_EQ(bars.kind, PreparedItem::Kind::Bars);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("barras.pdf"));
    writePdf(report, pdf);

    // In the page's content, the engine's bars to the thousandth of a point, and nothing else filled.
    const PdfStructure file(readFile(pdf));
    ASSERT_EQ(file.fault(), QString());
    const QList<QRectF> drawn = PdfStructure::rectangles(file.pageContent(0));
    ASSERT_EQ(drawn.size(), bars.bars.size());
    constexpr double Pt = 72 / 25.4;
    const double sheet = reportPageLayout(report).fullRectPoints().height();
    for (int i = 0; i < drawn.size(); ++i) {
        const QRectF &mm = bars.bars[i];
        EXPECT_NEAR(drawn[i].x(), mm.left() * Pt, 0.0006) << i;
        EXPECT_NEAR(drawn[i].y(), sheet - mm.bottom() * Pt, 0.0006) << i;
        EXPECT_NEAR(drawn[i].width(), mm.width() * Pt, 0.0006) << i;
        EXPECT_NEAR(drawn[i].height(), 13 * Pt, 0.0006) << i;
    }
    // 103 mm from the start bar's left edge to the stop bar's right edge.
    EXPECT_NEAR(drawn.last().right() - drawn.first().left(), 103 * Pt, 0.001);

    // Drawn by a reader at 600 dpi, a module is six pixels: the runs are libzint's.
    const QImage page = pdfPageImage(pdf, 1, 600);
    ASSERT_FALSE(page.isNull());
    const int y = qRound((10 + 6.5) / 25.4 * 600);
    EXPECT_EQ(moduleRuns([&](int x) { return qGray(page.pixel(x, y)) < 128; }, page.width(), 103.0 / modules / 25.4 * 600),
              expected);
}

TEST(Barcode, Code128BarsAreLibzints)
{
    const QByteArray data = "Contrato 2026/0042";
    int modules = 0;
    const QList<int> expected = zintRuns(BARCODE_CODE128, data, &modules);
    EXPECT_EQ(drawnRuns(BarcodeType::Code128, QString::fromLatin1(data), modules), expected);
}

TEST(Barcode, RefusesWhatTheSymbologyCannotCarry)
{
    EXPECT_THROW(encodeBarcode(BarcodeType::Interleaved2of5, QStringLiteral("0019A")), AppError);
    EXPECT_THROW(encodeBarcode(BarcodeType::Interleaved2of5, QString()), AppError);
}
