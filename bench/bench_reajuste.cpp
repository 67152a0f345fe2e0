// The rent adjustment: 1 000 two-owner contracts of 12 open rents each adjusted one by one through the
// client's adjustment (ContratoReajustar, one server transaction each, over TCP: every open rent and
// both owners' payouts re-priced, the fee recomputed once per owner and instalment and the totals
// written by one server call, then the contract row), beside one SQL UPDATE of the same lines. An
// embedded agency database; an administrator's session.

#include "bench/support/ContratosAdministracao.h"
#include "bench/support/DesktopBenchmarks.h"
#include "client/finance/DecimalExato.h"
#include "client/rentals/administracao/ReajusteContrato.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/server/core/UsuarioTeste.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Seeds an agency with identical contracts and measures raising their rents by half a percent,
// first through the client, one transaction per contract, then with two set-based statements on
// the server's connection. servidor() and cliente() are statics built once and shared by both
// benchmarks. Neither benchmark restores the rows, so each runs a single iteration, and the direct
// update starts from what the client's adjustment left behind.
constexpr int Contratos = 1000;
constexpr int Parcelas = 12;
// Five days after the seeded reajusteproximo of 2026-03-10, so the adjustment is due. The contract
// list is opened with this date and main passes it on too; moving it means moving the seeded
// dates.
const QDate Hoje(2026, 3, 15);

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    // The initialiser of this static runs once, after s exists, and inserts the rows; the value
    // true is there just to give it something to hold.
    static const bool linhas = [] {
        Connection &c = s.banco();
        UsuarioTesteCriar(c, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        c.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        c.begin();
        c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, tfj) VALUES (1, 'Ana Proprietária', 'F')"));
        c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, tfj) VALUES (2, 'Bruno Proprietário', 'F')"));
        c.execute(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, tfj) VALUES (1, 501, 'Carla Inquilina', 'F')"));
        // Ids are computed from the contract number, so rows can refer to each other without
        // reading keys back. Owner rows use i * 2 + dono: contract 1 takes 3 and 4, contract 2
        // takes 5 and 6.
        for (int i = 1; i <= Contratos; ++i) {
            const QVariantMap id{{QStringLiteral("id"), i}};
            c.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, "
                                     "pais, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status) VALUES (:id, :id, "
                                     "1, 'Rua', 'das Flores', '10', 'Centro', 'Curitiba', 'PR', 'Brasil', 'Casa', 10, 10, 100, 'Não', 'Locado')"),
                      id);
            for (int dono = 1; dono <= 2; ++dono)
                c.execute(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao) "
                                         "VALUES (:p, :id, :dono, :pct, 10)"),
                          {{QStringLiteral("p"), i * 2 + dono}, {QStringLiteral("id"), i}, {QStringLiteral("dono"), dono},
                           {QStringLiteral("pct"), dono == 1 ? 60 : 40}});
            c.execute(QStringLiteral("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, contratonumero, datacontrato, datavigorar, "
                                     "datacontratofinal, valorlocacao, valorlocacaoreajustado, vencto1aluguel, vigencia, tipogarantia, status, "
                                     "tipolocacao, reajusteapos, reajusteaposproximo, reajusteproximo, reajustebonificacao, reajustecancelar, "
                                     "diasconcedido, repasse, irrfcalcularmanual, modorepasselocacao) VALUES (:id, :id, 1, :id, '2026-03-10', "
                                     "'2026-03-10', '2027-03-09', 1450, 1450, '2026-04-10', 12, 'Fiador', 'Ativo', 'Normal (cobrar por mês)', "
                                     "12, 0, '2026-03-10', 'Não', 'Não', 0, 5, 'Sim', 'Locação administrada pela imobiliária')"),
                      id);
            c.execute(QStringLiteral("INSERT INTO locacao_inquilinos (id, locacao_id, inquilinocomprador_id) VALUES (:id, :id, 1)"), id);
            // The document's 17400 is the 12 instalments of 1450 inserted below; changing Parcelas
            // or the rent means changing it as well.
            c.execute(QStringLiteral("INSERT INTO contarecebers (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, "
                                     "locacao_id, inquilinocomprador_id, tiporeceita) VALUES (:id, 'ALUG', '2026-03-10', '2026-03-10', 1, "
                                     "17400, 'Pendente', :id, 1, 'LOCACAO')"),
                      id);
            for (int dono = 1; dono <= 2; ++dono)
                c.execute(QStringLiteral("INSERT INTO contapagars (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, "
                                         "locacao_id, proprietario_id, tipodespesa) VALUES (:p, 'REP', '2026-03-10', '2026-03-10', 1, 0, "
                                         "'Pendente', :id, :dono, 'REPASSE')"),
                          {{QStringLiteral("p"), i * 2 + dono}, {QStringLiteral("id"), i}, {QStringLiteral("dono"), dono}});
            // Rents fall due from 2026-04-10 to 2027-03-10. Instalment ids leave two digits for n:
            // contract 1 has rents 101 to 112, payouts 301 to 312 for the first owner and 401 to
            // 412 for the second, so n must stay below 100.
            for (int n = 1; n <= Parcelas; ++n) {
                const QDate vence = QDate(2026, 4, 10).addMonths(n - 1);
                c.execute(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) "
                                         "VALUES (:p, :id, :n, 1450, :v, 'Não')"),
                          {{QStringLiteral("p"), i * 100 + n}, {QStringLiteral("id"), i}, {QStringLiteral("n"), n}, {QStringLiteral("v"), vence}});
                // The payouts are the owners' 60 and 40 percent of the whole rent, 870 and 580,
                // which add up to 1450 with no fee taken off. They fall due five days after the
                // rent, like the contract's repasse of 5.
                for (int dono = 1; dono <= 2; ++dono)
                    c.execute(QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento, ok, "
                                             "repasseliberado) VALUES (:p, :d, :n, :v, :venc, 'Não', 'Não')"),
                              {{QStringLiteral("p"), (i * 2 + dono) * 100 + n}, {QStringLiteral("d"), i * 2 + dono}, {QStringLiteral("n"), n},
                               {QStringLiteral("v"), dono == 1 ? 870 : 580}, {QStringLiteral("venc"), vence.addDays(5)}});
            }
        }
        c.commit();
        return true;
    }();
    (void)linhas;
    return s;
}

