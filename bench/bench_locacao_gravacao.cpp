// A 30-month two-owner rental (deposit, fire insurance, bonus, beneficiary, two commissions)
// generated and saved through the wizard's save path over TCP (checks, contract, sub-rows, the
// whole schedule with its events, the commissions' payables and the property's status in one
// transaction), beside raw INSERTs of the same rows in one transaction; and the generation alone,
// to show its share. An embedded agency database; an administrator's session.

#include "bench/support/ClientBenchMain.h"
#include "bench/support/RequisicoesContadas.h"
#include "bench/support/SummaryReporter.h"
#include "client/rentals/LocacaoCarga.h"
#include "client/rentals/LocacaoGravacao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "tests/client/shell/SessaoClienteTeste.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// What a save writes; the raw run inserts the same rows.
const QStringList Tabelas{QStringLiteral("locacaos"),           QStringLiteral("locacao_inquilinos"),   QStringLiteral("locacao_beneficiarios"),
                          QStringLiteral("locacao_contabancarias"), QStringLiteral("locacao_seguros"), QStringLiteral("locacao_comissaos"),
                          QStringLiteral("contarecebers"),       QStringLiteral("contareceber_parcelas"), QStringLiteral("contapagars"),
                          QStringLiteral("contapagar_parcelas")};

// The first call starts the server and fills its database; later calls return the same object, so
// the benchmarks share one agency and one property and have to undo what they write.
ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    // Serves only to run the inserts once: s is constructed before it, so the lambda can use its
    // connection, and the value itself is discarded.
    static const bool linhas = [] {
        Connection &banco = s.banco();
        UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        const auto linha = [&](const char *tabela, const QVariantMap &valores) { linhaInserir(banco, QString::fromLatin1(tabela), valores); };
        linha("proprietarios", {{"id", 61}, {"codigo", 61}, {"nomerazao", "Ana Proprietária"}, {"cpfcnpj", "111.111.111-11"}, {"tfj", "F"},
                                {"repasse", 5}, {"taxa1aluguel", 0}});
        linha("proprietarios", {{"id", 62}, {"codigo", 62}, {"nomerazao", "Bruno Dono"}, {"cpfcnpj", "222.222.222-22"}, {"tfj", "F"},
                                {"repasse", 5}, {"taxa1aluguel", 0}});
        // Has no share in property 7, unlike owners 61 and 62; contratoPreencher names this one as
        // the beneficiary.
        linha("proprietarios", {{"id", 63}, {"codigo", 63}, {"nomerazao", "Joana Prado"}, {"tfj", "F"}});
        linha("inquilinocompradors", {{"id", 40}, {"codigo", 40}, {"nomerazao", "Alfa Comércio Ltda"}, {"tfj", "J"}});
        linha("outros", {{"id", 70}, {"nomerazao", "Seguradora Sul"}});
        // Broker 80 is tied to the property through imovel_comissaos below, while 81 enters only
        // through the commission row that contratoPreencher adds.
        linha("corretors", {{"id", 80}, {"nomerazao", "Carlos Captador"}, {"comissaocaptacao", 50}, {"inativo", "Não"}});
        linha("corretors", {{"id", 81}, {"nomerazao", "Dora Corretora"}, {"inativo", "Não"}});
        linha("indicereajustes", {{"id", 1}, {"nome", "IGP-M"}, {"nomeabreviado", "IGP-M"}, {"institutopublicador", "FGV"}});
        linha("imovels", {{"id", 7}, {"codigo", 7}, {"imovel_subtipo_id", 1}, {"tipo", "Casa"}, {"tipoendereco", "Rua"}, {"endereco", "das Flores"},
                          {"numero", "10"}, {"bairro", "Centro"}, {"cidade", "Curitiba"}, {"uf", "PR"}, {"status", "Disponível"}, {"locacao", "Sim"},
                          {"inativo", "Não"}, {"valorlocacao", 1000}, {"terrenoladoesquerdo", 0}, {"terrenoladodireito", 0}, {"terrenototalm2", 0}});
        // The shares of the two owners must add up to 100. The fee values follow from the rent of
        // 1000: 60 % is 600, of which 10 % gives 60, and the other 40 % is 400, which gives 40.
        linha("imovel_partilhas", {{"id", 1}, {"imovel_id", 7}, {"proprietario_id", 61}, {"porcentagem", 60}, {"taxaadministracao", 10},
                                   {"taxaadministracaovalor", 60}});
        linha("imovel_partilhas", {{"id", 2}, {"imovel_id", 7}, {"proprietario_id", 62}, {"porcentagem", 40}, {"taxaadministracao", 10},
                                   {"taxaadministracaovalor", 40}});
        linha("imovel_comissaos", {{"id", 1}, {"imovel_id", 7}, {"corretor_id", 80}, {"colaboradortipo", "Captador"}});
        // An UPDATE, not an insert: it relies on row 1 being in the new database already, and
        // would change nothing without it.
        banco.execute(QStringLiteral(
            "UPDATE parametrizacaos SET locacao_planoconta_id = 3, locacao_departamento_id = 4, locacao_comissao_planoconta_id = 5, "
            "locacao_indicereajuste_id = 1, locacaoreajusteapos = 12, vigencia = 30, tarifabancaria = 3.5, taxa1aluguelparcelada = 1, "
            "locacaodiasconcedido = 0 WHERE id = 1"));
        return true;
    }();
    (void)linhas;
    return s;
}

