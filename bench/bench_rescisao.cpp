// The rescission at month 7 of 30-month two-owner contracts (rents 1 to 6 paid): through the
// administration's rescission over TCP, one server transaction per contract (the contract row, then
// the pro-rata rent, the owners' payouts, fees and penalty events and the deletion; or the deletion of
// every open line with the documents closed at what was paid), beside raw SQL making the same
// changes in one transaction per contract. An embedded agency database; an administrator's session.

#include "bench/support/ContratosAdministracao.h"
#include "bench/support/DesktopBenchmarks.h"
#include "client/rentals/alteracoes/Rescisao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/server/core/UsuarioTeste.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Times the rescission of 400 seeded contracts in four blocks of 100, one block per benchmark, and
// prints how the application's path compares with plain SQL. servidor() builds the database and
// its rows once, cliente() opens one session on it, and the benchmarks share both. Contracts 1 to
// 200 go through Rescisao::Preparar and Executar, 201 to 400 through statements on the server's
// own connection. The blocks must not overlap, because a rescission changes its rows for good and
// nothing here restores them. printSummary then pairs the medians by mode.
constexpr int Contratos = 100; // per mode and per way
constexpr int Meses = 30;
constexpr int Pagos = 6;
const QDate Hoje(2026, 9, 15);
const QDate DataRescisao(2026, 8, 19); // in rent 7's period (10/08 to 09/09/2026): 10 days