// The server is built as the argument of this static, so it exists before the client and is
// destroyed after it. The password must be the one given to UsuarioTesteCriar.
ClienteBench &cliente()
{
    static ClienteBench c(servidor(), QStringLiteral("certa-123"));
    return c;
}

// Every contract adjusted by 0,5 % once, as the panel's "Reajustar" does it.
void BM_ReajusteContratos(benchmark::State &state)
{
    ClienteBench &c = cliente();
    // The percentage and the factor 1,005 used in the loop state the same rise twice and must be
    // changed together. The texts use a decimal comma, and the decimal type keeps binary rounding
    // out of the amounts.
    const DecimalExato percentual = *DecimalExato::deTexto(u"0,5");
    ReajusteContrato reajuste(c.sm, c.modulos);
    for (auto _ : state) {
        ClientDataSet &contratos = ContratosAdministracaoAbrir(c, Hoje);
        // The rate and the summary's time per contract divide by Contratos, so a shorter list
        // would make both figures wrong.
        if (contratos.recordCount() != Contratos)
            state.SkipWithError("not every contract came");
        for (contratos.first(); !contratos.eof(); contratos.next()) {
            // The new rent starts from the contract's current adjusted rent: 1450 times 1,005
            // gives 1457,25.
            const DecimalExato aluguel = DecimalExato::deVariant(contratos.value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
            // Each contract gets a transaction of its own, so the measured time includes a
            // thousand of them, against one in the direct update.
            ExecutarEmTransacao(c.sm, [&] {
                reajuste.ContratoReajustar(contratos, percentual, aluguel * DecimalExato::deTexto(u"1,005").value(), false, false);
            });
            // Progress goes to stderr, apart from the summary that printSummary writes to stdout.
            if (contratos.recNo() % 100 == 0)
                std::fprintf(stderr, "%d contratos reajustados\n", contratos.recNo());
        }
    }
    state.SetItemsProcessed(state.iterations() * Contratos);
}
// A second iteration would raise rents already raised, 1457,25 to about 1464,54, since nothing
// puts them back.
BENCHMARK(BM_ReajusteContratos)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same lines re-priced by one statement per table.
void BM_UpdateDireto(benchmark::State &state)
{
    Connection &banco = servidor().banco();
    for (auto _ : state) {
        banco.begin();
        // Rounds to cents. From the seeded amounts 1450 becomes 1457.25, and the payouts 870 and
        // 580 become 874.35 and 582.90, which still add up to the rent.
        banco.execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = ROUND(valorparcela * 1.005, 2) WHERE ok = 'Não'"));
        banco.execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = ROUND(valorparcela * 1.005, 2) WHERE ok = 'Não'"));
        banco.commit();
    }
    // Counts contracts, not the 36 000 seeded instalments, so the rate compares with the client's.
    state.SetItemsProcessed(state.iterations() * Contratos);
}
BENCHMARK(BM_UpdateDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Looks the medians up by full name, which includes the iteration count and the real-time mark set
// at registration. A direct time of 0 prints a ratio of 0 instead of dividing by it.
void printSummary(const SummaryReporter &r)
{
    const double reajuste = r.median("BM_ReajusteContratos/iterations:1/real_time");
    const double direto = r.median("BM_UpdateDireto/iterations:1/real_time");
    std::printf("1 000 two-owner 12-month contracts, median: adjusted one by one %.0f ms (%.1f ms a contract), one SQL UPDATE %.0f ms, "
                "ratio %.1f\n",
                reajuste, reajuste / Contratos, direto, direto > 0 ? reajuste / direto : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // The adjustment is due: its month has come (the clock held at it).
    DesktopBenchmarksExecutar(argc, argv, [] {
        // Building both statics in the set-up callback keeps the seeding and the login out of the
        // benchmarks, which then find them ready.
        servidor();
        cliente();
    }, Hoje, printSummary);
}
