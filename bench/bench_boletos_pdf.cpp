// 1 000 prepared slips to PDF through the standard slip template (one slip a page: the payer's
// receipt, the compensation part and the Interleaved 2 of 5 bar code), beside drawing the same
// 1 000 bar codes alone, 103 x 13 mm, one a page, straight into a QPdfWriter. The summary prints
// both times and the ratio (aim: within 5x).

#include "platform/core/AlocadorMemoria.h"
#include "platform/core/Currency.h"
#include "platform/report/Barcode.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateFile.h"

#include <QDate>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace report;

namespace {

// Builds slip rows in memory to suit the template's own fields, lays them out and writes them to a
// PDF, then draws only the bar codes into a second PDF. Both benchmarks take their codes from
// barras(), so they encode the same digits. Each leaves its times in file-level variables, which
// main() reads for the summary once the runs are over. The PDFs go to a temporary folder that is
// removed at exit.
constexpr int Boletos = 1000;

QTemporaryDir &pasta()
{
    static QTemporaryDir dir;
    return dir;
}

// A bar code per slip: bank 237, currency 9, a due factor and the amount, a free field by slip.
QString barras(int i)
{
    // The pieces are 4, 5, 10 and 25 digits, zero-padded to 44 in all; slip 1 gives 2379 01001
    // 0000150001 0000001234509876500000001. The total has to stay even, as Interleaved 2 of 5
    // encodes digits in pairs. The last number is beyond 32 bits, hence the qlonglong.
    return QStringLiteral("2379%1%2%3").arg(1000 + i % 9000, 5, 10, QLatin1Char('0')).arg(150000 + i, 10, 10, QLatin1Char('0'))
        .arg(qlonglong(1234509876500000000LL) + i, 25, 10, QLatin1Char('0'));
}

// Makes one row per slip with a value for each field asked for, in the order of campos, choosing
// the value by the field's name.
std::shared_ptr<MemoryRowSource> boletos(const QStringList &campos)
{
    auto linhas = std::make_shared<MemoryRowSource>(campos);
    for (int i = 0; i < Boletos; ++i) {
        QVariantList linha;
        for (const QString &campo : campos) {
            if (campo == QLatin1String("CODIGOBARRAS"))
                linha << barras(i);
            else if (campo == QLatin1String("LINHADIGITAVEL"))
                linha << QStringLiteral("23791.23405 90000.000001 00009.876509 2 13860000000100");
            else if (campo.startsWith(QLatin1String("DATA")))
                linha << QDate(2026, 3, 10);
            else if (campo == QLatin1String("VALORDOCUMENTO"))
                linha << QVariant::fromValue(Currency::fromCents(150000 + i));
            else if (campo == QLatin1String("NOMESACADO"))
                linha << QStringLiteral("Inquilino número %1").arg(i);
            else
                linha << QStringLiteral("%1 %2").arg(campo.toLower()).arg(i);
        }
        linhas->addRow(linha);
    }
    return linhas;
}

// Overwritten by each iteration, so the summary shows the last one. They stay at zero for a
// benchmark that was filtered out.
double modeloMs = 0, preparoMs = 0, barrasMs = 0;

void BM_BoletosModelo(benchmark::State &state)
{
    // Loaded once outside the loop: reading the template is not in the times. Its path comes from
    // the build as a macro.
    const ReportTemplate modelo = loadTemplateFile(QStringLiteral(TAVREL_MODELO_BOLETO));
    ReportData dados;
    // The columns are those of the template's first source, so the rows follow the template when
    // its fields change.
    dados.addDataSet(QStringLiteral("cdsBoleto"), boletos(modelo.sources.value(0).fields));
    int paginas = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const PreparedReport preparado = prepareReport(modelo, dados);
        // Measured from the same start as modeloMs, so the layout time is a part of the total and
        // not an addition to it.
        preparoMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        writePdf(preparado, pasta().filePath(QStringLiteral("boletos.pdf")));
        paginas = int(preparado.pages.size());
        modeloMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    }
    // Reports the page count beside the time; with one slip a page it should equal Boletos.
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_BoletosModelo)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SoBarras(benchmark::State &state)
{
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        QPdfWriter escritor(pasta().filePath(QStringLiteral("barras.pdf")));
        escritor.setResolution(1200);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        // With no margins the painter's origin is the corner of the sheet, so the millimetres
        // below count from the paper's edge. Page size and margins are set before the painter
        // opens the first page.
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter pintor(&escritor);
        // Dots per millimetre at the 1200 dpi set above, about 47.24.
        const double mm = 1200 / 25.4;
        for (int i = 0; i < Boletos; ++i) {
            // The writer starts with a page already open; a new page before the first code would
            // leave a blank one.
            if (i > 0)
                escritor.newPage();
            const BarcodeBars b = encodeBarcode(BarcodeType::Interleaved2of5, barras(i));
            // The 103 mm are shared among the code's modules, and each bar gives its first module
            // and its width in modules. If a code had 400 modules, one would be about 12.2 dots,
            // and a bar at module 10 would start some 122 dots right of the 15 mm edge.
            const double modulo = 103.0 * mm / b.modules;
            for (const auto &[primeiro, largura] : b.bars)
                pintor.fillRect(QRectF(15 * mm + primeiro * modulo, 218.5 * mm, largura * modulo, 13 * mm), Qt::black);
        }
        // Ends the document before the clock is read; left to the destructor, finishing the file
        // would fall outside barrasMs.
        pintor.end();
        barrasMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    }
}
BENCHMARK(BM_SoBarras)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // As the programs that print slips do; TAVREL_ALOCADOR_PADRAO=1 measures without it.
    if (qEnvironmentVariableIsEmpty("TAVREL_ALOCADOR_PADRAO"))
        AlocadorMemoria::Ajustar();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // drawn into files only: no display needed
    // Made after the platform is set, as the constructor reads it. No widgets are used, so the GUI
    // application is enough for fonts and painting.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // barrasMs is the divisor of the ratio, so nothing is printed when the bar code benchmark did
    // not run.
    if (barrasMs > 0)
        std::printf("%d slips through the template to PDF: %.0f ms (laid out in %.0f ms); the bar codes alone: %.0f ms; ratio %.2fx "
                    "(aim: within 5x)\n",
                    Boletos, modeloMs, preparoMs, barrasMs, modeloMs / barrasMs);
    return 0;
}
