// Report engine: a 10 000-row list report laid out and written to PDF, beside the same rows drawn
// straight with QPainter into a QPdfWriter (the floor) in the same run; prints both, the ratio
// and pages per second. TAVREL_BENCH_ROWS changes the row count.

#include "platform/core/Currency.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"

#include "bench/support/SummaryReporter.h"

#include <QDate>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace report;

namespace {

// An unset variable or one that is not a number reads as 0, so these, like zero and negative
// values, fall back to 10000. At least one row is therefore guaranteed.
int rowCount()
{
    const int rows = qEnvironmentVariableIntValue("TAVREL_BENCH_ROWS");
    return rows > 0 ? rows : 10000;
}

// The directory is removed with its PDFs when the static is destroyed at exit. Each benchmark
// reuses one file name, so later iterations overwrite the earlier output.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The column order matters: the report finds the fields by name, but BM_DirectQPainterPdf reads
// them by index from 0 to 4.
std::shared_ptr<MemoryRowSource> rows()
{
    auto source = std::make_shared<MemoryRowSource>(QStringList{"CODIGO", "NOME", "CIDADE", "VENCIMENTO", "VALOR"});
    // The values depend on i alone, so both benchmarks draw identical rows. Amounts run from
    // 1500.00 to 6499.99: row 1 gives 150000 + 7919 = 157919 cents, or 1579.19. The qint64 keeps
    // the product from overflowing an int at large row counts.
    for (int i = 0; i < rowCount(); ++i)
        source->addRow({qlonglong(100000 + i), QStringLiteral("Locatário número %1 da carteira").arg(i),
                        i % 3 ? QStringLiteral("Curitiba") : QStringLiteral("São José dos Pinhais"),
                        QDate(2026, 1, 1).addDays(i % 365),
                        QVariant::fromValue(Currency::fromCents(150000 + qint64(i) * 7919 % 500000))});
    return source;
}

// The height of 5 and the 8-point size are repeated in the direct benchmark's cells and font; both
// must change together for the comparison to hold.
ReportObject text(double x, double width, const QString &content, HAlign align = HAlign::Left,
                  const QString &format = {})
{
    ReportObject o;
    o.x = x;
    o.width = width;
    o.height = 5;
    o.text = content;
    o.fontSize = 8;
    o.hAlign = align;
    o.format = format;
    return o;
}

ReportTemplate listTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("Contas a receber");
    DataSource source;
    // The name "Contas" ties three places together: this source, the data band's source and the
    // data set added in BM_ReportToPdf.
    source.kind = DataSource::Kind::DataSet;
    source.name = QStringLiteral("Contas");
    t.sources = {source};
    auto band = [](BandType type, const QString &name, double height, const QString &source = {}) {
        Band b;
        b.type = type;
        b.name = name;
        b.height = height;
        b.source = source;
        return b;
    };
    Band header = band(BandType::PageHeader, QStringLiteral("Cabecalho"), 10);
    header.objects = {text(0, 120, QStringLiteral("Contas a receber")), text(120, 70, QStringLiteral("[Date]"), HAlign::Right)};
    Band data = band(BandType::MasterData, QStringLiteral("Dados"), 5, QStringLiteral("Contas"));
    // The widths 20, 80, 40, 22 and 28 fill 190 mm, an A4 page less 10 mm on each side. The direct
    // version draws the same columns 10 mm further right, as it measures from the paper's edge.
    data.objects = {text(0, 20, QStringLiteral("[CODIGO]")), text(20, 80, QStringLiteral("[NOME]")),
                    text(100, 40, QStringLiteral("[CIDADE]")), text(140, 22, QStringLiteral("[VENCIMENTO]")),
                    text(162, 28, QStringLiteral("[VALOR]"), HAlign::Right, QStringLiteral("number:2"))};
    Band footer = band(BandType::PageFooter, QStringLiteral("Rodape"), 8);
    footer.objects = {text(130, 60, QStringLiteral("Página [Page] de [TotalPages]"), HAlign::Right)};
    t.bands = {header, data, footer};
    return t;
}

// Kept outside the benchmarks because printSummary needs them after the runs; each holds the count
// of the last iteration.
int g_reportPages = 0, g_directPages = 0;

