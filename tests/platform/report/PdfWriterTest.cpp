/*
 * Writes prepared reports to PDF and reads them back with PdfStructure and with outside tools, to
 * check structure, fonts, positions, pictures, sheet size and title. titleOnly() and text() build
 * small templates, writtenPdf() saves the result in a temporary directory, and producer() tells by
 * the Producer entry which route wrote the file. Most cases expect the direct writer; one test
 * expects the painter for content the direct writer does not draw. Layout is in millimetres and
 * the PDF in points, so positions are converted before comparing.
 */
#include "tests/platform/report/PdfStructure.h"
#include "tests/platform/report/ReportTestSupport.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TextMetrics.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// An inch is 72 points or 25.4 mm, so 100 mm is about 283.46 points.
constexpr double PointsPerMm = 72 / 25.4;

// A report with one title band. Tests that need a data band change the type of bands[0]
// afterwards.
ReportTemplate titleOnly(const QList<ReportObject> &objects, double height = 100)
{
    application();
    ReportTemplate t;
    Band band;
    band.type = BandType::ReportTitle;
    band.height = height;
    band.objects = objects;
    t.bands = {band};
    return t;
}

ReportObject text(const QString &content, double y, const QString &family = QStringLiteral("Arial"), bool bold = false,
                  bool italic = false)
{
    ReportObject o;
    o.text = content;
    o.y = y;
    o.width = 150;
    o.height = 6;
    o.fontFamily = family;
    o.bold = bold;
    o.italic = italic;
    return o;
}

// The file name is fixed, so a second report in the same directory would replace the first. The
// directory must outlive the use of the returned path.
QString writtenPdf(const PreparedReport &report, const QTemporaryDir &dir)
{
    const QString pdf = dir.filePath(QStringLiteral("saida.pdf"));
    writePdf(report, pdf);
    return pdf;
}

// An empty string means that pdfinfo printed no Producer line.
QString producer(const QString &pdf)
{
    static const QRegularExpression line(QStringLiteral("Producer:\\s*(.*)\\n"));
    return line.match(popplerOutput(QStringLiteral("pdfinfo"), {pdf})).captured(1);
}

