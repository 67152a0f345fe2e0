// A sale's finance as the contract screen generates it: one receivable with 120 instalments and two
// owner payouts with 120 each, written through TServidorVenda's JSON methods inside one transaction,
// in process through the server's class registry and over TCP, beside raw INSERTs of the same rows
// on the same database. The summary prints the three times and the ratios (aim: in process within
// 2x of the raw INSERTs). Embedded Firebird agency database; the rows are deleted between runs.

#include "bench/support/ServerBenchMain.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/rpc/server/Session.h"
#include "server/core/SessaoServidor.h"
#include "server/services/AreasServidor.h"
#include "server/shared/ModuloFinanceiroJson.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// venda() holds the whole sale as JSON, and gerar sends it record by record through a Chamada.
// BM_VendaEmProcesso supplies one that calls the class registry, BM_VendaTcp one that calls the
// remote connection; BM_VendaInsertsDiretos writes the same 1 + 120 + 2 + 240 = 363 rows with its
// own statements. Each iteration empties the four tables with the timer stopped, then times begin,
// writes and commit. After the loop conferir counts the instalments, so a run that lost some
// reports an error and not a time.
constexpr int Parcelas = 120;

// parcelasPagar is one flat list: the first payout's instalments are at 0 to 119, the second's at
// 120 to 239. gerar relies on that order.
struct Venda {
    QString receber;
    QStringList parcelasReceber;
    QStringList pagar;        // the two payouts
    QStringList parcelasPagar; // 120 of each
};

// The records as the screen sends them, made once.
const Venda &venda()
{
    static const Venda v = [] {
        Venda r;
        TContaReceber receber;
        // The id 10 is repeated in each instalment's FContaReceberId, which ties the rows together
        // without reading a key back from the server.
        receber.FId = 10;
        receber.FCadastroIdNome = QStringLiteral("INQUILINOCOMPRADOR_ID");
        receber.FCadastroId = 3;
        receber.FVendaId = 1;
        receber.FDocumento = QStringLiteral("Contrato 7 - Financiamento");
        receber.FDataEmissao = QDate(2026, 1, 5);
        receber.FDataCompetencia = QDate(2026, 1, 5);
        // The total equals the instalments below: 120 times 3 000.
        receber.FValor = Currency::fromUnits(360000);
        receber.FTipoReceita = QStringLiteral("FINANCIAMENTO");
        r.receber = FinanceiroParaJson(receber);
        for (int i = 1; i <= Parcelas; ++i) {
            TContaReceberParcela p;
            p.FContaReceberId = 10;
            p.FParcela = i;
            // Counted from the first due date and not from the previous one: i = 1 gives
            // 2026-02-10, i = 120 adds 119 months and gives 2036-01-10.
            p.FVencimento = QDate(2026, 2, 10).addMonths(i - 1);
            p.FValorParcela = Currency::fromUnits(3000);
            p.FEventoDescricao = QStringLiteral("Prestação (%1/%2)").arg(i).arg(Parcelas);
            r.parcelasReceber << FinanceiroParaJson(p);
        }
        // The payouts get ids 20 and 21 for owners 5 and 6.
        for (int dono = 0; dono < 2; ++dono) {
            TContaPagar pagar;
            pagar.FId = 20 + dono;
            pagar.FCadastroIdNome = QStringLiteral("proprietario_id");
            pagar.FCadastroId = 5 + dono;
            pagar.FVendaId = 1;
            pagar.FDocumento = QStringLiteral("Repasse");
            pagar.FDataEmissao = QDate(2026, 1, 5);
            pagar.FDataCompetencia = QDate(2026, 1, 5);
            pagar.FTipoDespesa = QStringLiteral("REPASSE");
            // In cents: 1 620.00 a month for the first owner and 1 080.00 for the second, so the
            // totals are 194 400.00 and 129 600.00. The instalments below repeat the same two
            // amounts.
            pagar.FValor = Currency::fromCents(Parcelas * (dono == 0 ? 162000 : 108000));
            r.pagar << FinanceiroParaJson(pagar);
            for (int i = 1; i <= Parcelas; ++i) {
                TContaPagarParcela p;
                p.FContaPagarId = 20 + dono;
                p.FParcela = i;
                p.FVencimento = QDate(2026, 2, 15).addMonths(i - 1);
                p.FValorParcela = Currency::fromCents(dono == 0 ? 162000 : 108000);
                r.parcelasPagar << FinanceiroParaJson(p);
            }
        }
        return r;
    }();
    return v;
}

