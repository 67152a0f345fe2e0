// The open receivables: the list of 100 000 open rent instalments (1 000 rentals) opened by the
// screen (provider over TCP, the totals, the row's total) beside the same SELECT and totals run raw on a server
// connection; 1 000 ticked rents, each with an event on its instalment and two owners, received in
// one go by the screen (bank entries, balances, the rents, their event lines, the owners' payouts
// released and dated, in one transaction) beside raw SQL writing the same rows in one transaction.
// An embedded agency database whose index statistics are measured, as after an upgrade; an
// administrator's session.

#include "bench/support/ClientBenchMain.h"
#include "bench/support/ClienteBench.h"
#include "bench/support/ListaEmAberto.h"
#include "bench/support/LocacoesMensais.h"
#include "bench/support/SummaryReporter.h"
#include "client/finance/receber/RecebimentoAberto.h"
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
#include "ui_RecebimentoAberto.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Locacoes = 1000;      // rentals; each rent due today is ticked and received
constexpr int OutrasPorLocacao = 99; // their other open instalments (numbers 3 to 101), overdue
constexpr int Abertas = Locacoes * (1 + OutrasPorLocacao);
const QDate Hoje(2026, 3, 10); // the day LocacoesMensaisCriar's rents fall due
const QDate Repasse = Hoje.addDays(5);

