/*
 * Prepares one grouped listing of properties from a template fixture and checks it at several
 * stages: the laid-out pages in memory, the PDF as outside tools read it, and the CSV, plain text
 * and PNG exports. Every test prepares its own report through groupedList(), so none depends on
 * another. Where whole pages or exports are compared, a FixedClock is created before the report is
 * prepared.
 */
#include "tests/platform/report/ReportTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// The data set must be registered under Imoveis before preparing, because rows are read during
// prepareReport.
PreparedReport groupedList()
{
    application();
    ReportData data;
    data.addDataSet(QStringLiteral("Imoveis"), imoveis());
    return prepareReport(loadTemplateFile(fixture(QStringLiteral("grouped-list.trel"))), data);
}

// Keeps the items in page order and skips those that are not text.
QStringList pageTexts(const PreparedPage &page)
{
    QStringList texts;
    for (const auto &item : page.items)
        if (item.kind == PreparedItem::Kind::Text)
            texts.append(item.text());
    return texts;
}

} // namespace

TEST(GroupedList, PdfTextAndPageCountMatchTheGoldenFiles)
{
    FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)));
    const PreparedReport prepared = groupedList();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    writePdf(prepared, pdf);

    const QString golden = QString::fromUtf8(readFile(fixture(QStringLiteral("grouped-list.txt"))));
    // Stops here on an empty golden file, which would otherwise ask for zero pages and an empty
    // text.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(popplerOutput(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}).toStdString(), golden.toStdString());

    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {pdf});
    // pdftotext ends each page with a form feed, so counting them in the golden text gives the
    // expected number of pages. The line break closing the pattern below keeps 2 from matching 20.
    const QString pages = QString::number(golden.count(QLatin1Char('\f')));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+") + pages + QStringLiteral("\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("A5"))) << info.toStdString();
}

TEST(GroupedList, GroupsTotalAndBreakAcrossPages)
{
    FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)));
    const PreparedReport prepared = groupedList();
    // An assertion and not an expectation, since pages[1] is read next.
    ASSERT_EQ(prepared.pages.size(), 2);
    EXPECT_NEAR(prepared.pageSize.width(), 148, 0.5);

    const QStringList first = pageTexts(prepared.pages[0]), second = pageTexts(prepared.pages[1]);
    EXPECT_TRUE(first.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(second.contains(QStringLiteral("Página 2 de 2")));
    // Page header and column header again on the second page.
    EXPECT_TRUE(second.contains(QStringLiteral("Imóveis por cidade")));
    EXPECT_TRUE(second.contains(QStringLiteral("Código")));

    const QStringList all = first + second;
    // Curitiba: 14 rows of 1200 + 1375 i reais and (37 i mod 100) cents, i = 0..13: 141.925 + 6,67.
    EXPECT_TRUE(all.contains(QStringLiteral("Total de Curitiba: 14 imóveis")));
    EXPECT_TRUE(all.contains(QStringLiteral("141.931,67")));
    EXPECT_TRUE(all.contains(QStringLiteral("Total de Londrina: 20 imóveis")));
    EXPECT_TRUE(all.contains(QStringLiteral("Total de Maringá: 9 imóveis")));
    // 14 + 20 + 9 = 43, the three city counts together.
    EXPECT_TRUE(all.contains(QStringLiteral("Total geral: 43 imóveis")));
    // Unlike the page and column headers, the group header is printed once for the two pages.
    EXPECT_EQ(all.count(QStringLiteral("Cidade: Curitiba")), 1);
}

TEST(GroupedList, ALongTextGrowsItsBandToTwoLines)
{
    const PreparedReport prepared = groupedList();
    const auto &items = prepared.pages[0].items;
    // Both point into the items of prepared, which has to stay alive and unchanged while they are
    // used.
    const PreparedItem *grown = nullptr, *nextCode = nullptr;
    for (const auto &item : items) {
        if (item.text().startsWith(QStringLiteral("Casa térrea")))
            grown = &item;
        if (item.text() == QStringLiteral("104"))
            nextCode = &item;
    }
    ASSERT_TRUE(grown && nextCode);
    EXPECT_EQ(grown->lines.size(), 2);
    // Boxes are in millimetres.
    EXPECT_GT(grown->box.height(), 5.0);
    // The next row starts below the grown text, not over it.
    EXPECT_GE(nextCode->box.top() + 0.001, grown->box.bottom());
}

TEST(GroupedList, ExportsCsvAndPlainText)
{
    FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)));
    const PreparedReport prepared = groupedList();
    const QByteArray csvBytes = csvText(prepared);
    // The export opens with the UTF-8 byte order mark.
    EXPECT_TRUE(csvBytes.startsWith("\xEF\xBB\xBF"));
    const QString csv = QString::fromUtf8(csvBytes);
    // Column headers once, though they print on both pages.
    EXPECT_EQ(csv.count(QStringLiteral("Código;Descrição;Valor (R$)")), 1);
    // Fields are split by semicolons, so the decimal comma needs no quoting, and lines end in CR
    // LF. The value fits the Curitiba formula with i = 3: 1200 + 4125 = 5325 reais and 111 mod 100
    // = 11 cents.
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\n103;Casa térrea com três quartos, suíte, churrasqueira, quintal amplo e "
                                            "garagem coberta para dois carros;5.325,11\r\n")));

    const QString text = plainText(prepared);
    // One form feed for each of the two pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n103 +Casa térrea com três quartos"))));

    QTemporaryDir dir;
    const QStringList pngs = exportReport(prepared, ExportFormat::Png, dir.filePath(QStringLiteral("lista.png")));
    ASSERT_EQ(pngs.size(), 2);
    // With more than one page the page number goes into the file name, before the extension, and
    // the returned paths follow page order.
    EXPECT_TRUE(pngs[1].endsWith(QStringLiteral("lista-2.png")));
    EXPECT_FALSE(QImage(pngs[1]).isNull());
}