// Starts the server and creates its user on the first call. The second static makes the user
// exactly once, after the server exists; later calls only return the reference.
ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool usuario = [] {
        UsuarioTesteCriar(s.banco(), 5, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        // An administrator: the rights rows the server makes on connecting give her the sales' screens.
        s.banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 5"));
        return true;
    }();
    (void)usuario;
    return s;
}

// Empties the tables between iterations, which insert the same ids again and are checked for exact
// counts. The instalments go before the accounts they belong to, so no row is left pointing at a
// deleted one. It uses another connection than the writers, so their transaction must be committed
// before it runs.
void limpar()
{
    for (const char *tabela : {"contareceber_parcelas", "contarecebers", "contapagar_parcelas", "contapagars"})
        servidor().banco().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
}

// What a run must leave: every instalment written.
void conferir(benchmark::State &state)
{
    // rdb$database is Firebird's system table with a single row, so both counts come back in one
    // record: 120 and 240 are expected.
    Reader r = servidor().banco().query(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM contareceber_parcelas), (SELECT COUNT(*) FROM contapagar_parcelas) FROM rdb$database"));
    if (!r.next() || r.value(0).toInt() != Parcelas || r.value(1).toInt() != 2 * Parcelas)
        state.SkipWithError("the instalments were not all written");
}

// Calls a method by its name with one text argument: the registry in process, or a remote connection.
using Chamada = std::function<void(const QString &metodo, const QString &json)>;

// Sends each account before its instalments, 363 calls in all. It neither begins nor commits: the
// caller opens the transaction before it and closes it after.
void gerar(const Chamada &chamar)
{
    const Venda &v = venda();
    chamar(QStringLiteral("GerarContaReceber"), v.receber);
    for (const QString &p : v.parcelasReceber)
        chamar(QStringLiteral("GerarContaReceberParcela"), p);
    for (int dono = 0; dono < 2; ++dono) {
        chamar(QStringLiteral("GerarContaPagar"), v.pagar[dono]);
        for (int i = 0; i < Parcelas; ++i)
            chamar(QStringLiteral("GerarContaPagarParcela"), v.parcelasPagar[dono * Parcelas + i]);
    }
}

// Sets up by hand what a connected client would have, a session, a principal connection and a
// logged user, then calls the methods with no network between.
void BM_VendaEmProcesso(benchmark::State &state)
{
    ServerClassRegistry registro;
    registrarClassesServidor(registro);
    const ServerClassRegistry::ClassEntry &classe = registro.requireClass(QStringLiteral("TServidorVenda"));
    Session sessao(1, QStringLiteral("bench"), Session::Transport::Tcp, UserName::parse(QStringLiteral("acme|MARIA|PRINCIPAL")));
    // Makes the session current until the function ends. It is declared after sessao, so it is
    // released before the session it refers to.
    CallContext::Scope escopo(sessao);
    auto conexao = std::make_shared<Connection>(servidor().bancoConfiguracao());
    conexao->open();
    // The server's methods get this same connection, so the begin and commit in the loop enclose
    // what they write.
    SessaoServidor::ConexaoPrincipalDefinir(conexao);
    SessaoServidor::LogadoDefinir(QStringLiteral("MARIA"), 5);
    const ServerClassRegistry::Instance objeto = classe.create();
    // Looks the method up by name on each call and passes the JSON as the one element of a CBOR
    // array, so lookup and argument decoding are part of the measured time.
    const Chamada chamar = [&](const QString &metodo, const QString &json) {
        classe.methods.value(metodo).callCbor(objeto.get(), QCborArray{json});
    };
    for (auto _ : state) {
        state.PauseTiming();
        limpar();
        state.ResumeTiming();
        conexao->begin();
        gerar(chamar);
        conexao->commit();
    }
    conferir(state);
}
BENCHMARK(BM_VendaEmProcesso)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

void BM_VendaTcp(benchmark::State &state)
{
    // The login happens once per run, before the loop. desktop owns the connection c refers to, so
    // it has to live as long as the loop.
    auto desktop = servidor().logar(QStringLiteral("MARIA"), QStringLiteral("certa-123"));
    RemoteConnection &c = *desktop.conexao;
    const Chamada chamar = [&](const QString &metodo, const QString &json) {
        c.callWith(QStringLiteral("TServidorVenda.") + metodo, json);
    };
    for (auto _ : state) {
        state.PauseTiming();
        limpar();
        state.ResumeTiming();
        // The transaction belongs to the server's side, so it is opened and closed by remote calls
        // too: 365 calls for each sale.
        c.callWith(QStringLiteral("TTransacao.Iniciar"));
        gerar(chamar);
        c.callWith(QStringLiteral("TTransacao.Finalizar"));
    }
    conferir(state);
}
BENCHMARK(BM_VendaTcp)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

