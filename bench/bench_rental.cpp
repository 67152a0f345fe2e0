// A rental's schedule and events. (1) The 30-month schedule of a two-owner rental (the rent
// receivable and two payouts, 93 rows) written through TServidorLocacao's JSON methods over TCP in
// one TTransacao, one request per record and then posted in one batch as the wizard's save sends
// them, beside the same rows written by bound INSERTs straight on a connection in one transaction;
// the summary gives the ratios (aim: within 2x). (2) A 12-month event posted for two
// owners by TEventoLocacao with the fee recalculated after each owner line; the summary gives the
// time per line. Embedded agency database.

#include "bench/support/ServerBenchMain.h"
#include "platform/data/Connection.h"
#include "server/services/rental/TEventoLocacao.h"
#include "server/shared/ModuloFinanceiroJson.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The payout and rent loops, the header totals and the printed row count follow this number. The
// rental row inserted in servidor() carries its vigencia of 30 as a literal, and the summary's
// "30-month" label is fixed text, so those two must be changed by hand.
constexpr int Meses = 30;
// The 12 has to agree with ParcelaQuantidade in BM_EventPosted, as the summary divides the
// measured time by these 36 lines.
constexpr int LinhasEvento = 12 * 3; // the tenant's and the two owners'

// Both statics are set up on the first call only, so the tables are filled once and later calls
// return the same running server. The rows are put in by the second static's initializer, which
// needs the server to exist already.
ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool pronto = [] {
        Connection &b = s.banco();
        UsuarioTesteCriar(b, 5, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        // An administrator: the rights rows the server makes on connecting give her the rentals' screens.
        b.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 5"));
        // The owner ids 5 and 6 are repeated in cronograma() and taxaLinhasPreparar(), and the
        // tenant's id 3 in cronograma(); they must change together.
        b.execute("INSERT INTO proprietarios (id, nomerazao) VALUES (5, 'Ana')");
        b.execute("INSERT INTO proprietarios (id, nomerazao) VALUES (6, 'Bruno')");
        b.execute("INSERT INTO inquilinocompradors (id, nomerazao) VALUES (3, 'Diego')");
        b.execute("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, tipo, "
                  "terrenoladoesquerdo, terrenoladodireito, terrenototalm2) VALUES (7, 7, 1, 'Rua', 'das Flores', '10', 'Centro', "
                  "'Curitiba', 'PR', 'Casa', 10, 10, 100)");
        // The shares add up to 100. Of a rent of 1000 they give 600 and 400, the amounts
        // cronograma() writes for the two payouts. The differing fees, 10 and 8, give each owner a
        // rate of their own.
        b.execute("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao) VALUES (1, 7, 5, 60, 10)");
        b.execute("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao) VALUES (2, 7, 6, 40, 8)");
        b.execute("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, datacontrato, valorlocacao, vencto1aluguel, vigencia, "
                  "tipogarantia, irrfcalcularmanual) VALUES (15, 7, 1, '2016-01-01', 1000, '2016-01-10', 30, 'Fiador', 'Não')");
        return true;
    }();
    (void)pronto;
    return s;
}

// The login is kept in a static because the returned reference points into it. As servidor() is
// called while it is being built, the server is complete first and is destroyed after the
// connection.
RemoteConnection &cliente()
{
    static ServidorAgenciaTeste::Desktop d = servidor().logar(QStringLiteral("MARIA"), QStringLiteral("certa-123"));
    return *d.conexao;
}

// The schedule's rows as records, with document ids from base on.
struct Cronograma {
    TContaReceber aluguel;
    QList<TContaReceberParcela> alugueis;
    QList<TContaPagar> repasses;
    // One flat list for both owners: the first 30 lines are owner 5's and the next 30 owner 6's,
    // told apart by FContaPagarId alone.
    QList<TContaPagarParcela> parcelasRepasse;
};

