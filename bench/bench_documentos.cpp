// The cheque list and the sale-contract search as the desktop runs them over TCP, each beside the
// bare read of its query on the database: 5 000 open payable instalments paid by cheque (2 500
// cheques of two instalments) read through the cheque provider and grouped, beside the same SELECT
// read straight (aim: within 2x); the sale search "Em qualquer parte" by description over 20 000
// sales through the search provider, beside its raw SELECT (aim: within 1.5x). Embedded Firebird.

#include "bench/support/ServerBenchMain.h"
#include "client/documents/ChequeLista.h"
#include "client/documents/PesquisaContratoSql.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ProviderConnection.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <benchmark/benchmark.h>

namespace {

// Both benchmarks of a pair take their statement from the same helper, chequeSql or pesquisaSql,
// so they run the same SELECT and differ in the path the rows take. The TCP ones go through the
// single login kept by desktop(), the direct ones through the server object's banco() connection.
// dadosCriar has to have filled the database first: the login uses its user, and the counts
// checked after the TCP loops follow from its rows. Those counts stay in g_cheques and g_vendas,
// which resumo prints beside the ratios.
constexpr int Parcelas = 5000;
constexpr int Vendas = 20000;

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    return s;
}

void dadosCriar()
{
    Connection &b = servidor().banco();
    UsuarioTesteCriar(b, 5, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
    // An administrator: the rights rows the server makes on connecting give her every screen.
    b.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 5"));
    // One transaction holds all 50 001 inserts, which spares a commit per row. Other connections
    // see none of the rows until the commit at the end.
    b.begin();
    b.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao) VALUES (1, 'Ana Souza')"));
    for (int i = 1; i <= Parcelas; ++i) {
        b.execute(QStringLiteral("INSERT INTO contapagars (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status,"
                                 " proprietario_id, tipodespesa) VALUES (:id, :doc, '2026-03-01', '2026-03-01', 1, 100, 'Pendente', 1,"
                                 " 'REPASSE')"),
                  {{"id", i}, {"doc", QStringLiteral("PAG-%1").arg(i)}});
        // Integer division pairs the instalments: i = 1 and 2 give cheque 100001, 3 and 4 give
        // 100002, 4999 and 5000 give 102500. Parcelas must stay even, or the last cheque has one
        // instalment and the count is one more than Parcelas / 2.
        b.execute(QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento, ok, operacao,"
                                 " documentoparcela) VALUES (:id, :id, 1, 100.5, '2026-03-10', 'Não', 'Cheque', :cheque)"),
                  {{"id", i}, {"cheque", QString::number(100000 + (i + 1) / 2)}});
    }
    for (int i = 1; i <= Vendas; ++i) {
        // The streets repeat after 500 names and none contains the searched word, so only the
        // sale's description can match.
        b.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf,"
                                 " pais, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status) VALUES (:id, :id,"
                                 " 1, 'Rua', :rua, '10', 'Centro', 'Campinas', 'SP', 'Brasil', 'Casa', 10, 10, 200, 'Não', 'Vendido')"),
                  {{"id", i}, {"rua", QStringLiteral("das Flores %1").arg(i % 500)}});
        // Every tenth sale mentions the pool, which makes 20 000 / 10 = 2 000 matches for the
        // search.
        b.execute(QStringLiteral("INSERT INTO vendas (id, imovel_id, contratonumero, status, descricaoimovel) VALUES (:id, :id, :id, 'Ativo',"
                                 " :descricao)"),
                  {{"id", i}, {"descricao", i % 10 == 0 ? QStringLiteral("Casa com piscina e churrasqueira") : QStringLiteral("Casa térrea")}});
    }
    b.commit();
}

// Logs in on the first call and hands the same desktop to both TCP benchmarks, which call it
// before their loops, so the login is not timed. servidor() is complete before d is, so at exit
// the desktop is destroyed before the server it talks to.
ServidorAgenciaTeste::Desktop &desktop()
{
    static ServidorAgenciaTeste::Desktop d = servidor().logar(QStringLiteral("MARIA"), QStringLiteral("certa-123"));
    return d;
}

// The statement a builder writes, kept as text.
struct Texto : CommandTextTarget {
    void setCommandText(const QString &t) override { sql = t; }
    QString sql;
};

// The cheque form's statement: every open instalment with a cheque number.
QString chequeSql()
{
    // Declared before the builder because the builder is given its address. The text is there to
    // return only after SQLAtribuir_Firebird has run.
    Texto texto;
    TMelroSqlConstrutor c;
    c.setDataSet(&texto);
    ChequeLista::ConsultaDefinir(c);
    ChequeLista::CondicoesDefinir(c, QString(), false, false);
    c.SQLAtribuir_Firebird(-1);
    return texto.sql;
}

// Globals because resumo receives only the reporter. Each iteration overwrites them, so the last
// one's count is what is checked and printed.
int g_cheques = 0, g_vendas = 0;