// Words as pdftotext -bbox places them, in points from the top left.
QList<std::pair<QString, QRectF>> words(const QString &pdf)
{
    // The captures are the left, top, right and bottom edges and then the word.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<std::pair<QString, QRectF>> out;
    for (auto it = word.globalMatch(popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
         it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

} // namespace

TEST(PdfWriter, ManyPagesAreFoundThroughTheCrossReferenceTable)
{
    // A table of well over a thousand objects exercises offsets of growing length; PdfStructure
    // verifies that every entry leads to its object.
    application();
    constexpr int Pages = 1200;
    auto rows = std::make_shared<MemoryRowSource>(QStringList{QStringLiteral("NOME")});
    for (int i = 1; i <= Pages; ++i)
        rows->addRow({QStringLiteral("Inquilino número %1").arg(i)});
    ReportTemplate t = titleOnly({});
    DataSource source;
    source.kind = DataSource::Kind::DataSet;
    source.name = QStringLiteral("Pessoas");
    t.sources = {source};
    // The title band becomes a data band, so it is printed once for each row of Pessoas.
    t.bands[0].type = BandType::MasterData;
    t.bands[0].source = QStringLiteral("Pessoas");
    t.bands[0].height = 200; // a row a page
    t.bands[0].objects = {text(QStringLiteral("[NOME]"), 10)};
    ReportData data;
    data.addDataSet(QStringLiteral("Pessoas"), rows);
    const PreparedReport report = prepareReport(t, data);
    ASSERT_EQ(report.pages.size(), Pages);

    QTemporaryDir dir;
    const QString pdf = writtenPdf(report, dir);
    const PdfStructure file(readFile(pdf));
    EXPECT_EQ(file.fault(), QString());
    EXPECT_EQ(file.pages().size(), Pages);
    EXPECT_EQ(producer(pdf), QStringLiteral("Tavrel"));
    // The spaces are the padding pdfinfo puts after its label, and the line break keeps a longer
    // number from matching.
    EXPECT_TRUE(popplerOutput(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Pages:           1200\n")));
    // qpdf is a second, independent reader: both its exit code and its closing message must agree
    // that the file is well formed.
    const auto check = Processes::run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.exitCode, 0) << check.outputText().toStdString() << check.error.toStdString();
    EXPECT_TRUE(check.outputText().contains(QStringLiteral("No syntax or stream encoding errors"))) << check.outputText().toStdString();
    // The first, an inner and the last page; each must hold the name of its own row, which would
    // fail if pages were listed out of order.
    for (int page : {1, 777, Pages})
        EXPECT_EQ(popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                              QString::number(page), pdf, QStringLiteral("-")})
                      .trimmed(),
                  QStringLiteral("Inquilino número %1").arg(page));
}

TEST(PdfWriter, TextsInTheStandardFontsReadBackWithTheirAccentsWhereTheLayoutPutThem)
{
    struct Case {
        const char *family;
        bool bold, italic;
        const char *baseFont;
    };
    // Pairs the font family asked for with the standard PDF font it must be written in, covering
    // plain, bold, oblique and both together.
    const Case cases[] = {
        {"Arial", false, false, "Helvetica"},
        {"Liberation Sans", true, false, "Helvetica-Bold"},
        {"Arial", false, true, "Helvetica-Oblique"},
        {"Liberation Serif", false, false, "Times-Roman"},
        {"Liberation Serif", true, true, "Times-BoldItalic"},
        {"Liberation Mono", false, false, "Courier"},
        {"Liberation Mono", true, false, "Courier-Bold"},
    };
    // Beyond the accents, this holds the dash, curly quotes and euro sign that WinAnsi places
    // outside Latin-1, and the parentheses and backslash that a PDF string has to escape.
    const QString sample = QStringLiteral("Ação nº 5, 1ª via: é à ü Ç õ — “R$ 1.234,56” (€) 100% \\ fim");
    QList<ReportObject> objects;
    for (const Case &c : cases) {
        // Every case adds two objects, so the size is 0, 2, 4 and so on, and the left-hand texts
        // stand at 0, 16, 32 mm. The right-aligned partner sits 4 mm below its own.
        objects.append(text(sample, 8 * objects.size(), QString::fromLatin1(c.family), c.bold, c.italic));
        ReportObject right = objects.last();
        right.text = QStringLiteral("Vencimento à direita");
        right.hAlign = HAlign::Right;
        right.y += 4;
        right.fontSize = 8;
        objects.append(right);
    }
    const PreparedReport report = prepareReport(titleOnly(objects), ReportData());
    QTemporaryDir dir;
    const QString pdf = writtenPdf(report, dir);
    ASSERT_EQ(producer(pdf), QStringLiteral("Tavrel"));

    const QString fonts = popplerOutput(QStringLiteral("pdffonts"), {pdf});
    // The pattern begins at a line break and wants white space after the name, so Helvetica is not
    // satisfied by Helvetica-Bold, nor by a name with a prefix in front.
    for (const Case &c : cases)
        EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("\\n%1\\s+Type 1\\s+WinAnsi").arg(QString::fromLatin1(c.baseFont)))))
            << c.family << ": " << fonts.toStdString();

    const QStringList lines = popplerOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The count is of whole lines equal to the sample, so one altered character in one font lowers
    // it.
    EXPECT_EQ(lines.count(sample), int(std::size(cases))) << lines.join(QLatin1Char('\n')).toStdString();

    // The first word starts, and the right-aligned text ends, where the layout measured them.
    const auto placed = words(pdf);
    const QList<PreparedItem> &items = report.pages[0].items;
    int first = 0, right = 0;
    for (const PreparedItem &item : items) {
        const double top = item.box.top() * PointsPerMm;
        for (const auto &[word, box] : placed) {
            // Matches words to an item by height. The window is 4 mm, the distance between a
            // left-hand text and its partner, so the words of one are not taken for the other's.
            if (box.top() < top || box.top() > top + 4 * PointsPerMm)
                continue;
            if (item.hAlign == HAlign::Left && word == QStringLiteral("Ação")) {
                // The text starts inside the box by the padding, which has to be added on the left
                // and taken off on the right. The tolerance is a tenth of a point.
                EXPECT_NEAR(box.left(), (item.box.left() + TextMetrics::PaddingX) * PointsPerMm, 0.1) << item.font.family().toStdString();
                ++first;
            } else if (item.hAlign == HAlign::Right && word == QStringLiteral("direita")) {
                EXPECT_NEAR(box.right(), (item.box.right() - TextMetrics::PaddingX) * PointsPerMm, 0.1) << item.font.family().toStdString();
                ++right;
            }
        }
    }
    // Without these counts, a word missing from the page would simply skip its position check and
    // pass.
    EXPECT_EQ(first, int(std::size(cases)));
    EXPECT_EQ(right, int(std::size(cases)));
}

