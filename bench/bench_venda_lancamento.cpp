// Posting an administered sale: 300.000,00 with 60.000,00 down in 3 and the rest in 360 monthly
// instalments, two owners 60/40, their down-payment and financing payouts net of the agency's fee:
// 6 documents and 1 089 instalments. The documents are built and posted as the sale's save does it
// (one server call per record over TCP, the calls that answer nothing carried in batches, inside one
// server transaction), beside the same rows
// written by raw INSERTs in one transaction on the server's own connection. An embedded agency
// database; an administrator's session.

#include "bench/support/ClientBenchMain.h"
#include "bench/support/ClienteBench.h"
#include "bench/support/SummaryReporter.h"
#include "client/sales/financiamento/VendaLancamentos.h"
#include "tests/server/core/UsuarioTeste.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <variant>

namespace {

// Feeds both the instalment count and the financed total in venda(). The instalment value there is
// worked out for 360, so another count needs that value recalculated too.
constexpr int Parcelas = 360;

// The server and its rows are made on the first call and shared by both benchmarks and the
// helpers. The rows carry fixed ids (user 1, owners 1 and 2, buyer 50, sale 1) that venda() and
// the raw INSERTs refer to by number, so a change here must be made there as well.
ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    // The static's initializer runs the seeding once, after the server above exists; later calls
    // pass over it, so the fixed ids are not inserted twice.
    static const bool pronto = [] {
        Connection &banco = s.banco();
        UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        for (int p = 1; p <= 2; ++p)
            banco.execute(QStringLiteral("INSERT INTO proprietarios (id, codigo, nomerazao, inativo) VALUES (%1, %1, 'Proprietário %1', 'Não')").arg(p));
        banco.execute(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, inativo) VALUES (50, 50, 'Paulo Antunes', 'Não')"));
        banco.execute(QStringLiteral("INSERT INTO vendas (id, contratonumero, status) VALUES (1, 1, 'Ativo')"));
        return true;
    }();
    (void)pronto;
    return s;
}

// One session, logged in on the first call and kept, so no iteration pays for connecting or
// logging in. Passing servidor() makes the user exist before the login, and the password must be
// the one given to UsuarioTesteCriar.
ClienteBench &cliente()
{
    static ClienteBench c(servidor(), QStringLiteral("certa-123"));
    return c;
}

VendaLancamentoDados venda()
{
    VendaLancamentoDados d;
    d.VendaId = 1;
    d.ContratoNumero = QStringLiteral("1");
    d.DataContrato = QDate(2024, 1, 10);
    d.ModoRepasse = 3;       // administered by the agency
    d.ModoFinanciamento = 1; // flat interest
    d.TaxaVenda = 6.0;
    d.ValorComissaoVenda = *Currency::fromDouble(18000);
    d.EntradaValor = *Currency::fromDouble(60000);
    d.EntradaParcelado = 3;
    d.EntradaVencto1Parcela = QDate(2024, 3, 10);
    // With the 60.000,00 down this makes the 300.000,00 of the sale, of which the 18.000,00
    // commission is 6%.
    d.SaldoPagar = *Currency::fromDouble(240000);
    d.FinanciamentoParcelado = Parcelas;
    d.FinanciamentoVencto1Parcela = QDate(2024, 6, 10);
    d.FinanciamentoTaxaJuros = 0.5;
    // Flat interest charges the whole balance each month: 240.000 / 360 = 666,67 of principal plus
    // 0,5% of 240.000 = 1.200,00, so 1.866,67. Times 360, the total below is 672.001,20.
    d.FinanciamentoValor = *Currency::fromDouble(1866.67);
    d.FinanciamentoValorTotal = *Currency::fromDouble(1866.67 * Parcelas);
    d.FinanciamentoTaxaVenda = 8.0;
    d.TarifaBancaria = *Currency::fromDouble(3.5);
    d.CompradorId = 50;
    // Owner ids with their percentages, which add up to 100.
    d.Proprietarios = {{1, 60.0}, {2, 40.0}};
    return d;
}

