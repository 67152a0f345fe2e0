// The open payables: the list of 100 000 open owner payout instalments (1 000 rentals of 50 owners)
// opened by the screen
// (provider over TCP, the two totals, the row's total) beside the same SELECT and totals run raw on a server
// connection; 1 000 ticked owner payouts with two event lines each paid in one go by the screen
// (bank entries, balances, the payouts and their event lines, in one transaction) beside raw SQL
// writing the same rows in one transaction. An embedded agency database; an administrator's session.

#include "bench/support/ClientBenchMain.h"
#include "bench/support/ListaEmAberto.h"
#include "bench/support/LocacoesMensais.h"
#include "bench/support/ClienteBench.h"
#include "bench/support/SummaryReporter.h"
#include "client/finance/pagar/PagamentoAberto.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Clock.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "schema/UpdateTrigger.h"
#include "server/shared/TotaisEmAberto.h"
#include "server/core/EstatisticasIndices.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "tests/support/TestServer.h"
#include "ui_PagamentoAberto.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Abertas = 100000; // open payout instalments in the list's period
constexpr int Pagar = 1000;     // of them released, ticked and paid, each with two event lines
constexpr int Locacoes = 1000;  // rentals they belong to (100 instalments each), owned by 50 owners
const QDate Hoje(2026, 3, 10);
const QDate Pago(2026, 3, 31); // the paid ones fall due here, alone in the payment period

// The payout's instalment number in its rental.
int numero(int payout)
{
    return 1 + (payout - 1) / Locacoes;
}

// The ids of a paid payout's two event instalments.
int eventoLinha(int payout, int qual)
{
    return Abertas + 2 * (payout - 1) + qual;
}

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool linhas = [] {
        Connection &banco = s.banco();
        UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        LocacoesMensaisCriar(banco, Locacoes); // the payouts' rentals, their properties and owner 1
        banco.begin();
        contaCorrenteCriar(banco, 1, {{"saldo", 10000000}});
        for (int p = 2; p <= 50; ++p)
            linhaInserir(banco, QStringLiteral("proprietarios"), {{"id", p}, {"nomerazao", QStringLiteral("Proprietário %1").arg(p)}, {"codigo", p}});
        int evento = Abertas;
        for (int i = 1; i <= Abertas; ++i) {
            const bool paga = i <= Pagar;
            documentoCriar(banco, QStringLiteral("contapagars"), i,
                           {{"documento", QStringLiteral("REPASSE-%1").arg(i)}, {"proprietario_id", 1 + i % 50}, {"locacao_id", 1 + i % Locacoes},
                            {"tipodespesa", "REPASSE"}});
            parcelaCriar(banco, QStringLiteral("contapagar_parcelas"), i, i,
                         {{"parcela", numero(i)}, {"vencimento", paga ? Pago : Hoje.addDays(-(i % 700))}, {"valorparcela", 1000 + i % 900},
                          {"repasseliberado", paga ? "Sim" : "Não"}});
            if (!paga)
                continue;
            for (const auto &[codigo, valor] : {std::pair{12, -100}, std::pair{1, 25}}) {
                ++evento;
                documentoCriar(banco, QStringLiteral("contapagars"), evento,
                               {{"proprietario_id", 1 + i % 50}, {"locacao_id", 1 + i % Locacoes}, {"locacao_evento_id", codigo}, {"tipodespesa", "EVENTO"}});
                parcelaCriar(banco, QStringLiteral("contapagar_parcelas"), evento, evento,
                             {{"parcela", numero(i)}, {"vencimento", Pago}, {"valorparcela", valor}});
            }
        }
        banco.commit();
        // As an agency's database is after its upgrade: the planner knows how the rows spread.
        EstatisticasIndices::Atualizar(banco);
        return true;
    }();
    (void)linhas;
    return s;
}

// The administrator's desktop session, logged in once for every run.
ClienteBench &cliente()
{
    static ClienteBench c(servidor(), QStringLiteral("certa-123"));
    return c;
}

int pagas()
{
    Reader linhas = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas WHERE ok = 'Sim'"));
    return linhas.next() ? linhas.value(0).toInt() : 0;
}

// Every paid instalment and event line open again, their entries gone, the balance back.
void pagamentosDesfazer()
{
    Connection &banco = servidor().banco();
    const UpdateTriggerOff reabrir(banco, QStringLiteral("contapagar_parcelas")); // a settled instalment is reopened as a reversal does
    banco.begin();
    banco.execute(QStringLiteral("UPDATE contapagar_parcelas SET ok = 'Não', contacorrente_lancamento_id = NULL, contacorrente_id = NULL,"
                                 " datapagto = NULL WHERE vencimento = :v"),
                  {{QStringLiteral("v"), Pago}});
    banco.execute(QStringLiteral("UPDATE contapagars SET status = 'Pendente'"));
    banco.execute(QStringLiteral("DELETE FROM contacorrente_lancamentos"));
    banco.execute(QStringLiteral("UPDATE contacorrentes SET saldo = 10000000"));
    banco.commit();
}