// Members are destroyed in reverse order, so modulos goes before the sm it was set up with. Keep
// this order.
struct Cliente {
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
};

// MARIA's desktop session on the agency, logged in as the login window does it.
Cliente &cliente()
{
    // Calling servidor() inside this initialiser completes the server's static first, so at exit
    // the session is destroyed before the server it is connected to.
    static Cliente c = [] {
        Cliente novo;
        SessaoClienteEntrar(novo.sm, novo.modulos, servidor().container().portaTcp(), QStringLiteral("acme"), QStringLiteral("MARIA"),
                            QStringLiteral("certa-123"), servidor().destino());
        return novo;
    }();
    return c;
}

// The contract and everything it wrote gone; the property to rent again.
void contratoApagar()
{
    // Empties the whole tables, not one contract's rows, which lets linhasGravadas count without a
    // filter. It also makes room for the raw run, which inserts rows with the ids they already had
    // and would collide with any left over.
    Connection &banco = servidor().banco();
    banco.begin();
    for (const QString &tabela : Tabelas)
        banco.execute(QStringLiteral("DELETE FROM ") + tabela);
    banco.execute(QStringLiteral("UPDATE imovels SET status = 'Disponível' WHERE id = 7"));
    banco.commit();
}

// The id is requested by table name, so tabela has to name the table behind ds. The row is only
// posted to the client's data set here; writing it to the database is left to the save.
void linhaNova(ClientDataSet &ds, const char *tabela, const QVariantMap &valores)
{
    ds.append();
    ds.setValue(QStringLiteral("ID"), qint32(cliente().sm->Utils().ObterId(QString::fromLatin1(tabela))));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        ds.setValue(it.key(), it.value());
    ds.post();
}