void BM_ReportToPdf(benchmark::State &state)
{
    // The template and rows are made before the loop, so only laying out and writing are timed.
    const ReportTemplate t = listTemplate();
    ReportData data;
    data.addDataSet(QStringLiteral("Contas"), rows());
    for (auto _ : state) {
        const PreparedReport prepared = prepareReport(t, data);
        writePdf(prepared, folder().filePath(QStringLiteral("engine.pdf")));
        g_reportPages = int(prepared.pages.size());
    }
    state.counters["pages"] = g_reportPages;
}

// The same page furniture and cells, drawn with no engine in between.
void BM_DirectQPainterPdf(benchmark::State &state)
{
    const auto source = rows();
    for (auto _ : state) {
        QPdfWriter writer(folder().filePath(QStringLiteral("direct.pdf")));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // Dots per millimetre, about 47.24. The 1200 must equal the writer's resolution, or
        // everything is drawn at the wrong scale.
        const double mm = 1200 / 25.4;
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        painter.setFont(font);
        auto cell = [&](double x, double y, double w, const QString &s, Qt::Alignment a = Qt::AlignLeft) {
            painter.drawText(QRectF(x * mm, y * mm, w * mm, 5 * mm), int(a | Qt::AlignVCenter), s);
        };
        // The page height less margins, header and footer leaves 259 mm, so 51 rows of 5 mm. The
        // last one ends at 275 mm, above the footer at 279.
        const int perPage = int((297 - 20 - 10 - 8) / 5);
        // Rounds up so that a partly filled page counts: 10000 rows give 10050 / 51 = 197 pages.
        const int total = (source->rowCount() + perPage - 1) / perPage;
        int page = 0, row = 0;
        for (source->first(); !source->eof(); source->next(), ++row) {
            if (row % perPage == 0) {
                // The finished page gets its footer before newPage(), after which it can no longer
                // be drawn on. On row 0 there is no page to finish.
                if (page > 0) {
                    cell(140, 297 - 18, 60, QStringLiteral("Página %1 de %2").arg(page).arg(total), Qt::AlignRight);
                    writer.newPage();
                }
                ++page;
                cell(10, 10, 120, QStringLiteral("Contas a receber"));
                cell(130, 10, 70, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignRight);
            }
            const double y = 20 + (row % perPage) * 5;
            cell(10, y, 20, source->value(0).toString());
            cell(30, y, 80, source->value(1).toString());
            cell(110, y, 40, source->value(2).toString());
            cell(150, y, 22, source->value(3).toDate().toString(QStringLiteral("dd/MM/yyyy")));
            cell(172, y, 28, source->value(4).value<Currency>().toBrText(2), Qt::AlignRight);
        }
        // The loop writes footers only when turning a page, so the last page gets its own here.
        cell(140, 297 - 18, 60, QStringLiteral("Página %1 de %2").arg(page).arg(total), Qt::AlignRight);
        // Ending the painter finishes the PDF within the timed iteration, as writePdf is timed for
        // the engine.
        painter.end();
        g_directPages = page;
    }
    state.counters["pages"] = g_directPages;
}

BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DirectQPainterPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    // The iteration count is part of the name, so it has to follow the registrations above.
    const double engine = r.ms("BM_ReportToPdf/iterations:3/real_time");
    const double direct = r.ms("BM_DirectQPainterPdf/iterations:3/real_time");
    // Pages per second come from milliseconds: 197 pages in 500 ms would print 394.
    std::printf("%d rows: report engine (two passes for the page count) to PDF %.0f ms, %d pages, %.0f pages/s\n",
                rowCount(), engine, g_reportPages, engine > 0 ? g_reportPages * 1000.0 / engine : 0.0);
    std::printf("direct QPainter into QPdfWriter %.0f ms, %d pages, %.0f pages/s\n", direct, g_directPages,
                direct > 0 ? g_directPages * 1000.0 / direct : 0.0);
    std::printf("ratio engine / direct: %.2fx\n", direct > 0 ? engine / direct : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed. A value
    // already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // drawn into files only: no display needed
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