// Builds the records in memory without touching the database, so both schedule benchmarks write
// the same values and differ only in how they send them. It takes the ids base, base + 5 and base
// + 6.
Cronograma cronograma(qint32 base)
{
    Cronograma c;
    c.aluguel.FId = base;
    c.aluguel.FCadastroIdNome = QStringLiteral("INQUILINOCOMPRADOR_ID");
    c.aluguel.FCadastroId = 3;
    c.aluguel.FLocacaoId = 16; // the event's rental keeps only its own rows
    c.aluguel.FParcelamentoId = 1;
    c.aluguel.FDocumento = QStringLiteral("Locação 15");
    c.aluguel.FDataEmissao = c.aluguel.FDataCompetencia = QDate(2016, 1, 1);
    // The header holds the sum of its lines: 30 rents of 1000 make 30000.
    c.aluguel.FValor = Currency::fromUnits(1000 * Meses);
    c.aluguel.FTipoReceita = QStringLiteral("LOCACAO");
    for (int i = 1; i <= Meses; ++i) {
        TContaReceberParcela p;
        p.FContaReceberId = base;
        p.FParcela = i;
        p.FVencimento = QDate(2016, 1, 10).addMonths(i - 1);
        p.FPeriodoInicio = QDate(2016, 1, 1).addMonths(i - 1);
        // The last day is found by going one month on and one day back, which suits months of any
        // length: for i = 2 the period runs from 2016-02-01 to 2016-02-29.
        p.FPeriodoFim = p.FPeriodoInicio.addMonths(1).addDays(-1);
        p.FValorParcela = Currency::fromUnits(1000);
        p.FEventoDescricao = QStringLiteral("Aluguel (%1/%2)").arg(i).arg(Meses);
        c.alugueis.append(p);
    }
    for (const auto &[dono, valor] : {std::pair{5, 600}, std::pair{6, 400}}) {
        TContaPagar r;
        // The owner's id serves as the offset, so base 100010 gives the payouts 100015 and 100016,
        // clear of each other and of the next base.
        r.FId = base + dono;
        r.FCadastroIdNome = QStringLiteral("PROPRIETARIO_ID");
        r.FCadastroId = dono;
        r.FLocacaoId = 16;
        r.FParcelamentoId = 1;
        r.FDocumento = QStringLiteral("Repasse 15");
        r.FDataEmissao = r.FDataCompetencia = QDate(2016, 1, 1);
        // 600 * 30 = 18000 and 400 * 30 = 12000, which together equal the receivable's 30000.
        r.FValor = Currency::fromUnits(valor * Meses);
        r.FTipoDespesa = QStringLiteral("REPASSE");
        c.repasses.append(r);
        for (int i = 1; i <= Meses; ++i) {
            TContaPagarParcela p;
            p.FContaPagarId = r.FId;
            p.FParcela = i;
            p.FVencimento = QDate(2016, 1, 15).addMonths(i - 1);
            p.FValorParcela = Currency::fromUnits(valor);
            p.FEventoDescricao = QStringLiteral("Repasse (%1/%2)").arg(i).arg(Meses);
            c.parcelasRepasse.append(p);
        }
    }
    return c;
}

// The schedule benchmarks commit their rows and never delete them, so each iteration of each
// variant needs new ids. The first base handed out is 100010. The step has to stay above 6, the
// largest offset cronograma() adds.
qint32 proximaBase()
{
    static qint32 base = 100000; // above the ids the postings draw
    return base += 10;
}

// One request per record, or (as the wizard's save now sends them) the records posted in a batch
// that travels with the commit.
void BM_ScheduleThroughMethods(benchmark::State &state, bool emLote)
{
    RemoteConnection &c = cliente();
    const QString m = QStringLiteral("TServidorLocacao.");
    for (auto _ : state) {
        state.PauseTiming();
        // The records are built while the clock is stopped, but turning them into JSON happens
        // below with the clock running, as part of the cost of going through the methods.
        const Cronograma k = cronograma(proximaBase());
        state.ResumeTiming();
        c.callWith(QStringLiteral("TTransacao.Iniciar"));
        // The batch is opened in both modes. With emLote false nothing is posted, and each record
        // makes its own round trip.
        RemoteConnection::Batch lote(c);
        // This is the only place where the two modes part, so the order and content of the records
        // are the same in both.
        const auto enviar = [&](const char *metodo, const QString &json) {
            if (emLote)
                c.post(m + QLatin1String(metodo), {json});
            else
                c.callWith(m + QLatin1String(metodo), json);
        };
        // Each header goes before the lines that carry its id, the receivable before its rents and
        // the payouts before their instalments. The same order is kept in the raw INSERTs.
        enviar("GerarContaReceber", FinanceiroParaJson(k.aluguel));
        for (const auto &p : k.alugueis)
            enviar("GerarContaReceberParcelas", FinanceiroParaJson(p));
        for (const auto &r : k.repasses)
            enviar("GerarContaPagar", FinanceiroParaJson(r));
        for (const auto &p : k.parcelasRepasse)
            enviar("GerarContaPagarParcela", FinanceiroParaJson(p));
        // A waiting call in both modes: it closes the transaction opened by Iniciar and, in batch
        // mode, takes the posted records with it. The commit is therefore inside the measured
        // time.
        c.callWith(QStringLiteral("TTransacao.Finalizar"));
    }
}
// The capture name, the iteration count and the real-time suffix become part of the run's name,
// which printSummary looks up as a literal string. Changing Iterations here means changing it
// there too. Real time is used because the calling thread's CPU time would leave out the waiting
// for the server.
BENCHMARK_CAPTURE(BM_ScheduleThroughMethods, one_by_one, false)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScheduleThroughMethods, batched, true)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();