// Property 7 loaded and the contract filled as the wizard's pages do: 30 months from 10/01/2016,
// administered, deposit of 3.000,00 in 3, bonus of 10 % for 3 months, beneficiary 25 %, insurance
// of 600,00 in 6, the acquirer's commission and a broker's of 900,00 in 3.
void contratoPreencher(LocacaoCarga &carga)
{
    // Without the property there is no contract to measure, so the process stops rather than
    // report times for an empty one.
    if (!carga.ImovelPorCodigo(7))
        std::abort();
    ClientDataSet &l = carga.ds.locacao;
    const QVariantMap valores{{"DATACONTRATO", QDate(2016, 1, 10)}, {"DATAVIGORAR", QDate(2016, 1, 10)}, {"VENCTO1ALUGUEL", QDate(2016, 1, 20)},
                              {"VIGENCIA", 30}, {"MODOREPASSELOCACAO", "Locação administrada pela imobiliária"}, {"TIPOGARANTIA", "Depósito"},
                              {"DESTINODEPOSITO", "Repassar e reter honorários de administração"},
                              {"VALORDEPOSITO", QVariant::fromValue(Currency::fromUnits(3000))}, {"PARCELAMENTODEPOSITO", 3}, {"DESCONTO", 10.0},
                              {"DESCONTOVALIDADE", 3}, {"TAXA1ALUGUELPERSONALIZADA", "Sim"}, {"TAXA1ALUGUEL", 0.0}, {"IRRFCALCULARMANUAL", "Sim"},
                              {"REPASSEDATAFIXA", "Não"}, {"ALUGUELULTIMODIA", "Não"}};
    // A QVariantMap is walked in key order, not in the order written above: ALUGUELULTIMODIA is
    // set first and VIGENCIA last.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        l.setValue(it.key(), it.value());
    l.post();
    linhaNova(carga.ds.inquilinos, "locacao_inquilinos", {{"INQUILINOCOMPRADOR_ID", 40}});
    linhaNova(carga.ds.beneficiarios, "locacao_beneficiarios", {{"PROPRIETARIO_ID", 63}, {"PORCENTAGEM", 25.0}});
    linhaNova(carga.ds.seguros, "locacao_seguros",
              {{"OUTRO_ID", 70}, {"TIPO", "Incêndio"}, {"NUMEROAPOLICE", "AP-77"}, {"VIGENCIADE", QDate(2016, 1, 10)},
               {"VALORSEGURO", QVariant::fromValue(Currency::fromUnits(600))}, {"PARCELA", 1}, {"PARCELAQUANTIDADE", 6}});
    // VALOR and PORCENTAGEM have to agree with the property's rent: 90 % of 1000 is 900. Only the
    // broker's row is added by hand; the acquirer's is not appended here.
    linhaNova(carga.ds.comissoes, "locacao_comissaos",
              {{"CORRETOR_ID", 81}, {"COLABORADORTIPO", "Corretor"}, {"VALOR", QVariant::fromValue(Currency::fromUnits(900))}, {"PORCENTAGEM", 90.0},
               {"PARCELAQUANTIDADE", 3}, {"PARCELA1VENCIMENTO", QDate(2016, 1, 15)}});
}

// Sums the counts over the ten tables, read straight from the database and not from the client's
// data sets, so it shows what was really written.
int linhasGravadas()
{
    int n = 0;
    for (const QString &tabela : Tabelas) {
        Reader r = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
        n += r.next() ? r.value(0).toInt() : 0;
    }
    return n;
}

// The rows of one save, table by table, as the raw run inserts them.
QList<QPair<QString, QList<QVariantMap>>> &linhasDoContrato()
{
    // Filled at the end of BM_GravarContrato and read by BM_InsertsDiretos, which therefore has to
    // run after it. A list of pairs, not a map, keeps the tables in the order of Tabelas for the
    // inserts.
    static QList<QPair<QString, QList<QVariantMap>>> linhas;
    return linhas;
}