// The same rows the methods write, as INSERTs of their values in one transaction.
void BM_VendaInsertsDiretos(benchmark::State &state)
{
    // A connection of its own with the same settings as the in-process benchmark's, so both write
    // to the database in the same way.
    Connection conexao(servidor().bancoConfiguracao());
    conexao.open();
    // The columns written as a constant 0 here and in the payout statement are ones venda() leaves
    // unset in its records.
    const QString receber = QStringLiteral(
        "INSERT INTO contarecebers (id, inquilinocomprador_id, venda_id, documento, dataemissao, datacompetencia, valor, tiporeceita, "
        "planoconta_id, parcelamento_id) VALUES (:id, :pessoa, :venda, :documento, :emissao, :competencia, :valor, :tipo, 0, 0)");
    const QString parcelaReceber = QStringLiteral(
        "INSERT INTO contareceber_parcelas (contareceber_id, parcela, vencimento, valorparcela, eventodescricao) "
        "VALUES (:conta, :parcela, :vencimento, :valor, :descricao)");
    const QString pagar = QStringLiteral(
        "INSERT INTO contapagars (id, proprietario_id, venda_id, documento, dataemissao, datacompetencia, tipodespesa, parcelamento_id, "
        "valor) VALUES (:id, :pessoa, :venda, :documento, :emissao, :competencia, :tipo, 0, :valor)");
    const QString parcelaPagar = QStringLiteral(
        "INSERT INTO contapagar_parcelas (contapagar_id, parcela, vencimento, valorparcela) "
        "VALUES (:conta, :parcela, :vencimento, :valor)");
    for (auto _ : state) {
        state.PauseTiming();
        limpar();
        state.ResumeTiming();
        conexao.begin();
        // These values repeat those of venda(), here and in the loops below. A change to one side
        // must be made in the other, or the benchmarks no longer write the same rows.
        conexao.execute(receber, {{"id", 10}, {"pessoa", 3}, {"venda", 1}, {"documento", "Contrato 7 - Financiamento"},
                                  {"emissao", QDate(2026, 1, 5)}, {"competencia", QDate(2026, 1, 5)},
                                  {"valor", QVariant::fromValue(Currency::fromUnits(360000))}, {"tipo", "FINANCIAMENTO"}});
        for (int i = 1; i <= Parcelas; ++i)
            conexao.execute(parcelaReceber, {{"conta", 10}, {"parcela", i}, {"vencimento", QDate(2026, 2, 10).addMonths(i - 1)},
                                             {"valor", QVariant::fromValue(Currency::fromUnits(3000))},
                                             {"descricao", QStringLiteral("Prestação (%1/%2)").arg(i).arg(Parcelas)}});
        for (int dono = 0; dono < 2; ++dono) {
            conexao.execute(pagar, {{"id", 20 + dono}, {"pessoa", 5 + dono}, {"venda", 1}, {"documento", "Repasse"},
                                    {"emissao", QDate(2026, 1, 5)}, {"competencia", QDate(2026, 1, 5)}, {"tipo", "REPASSE"},
                                    {"valor", QVariant::fromValue(Currency::fromCents(Parcelas * (dono == 0 ? 162000 : 108000)))}});
            for (int i = 1; i <= Parcelas; ++i)
                conexao.execute(parcelaPagar, {{"conta", 20 + dono}, {"parcela", i},
                                               {"vencimento", QDate(2026, 2, 15).addMonths(i - 1)},
                                               {"valor", QVariant::fromValue(Currency::fromCents(dono == 0 ? 162000 : 108000))}});
        }
        // The commit is inside the timed part, as in the other two benchmarks.
        conexao.commit();
    }
    conferir(state);
}
BENCHMARK(BM_VendaInsertsDiretos)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    // The names carry the iteration count set at registration; with another count the lookup would
    // no longer match.
    const double processo = r.median("BM_VendaEmProcesso/iterations:3/real_time");
    const double tcp = r.median("BM_VendaTcp/iterations:3/real_time");
    const double direto = r.median("BM_VendaInsertsDiretos/iterations:3/real_time");
    std::printf("A sale's finance (1 + %d receivable rows, 2 + %d payout rows), median:\n", Parcelas, 2 * Parcelas);
    std::printf("  in process %.0f ms, over TCP %.0f ms, raw INSERTs %.0f ms\n", processo, tcp, direto);
    std::printf("  in process / raw %.2f (aim within 2), TCP / raw %.2f\n", direto > 0 ? processo / direto : 0.0,
                direto > 0 ? tcp / direto : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // servidor() is called for its effect alone, starting the server and creating the user the TCP
    // benchmark logs in with.
    runWithServer(argc, argv, [] { servidor(); }, printSummary);
}