// Ids: rent document and its instalment due today i (LocacoesMensaisCriar); the event's receivable
// and instalment Evento + i; the payouts and their instalments Repasses + 2i - 1 (owner 1, 60 %) and
// Repasses + 2i (owner 2, 40 %); the owners' event lines Repasses + 2 * Locacoes + 2i - 1 and + 2i.
constexpr int Evento = 100000, Outras = 200000, Repasses = 400000;

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool linhas = [] {
        Connection &banco = s.banco();
        UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        LocacoesMensaisCriar(banco, Locacoes);
        banco.begin();
        banco.execute(QStringLiteral("UPDATE locacaos SET modorepasselocacao = 'Locação administrada pela imobiliária', repassedatafixa = 'Não',"
                                     " repassarmultajuros = 'Sim', garantiameses = 0"));
        linhaInserir(banco, QStringLiteral("proprietarios"), {{"id", 2}, {"nomerazao", QStringLiteral("Bruno Proprietário")}, {"codigo", 2}});
        banco.execute(QStringLiteral("UPDATE proprietarios SET repasse = 5"));
        banco.execute(QStringLiteral("UPDATE imovel_partilhas SET porcentagem = 60"));
        contaCorrenteCriar(banco, 1, {{"saldo", 10000000}});
        for (int i = 1; i <= Locacoes; ++i) {
            linhaInserir(banco, QStringLiteral("imovel_partilhas"), {{"id", Locacoes + i}, {"imovel_id", i}, {"proprietario_id", 2}, {"porcentagem", 40}});
            documentoCriar(banco, QStringLiteral("contarecebers"), Evento + i,
                           {{"locacao_id", i}, {"locacao_evento_id", 1}, {"inquilinocomprador_id", 1}, {"tiporeceita", "EVENTO"}});
            parcelaCriar(banco, QStringLiteral("contareceber_parcelas"), Evento + i, Evento + i,
                         {{"parcela", 2}, {"valorparcela", 50}, {"vencimento", Hoje}});
            for (const auto &[proprietario, parte] : {std::pair{1, 60}, std::pair{2, 40}}) {
                const int repasse = Repasses + 2 * i - 2 + proprietario;
                documentoCriar(banco, QStringLiteral("contapagars"), repasse,
                               {{"locacao_id", i}, {"proprietario_id", proprietario}, {"tipodespesa", "REPASSE"}});
                parcelaCriar(banco, QStringLiteral("contapagar_parcelas"), repasse, repasse,
                             {{"parcela", 2}, {"valorparcela", 15 * parte}, {"vencimento", Repasse}, {"repasseliberado", "Não"}});
                const int linha = repasse + 2 * Locacoes;
                documentoCriar(banco, QStringLiteral("contapagars"), linha,
                               {{"locacao_id", i}, {"locacao_evento_id", 1}, {"proprietario_id", proprietario}, {"tipodespesa", "EVENTO"}});
                parcelaCriar(banco, QStringLiteral("contapagar_parcelas"), linha, linha,
                             {{"parcela", 2}, {"valorparcela", parte / 2}, {"vencimento", Repasse}});
            }
            for (int n = 0; n < OutrasPorLocacao; ++n) {
                const int id = Outras + (i - 1) * OutrasPorLocacao + n;
                parcelaCriar(banco, QStringLiteral("contareceber_parcelas"), id, i,
                             {{"parcela", 3 + n}, {"valorparcela", 1500}, {"vencimento", Hoje.addDays(-1 - id % 700)}});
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

ClienteBench &cliente()
{
    static ClienteBench c(servidor(), QStringLiteral("certa-123"));
    return c;
}

int contar(const QString &sql)
{
    Reader linhas = servidor().banco().query(sql);
    return linhas.next() ? linhas.value(0).toInt() : 0;
}

// Every rent and event line received today open again, their entries gone, the payouts held again.
void recebimentosDesfazer()
{
    Connection &banco = servidor().banco();
    const UpdateTriggerOff reabrir(banco, QStringLiteral("contareceber_parcelas")); // as a reversal reopens them
    banco.begin();
    banco.execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Não', contacorrente_lancamento_id = NULL, contacorrente_id = NULL,"
                                 " datarecto = NULL WHERE vencimento = :v"),
                  {{QStringLiteral("v"), Hoje}});
    banco.execute(QStringLiteral("UPDATE contarecebers SET status = 'Pendente'"));
    banco.execute(QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = 'Não', vencimento = :v WHERE id > :r"),
                  {{QStringLiteral("v"), Repasse}, {QStringLiteral("r"), Repasses}});
    banco.execute(QStringLiteral("DELETE FROM contacorrente_lancamentos"));
    banco.execute(QStringLiteral("UPDATE contacorrentes SET saldo = 10000000"));
    banco.commit();
}

void BM_ListaAberta(benchmark::State &state)
{
    TfrmRecebimentoAberto tela(cliente().sm, cliente().modulos);
    ListaEmAbertoPeriodo(tela, Hoje.addDays(-800), Hoje);
    for (auto _ : state) {
        tela.Filtrar();
        ClientDataSet &lista = cliente().modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAberto"));
        ListaEmAbertoInteira(lista);
        if (lista.recordCount() != Abertas)
            state.SkipWithError("not every instalment came");
    }
    state.SetItemsProcessed(state.iterations() * Abertas);
}
BENCHMARK(BM_ListaAberta)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_SelectDireto(benchmark::State &state)
{
    for (auto _ : state)
        if (ListaEmAbertoDiretaLer(servidor().banco(), QStringLiteral("MdspCtaReceberAberto"), TotalGradeRecebimentoAberto(), Hoje.addDays(-800), Hoje,
                                   Clock::today())
            != Abertas)
            state.SkipWithError("not every instalment came");
    state.SetItemsProcessed(state.iterations() * Abertas);
}
BENCHMARK(BM_SelectDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_ReceberMarcadas(benchmark::State &state)
{
    auto respostas = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(respostas);
    TfrmRecebimentoAberto tela(cliente().sm, cliente().modulos);
    ClientDataSet &lista = cliente().modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAberto"));
    DataSetReabrir(cliente().modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    for (auto _ : state) {
        state.PauseTiming();
        recebimentosDesfazer();
        ListaEmAbertoPreparar(tela, lista, Hoje, QStringLiteral("DATARECTO"), Hoje);
        respostas->enqueue(PromptButton::Yes);
        state.ResumeTiming();
        ListaEmAbertoGravarContando(state, tela, cliente().sm.Conexao());
        if (contar(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim'")) != 2 * Locacoes
            || contar(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas WHERE repasseliberado = 'Sim' AND id <= %1").arg(Repasses + 2 * Locacoes))
                   != 2 * Locacoes)
            state.SkipWithError("not every rent, event line and payout went through");
    }
    state.SetItemsProcessed(state.iterations() * Locacoes);
}
BENCHMARK(BM_ReceberMarcadas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same rows written raw: per rent its entry (rent and event), the balance, the rent and its
// event line received, the event's document settled, the two payouts released.
void BM_ReceberDireto(benchmark::State &state)
{
    Connection &banco = servidor().banco();
    const auto p = [](const char *nome, const QVariant &v) { return std::pair{QString::fromLatin1(nome), v}; };
    for (auto _ : state) {
        state.PauseTiming();
        recebimentosDesfazer();
        state.ResumeTiming();
        banco.begin();
        for (int i = 1; i <= Locacoes; ++i) {
            banco.execute(QStringLiteral("INSERT INTO contacorrente_lancamentos (id, contacorrente_id, data, historico, operacao, valor, documento)"
                                         " VALUES (:id, 1, :d, 'Recto. ALUG', 'Dinheiro', 1550, 'Recibo')"),
                          QVariantMap{p("id", i), p("d", Hoje)});
            banco.execute(QStringLiteral("UPDATE contacorrentes SET saldo = saldo + 1550 WHERE id = 1"));
            for (const int linha : {i, Evento + i})
                banco.execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim', contacorrente_lancamento_id = :l, contacorrente_id = 1,"
                                             " datarecto = :d WHERE id = :id"),
                              QVariantMap{p("l", i), p("d", Hoje), p("id", linha)});
            banco.execute(QStringLiteral("UPDATE contarecebers SET status = 'Quitado' WHERE id = :id"), QVariantMap{p("id", Evento + i)});
            banco.execute(QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = 'Sim', vencimento = :v WHERE id IN (:a, :b)"),
                          QVariantMap{p("v", Repasse), p("a", Repasses + 2 * i - 1), p("b", Repasses + 2 * i)});
        }
        banco.commit();
    }
    state.SetItemsProcessed(state.iterations() * Locacoes);
}
BENCHMARK(BM_ReceberDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const double lista = r.median("BM_ListaAberta/iterations:1/real_time");
    const double select = r.median("BM_SelectDireto/iterations:1/real_time");
    const double receber = r.median("BM_ReceberMarcadas/iterations:1/real_time");
    const double direto = r.median("BM_ReceberDireto/iterations:1/real_time");
    std::printf("100 000 open rents, median: the screen %.1f ms, the raw SELECT %.1f ms, ratio %.2f (aim 2)\n", lista, select,
                select > 0 ? lista / select : 0.0);
    std::printf("1 000 rents with an event and two owners received, median: the screen %.1f ms, raw SQL %.1f ms, ratio %.2f (aim 5)\n",
                receber, direto, direto > 0 ? receber / direto : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithClient(argc, argv, [] { servidor(); cliente(); }, printSummary);
}
