// The sale administration over TCP on an embedded agency database, an administrator's session:
// 20 000 sales listed through the list's SQL builder into the list's data set, beside the same
// SELECT read raw on a connection of the bench's own (aim: within 1.5x); and a 360-instalment sale
// with two owners readjusted the way "Reajustar" writes it (every open instalment and every open,
// unreleased payout instalment with its retention, then each document's total, in one server
// transaction), beside raw UPDATEs of the same rows (aim: within 3x).

#include "bench/support/ClienteBench.h"
#include "bench/support/DesktopBenchmarks.h"
#include "client/finance/DecimalExato.h"
#include "client/sales/administracao/ContratosVenda.h"
#include "client/sales/administracao/ReajusteVenda.h"
#include "client/sales/administracao/ReajusteVendaParcelas.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/server/core/UsuarioTeste.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Sets both the rows inserted and the count that the two list benchmarks demand; the summary's
// text has the figure written out and must be changed with it.
constexpr int Vendas = 20000;
constexpr int Parcelas = 360;
constexpr qint32 VendaReajuste = 1; // the sale readjusted; ids 1 .. Vendas are listed
// A fixed day, used for the list's parameters and handed to the benchmark runner, so the rows
// chosen do not depend on when the bench runs.
const QDate Hoje(2026, 3, 15);

// Starts the embedded server and fills its database on the first call; later calls return the same
// server. All the benchmarks share these rows, so what the readjustments write stays for those
// that run after.
ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    // A static initialised by a lambda runs its body exactly once, which keeps the fixed ids from
    // being inserted twice. The value itself is of no use, hence the cast to void below.
    static const bool linhas = [] {
        Connection &c = s.banco();
        // The password must be the one cliente() logs on with. The UPDATE that follows makes this
        // user an administrator before the session opens.
        UsuarioTesteCriar(c, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        c.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        // One transaction for all the rows, some 61 000 of them. It is committed before servidor()
        // returns, so the session's own connections can see them.
        c.begin();
        c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, tfj) VALUES (1, 'Ana Proprietária', 'F')"));
        c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, tfj) VALUES (2, 'Bruno Proprietário', 'F')"));
        c.execute(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, tfj) VALUES (1, 501, 'Carla Compradora', 'F')"));
        // Property, sale and buyer link share the number i, so a single :id fills every key. All
        // sales have the same buyer, and each has exactly one, so a join to the buyers does not
        // multiply the rows.
        for (int i = 1; i <= Vendas; ++i) {
            const QVariantMap id{{QStringLiteral("id"), i}};
            c.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, "
                                     "pais, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status, venda) VALUES (:id, "
                                     ":id, 1, 'Rua', 'das Flores', '10', 'Centro', 'Curitiba', 'PR', 'Brasil', 'Casa', 10, 10, 100, 'Não', "
                                     "'Vendido', 'Sim')"),
                      id);
            c.execute(QStringLiteral("INSERT INTO vendas (id, imovel_id, contratonumero, datacontrato, datacontratofinal, valorvenda, "
                                     "saldopagar, financiamentoparcelado, financiamentovalor, financiamentovalorreajustado, modofinanciamento, "
                                     "modorepassevenda, reajusteapos, reajusteaposproximo, reajusteproximo, reajustecancelar, status) VALUES "
                                     "(:id, :id, :id, '2025-03-10', '2055-03-10', 360000, 360000, 360, 1000, 1000, 'Tabela torvanell', "
                                     "'Venda administrada pela imobiliária', 12, 12, '2026-03-10', 'Não', 'Ativo')"),
                      id);
            c.execute(QStringLiteral("INSERT INTO venda_compradors (id, venda_id, inquilinocomprador_id) VALUES (:id, :id, 1)"), id);
        }
        // Only sale 1 gets a receivable and payables; the other sales exist for the list alone.
        c.execute(QStringLiteral("INSERT INTO contarecebers (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, "
                                 "venda_id, inquilinocomprador_id, tiporeceita) VALUES (1, '1', '2025-03-10', '2025-03-10', 1, 360000, "
                                 "'Pendente', 1, 1, 'FINANCIAMENTO')"));
        // One payable per owner, with the owner's id as its own. The total starts at 0 and is
        // first set when a readjustment sums the instalments.
        for (int dono = 1; dono <= 2; ++dono)
            c.execute(QStringLiteral("INSERT INTO contapagars (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, "
                                     "venda_id, proprietario_id, tipodespesa) VALUES (:dono, '1', '2025-03-10', '2025-03-10', 1, 0, "
                                     "'Pendente', 1, :dono, 'REPASSE')"),
                      {{QStringLiteral("dono"), dono}});
        // Monthly instalments of 1000, from 10 April 2025 to 10 March 2055, the contract's last
        // day. The first 12, due up to 10 March 2026 and so before Hoje, are marked as settled;
        // 348 stay open.
        for (int n = 1; n <= Parcelas; ++n) {
            const QDate vence = QDate(2025, 4, 10).addMonths(n - 1);
            const QString ok = n <= 12 ? QStringLiteral("Sim") : QStringLiteral("Não");
            c.execute(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) "
                                     "VALUES (:n, 1, :n, 1000, :v, :ok)"),
                      {{QStringLiteral("n"), n}, {QStringLiteral("v"), vence}, {QStringLiteral("ok"), ok}});
            // Each instalment is split 600 and 400 between the owners, with 6 % retained from each
            // share (36 and 24). The ids are 1001 to 1360 and 2001 to 2360, which cannot meet
            // while Parcelas stays below 1000. The same :ok also fills repasseliberado, so an open
            // payout is an unreleased one too.
            for (int dono = 1; dono <= 2; ++dono)
                c.execute(QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, retencaohonorario, "
                                         "vencimento, ok, repasseliberado) VALUES (:p, :d, :n, :v, :r, :venc, :ok, :ok)"),
                          {{QStringLiteral("p"), dono * 1000 + n}, {QStringLiteral("d"), dono}, {QStringLiteral("n"), n},
                           {QStringLiteral("v"), dono == 1 ? 600 : 400}, {QStringLiteral("r"), dono == 1 ? 36 : 24},
                           {QStringLiteral("venc"), vence.addDays(5)}, {QStringLiteral("ok"), ok}});
        }
        c.commit();
        return true;
    }();
    (void)linhas;
    return s;
}

