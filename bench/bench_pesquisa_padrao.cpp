// The person search: "Em qualquer parte" on the name over the six person tables of 50 000 people,
// through the search dialog's statement and the server's row filter for a user who is not an
// administrator (the owners he may see, no other broker's leads), beside the same SELECT with the
// same bound values read raw on a connection of the server's database. An embedded agency database.

#include "bench/support/ServerBenchMain.h"
#include "client/search/PesquisaPadraoConsulta.h"
#include "client/shell/ConstrutoresSql.h"
#include "client/shell/Permissoes.h"
#include "platform/packet/ProviderMessages.h"
#include "server/core/TelasBanco.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Runs one search statement along two paths and compares their medians. servidor() fills the
// database once and sets up JOSE, whose ids instrucao() repeats when it builds the statement and
// its parameters. BM_Pesquisa sends these as a provider request from JOSE's logged-in session,
// while BM_SelectDireto hands the same text and values to the server's own connection. Both call
// instrucao() before their loops, so building the statement is not timed.
constexpr int Pessoas = 50000;

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool pronto = [] {
        Connection &banco = s.banco();
        UsuarioTesteCriar(banco, 2, QStringLiteral("JOSE"), QStringLiteral("certa-123"));
        banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Não', corretor_id = 3 WHERE id = 2"));
        TelasBanco::Completar(banco);
        // An UPDATE reaches only rows that already exist, so this has to stay after
        // TelasBanco::Completar.
        banco.execute(QStringLiteral("UPDATE usuario_permissaos SET consulta = 'Sim' WHERE usuario_id = 2"));
        const char *const tabelas[] = {"proprietarios", "fiadoravalistas", "corretors", "outros", "inquilinocompradors", "precadastros"};
        banco.begin();
        for (int i = 1; i <= Pessoas; ++i) {
            // The id picks the table by i % 6 and the name by i % 2. Person 23, for example, goes
            // to precadastros (23 % 6 = 5) as "Maria da Silva 23" with broker 23 % 5 = 3, the
            // broker JOSE is tied to.
            const QString tabela = QLatin1String(tabelas[i % 6]);
            const QString nome = (i % 2 ? QStringLiteral("Maria da Silva %1") : QStringLiteral("João Souza %1")).arg(i);
            if (tabela == QLatin1String("precadastros"))
                banco.execute(QStringLiteral("INSERT INTO precadastros (id, nomerazao, inativo, corretor_id, telefone1, interessado,"
                                             " valorinicial, valorfinal, areainicial, areafinal, areaterinicial, areaterfinal,"
                                             " dormitorio, tipoimovel) VALUES (:id, :n, 'Não', :c, '4130000000', 'Locação',"
                                             " 0, 0, 0, 0, 0, 0, 0, 'Casa')"),
                              {{"id", i}, {"n", nome}, {"c", i % 4 == 0 ? QVariant() : QVariant(i % 5)}});
            else if (tabela == QLatin1String("proprietarios"))
                banco.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, inativo, confidencial, usuario_id)"
                                             " VALUES (:id, :n, 'Não', :conf, 1)"),
                              {{"id", i}, {"n", nome}, {"conf", i % 3 == 0 ? QStringLiteral("Sim") : QStringLiteral("Não")}});
            else
                banco.execute(QStringLiteral("INSERT INTO %1 (id, nomerazao, inativo) VALUES (:id, :n, 'Não')").arg(tabela),
                              {{"id", i}, {"n", nome}});
        }
        banco.commit();
        return true;
    }();
    (void)pronto;
    return s;
}

// The dialog's statement for JOSE: all six tables, the name anywhere.
PesquisaPadraoInstrucao instrucao()
{
    // Takes the SQL pieces from the client's own constructor list, looked up by name. If no entry
    // had that name, the constructor would reach Montar unfilled.
    TMelroSqlConstrutor construtor;
    for (const ModuloDados::Construtor &c : ConstrutoresDMO())
        if (c.nome == QLatin1String("mscPesquisaPadrao"))
            c.preencher(construtor);
    PesquisaPadraoCriterios criterios;
    criterios.tela = QStringLiteral("CentralRelacionamento");
    criterios.cadastro = 6;
    criterios.texto = QStringLiteral("silva");
    // The 2 and the 3 repeat the user id and the corretor_id that servidor() gives JOSE; they must
    // change together.
    return PesquisaPadraoConsulta::Montar(construtor, criterios, {TProprietarioAcesso::paUsuario, 2, 3, false}, false);
}

// The login happens before the loop. Each timed pass covers encoding the request, the server's
// work, the transport and decoding the answer into rows.
void BM_Pesquisa(benchmark::State &state)
{
    ServidorAgenciaTeste::Desktop jose = servidor().logar(QStringLiteral("JOSE"), QStringLiteral("certa-123"));
    const PesquisaPadraoInstrucao i = instrucao();
    OpenRequest pedido;
    pedido.commandText = i.sql;
    pedido.params = i.parametros;
    qsizetype linhas = 0;
    for (auto _ : state) {
        const OpenAnswer resposta = OpenAnswer::fromCbor(
            jose.conexao->providerRequest(QStringLiteral("TDMO"), QStringLiteral("dspPesquisaPadrao"), ProviderOp::Open, pedido.toCbor()));
        linhas = resposta.packet.rows.size();
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_Pesquisa)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();

// Calls servidor() first so that a database not yet built is filled outside the timed loop. No
// session stands between this read and the tables, so the row count can be higher than in
// BM_Pesquisa.
void BM_SelectDireto(benchmark::State &state)
{
    servidor();
    const PesquisaPadraoInstrucao i = instrucao();
    qsizetype linhas = 0;
    for (auto _ : state) {
        Reader r = servidor().banco().query(i.sql, i.parametros);
        linhas = 0;
        while (r.next()) {
            // Reads the first 25 columns of each row; DoNotOptimize keeps the compiler from
            // dropping values nobody uses.
            for (int c = 0; c < 25; ++c)
                benchmark::DoNotOptimize(r.value(c));
            ++linhas;
        }
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_SelectDireto)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();

// The names carry the iteration count and the real_time suffix, so they must follow the BENCHMARK
// lines. A raw median of zero prints a ratio of 0 instead of dividing by it.
void printSummary(const SummaryReporter &r)
{
    const double pesquisa = r.median("BM_Pesquisa/iterations:3/real_time");
    const double direto = r.median("BM_SelectDireto/iterations:3/real_time");
    std::printf("\"Em qualquer parte\" over 50 000 people, median: through the search and the server's filter %.1f ms,"
                " the raw SELECT %.1f ms, ratio %.3f\n",
                pesquisa, direto, direto > 0 ? pesquisa / direto : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServer(argc, argv, [] { servidor(); }, printSummary);
}