// Times the whole path of the list: building the SQL, opening the dataset through the provider,
// copying each row into a ChequeParcela and grouping them.
void BM_ChequesTcp(benchmark::State &state)
{
    RemoteProviderConnection dmr(*desktop().conexao, QStringLiteral("TDMR"));
    for (auto _ : state) {
        // A new dataset for each iteration, so no rows loaded by the previous one can shorten the
        // next.
        ClientDataSet consulta;
        consulta.setProvider(&dmr, QStringLiteral("dspCheque"));
        consulta.setCommandText(chequeSql());
        consulta.open();
        QList<ChequeParcela> parcelas;
        for (consulta.first(); !consulta.eof(); consulta.next()) {
            ChequeParcela p;
            p.NomeRazao = consulta.value(QStringLiteral("NOMERAZAO")).toString();
            p.ValorParcela = consulta.value(QStringLiteral("VALORPARCELA")).value<Currency>();
            p.DocumentoParcela = consulta.value(QStringLiteral("DOCUMENTOPARCELA")).toString();
            p.Vencimento = consulta.value(QStringLiteral("VENCIMENTO")).toDate();
            p.Documento = consulta.value(QStringLiteral("DOCUMENTO")).toString();
            parcelas.append(p);
        }
        // The fixed date keeps the result independent of the day the benchmark runs; the
        // instalments fall due ten days before it. The callback answers a default Currency for
        // every instalment, so it adds almost nothing to the time.
        g_cheques = int(ChequeLista::Agrupar(parcelas, [](const ChequeParcela &) { return Currency(); }, QDate(2026, 3, 20)).size());
    }
    if (g_cheques != Parcelas / 2)
        state.SkipWithError("the cheques were not all made");
}

// The baseline fetches every row but reads only its first column, and builds the SQL once before
// the loop.
void BM_ChequesConsultaDireta(benchmark::State &state)
{
    const QString sql = chequeSql();
    for (auto _ : state) {
        int linhas = 0;
        Reader r = servidor().banco().query(sql);
        while (r.next())
            linhas += r.value(0).isValid() ? 1 : 0;
        benchmark::DoNotOptimize(linhas);
    }
}

// Returns the statement and fills parametros with the values it binds; the two belong together and
// must be passed on together.
QString pesquisaSql(QVariantMap &parametros)
{
    Texto texto;
    TMelroSqlConstrutor c;
    c.setDataSet(&texto);
    PesquisaContratoSql::ConsultasDefinir(c, PesquisaContratoSql::Tipo::Venda);
    PesquisaContratoFiltro f;
    f.Busca = QStringLiteral("piscina");
    f.Pesquisar = PesquisaContratoFiltro::Modo::QualquerParte;
    f.Procurar = 1;
    // Montar runs first, being the argument, so parametros is filled and its result known before
    // the text is written into texto.
    c.SQLAtribuir_Firebird(PesquisaContratoSql::Montar(c, PesquisaContratoSql::Tipo::Venda, f, parametros));
    return texto.sql;
}

void BM_PesquisaVendaTcp(benchmark::State &state)
{
    RemoteProviderConnection dmo(*desktop().conexao, QStringLiteral("TDMO"));
    for (auto _ : state) {
        ClientDataSet resultado;
        resultado.setProvider(&dmo, QStringLiteral("dspPesquisaVenda"));
        QVariantMap parametros;
        // parametros is empty until pesquisaSql has run, so the statement is set before the
        // parameters are copied.
        resultado.setCommandText(pesquisaSql(parametros));
        resultado.params() = parametros;
        resultado.open();
        g_vendas = resultado.recordCount();
    }
    // The check follows the i % 10 in dadosCriar; changing the share of matching sales means
    // changing it here too.
    if (g_vendas != Vendas / 10)
        state.SkipWithError("the search did not find every sale");
}

void BM_PesquisaVendaConsultaDireta(benchmark::State &state)
{
    QVariantMap parametros;
    const QString sql = pesquisaSql(parametros);
    for (auto _ : state) {
        int linhas = 0;
        Reader r = servidor().banco().query(sql, parametros);
        while (r.next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}

// The fixed iteration count and real time become part of the reported name, as in
// BM_ChequesTcp/iterations:3/real_time. resumo looks the times up by that full name, so both must
// change together.
BENCHMARK(BM_ChequesTcp)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_ChequesConsultaDireta)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_PesquisaVendaTcp)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_PesquisaVendaConsultaDireta)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

void resumo(const SummaryReporter &r)
{
    // A direct time of zero prints a ratio of 0.00 instead of dividing by it.
    const double cheques = r.ms("BM_ChequesTcp/iterations:3/real_time");
    const double chequesDireto = r.ms("BM_ChequesConsultaDireta/iterations:3/real_time");
    const double pesquisa = r.ms("BM_PesquisaVendaTcp/iterations:3/real_time");
    const double pesquisaDireta = r.ms("BM_PesquisaVendaConsultaDireta/iterations:3/real_time");
    std::printf("cheques of %d instalments over TCP and grouped: %.0f ms (%d cheques); the bare query read: %.0f ms; ratio %.2fx\n",
                Parcelas, cheques, g_cheques, chequesDireto, chequesDireto > 0 ? cheques / chequesDireto : 0.0);
    std::printf("sale search over %d sales over TCP: %.0f ms (%d found); its raw SELECT: %.0f ms; ratio %.2fx\n", Vendas, pesquisa,
                g_vendas, pesquisaDireta, pesquisaDireta > 0 ? pesquisa / pesquisaDireta : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServer(argc, argv, dadosCriar, resumo);
}
