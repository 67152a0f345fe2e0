// The neighbourhood selection dialog over 3 000 neighbourhoods of 40 cities (a sixth without a
// zone), from its show to its first paint, beside a bare QListWidget of the same 3 000 checkable
// items shown until its first paint, in the same run. The lists come from memory: what is measured
// is the dialog. The summary at the end gives the ratio.

#include "bench/support/PrimeiraPintura.h"
#include "bench/support/SummaryReporter.h"
#include "client/property/registros/BairroSelecao.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times a dialog and a plain list, both made, filled, painted once and destroyed in each pass. The
// two packets are built on first use and kept as statics; the dialog gets them through its source
// callbacks, and the plain list reads the neighbourhood names from the same packet. Both windows
// have the same size, so they have the same area to paint.
constexpr int Bairros = 3000;
constexpr int Cidades = 40;

const DataPacket &cidades()
{
    static const DataPacket p = [] {
        DataPacket c;
        // The values of each row follow the order of these fields.
        c.fields = {{QStringLiteral("CIDADE")}, {QStringLiteral("CIDADE_ID"), FieldType::Integer}};
        for (int i = 1; i <= Cidades; ++i)
            c.rows.append({QStringLiteral("Cidade %1").arg(i, 2, 10, QLatin1Char('0')), i});
        return c;
    }();
    return p;
}

const DataPacket &bairros()
{
    static const DataPacket p = [] {
        static const QStringList zonas{QStringLiteral("Zona Norte"), QStringLiteral("Zona Sul"), QStringLiteral("Zona Leste"),
                                       QStringLiteral("Zona Oeste"), QStringLiteral("Centro"), QStringLiteral("Indefinido")};
        DataPacket b;
        b.fields = {{QStringLiteral("CIDADE")}, {QStringLiteral("CIDADE_ID"), FieldType::Integer}, {QStringLiteral("UF")},
                    {QStringLiteral("ZONA")}, {QStringLiteral("BAIRRO")}, {QStringLiteral("BAIRRO_ID"), FieldType::Integer}};
        for (int i = 1; i <= Bairros; ++i) {
            // Gives city ids 1 to 40, the ids cidades() lists: neighbourhood 39 goes to city 40
            // and neighbourhood 40 to city 1, which makes 75 for each city.
            const int cidade = i % Cidades + 1;
            // The zone goes by i modulo 6 and the city by i modulo 40, both even, so a city sees
            // three zones of the six, 25 neighbourhoods in each. Odd city ids get Norte, Leste and
            // Centro; even ones get Sul, Oeste and Indefinido.
            b.rows.append({QStringLiteral("Cidade %1").arg(cidade, 2, 10, QLatin1Char('0')), cidade, QStringLiteral("SP"),
                           zonas[i % zonas.size()], QStringLiteral("Jardim %1").arg(i, 4, 10, QLatin1Char('0')), i});
        }
        return b;
    }();
    return p;
}

void BM_SelecaoBairros(benchmark::State &state)
{
    // The callbacks ignore their arguments: whatever the dialog asks for, it gets the whole
    // packet.
    const BairroSelecaoFonte fonte{[](const QString &) { return cidades(); }, [](const QString &, const QString &) { return bairros(); }};
    for (auto _ : state) {
        TfrmBairroSelecao dialogo(fonte);
        dialogo.resize(980, 560);
        PrimeiraPinturaEsperar(dialogo);
        // Row 1 of bairros() is in Zona Sul with id 1, so a null here means the dialog painted
        // without its rows.
        if (dialogo.Bairro(QStringLiteral("Sul"), 1) == nullptr)
            state.SkipWithError("the neighbourhoods were not listed");
    }
    state.SetItemsProcessed(state.iterations() * Bairros);
}
BENCHMARK(BM_SelecaoBairros)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();

void BM_ListaSimples(benchmark::State &state)
{
    for (auto _ : state) {
        QListWidget lista;
        lista.resize(980, 560);
        for (const QVariantList &linha : bairros().rows) {
            // Column 4 is BAIRRO. Passing the list to the constructor appends the item and makes
            // the list its owner, so the items go with it at the end of the pass.
            auto *item = new QListWidgetItem(linha.value(4).toString(), &lista);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // An item shows a check box only once it has a check state, so the flag alone would
            // paint plain text.
            item->setCheckState(Qt::Unchecked);
        }
        PrimeiraPinturaEsperar(lista);
    }
    state.SetItemsProcessed(state.iterations() * Bairros);
}
// printSummary() looks the results up by names holding this iteration count; keep the two in step.
BENCHMARK(BM_ListaSimples)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const double dialogo = r.median("BM_SelecaoBairros/iterations:5/real_time");
    const double lista = r.median("BM_ListaSimples/iterations:5/real_time");
    std::printf("3 000 neighbourhoods of 40 cities, show to first paint, median: the selection dialog %.1f ms, a bare QListWidget "
                "%.1f ms, ratio %.2f\n",
                dialogo, lista, lista > 0 ? dialogo / lista : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication, which reads it when constructed. A platform already chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // _Exit runs no static destructors and does not flush stdio, so the summary could be lost
    // without this. The exit code is 0 even when a benchmark reported an error.
    std::fflush(stdout);
    std::_Exit(0);
}