// Visits each document as whichever kind it holds, since receivables and payables both have a
// parcelas list. For this sale the sum is 3 + 360 receivable and, for each of two owners, 3 + 360
// payable: 363 * 3 = 1089.
int instalments(const QList<VendaDocumento> &documentos)
{
    int n = 0;
    for (const VendaDocumento &d : documentos)
        n += std::visit([](const auto &doc) { return int(doc.parcelas.size()); }, d);
    return n;
}

// Empties the four tables whole, not just sale 1, so linhas() counts only what the current
// iteration wrote and the raw INSERTs can use the same ids again. Both benchmarks call it with the
// timer paused.
void apagar()
{
    Connection &banco = servidor().banco();
    banco.begin();
    // Instalments go before their headers, so none is left pointing at a deleted one.
    for (const char *sql : {"DELETE FROM contareceber_parcelas", "DELETE FROM contarecebers", "DELETE FROM contapagar_parcelas", "DELETE FROM contapagars"})
        banco.execute(QString::fromLatin1(sql));
    banco.commit();
}

int linhas()
{
    // parametrizacaos only supplies a row to hang the two counts on; its own columns are not read.
    // Without a row there the result would be 0 and the check in the benchmarks would fail.
    Reader r = servidor().banco().query(QStringLiteral("SELECT (SELECT COUNT(*) FROM contareceber_parcelas) + (SELECT COUNT(*) FROM"
                                                       " contapagar_parcelas) FROM parametrizacaos"));
    return r.next() ? r.value(0).toInt() : 0;
}