TEST(PdfWriter, PicturesAreWrittenOnceAndShowTheirColours)
{
    // Half opaque and half clear, so the picture needs a transparency mask in the PDF. The JPEG
    // below has no alpha and needs none.
    QImage png(40, 20, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            png.setPixel(x, y, qRgba(220, 0, 0, 255)); // left half red, right half clear
    QImage blue(40, 20, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 230));
    QByteArray pngBytes, jpegBytes;
    QBuffer pngBuffer(&pngBytes), jpegBuffer(&jpegBytes);
    ASSERT_TRUE(png.save(&pngBuffer, "PNG"));
    ASSERT_TRUE(blue.save(&jpegBuffer, "JPEG", 95));

    ReportObject first, second;
    first.kind = second.kind = ObjectKind::Picture;
    first.embeddedImage = pngBytes;
    second.embeddedImage = jpegBytes;
    // 80 x 40 mm keeps the 2:1 shape of the 40 x 20 pixel images, so each can fill its box without
    // distortion.
    first.width = second.width = 80;
    first.height = second.height = 40;
    second.y = 50;
    PreparedReport report = prepareReport(titleOnly({first, second}), ReportData());
    // Three pages with the pictures read again for each, as a picture field gives them row by row.
    for (int copy = 0; copy < 2; ++copy) {
        PreparedPage page = report.pages[0];
        // Decoding again gives each page an image object of its own. The count of three below
        // therefore holds only if equal pictures are recognised by their content and not by the
        // object.
        for (PreparedItem &item : page.items)
            item.image = QImage::fromData(item.imageFile);
        report.pages.append(page);
    }

    QTemporaryDir dir;
    const QString pdf = writtenPdf(report, dir);
    const PdfStructure file(readFile(pdf));
    ASSERT_EQ(file.fault(), QString());
    EXPECT_EQ(file.bytes().count("/Subtype/Image"), 3); // the PNG, its mask, the JPEG
    // The JPEG must appear byte for byte, with its exact length: it is passed through and not
    // compressed a second time.
    EXPECT_TRUE(file.bytes().contains("/Filter/DCTDecode/Length " + QByteArray::number(jpegBytes.size()) + ">>\nstream\n" + jpegBytes));

    // At 72 dpi a pixel is a point, so millimetres times PointsPerMm give the pixel directly.
    const QImage page = pdfPageImage(pdf, 3, 72);
    ASSERT_FALSE(page.isNull());
    const auto at = [&](QPointF mm) { return page.pixelColor((mm * PointsPerMm).toPoint()); };
    const QRectF pngBox = report.pages[2].items[0].box, jpegBox = report.pages[2].items[1].box;
    // The box is 80 mm wide, so 20 mm to either side of its centre is the middle of the red half
    // and of the clear half.
    const QColor red = at(pngBox.center() - QPointF(20, 0)), clear = at(pngBox.center() + QPointF(20, 0)),
                 jpeg = at(jpegBox.center());
    // Ranges leave room for JPEG loss and colour rounding. The clear half must show the white
    // sheet beneath.
    EXPECT_TRUE(red.red() > 200 && red.green() < 30 && red.blue() < 30) << red.name().toStdString();
    EXPECT_TRUE(clear.red() > 240 && clear.green() > 240 && clear.blue() > 240) << clear.name().toStdString();
    EXPECT_TRUE(jpeg.red() < 30 && jpeg.green() < 30 && jpeg.blue() > 200) << jpeg.name().toStdString();
}