void BM_ScheduleRawInserts(benchmark::State &state)
{
    Connection &b = servidor().banco();
    for (auto _ : state) {
        state.PauseTiming();
        const Cronograma k = cronograma(proximaBase());
        state.ResumeTiming();
        // The transaction is opened and committed with the clock running, as in the method
        // variant, so the ratio compares like with like.
        b.begin();
        const TContaReceber &a = k.aluguel;
        // The values are bound from the same records. Currency is the project's own type, so it
        // has to be wrapped by QVariant::fromValue.
        b.execute("INSERT INTO contarecebers (id, inquilinocomprador_id, locacao_id, parcelamento_id, planoconta_id, departamento_id, "
                  "documento, dataemissao, datacompetencia, valor, tiporeceita) VALUES (:id, :i, :l, :p, :pc, :d, :doc, :e, :c, :v, :t)",
                  {{"id", a.FId}, {"i", a.FCadastroId}, {"l", a.FLocacaoId}, {"p", a.FParcelamentoId}, {"pc", a.FPlanoContaId},
                   {"d", a.FDepartamentoId}, {"doc", a.FDocumento}, {"e", a.FDataEmissao}, {"c", a.FDataCompetencia},
                   {"v", QVariant::fromValue(a.FValor)}, {"t", a.FTipoReceita}});
        for (const auto &p : k.alugueis)
            b.execute("INSERT INTO contareceber_parcelas (contareceber_id, vencimento, valorparcela, diferenca, parcela, periodoinicio, "
                      "periodofim, eventodescricao) VALUES (:c, :v, :vp, :d, :p, :pi, :pf, :e)",
                      {{"c", p.FContaReceberId}, {"v", p.FVencimento}, {"vp", QVariant::fromValue(p.FValorParcela)},
                       {"d", QVariant::fromValue(p.FDiferenca)}, {"p", p.FParcela}, {"pi", p.FPeriodoInicio}, {"pf", p.FPeriodoFim},
                       {"e", p.FEventoDescricao}});
        // A payout of the schedule belongs to no event, so locacao_evento_id is bound as a null
        // that still has its integer type.
        for (const auto &r : k.repasses)
            b.execute("INSERT INTO contapagars (id, proprietario_id, locacao_id, locacao_evento_id, parcelamento_id, planoconta_id, "
                      "departamento_id, documento, dataemissao, datacompetencia, valor, tipodespesa) VALUES (:id, :pr, :l, :ev, :p, :pc, "
                      ":d, :doc, :e, :c, :v, :t)",
                      {{"id", r.FId}, {"pr", r.FCadastroId}, {"l", r.FLocacaoId}, {"ev", QVariant(QMetaType::fromType<qint32>())},
                       {"p", r.FParcelamentoId}, {"pc", r.FPlanoContaId}, {"d", r.FDepartamentoId}, {"doc", r.FDocumento},
                       {"e", r.FDataEmissao}, {"c", r.FDataCompetencia}, {"v", QVariant::fromValue(r.FValor)}, {"t", r.FTipoDespesa}});
        for (const auto &p : k.parcelasRepasse)
            b.execute("INSERT INTO contapagar_parcelas (contapagar_id, vencimento, valorparcela, parcela, eventodescricao) VALUES "
                      "(:c, :v, :vp, :p, :e)",
                      {{"c", p.FContaPagarId}, {"v", p.FVencimento}, {"vp", QVariant::fromValue(p.FValorParcela)}, {"p", p.FParcela},
                       {"e", p.FEventoDescricao}});
        b.commit();
    }
}
BENCHMARK(BM_ScheduleRawInserts)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();

