// Contract printing: a 50-page merged contract (the kind of text the contract printer sends) laid
// out through the report engine's rich-text object and written to PDF, beside the same RTF read
// into a QTextDocument and printed straight to a QPdfWriter (the floor) in the same run. The
// summary prints both, the pages and the ratio (aim: within 1.5x). TAVREL_BENCH_CLAUSULAS changes
// the clause count.

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"
#include "platform/richtext/RtfReader.h"

#include "bench/support/SummaryReporter.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace report;

namespace {

int clausulas()
{
    const int n = qEnvironmentVariableIntValue("TAVREL_BENCH_CLAUSULAS");
    return n > 0 ? n : 700; // about 50 A4 pages at 11 pt within 2-3 cm margins
}

QTemporaryDir &pasta()
{
    static QTemporaryDir dir;
    return dir;
}

// A merged sale contract: the margins the printer writes, clauses with bold headings and names.
const QString &contrato()
{
    static const QString texto = [] {
        QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                                     "\\margl1701\\margr1134\\margt1134\\margb1134\\viewkind4\\uc1\\pard\\qj\\f0\\fs22 ");
        for (int i = 1; i <= clausulas(); ++i)
            rtf += QStringLiteral("{\\b CL\\'c1USULA %1\\'aa} - A vendedora Ana Maria D'\\'c1vila, brasileira, casada, portadora do CPF "
                                  "111.444.777-35, vende ao comprador Carlos Eduardo Lima o im\\'f3vel situado na Rua Bar\\'e3o de "
                                  "Jaguara, 900, Sala 3, Centro, Campinas - SP, pelo pre\\'e7o certo e ajustado de R$ 350.000,00 "
                                  "(trezentos e cinq\\'fcenta mil reais), pagos na forma desta cl\\'e1usula.\\par\n")
                       .arg(i);
        return rtf + QStringLiteral("}");
    }();
    return texto;
}

int g_paginasRelatorio = 0;

void BM_ContratoRelatorioPdf(benchmark::State &state)
{
    ReportTemplate t;
    t.name = QStringLiteral("Contrato");
    Band b;
    b.height = 1;
    ReportObject o;
    o.kind = ObjectKind::RichText;
    o.width = 190;
    o.height = 1;
    o.expression = QStringLiteral("DESCRICAO");
    b.objects = {o};
    t.bands = {b};
    ReportData dados;
    dados.setVariable(QStringLiteral("DESCRICAO"), contrato());
    for (auto _ : state) {
        const PreparedReport r = prepareReport(t, dados);
        writePdf(r, pasta().filePath(QStringLiteral("relatorio.pdf")));
        g_paginasRelatorio = int(r.pages.size());
    }
    state.counters["pages"] = g_paginasRelatorio;
}

void BM_ContratoDiretoPdf(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument documento;
        RtfReader::read(QStringView(contrato()), documento);
        QPdfWriter pdf(pasta().filePath(QStringLiteral("direto.pdf")));
        pdf.setResolution(1200);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(30, 20, 20, 20), QPageLayout::Millimeter));
        documento.print(&pdf);
    }
}

BENCHMARK(BM_ContratoRelatorioPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ContratoDiretoPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void resumo(const SummaryReporter &r)
{
    const double relatorio = r.ms("BM_ContratoRelatorioPdf/iterations:3/real_time");
    const double direto = r.ms("BM_ContratoDiretoPdf/iterations:3/real_time");
    std::printf("%d clauses: rich-text object through the report engine to PDF %.0f ms, %d pages\n", clausulas(), relatorio,
                g_paginasRelatorio);
    std::printf("the same RTF read into a QTextDocument and printed straight to QPdfWriter %.0f ms\n", direto);
    std::printf("ratio engine / direct: %.2fx\n", direto > 0 ? relatorio / direto : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(resumo);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