TEST(PdfWriter, WhatItCannotDrawGoesThroughThePainter)
{
    struct Case {
        const char *name;
        ReportObject object;
        QString expected;
    };
    // text() supplies the size and font; the content is then cleared, because rich text takes it
    // from its expression, the variable CLAUSULA set below.
    ReportObject rich = text(QStringLiteral("Texto rico da cláusula"), 0);
    rich.kind = ObjectKind::RichText;
    rich.text.clear();
    rich.expression = QStringLiteral("CLAUSULA");
    ReportObject outsideWinAnsi = text(QStringLiteral("Conferido ✓ Ωmega"), 0);
    ReportObject translucent = text(QStringLiteral("Marca d'água"), 0);
    // An alpha of 90 out of 255 is about 35 percent opaque.
    translucent.textColor = QColor(0, 0, 0, 90);
    const Case cases[] = {
        {"rich text", rich, QStringLiteral("Texto rico da cláusula")},
        {"characters beyond WinAnsi", outsideWinAnsi, QStringLiteral("Conferido ✓ Ωmega")},
        {"translucent colour", translucent, QStringLiteral("Marca d'água")},
    };
    ReportData data;
    data.setVariable(QStringLiteral("CLAUSULA"), QStringLiteral("Texto rico da cláusula"));
    for (const Case &c : cases) {
        ReportTemplate t = titleOnly({c.object});
        t.bands[0].type = BandType::MasterData; // rich text flows from a data band
        const PreparedReport report = prepareReport(t, data);
        QTemporaryDir dir;
        const QString pdf = writtenPdf(report, dir);
        // A different producer shows that the report took the painter's route. The text must still
        // be extractable, so it may not end up as a mere picture.
        EXPECT_NE(producer(pdf), QStringLiteral("Tavrel")) << c.name;
        EXPECT_TRUE(popplerOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(c.expected)) << c.name;
    }
}

TEST(PdfWriter, SheetsKeepTheReportsSizeAndTurnAndTheTitleItsAccents)
{
    struct Case {
        const char *paper;
        bool landscape;
        const char *pdfinfoSize; // as pdfinfo prints it
    };
    // A4 is 210 x 297 mm, or 595.28 x 841.89 points, which pdfinfo shows as 595 x 842. Landscape
    // swaps the two.
    const Case cases[] = {
        {"A4", false, "595 x 842 pts (A4)"},
        {"A4", true, "842 x 595 pts (A4)"},
        {"Custom", false, "283 x 142 pts"}, // 100 x 50 mm in whole points, as the printer gets it
    };
    for (const Case &c : cases) {
        ReportTemplate t = titleOnly({text(QStringLiteral("Folha"), 0)}, 20);
        t.name = QStringLiteral("Relação de boletos nº 7");
        t.page.paper = QString::fromLatin1(c.paper);
        t.page.landscape = c.landscape;
        // The custom size is set in all cases, so the A4 ones also show that it is ignored unless
        // the paper is Custom.
        t.page.customWidth = 100;
        t.page.customHeight = 50;
        QTemporaryDir dir;
        const QString pdf = writtenPdf(prepareReport(t, ReportData()), dir);
        // Makes sure the size and title checked below come from the direct writer and not from the
        // painter.
        ASSERT_EQ(producer(pdf), QStringLiteral("Tavrel")) << c.paper;
        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {pdf});
        // The size is escaped because the parentheses of "(A4)" would otherwise form a group. The
        // final line break means that the custom sheet is shown without a paper name.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + QRegularExpression::escape(QLatin1String(c.pdfinfoSize)) + QStringLiteral("\n"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Relação de boletos nº 7\n")))) << info.toStdString();
    }
}