// Owner 5's payouts and fee lines (event 12) of the event's twelve numbers, for the recalculation.
void taxaLinhasPreparar()
{
    // The benchmark function is entered again for each repetition and for both captures; the
    // static keeps these fixed ids from being inserted twice.
    static const bool pronto = [] {
        Connection &b = servidor().banco();
        // Each owner gets two headers, a payout without an event and a fee under event 12, with
        // twelve lines each: 48 lines in all. The 0 stands for "no event" and is bound as a null
        // below.
        for (const auto &[id, dono, evento, tipo] : {std::tuple{90000, 5, 0, "REPASSE"}, std::tuple{90001, 5, 12, "EVENTO"},
                                                     std::tuple{90002, 6, 0, "REPASSE"}, std::tuple{90003, 6, 12, "EVENTO"}}) {
            b.execute("INSERT INTO contapagars (id, proprietario_id, locacao_id, locacao_evento_id, parcelamento_id, documento, dataemissao, "
                      "datacompetencia, valor, tipodespesa) VALUES (:id, :dono, 15, :ev, 1, 'Repasse', '2016-01-01', '2016-01-01', 0, :t)",
                      {{"id", id}, {"dono", dono}, {"ev", evento ? QVariant(evento) : QVariant(QMetaType::fromType<qint32>())}, {"t", tipo}});
            // The lines fall due from 2016-01-15 to 2016-12-15. Payout lines start at 600 and fee
            // lines at 0.
            for (int i = 1; i <= 12; ++i)
                b.execute("INSERT INTO contapagar_parcelas (contapagar_id, vencimento, valorparcela, parcela) VALUES (:c, :v, :vp, :p)",
                          {{"c", id}, {"v", QDate(2016, 1, 15).addMonths(i - 1)}, {"vp", evento ? 0 : 600}, {"p", i}});
        }
        return true;
    }();
    (void)pronto;
}

void BM_EventPosted(benchmark::State &state, int evento)
{
    // Called before the loop opens its transaction, so the rollback at the end of an iteration
    // leaves these rows in place.
    taxaLinhasPreparar();
    Connection &b = servidor().banco();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration posts inside a transaction that is rolled back, so all of them start from
        // the same rows and the tables do not grow. Both steps are untimed.
        b.begin();
        TEventoLocacao e;
        e.setConexao(&b);
        e.LocacaoId = 15;
        e.Valor = Currency::fromUnits(100);
        e.ParcelaQuantidade = 12;
        e.ParcelaAtual = 1;
        e.Vencimento = QDate(2016, 1, 10);
        e.TelaOrigem = TTelaOrigem::toContaPagar;
        e.ParcelaDocumento = QStringLiteral("Locação 15");
        e.FinanceiroTipoReceitaDespesa = QStringLiteral("EVENTO");
        e.setEventoId(evento);
        state.ResumeTiming();
        // Only the posting is measured; setting up the event and undoing it are left out, and no
        // commit is included.
        e.Incluir();
        state.PauseTiming();
        b.rollback();
        state.ResumeTiming();
    }
}
// Event 1 is charged to the tenant and passed on to the owners (36 lines, 24 fee recalculations);
// event 13 is the tenant's alone (12 lines, none), to tell the fee's share.
BENCHMARK_CAPTURE(BM_EventPosted, two_owners, 1)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_EventPosted, tenant_only, 13)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    // These strings must match the registered names exactly, iteration count included. The median
    // is taken over the five repetitions.
    const double metodos = r.median("BM_ScheduleThroughMethods/one_by_one/iterations:10/real_time");
    const double lote = r.median("BM_ScheduleThroughMethods/batched/iterations:10/real_time");
    const double brutos = r.median("BM_ScheduleRawInserts/iterations:10/real_time");
    const double evento = r.median("BM_EventPosted/two_owners/iterations:10/real_time");
    const double inquilino = r.median("BM_EventPosted/tenant_only/iterations:10/real_time");
    // The row count is the receivable, its 30 rents, two payouts and their 60 instalments: 1 + 30
    // + 2 + 60 = 93. With no time for the raw INSERTs the ratio is printed as 0.00 instead of
    // dividing by zero.
    std::printf("30-month two-owner schedule (%d rows), median: through the methods %.1f ms, raw INSERTs %.1f ms, ratio %.2f\n",
                1 + Meses + 2 + 2 * Meses, metodos, brutos, brutos > 0 ? metodos / brutos : 0.0);
    std::printf("the same methods posted in one batch, median: %.1f ms, ratio %.2f (aim 2)\n", lote, brutos > 0 ? lote / brutos : 0.0);
    std::printf("12-month event for two owners with the fee recalculated: %.1f ms, %.2f ms per line (%d lines: the tenant's and two owners')\n", evento,
                evento / LinhasEvento, LinhasEvento);
    std::printf("12-month event for the tenant alone (no fee): %.1f ms, %.2f ms per line\n", inquilino, inquilino / 12);
}

} // namespace

// Passing cliente() is enough to prepare everything, since it reaches servidor() and so starts and
// fills the server before logging in.
int main(int argc, char **argv)
{
    runWithServer(argc, argv, [] { cliente(); }, printSummary);
}