void BM_GravarContrato(benchmark::State &state)
{
    auto respostas = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(respostas);
    // Fixes today at five days before the contract's date, so the result does not change with the
    // day the benchmark is run. BM_GerarCronograma uses the same date to stay comparable.
    FixedClock hoje(QDate(2016, 1, 5));
    for (auto _ : state) {
        state.PauseTiming();
        contratoApagar();
        LocacaoCarga carga(*cliente().sm, *cliente().modulos);
        contratoPreencher(carga);
        // Receives neither carga nor its rows: the two meet through the same session and modules,
        // so the contract has to be filled in before Gravar is called.
        LocacaoGravacao gravacao(*cliente().sm, *cliente().modulos);
        state.ResumeTiming();
        {
            // Created just before Gravar and read just after it, so the requests made while
            // loading and filling the contract stay out of the counter.
            const RequisicoesContadas contadas(cliente().sm->Conexao());
            gravacao.Gravar();
            state.counters["requisicoes"] = contadas.requisicoes();
        }
        state.PauseTiming();
        // A save that stopped early would otherwise pass for a fast one; fewer than 300 rows over
        // all the tables marks the run as an error.
        if (linhasGravadas() < 300)
            state.SkipWithError("the schedule was not written");
        // The timer has to be running again when the loop regains control, because the library
        // stops it itself after the last iteration.
        state.ResumeTiming();
    }
    // Keep the last save's rows for the raw run.
    auto &linhas = linhasDoContrato();
    // Each repetition calls this function anew while the list lives on; without clearing, fifteen
    // repetitions would leave the raw run fifteen contracts to insert.
    linhas.clear();
    for (const QString &tabela : Tabelas) {
        Reader r = servidor().banco().query(QStringLiteral("SELECT * FROM ") + tabela);
        QList<QVariantMap> rows;
        while (r.next()) {
            QVariantMap row;
            // Null columns are left out, so the raw INSERT names only the columns that hold a
            // value. Names are lowered because Firebird reports unquoted ones in upper case.
            for (int i = 0; i < r.fieldCount(); ++i)
                if (!r.value(i).isNull())
                    row.insert(r.fieldName(i).toLower(), r.value(i));
            rows.append(row);
        }
        linhas.append({tabela, rows});
    }
    state.counters["linhas"] = double(linhasGravadas());
}
// Fifteen of each: single saves on a shared machine swing by twice their time.
BENCHMARK(BM_GravarContrato)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->UseRealTime();

// The rows carry the ids the save gave them, so this run draws no new ones: it measures the
// writing alone, without checks or generation.
void BM_InsertsDiretos(benchmark::State &state)
{
    Connection &banco = servidor().banco();
    for (auto _ : state) {
        state.PauseTiming();
        contratoApagar();
        state.ResumeTiming();
        banco.begin();
        for (const auto &[tabela, linhas] : linhasDoContrato())
            for (const QVariantMap &linha : linhas)
                linhaInserir(banco, tabela, linha);
        // The save changes the property's status too, so the raw transaction includes that write.
        banco.execute(QStringLiteral("UPDATE imovels SET status = 'Alugado' WHERE id = 7"));
        banco.commit();
    }
}
// The same iterations and repetitions as the save, so that the two medians rest on equal samples.
BENCHMARK(BM_InsertsDiretos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->UseRealTime();

// The schedule alone, from the same data sets, without server.
void BM_GerarCronograma(benchmark::State &state)
{
    FixedClock hoje(QDate(2016, 1, 5));
    // The raw run leaves the tables filled and property 7 as 'Alugado'; this puts it back to
    // 'Disponível' before the contract is loaded.
    contratoApagar();
    LocacaoCarga carga(*cliente().sm, *cliente().modulos);
    contratoPreencher(carga);
    LocacaoGravacao gravacao(*cliente().sm, *cliente().modulos);
    for (auto _ : state)
        benchmark::DoNotOptimize(gravacao.Cronograma({}));
}
// No fixed iteration count, unlike the two above: the library chooses how often to repeat such a
// short step.
BENCHMARK(BM_GerarCronograma)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    // The names must match the registrations exactly: Iterations(1) adds "/iterations:1" and
    // UseRealTime adds "/real_time". The generation fixes no iterations, so its name lacks the
    // first part.
    const double gravar = r.median("BM_GravarContrato/iterations:1/real_time");
    const double direto = r.median("BM_InsertsDiretos/iterations:1/real_time");
    const double gerar = r.median("BM_GerarCronograma/real_time");
    std::printf("30-month two-owner rental, median: saved through the wizard %.1f ms, the same rows as raw INSERTs %.1f ms, ratio %.2f (aim 3)\n",
                gravar, direto, direto > 0 ? gravar / direto : 0.0);
    // Both medians are in milliseconds, so 2 ms of generation in a save of 400 ms prints as 0.50
    // %. A save median of zero prints 0 instead of dividing by it.
    std::printf("the schedule's generation alone %.3f ms, %.2f %% of the save\n", gerar, gravar > 0 ? 100.0 * gerar / gravar : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Touching both statics in the setup keeps the seeding and the login from falling to the first
    // benchmark that asks for them.
    runWithClient(argc, argv, [] { servidor(); cliente(); }, printSummary);
}