ClienteBench &cliente()
{
    // Calling servidor() for the argument makes sure the user and the rows exist before the client
    // logs on.
    static ClienteBench c(servidor(), QStringLiteral("certa-123"));
    return c;
}

// "(Todos Contratos)": every sale, as the list builds and opens it.
QVariantMap listaPreparar(TMelroSqlConstrutor &construtor)
{
    // Sets up the builder that is passed in and returns the values for its parameters. Both list
    // benchmarks come through here, so they run the same statement with the same values.
    const QVariantMap parametros = ContratosVenda::Montar(construtor, 0, std::nullopt, Hoje);
    construtor.SQLAtribuir_Firebird(-1);
    return parametros;
}

void BM_ListaPeloConstrutor(benchmark::State &state)
{
    ClienteBench &c = cliente();
    ClientDataSet &contratos = c.modulos.DMA().dataSet(QStringLiteral("cdsAdmVenda"));
    // The SQL is built once, before the loop; the time measured is that of opening the data set
    // and bringing the rows over.
    const QVariantMap parametros = listaPreparar(c.modulos.DMA().construtor(QStringLiteral("mscAdmVenda")));
    for (auto _ : state) {
        // Closing and clearing the parameters makes each iteration run the query again instead of
        // finding the data set open.
        contratos.close();
        contratos.params().clear();
        for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
            contratos.setParam(p.key(), p.value());
        contratos.open();
        contratos.last(); // every row fetched
        // A list cut short would look fast, so a wrong count turns the result into an error.
        if (contratos.recordCount() != Vendas)
            state.SkipWithError("not every sale came");
    }
    state.SetItemsProcessed(state.iterations() * Vendas);
}
// Three repetitions of three iterations each; the summary uses the median of the repetitions,
// which one disturbed run does not shift much.
BENCHMARK(BM_ListaPeloConstrutor)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

// The same statement read raw: every column of every row.
void BM_ListaSelectDireto(benchmark::State &state)
{
    TMelroSqlConstrutor &construtor = cliente().modulos.DMA().construtor(QStringLiteral("mscAdmVenda"));
    const QVariantMap parametros = listaPreparar(construtor);
    // Takes the statement from the same builder the list uses, so a change to the list's SQL
    // reaches both sides of the comparison.
    const QString sql = construtor.GerarSQL(TDatabaseServer::dsFirebird);
    Connection &banco = servidor().banco();
    for (auto _ : state) {
        Reader r = banco.query(sql, parametros);
        int linhas = 0;
        while (r.next()) {
            // Reading each value makes the raw side fetch and convert all columns, as a data set
            // has to; counting rows alone would leave that work out.
            for (int coluna = 0; coluna < r.fieldCount(); ++coluna)
                benchmark::DoNotOptimize(r.value(coluna));
            ++linhas;
        }
        if (linhas != Vendas)
            state.SkipWithError("not every sale came");
    }
    state.SetItemsProcessed(state.iterations() * Vendas);
}
BENCHMARK(BM_ListaSelectDireto)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