void BM_ListaAberta(benchmark::State &state)
{
    TfrmPagamentoAberto tela(cliente().sm, cliente().modulos);
    ListaEmAbertoPeriodo(tela, Hoje.addDays(-800), Hoje);
    for (auto _ : state) {
        tela.Filtrar();
        ClientDataSet &lista = cliente().modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarAberto"));
        ListaEmAbertoInteira(lista);
        if (lista.recordCount() != Abertas - Pagar)
            state.SkipWithError("not every instalment came");
    }
    state.SetItemsProcessed(state.iterations() * (Abertas - Pagar));
}
BENCHMARK(BM_ListaAberta)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_SelectDireto(benchmark::State &state)
{
    for (auto _ : state)
        if (ListaEmAbertoDiretaLer(servidor().banco(), QStringLiteral("MdspCtaPagarAberto"), TotalGradePagamentoAberto(), Hoje.addDays(-800), Hoje,
                                   Clock::today())
            != Abertas - Pagar)
            state.SkipWithError("not every instalment came");
    state.SetItemsProcessed(state.iterations() * (Abertas - Pagar));
}
BENCHMARK(BM_SelectDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_PagarMarcadas(benchmark::State &state)
{
    auto respostas = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(respostas);
    TfrmPagamentoAberto tela(cliente().sm, cliente().modulos);
    ClientDataSet &lista = cliente().modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarAberto"));
    // The accounts a payment goes to, as the window's activation opens them.
    DataSetReabrir(cliente().modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    for (auto _ : state) {
        state.PauseTiming();
        pagamentosDesfazer();
        ListaEmAbertoPreparar(tela, lista, Pago, QStringLiteral("DATAPAGTO"), Pago);
        respostas->enqueue(PromptButton::Yes);
        state.ResumeTiming();
        ListaEmAbertoGravarContando(state, tela, cliente().sm.Conexao());
        if (pagas() != Pagar * 3)
            state.SkipWithError("not every payout and event line was paid");
    }
    state.SetItemsProcessed(state.iterations() * Pagar);
}
BENCHMARK(BM_PagarMarcadas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same rows written raw: an entry per payout, the balance, the payout and its two lines, its document.
void BM_PagarDireto(benchmark::State &state)
{
    Connection &banco = servidor().banco();
    for (auto _ : state) {
        state.PauseTiming();
        pagamentosDesfazer();
        state.ResumeTiming();
        banco.begin();
        for (int i = 1; i <= Pagar; ++i) {
            banco.execute(QStringLiteral("INSERT INTO contacorrente_lancamentos (id, contacorrente_id, data, historico, operacao, valor, documento)"
                                         " VALUES (:id, 1, :d, 'Pagto. REPASSE', 'Dinheiro', :v, 'Recibo')"),
                          {{QStringLiteral("id"), i}, {QStringLiteral("d"), Pago}, {QStringLiteral("v"), -(1000 + i % 900)}});
            banco.execute(QStringLiteral("UPDATE contacorrentes SET saldo = saldo - :v WHERE id = 1"), {{QStringLiteral("v"), 1000 + i % 900}});
            for (const int linha : {i, eventoLinha(i, 1), eventoLinha(i, 2)})
                banco.execute(QStringLiteral("UPDATE contapagar_parcelas SET ok = 'Sim', contacorrente_lancamento_id = :l, contacorrente_id = 1,"
                                             " datapagto = :d WHERE id = :id"),
                              {{QStringLiteral("l"), i}, {QStringLiteral("d"), Pago}, {QStringLiteral("id"), linha}});
            banco.execute(QStringLiteral("UPDATE contapagars SET status = 'Quitado' WHERE id = :id"), {{QStringLiteral("id"), i}});
        }
        banco.commit();
    }
    state.SetItemsProcessed(state.iterations() * Pagar);
}
BENCHMARK(BM_PagarDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const double lista = r.median("BM_ListaAberta/iterations:1/real_time");
    const double select = r.median("BM_SelectDireto/iterations:1/real_time");
    const double pagar = r.median("BM_PagarMarcadas/iterations:1/real_time");
    const double direto = r.median("BM_PagarDireto/iterations:1/real_time");
    std::printf("99 000 open payouts, median: the screen %.1f ms, the raw SELECT %.1f ms, ratio %.2f (aim 2)\n", lista, select,
                select > 0 ? lista / select : 0.0);
    std::printf("1 000 payouts with two event lines paid, median: the screen %.1f ms, raw SQL %.1f ms, ratio %.2f (aim 5)\n", pagar, direto,
                direto > 0 ? pagar / direto : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithClient(argc, argv, [] { servidor(); cliente(); }, printSummary);
}
