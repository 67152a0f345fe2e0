// The agenda's receivables page with 20 000 overdue instalments: the list opened through its
// provider over TCP into the page's grid, as the agenda shows it (a client data set ordered by due
// date, the grid painted), beside the same SELECT run raw on a server connection, every cell read.
// An embedded agency database; an administrator's session.

#include "bench/support/ClientBenchMain.h"
#include "bench/support/ClienteBench.h"
#include "bench/support/SummaryReporter.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "server/core/DMDO.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Seeds one Firebird agency through servidor(), logs a desktop session into it through cliente(),
// and times two ways of getting the same rows out of it. Both fixtures are function statics made
// on first use, and cliente() calls servidor(), so the rows are committed before the login. Each
// benchmark checks that it got Parcelas rows, so a filter that drops some shows up as an error and
// not as a faster time. printSummary() finds the two medians by benchmark name.
constexpr int Parcelas = 20000;
const QDate Hoje(2026, 3, 10);

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    // A static initialised by a lambda, so the seeding runs once, after s is built and before the
    // first caller gets the server. The UPDATE therefore precedes the login in cliente().
    static const bool linhas = [] {
        Connection &banco = s.banco();
        UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        // One transaction holds the tenants, the documents and the instalments, instead of a
        // commit for each of some 40 000 inserts.
        banco.begin();
        for (int p = 1; p <= 50; ++p)
            linhaInserir(banco, QStringLiteral("inquilinocompradors"),
                         {{"id", p}, {"nomerazao", QStringLiteral("Inquilino %1").arg(p)}, {"codigo", p}, {"inativo", "Não"}, {"tfj", "F"}});
        for (int i = 1; i <= Parcelas; ++i) {
            // The tenant number wraps within the 50 made above: document 49 goes to tenant 50,
            // document 50 to tenant 1.
            documentoCriar(banco, QStringLiteral("contarecebers"), i,
                           {{"documento", QStringLiteral("ALUGUEL-%1").arg(i)}, {"inquilinocomprador_id", 1 + i % 50}});
            // Due dates run from Hoje back to 699 days before it. Instalment 700 falls due on Hoje
            // itself, so the row checks below hold only while the list includes the day passed as
            // its date.
            parcelaCriar(banco, QStringLiteral("contareceber_parcelas"), i, i,
                         {{"vencimento", Hoje.addDays(-(i % 700))}, {"valorparcela", 1000 + i % 900}});
        }
        banco.commit();
        return true;
    }();
    (void)linhas;
    return s;
}

// The administrator's desktop session, logged in once for every run.
ClienteBench &cliente()
{
    // The password must be the one servidor() gives MARIA.
    static ClienteBench c(servidor(), QStringLiteral("certa-123"));
    return c;
}

void BM_AgendaGrade(benchmark::State &state)
{
    // The data set belongs to the session's module and is used again by each repetition; only the
    // grid is made here.
    ClientDataSet &lista = cliente().modulos.DMO().dataSet(QStringLiteral("cdsAgendaCtaReceber"));
    DataGrid grade;
    grade.setColunas({QStringLiteral("VENCIMENTO=Vencimento"), QStringLiteral("DOCUMENTO=Documento"),
                      QStringLiteral("NOMERAZAO=Nome/Razão Social"), QStringLiteral("VALORPARCELA=Valor")});
    grade.resize(700, 400);
    grade.setDataSet(&lista);
    for (auto _ : state) {
        // Closed first, so that each pass fetches the rows again with the parameter set.
        lista.close();
        lista.setParam(QStringLiteral("DATA"), Hoje);
        lista.open();
        // grab() renders the widget into a pixmap at once, with no window shown and no event loop,
        // so the painting falls inside the timed pass.
        const QPixmap pintada = grade.grab();
        benchmark::DoNotOptimize(pintada.cacheKey());
        if (lista.recordCount() != Parcelas)
            state.SkipWithError("not every instalment came");
    }
    state.SetItemsProcessed(state.iterations() * Parcelas);
}
// The iteration count and the real time become part of the reported name, which printSummary()
// spells out; change them in both places.
BENCHMARK(BM_AgendaGrade)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();

void BM_SelectDireto(benchmark::State &state)
{
    TDMO modulo;
    // d refers into modulo, which has to outlive it. Taking the text from the provider keeps this
    // SELECT the same as the list's.
    const Provider::Definition &d = modulo.provider(QStringLiteral("dspAgendaCtaReceber")).definition();
    const QString sql = d.sqlFirebird + (d.order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + d.order);
    Connection &banco = servidor().banco();
    for (auto _ : state) {
        Reader linhas = banco.query(sql, {{QStringLiteral("data"), Hoje}});
        int n = 0;
        const int colunas = linhas.record().count();
        while (linhas.next()) {
            // Each cell is fetched and kept from being optimised away, since stepping over the
            // rows alone would leave out the cost of reading values.
            for (int c = 0; c < colunas; ++c)
                benchmark::DoNotOptimize(linhas.value(c));
            ++n;
        }
        if (n != Parcelas)
            state.SkipWithError("not every instalment came");
    }
    state.SetItemsProcessed(state.iterations() * Parcelas);
}
BENCHMARK(BM_SelectDireto)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const double agenda = r.median("BM_AgendaGrade/iterations:3/real_time");
    const double direto = r.median("BM_SelectDireto/iterations:3/real_time");
    // The ratio is the page over the SELECT: 300 ms against 120 ms prints 2.50. A direct median of
    // zero prints 0.00 instead of dividing by it.
    std::printf("20 000 overdue instalments, median: the agenda's page %.1f ms, the raw SELECT %.1f ms, ratio %.2f\n", agenda, direto,
                direto > 0 ? agenda / direto : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithClient(argc, argv, [] { servidor(); cliente(); }, printSummary);
}