// Contracts 1 .. 4 × Contratos: rent 1 due 10/03/2026, periods from the 10th, 1.450,00 a month;
// owners 1 (60 %, fee 10 %) and 2 (40 %, fee 10 %) with payouts of 870,00 and 580,00 and their fee
// lines (event 12).
ServidorAgenciaTeste &servidor()
{
    // Both statics are initialised on the first call only, the server first and then its rows, so
    // later calls return the same database without inserting again. linhas exists for the lambda's
    // side effect; its value is discarded.
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool linhas = [] {
        Connection &c = s.banco();
        UsuarioTesteCriar(c, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        c.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        // One transaction holds the bulk insert: each contract adds 150 instalment lines (30
        // months times one rent, two payouts and two fees), 60 000 for the 400 contracts.
        c.begin();
        c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, tfj) VALUES (1, 'Ana Proprietária', 'F')"));
        c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, tfj) VALUES (2, 'Bruno Proprietário', 'F')"));
        c.execute(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, tfj) VALUES (1, 501, 'Carla Inquilina', 'F')"));
        // A single counter numbers the lines of both instalment tables, so an id used in one does
        // not occur in the other.
        int linha = 0;
        for (int i = 1; i <= 4 * Contratos; ++i) {
            const QVariantMap id{{QStringLiteral("id"), i}};
            c.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, "
                                     "pais, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status) VALUES (:id, :id, "
                                     "1, 'Rua', 'das Flores', '10', 'Centro', 'Curitiba', 'PR', 'Brasil', 'Casa', 10, 10, 100, 'Não', 'Locado')"),
                      id);
            // The share ids i * 2 + dono are 3 and 4 for contract 1, 5 and 6 for contract 2, so
            // none collide.
            for (int dono = 1; dono <= 2; ++dono)
                c.execute(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao) "
                                         "VALUES (:p, :id, :dono, :pct, 10)"),
                          {{QStringLiteral("p"), i * 2 + dono}, {QStringLiteral("id"), i}, {QStringLiteral("dono"), dono},
                           {QStringLiteral("pct"), dono == 1 ? 60 : 40}});
            // The mode alternates by block of 100: i = 100 gives 99 / 100 % 2 = 0, pro rata; i =
            // 101 gives 1, deletion; i = 201 gives 2 % 2 = 0, pro rata again. The first contract
            // each benchmark takes has to agree with this. The property shares the contract's id,
            // which the raw SQL relies on when it updates imovels with :l.
            c.execute(QStringLiteral("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, contratonumero, datacontrato, datavigorar, "
                                     "datacontratofinal, valorlocacao, valorlocacaoreajustado, vencto1aluguel, vigencia, tipogarantia, status, "
                                     "tipolocacao, reajusteapos, reajusteaposproximo, reajusteproximo, reajustebonificacao, reajustecancelar, "
                                     "diasconcedido, repasse, irrfcalcularmanual, modorepasselocacao, tiporescisao, rescisaoparcelasmodo, "
                                     "datarescisao, rescisaomultavalor) VALUES (:id, :id, 1, :id, '2026-02-10', '2026-02-10', '2028-08-09', "
                                     "1450, 1450, '2026-03-10', 30, 'Fiador', 'Ativo', 'Normal (cobrar por mês)', 12, 12, '2027-02-10', 'Não', "
                                     "'Não', 0, 5, 'Não', 'Locação administrada pela imobiliária', 'Acordo Interno', :modo, :data, 2900)"),
                      {{QStringLiteral("id"), i},
                       {QStringLiteral("modo"), (i - 1) / Contratos % 2 == 0 ? Rescisao::Proporcional : Rescisao::Apagar},
                       {QStringLiteral("data"), DataRescisao}});
            c.execute(QStringLiteral("INSERT INTO locacao_inquilinos (id, locacao_id, inquilinocomprador_id) VALUES (:id, :id, 1)"), id);
            // Table, extra columns and their values are spliced into the text, since identifiers
            // cannot be bound as parameters; only the two ids are bound.
            const auto documento = [&](int doc, const QString &tabela, const QString &colunas, const QString &valores) {
                c.execute(QStringLiteral("INSERT INTO %1 (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, locacao_id, %2)"
                                         " VALUES (:d, 'ALUG', '2026-02-10', '2026-02-10', 1, 0, 'Pendente', :id, %3)")
                              .arg(tabela, colunas, valores),
                          {{QStringLiteral("d"), doc}, {QStringLiteral("id"), i}});
            };
            // The receivable takes the contract's own id, so the raw SQL can pass :l as
            // contareceber_id without a lookup.
            documento(i, QStringLiteral("contarecebers"), QStringLiteral("inquilinocomprador_id, tiporeceita"), QStringLiteral("1, 'LOCACAO'"));
            for (int dono = 1; dono <= 2; ++dono) {
                // Payout documents get i * 4 + 1 and + 2, fee documents i * 4 + 3 and + 4:
                // contract 1 owns 5 to 8, contract 2 owns 9 to 12. The raw SQL finds them by the
                // same arithmetic, so a change here must be made there too.
                documento(i * 4 + dono, QStringLiteral("contapagars"), QStringLiteral("proprietario_id, tipodespesa"),
                          QStringLiteral("%1, 'REPASSE'").arg(dono));
                documento(i * 4 + 2 + dono, QStringLiteral("contapagars"), QStringLiteral("proprietario_id, tipodespesa, locacao_evento_id"),
                          QStringLiteral("%1, 'EVENTO', 12").arg(dono));
            }
            for (int n = 1; n <= Meses; ++n) {
                // Rent 7 falls due six months after the first, on 10/09/2026, and its period runs
                // from a month earlier to the day before, which is the one holding DataRescisao.
                const QDate vence = QDate(2026, 3, 10).addMonths(n - 1);
                const QString ok = n <= Pagos ? QStringLiteral("Sim") : QStringLiteral("Não");
                c.execute(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, periodoinicio, "
                                         "periodofim, ok) VALUES (:p, :d, :n, 1450, :v, :de, :ate, :ok)"),
                          {{QStringLiteral("p"), ++linha}, {QStringLiteral("d"), i}, {QStringLiteral("n"), n}, {QStringLiteral("v"), vence},
                           {QStringLiteral("de"), vence.addMonths(-1)}, {QStringLiteral("ate"), vence.addDays(-1)}, {QStringLiteral("ok"), ok}});
                // Each owner has two lines a month, the payout and its fee with a minus sign: 10 %
                // of 870,00 is -87,00 and of 580,00 is -58,00. The one flag fills both ok and
                // repasseliberado.
                for (int dono = 1; dono <= 2; ++dono)
                    for (const auto &[doc, valor] : {std::pair{i * 4 + dono, dono == 1 ? 870.0 : 580.0}, std::pair{i * 4 + 2 + dono, dono == 1 ? -87.0 : -58.0}})
                        c.execute(QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento, ok, "
                                                 "repasseliberado) VALUES (:p, :d, :n, :v, :venc, :ok, :ok)"),
                                  {{QStringLiteral("p"), ++linha}, {QStringLiteral("d"), doc}, {QStringLiteral("n"), n}, {QStringLiteral("v"), valor},
                                   {QStringLiteral("venc"), vence.addDays(5)}, {QStringLiteral("ok"), ok}});
            }
        }
        c.commit();
        // The id sources past the rows written here.
        for (const char *fonte : {"CONTARECEBER_ID", "CONTAPAGAR_ID", "CONTARECEBER_PARCELA_ID", "CONTAPAGAR_PARCELA_ID"})
            c.execute(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 20000000").arg(QLatin1String(fonte)));
        return true;
    }();
    (void)linhas;
    return s;
}

ClienteBench &cliente()
{
    // The argument is evaluated first, so the server is complete before the client and, as statics
    // are destroyed in reverse order, outlives it.
    static ClienteBench c(servidor(), QStringLiteral("certa-123"));
    return c;
}