void BM_VendaLancar(benchmark::State &state)
{
    ClienteBench &c = cliente();
    int esperadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        apagar();
        state.ResumeTiming();
        // Generated with the timer running, because the sale's save builds the documents as well
        // as posting them.
        QList<VendaDocumento> documentos = VendaLancamentos::FinanceiroGerar(venda());
        esperadas = instalments(documentos);
        // As the sale's save sends them: the records that answer nothing travel in batches.
        ExecutarEmTransacao(c.sm, [&] {
            RemoteConnection::Batch lote(c.sm.Conexao());
            VendaLancamentos::Lancar(c.sm, documentos);
            // Sends what the batch still holds before the lambda returns, so those calls fall
            // inside the transaction.
            lote.send();
        });
        // A run that lost instalments would look fast, so a wrong count turns it into an error
        // instead of a time.
        if (linhas() != esperadas)
            state.SkipWithError("not every instalment was posted");
    }
    state.SetItemsProcessed(state.iterations() * esperadas);
}
// Real time, because much of the work is done on the server's threads, which the CPU time of the
// benchmark's own thread would leave out.
BENCHMARK(BM_VendaLancar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same headers and instalments written raw in one transaction.
void BM_InsertDireto(benchmark::State &state)
{
    Connection &banco = servidor().banco();
    // Built once before the loop, so the time below is that of the database work and not of the
    // generation.
    const QList<VendaDocumento> documentos = VendaLancamentos::FinanceiroGerar(venda());
    const int esperadas = instalments(documentos);
    for (auto _ : state) {
        state.PauseTiming();
        apagar();
        state.ResumeTiming();
        banco.begin();
        // Headers get explicit ids from 1001, one per document across both tables, so the
        // instalments can name their header without reading a generated key back. Six documents
        // take 1001 to 1006.
        int id = 1000;
        for (const VendaDocumento &documento : documentos) {
            ++id;
            if (const auto *r = std::get_if<DocumentoReceber>(&documento)) {
                banco.execute(QStringLiteral("INSERT INTO contarecebers (id, inquilinocomprador_id, venda_id, parcelamento_id, documento, dataemissao,"
                                             " datacompetencia, valor, tiporeceita) VALUES (:id, 50, 1, :pa, :d, :e, :c, :v, :t)"),
                              {{QStringLiteral("id"), id}, {QStringLiteral("pa"), r->conta.FParcelamentoId}, {QStringLiteral("d"), r->conta.FDocumento},
                               {QStringLiteral("e"), r->conta.FDataEmissao}, {QStringLiteral("c"), r->conta.FDataCompetencia},
                               {QStringLiteral("v"), r->conta.FValor.toDouble()}, {QStringLiteral("t"), r->conta.FTipoReceita}});
                for (const TContaReceberParcela &p : r->parcelas)
                    banco.execute(QStringLiteral("INSERT INTO contareceber_parcelas (contareceber_id, vencimento, valorparcela, parcela, tarifabancaria)"
                                                 " VALUES (:c, :venc, :v, :n, :t)"),
                                  {{QStringLiteral("c"), id}, {QStringLiteral("venc"), p.FVencimento}, {QStringLiteral("v"), p.FValorParcela.toDouble()},
                                   {QStringLiteral("n"), p.FParcela}, {QStringLiteral("t"), p.FTarifaBancaria.toDouble()}});
            } else {
                // std::get throws if the document is neither kind, so a new kind in the variant
                // would stop the run here rather than be written to the wrong table.
                const auto &d = std::get<DocumentoPagar>(documento);
                banco.execute(QStringLiteral("INSERT INTO contapagars (id, proprietario_id, venda_id, parcelamento_id, documento, dataemissao,"
                                             " datacompetencia, valor, tipodespesa) VALUES (:id, :p, 1, :pa, :d, :e, :c, :v, :t)"),
                              {{QStringLiteral("id"), id}, {QStringLiteral("p"), d.conta.FCadastroId}, {QStringLiteral("pa"), d.conta.FParcelamentoId},
                               {QStringLiteral("d"), d.conta.FDocumento}, {QStringLiteral("e"), d.conta.FDataEmissao},
                               {QStringLiteral("c"), d.conta.FDataCompetencia}, {QStringLiteral("v"), d.conta.FValor.toDouble()},
                               {QStringLiteral("t"), d.conta.FTipoDespesa}});
                for (const TContaPagarParcela &p : d.parcelas)
                    banco.execute(QStringLiteral("INSERT INTO contapagar_parcelas (contapagar_id, vencimento, valorparcela, parcela, retencaohonorario)"
                                                 " VALUES (:c, :venc, :v, :n, :r)"),
                                  {{QStringLiteral("c"), id}, {QStringLiteral("venc"), p.FVencimento}, {QStringLiteral("v"), p.FValorParcela.toDouble()},
                                   {QStringLiteral("n"), p.FParcela}, {QStringLiteral("r"), p.FRetencaoHonorario.toDouble()}});
            }
        }
        // The commit is inside the timing, as the end of the transaction is in the posted
        // benchmark.
        banco.commit();
        if (linhas() != esperadas)
            state.SkipWithError("not every instalment was written");
    }
    state.SetItemsProcessed(state.iterations() * esperadas);
}
// Registered like BM_VendaLancar, so that the two medians can be set against each other.
BENCHMARK(BM_InsertDireto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const double lancar = r.median("BM_VendaLancar/iterations:1/real_time");
    // The suffixes come from Iterations(1) and UseRealTime() at the registrations; a change there
    // has to be followed in both names.
    const double direto = r.median("BM_InsertDireto/iterations:1/real_time");
    // Generated again only to print the counts, after the timings are done. The ratio prints as
    // 0.00 when the raw median is 0, which avoids dividing by it.
    const QList<VendaDocumento> documentos = VendaLancamentos::FinanceiroGerar(venda());
    std::printf("A 360-instalment administered sale with two owners (%d documents, %d instalments), median: posted over TCP %.1f ms,"
                " raw INSERTs %.1f ms, ratio %.2f (aim 3)\n",
                int(documentos.size()), instalments(documentos), lancar, direto, direto > 0 ? lancar / direto : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Server and session are made in the preparation step, once QApplication exists and before any
    // timing. runWithClient does not return: it ends the process itself, so the static server and
    // client are not destroyed.
    runWithClient(argc, argv, [] { servidor(); cliente(); }, printSummary);
}