// The readjustment's writes by 0,1 % (every open instalment is above the threshold 0), in one
// server transaction over TCP.
void BM_ReajusteVenda(benchmark::State &state)
{
    ClienteBench &c = cliente();
    // The text uses a decimal comma, and the result is dereferenced unchecked, so it must be a
    // valid number. It stands for the same 0.1 % that the raw UPDATEs write as 1.001; change both
    // together.
    const DecimalExato fator = ReajusteVenda::Fator(*DecimalExato::deTexto(u"0,1"));
    for (auto _ : state)
        ExecutarEmTransacao(c.sm, [&] {
            // Aplicar works out which rows to write and calls the lambda for the new amounts. The
            // factor is captured by reference, which is fine because it outlives the loop.
            ReajusteVendaParcelas(c.sm).Aplicar(VendaReajuste, 1, 0, [&fator](const DecimalExato &v) { return ReajusteVenda::Reajustar(v, fator); });
        });
    state.SetItemsProcessed(state.iterations() * Parcelas);
}
// Fixed counts also bound how far the amounts climb: each iteration readjusts what the one before
// left, nine times in all.
BENCHMARK(BM_ReajusteVenda)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

// The same rows re-priced by UPDATEs of their own, one per row as the readjustment sends them,
// and the three totals.
void BM_ReajusteUpdatesDiretos(benchmark::State &state)
{
    Connection &banco = servidor().banco();
    QList<qint32> receber, pagar;
    // The ids are read before the timing starts: 348 open receivable instalments. The UPDATEs
    // never touch ok, so the list stays right for every iteration.
    for (Reader r = banco.query(QStringLiteral("SELECT id FROM contareceber_parcelas WHERE contareceber_id = 1 AND ok = 'Não'")); r.next();)
        receber << r.value(0).toInt();
    // No filter by sale is needed, since only sale 1 has payouts: 348 for each of two owners, 696
    // in all.
    for (Reader r = banco.query(QStringLiteral("SELECT id FROM contapagar_parcelas WHERE ok = 'Não' AND repasseliberado = 'Não'")); r.next();)
        pagar << r.value(0).toInt();
    for (auto _ : state) {
        // One transaction per iteration, as on the server side, so both pay for one commit.
        banco.begin();
        // Rounded to cents each time: 1000.00 becomes 1001.00, and the next iteration makes it
        // 1002.00. The rows differ in value but not in number, so the work stays the same.
        for (qint32 id : receber)
            banco.execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = ROUND(valorparcela * 1.001, 2) WHERE id = :id"),
                          {{QStringLiteral("id"), id}});
        for (qint32 id : pagar)
            banco.execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = ROUND(valorparcela * 1.001, 2), "
                                         "retencaohonorario = ROUND(retencaohonorario * 1.001, 2) WHERE id = :id"),
                          {{QStringLiteral("id"), id}});
        // The totals come last because they must add up the new amounts. From instalments of
        // 1000.00, the first round gives 12 × 1000 + 348 × 1001 = 360348.
        banco.execute(QStringLiteral("UPDATE contarecebers SET valor = (SELECT SUM(valorparcela) FROM contareceber_parcelas "
                                     "WHERE contareceber_id = 1) WHERE id = 1"));
        // The subquery is tied to the outer row, so this one statement gives each owner's payable
        // its own sum.
        banco.execute(QStringLiteral("UPDATE contapagars SET valor = (SELECT SUM(valorparcela) FROM contapagar_parcelas "
                                     "WHERE contapagar_id = contapagars.id) WHERE venda_id = 1"));
        banco.commit();
    }
    state.SetItemsProcessed(state.iterations() * Parcelas);
}
BENCHMARK(BM_ReajusteUpdatesDiretos)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    // The names contain the iteration count and the real-time mark, so changing Iterations or
    // UseRealTime at a registration means changing them here.
    const double lista = r.median("BM_ListaPeloConstrutor/iterations:3/real_time");
    const double select = r.median("BM_ListaSelectDireto/iterations:3/real_time");
    const double reajuste = r.median("BM_ReajusteVenda/iterations:3/real_time");
    const double updates = r.median("BM_ReajusteUpdatesDiretos/iterations:3/real_time");
    // A raw time of 0 prints a ratio of 0 instead of dividing by it.
    std::printf("20 000 sales listed, median: through the list %.0f ms, raw SELECT %.0f ms, ratio %.2f (aim 1.5)\n", lista, select,
                select > 0 ? lista / select : 0.0);
    std::printf("360-instalment two-owner sale readjusted, median: over TCP %.0f ms, raw UPDATEs %.0f ms, ratio %.2f (aim 3)\n", reajuste,
                updates, updates > 0 ? reajuste / updates : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // The runner gets the setup as a function, in which the server comes up before the client that
    // connects to it, along with the fixed day and the summary to print.
    DesktopBenchmarksExecutar(argc, argv, [] {
        servidor();
        cliente();
    }, Hoje, printSummary);
}