// Contracts primeiro .. primeiro + Contratos - 1 rescinded as the page does it ("Acordo Interno": no
// publication question).
void rescindirPelaTela(benchmark::State &state, int primeiro)
{
    ClienteBench &c = cliente();
    auto prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(prompts);
    for (auto _ : state) {
        // Opening the list falls inside the timed loop, so its cost is part of the per-contract
        // figure.
        ClientDataSet &contratos = ContratosAdministracaoAbrir(c, Hoje);
        for (int i = primeiro; i < primeiro + Contratos; ++i) {
            if (!contratos.locate(QStringLiteral("LOCACAO_ID"), {i}))
                state.SkipWithError("a contract is missing");
            // One answer is queued per contract, just before the calls that may ask for it.
            prompts->enqueue(PromptButton::Yes);
            try {
                // The plan is made before the transaction opens and only its execution runs
                // inside. With one transaction per contract, the commits are as many as in the raw
                // SQL.
                const Rescisao::Plano plano = Rescisao::Preparar(c.sm, c.modulos, contratos);
                ExecutarEmTransacao(c.sm, [&] { Rescisao::Executar(c.sm, c.modulos, contratos, plano); });
            } catch (const SilentAbort &) {
                // The reason for a refusal is taken from the last prompt text. value() gives an
                // empty string if no prompt was shown.
                const std::string recusa = "refused: " + prompts->texts().value(prompts->texts().size() - 1).toStdString();
                state.SkipWithError(recusa.c_str());
                // The library accepts leaving the loop early once SkipWithError has marked the
                // run.
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Contratos);
}

void BM_RescisaoProporcional(benchmark::State &state) { rescindirPelaTela(state, 1); }
// A single iteration, because a second one would meet contracts already rescinded. Real time is
// used since the calling thread's CPU time would leave out its waits for the server. Both options
// end up in the reported name, which printSummary has to spell out in full.
BENCHMARK(BM_RescisaoProporcional)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RescisaoApagar(benchmark::State &state) { rescindirPelaTela(state, Contratos + 1); }
BENCHMARK(BM_RescisaoApagar)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same changes by hand on contracts of the other half: status and property, rent 7 at 10/30 of
// the rent (483,33) with the owners' 290,00 and 193,33 and their fees, the three penalty documents
// of one line each, and every open line after 7 deleted.
void BM_SqlProporcional(benchmark::State &state)
{
    // This connection goes straight to the database, with no client session or TCP between, which
    // makes it the baseline of the ratio.
    Connection &b = servidor().banco();
    // Each contract consumes six ids, one per penalty document and one per line, so the block of
    // 100 ends at 9 000 600.
    qint64 id = 9000000; // below the id sources' new start
    for (auto _ : state)
        for (int i = 2 * Contratos + 1; i <= 3 * Contratos; ++i) {
            const QVariantMap l{{QStringLiteral("l"), i}};
            b.begin();
            b.execute(QStringLiteral("UPDATE locacaos SET status = 'Rescindido' WHERE id = :l"), l);
            b.execute(QStringLiteral("UPDATE imovels SET status = 'Disponível' WHERE id = :l"), l);
            b.execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = 483.33 WHERE contareceber_id = :l AND parcela = 7"), l);
            for (int dono = 1; dono <= 2; ++dono) {
                // One map serves both updates below, each naming two of its four values: :d and :v
                // for the payout, :t and :f for the fee. A third of 580,00 is 193,33, and 10 % of
                // that is 19,33.
                const QVariantMap d{{QStringLiteral("d"), i * 4 + dono}, {QStringLiteral("t"), i * 4 + 2 + dono},
                                    {QStringLiteral("v"), dono == 1 ? 290.0 : 193.33}, {QStringLiteral("f"), dono == 1 ? -29.0 : -19.33}};
                b.execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :v WHERE contapagar_id = :d AND parcela = 7"), d);
                b.execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :f WHERE contapagar_id = :t AND parcela = 7"), d);
            }
            // Pass 0 charges the tenant 2900; passes 1 and 2 give owners 1 and 2 their 60 % and 40
            // %, 1740 and 1160. In those two passes lado is also the owner's id.
            for (int lado = 0; lado < 3; ++lado) {
                const bool receber = lado == 0;
                const QString tabela = receber ? QStringLiteral("contarecebers") : QStringLiteral("contapagars");
                const QVariantMap doc{{QStringLiteral("d"), ++id}, {QStringLiteral("l"), i}, {QStringLiteral("p"), lado == 0 ? 1 : lado},
                                      {QStringLiteral("v"), lado == 0 ? 2900.0 : lado == 1 ? 1740.0 : 1160.0}};
                b.execute(QStringLiteral("INSERT INTO %1 (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, locacao_id, "
                                         "locacao_evento_id, %2) VALUES (:d, 'MULTA', '2026-10-10', '2026-10-10', 1, :v, 'Pendente', :l, 21, :p)")
                              .arg(tabela, receber ? QStringLiteral("inquilinocomprador_id") : QStringLiteral("proprietario_id")),
                          doc);
                // The line reuses the document's values, but :p changes meaning: above it is the
                // tenant or owner, here the line's own id. Hence the copy, with :d still pointing
                // at the document.
                QVariantMap linha = doc;
                linha.insert(QStringLiteral("p"), ++id);
                // Dropping the final s turns contarecebers into contareceber, from which both the
                // line table and its foreign key are formed.
                b.execute(QStringLiteral("INSERT INTO %1_parcelas (id, %1_id, parcela, valorparcela, vencimento, ok) VALUES (:p, :d, 7, :v, '2026-10-10', 'Não')")
                              .arg(tabela.chopped(1)),
                          linha);
            }
            // The penalty lines just inserted are open too and belong to the same contract; they
            // survive because they are numbered 7 and the deletion starts at 8. It removes 23
            // lines from each of the five seeded documents, 115 per contract.
            for (const char *lado : {"contareceber", "contapagar"})
                b.execute(QStringLiteral("DELETE FROM %1_parcelas WHERE %1_id IN (SELECT id FROM %1s WHERE locacao_id = :l) AND parcela > 7 AND ok = 'Não'")
                              .arg(QLatin1String(lado)),
                          l);
            b.commit();
        }
    state.SetItemsProcessed(state.iterations() * Contratos);
}
BENCHMARK(BM_SqlProporcional)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Every open line deleted and the documents closed at what was paid.
void BM_SqlApagar(benchmark::State &state)
{
    Connection &b = servidor().banco();
    for (auto _ : state)
        for (int i = 3 * Contratos + 1; i <= 4 * Contratos; ++i) {
            const QVariantMap l{{QStringLiteral("l"), i}};
            b.begin();
            b.execute(QStringLiteral("UPDATE locacaos SET status = 'Rescindido' WHERE id = :l"), l);
            b.execute(QStringLiteral("UPDATE imovels SET status = 'Disponível' WHERE id = :l"), l);
            // The deletion must come before the sums below, which add up whatever lines are left
            // without looking at ok. Here rent 7 goes as well: 24 lines in each of five documents,
            // 120 per contract.
            for (const char *lado : {"contareceber", "contapagar"})
                b.execute(QStringLiteral("DELETE FROM %1_parcelas WHERE %1_id IN (SELECT id FROM %1s WHERE locacao_id = :l) AND ok = 'Não'")
                              .arg(QLatin1String(lado)),
                          l);
            // Six paid rents of 1450 remain, so the receivable closes at 8700.
            b.execute(QStringLiteral("UPDATE contarecebers SET status = 'Quitado', valor = (SELECT SUM(valorparcela) FROM contareceber_parcelas "
                                     "WHERE contareceber_id = :l) WHERE id = :l"),
                      l);
            // The payouts close the same way, at 6 × 870 = 5220 and 6 × 580 = 3480.
            for (int dono = 1; dono <= 2; ++dono)
                b.execute(QStringLiteral("UPDATE contapagars SET status = 'Quitado', valor = (SELECT SUM(valorparcela) FROM contapagar_parcelas "
                                         "WHERE contapagar_id = :d) WHERE id = :d"),
                          {{QStringLiteral("d"), i * 4 + dono}});
            b.commit();
        }
    state.SetItemsProcessed(state.iterations() * Contratos);
}
BENCHMARK(BM_SqlApagar)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    // The lookup keys repeat the benchmark names and their options; renaming a function or
    // changing Iterations or UseRealTime means changing them here.
    for (const auto &[modo, tela, sql] : {std::tuple{"pro rata", "BM_RescisaoProporcional", "BM_SqlProporcional"},
                                          std::tuple{"delete open", "BM_RescisaoApagar", "BM_SqlApagar"}}) {
        const double t = r.median(std::string(tela) + "/iterations:1/real_time");
        const double s = r.median(std::string(sql) + "/iterations:1/real_time");
        // A time covers the whole block, so dividing by Contratos gives the cost of one
        // rescission. Without a raw SQL time the ratio prints as 0 instead of dividing by zero.
        std::printf("%d rescissions at month 7 of 30 (%s), median: through the page over TCP %.0f ms (%.1f ms each), raw SQL %.0f ms "
                    "(%.1f ms each), ratio %.1f\n",
                    Contratos, modo, t, t / Contratos, s, s / Contratos, s > 0 ? t / s : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Calling both here builds the rows and the session during setup, so the first benchmark does
    // not pay for them.
    DesktopBenchmarksExecutar(argc, argv, [] {
        servidor();
        cliente();
    }, Hoje, printSummary);
}
