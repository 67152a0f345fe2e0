// Leads matched to properties, Firebird embedded, 10 000 leads with one profile each and 20 000
// properties:
// (1) the matching rule run in memory over every profile–property pair (both lists read from the
//     database first, inside the timing), beside one SQL join doing the same filter and counting the
//     pairs; the counts must agree;
// (2) the leads interested in one property through the lead search's path (the property's values
//     into the profile inputs, the statement, the provider over TCP, the client data set, the grid),
//     beside the same statement read raw through the driver.

#include "bench/support/SummaryReporter.h"
#include "client/people/PerfilCorrespondencia.h"
#include "client/people/PesquisaPreCadastro.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/core/TelasBanco.h"
#include "tests/client/shell/SessaoClienteTeste.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Builds one embedded agency on first use and times four benchmarks against it, in two pairs that
// answer the same question by different means. agencia() holds the shared state: the server, the
// client session with its modules, and the search screen, kept for the rest of the run. The pair
// over the whole lists works on the server's own connection and reports its count as "pares"; the
// pair for one property starts from the same map of values and reports "linhas". main registers
// them in the order they run, and the summary looks the medians up by benchmark name.
constexpr int Leads = 10000;
constexpr int Imoveis = 20000;
// The user is created with this password and the client logs in with it, so both must keep using
// the one constant.
const QString Senha = QStringLiteral("maria-123");
const char *const Tipos[] = {"Casa", "Apartamento", "Terreno", "Comercial", "(Todos)"};

// The screen is built on the session and the modules, and the session on the server. Members are
// destroyed in reverse order, so keep each one declared after those it uses.
struct Agencia {
    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    std::unique_ptr<TfrmPesquisaPreCadastro> pesquisa;
};

void dadosInserir(Connection &banco)
{
    banco.execute(QStringLiteral("INSERT INTO imovel_subtipos (id, subtipo, tipo) VALUES (1, 'Sobrado', 'Casa')"));
    banco.begin();
    for (int id = 1; id <= Leads; ++id) {
        // Two leads in three buy, the third rents, with price ranges to suit. Lead 1 buys from
        // 110000 to 165000 (1.5 times); lead 3 rents from 1100 to 2200 (twice).
        const bool compra = id % 3 != 0;
        const double de = compra ? 100000 + (id % 50) * 10000 : 800 + (id % 30) * 100;
        const double ate = de * (compra ? 1.5 : 2);
        banco.execute(QStringLiteral("INSERT INTO precadastros (id, codigo, nomerazao, telefone1, interessado, valorinicial, valorfinal, "
                                     "areainicial, areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, inativo, tfj) VALUES "
                                     "(%1, %1, 'Lead %1', '(41) 3333-0000', 'Comprar', 0, 0, 0, 0, 0, 0, 0, 'Casa', 'Não', 'F')")
                          .arg(id));
        // Each chained arg fills the lowest marker left, so the values must stay in marker order.
        // A range of 0 to 0 means no limit: lead 4 has no built area range while lead 1 wants 41
        // to 121, and a land range of 200 to 600 goes to one lead in seven.
        banco.execute(QStringLiteral("INSERT INTO precadastro_perfils (id, precadastro_id, interessado, tipoimovel, valorinicial, valorfinal, "
                                     "suite, dormitorio, vaga, areainicial, areafinal, areautilinicial, areautilfinal, areaterinicial, "
                                     "areaterfinal) VALUES (%1, %1, '%2', '%3', %4, %5, %6, %7, %8, %9, %10, 0, 0, %11, %12)")
                          .arg(id)
                          .arg(compra ? QStringLiteral("Comprar") : QStringLiteral("Alugar"))
                          .arg(QLatin1String(Tipos[id % 5]))
                          .arg(de, 0, 'f', 2)
                          .arg(ate, 0, 'f', 2)
                          .arg(id % 2)
                          .arg(1 + id % 4)
                          .arg(id % 3)
                          .arg(id % 4 == 0 ? 0 : 40 + id % 60)
                          .arg(id % 4 == 0 ? 0 : 120 + id % 200)
                          .arg(id % 7 == 0 ? 200 : 0)
                          .arg(id % 7 == 0 ? 600 : 0));
    }
    for (int id = 1; id <= Imoveis; ++id) {
        // The remainder of id by 4 settles both offer and type: 0 is a house to let, 1 and 3 are
        // for sale, 2 is land offered both ways. Property 2 is land at 165000 or 1080 with no
        // built area; property 4 is a house to let at 1260. A price not on offer is stored as 0,
        // which the join reads as not given.
        const bool venda = id % 4 != 0, locacao = id % 2 == 0;
        banco.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, "
                                     "tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, construida, areautil, valorvenda, "
                                     "valorlocacao, dormitorio, suite, vaga, venda, locacao) VALUES (%1, %1, 1, 'Rua', 'das Flores', '1', "
                                     "'Centro', 'Curitiba', 'PR', '%2', 10, 20, %3, %4, 0, %5, %6, %7, %8, %9, '%10', '%11')")
                          .arg(id)
                          .arg(QLatin1String(Tipos[id % 4]))
                          .arg(150 + id % 500)
                          .arg(id % 4 == 2 ? 0 : 50 + id % 250)
                          .arg(venda ? 150000 + (id % 80) * 7500 : 0)
                          .arg(locacao ? 900 + (id % 40) * 90 : 0)
                          .arg(id % 5)
                          .arg(id % 3)
                          .arg(id % 4)
                          .arg(venda ? QStringLiteral("Sim") : QStringLiteral("Não"))
                          .arg(locacao ? QStringLiteral("Sim") : QStringLiteral("Não")));
    }
    banco.commit();
}

// Builds the agency on the first call and hands back the same one afterwards, with a.servidor as
// the mark that it exists. The user, the screens and the rows are in the database before the
// client logs in, and the login fills sm and modulos, which the search screen needs. The
// benchmarks call this before their timed loops, so the set-up is not measured.
Agencia &agencia()
{
    static Agencia a;
    if (a.servidor)
        return a;
    a.servidor = std::make_unique<ServidorAgenciaTeste>(DatabaseKind::Firebird);
    Connection &banco = a.servidor->banco();
    UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), Senha);
    banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    TelasBanco::Completar(banco);
    dadosInserir(banco);
    GlobaisLimpar();
    Globais().BancoDadosTipo = QStringLiteral("Firebird");
    SessaoClienteEntrar(a.sm, a.modulos, a.servidor->container().portaTcp(), QStringLiteral("acme"), QStringLiteral("MARIA"), Senha,
                        a.servidor->destino());
    a.pesquisa = std::make_unique<TfrmPesquisaPreCadastro>(*a.sm, *a.modulos);
    a.pesquisa->show();
    return a;
}

// Keeps NULL apart from 0, because a profile's 0 is a value that takes part in the comparison. The
// profiles inserted here fill these columns, so with this data the result holds a number.
std::optional<double> opcional(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

std::optional<int> inteiro(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

void BM_RegraMemoria(benchmark::State &state)
{
    Connection &banco = agencia().servidor->banco();
    qint64 pares = 0;
    for (auto _ : state) {
        // Both lists are declared inside the loop, so an iteration pays for reading them again as
        // well as for the matching.
        QList<PerfilInteresse> perfis;
        // The fields are read by position below, so a column added or moved here shifts the
        // indexes of p.value.
        Reader p = banco.query(QStringLiteral("SELECT interessado, tipoimovel, valorinicial, valorfinal, areainicial, areafinal, "
                                              "areautilinicial, areautilfinal, areaterinicial, areaterfinal, suite, dormitorio, vaga "
                                              "FROM precadastro_perfils"));
        while (p.next()) {
            PerfilInteresse x;
            x.interessado = p.value(0).toString();
            x.tipoimovel = p.value(1).toString();
            x.valorinicial = opcional(p.value(2));
            x.valorfinal = opcional(p.value(3));
            x.areainicial = opcional(p.value(4));
            x.areafinal = opcional(p.value(5));
            x.areautilinicial = opcional(p.value(6));
            x.areautilfinal = opcional(p.value(7));
            x.areaterinicial = opcional(p.value(8));
            x.areaterfinal = opcional(p.value(9));
            x.suite = inteiro(p.value(10));
            x.dormitorio = inteiro(p.value(11));
            x.vaga = inteiro(p.value(12));
            perfis.append(x);
        }
        QList<PerfilImovelEntrada> imoveis;
        Reader i = banco.query(QStringLiteral("SELECT valorvenda, valorlocacao, construida, areautil, terrenototalm2, suite, dormitorio, "
                                              "vaga, tipo, venda, locacao FROM imovels"));
        while (i.next()) {
            PerfilImovelEntrada e;
            e.ValorVenda = i.value(0).toDouble();
            e.ValorLocacao = i.value(1).toDouble();
            e.Construida = i.value(2).toDouble();
            e.AreaUtil = i.value(3).toDouble();
            e.Terreno = i.value(4).toDouble();
            e.Suite = i.value(5).toInt();
            e.Dormitorios = i.value(6).toInt();
            e.Vaga = i.value(7).toInt();
            e.Tipo = i.value(8).toString();
            // Column 10 is locacao and column 9 is venda. Property 2 gets both interests, property
            // 4 just "Alugar"; an empty list would correspond to the join's last branch, where
            // neither flag is "Sim".
            if (i.value(10).toString() == QLatin1String("Sim"))
                e.Interesses << QStringLiteral("Alugar");
            if (i.value(9).toString() == QLatin1String("Sim"))
                e.Interesses << QStringLiteral("Comprar");
            imoveis.append(e);
        }
        // Reset per iteration, so the counter holds the pairs of one pass over 200 million
        // combinations and can be set beside the join's.
        pares = 0;
        for (const PerfilImovelEntrada &e : imoveis)
            for (const PerfilInteresse &x : perfis)
                pares += PerfilCorrespondencia::Aceita(x, e) ? 1 : 0;
        benchmark::DoNotOptimize(pares);
    }
    state.counters["pares"] = double(pares);
}

// The same rule as one join, the property's columns in place of the search's values.
void BM_JuncaoSql(benchmark::State &state)
{
    Connection &banco = agencia().servidor->banco();
    const QString faixa = QStringLiteral("(p.%1inicial <= i.%2 AND p.%1final >= i.%2)");
    // Writes one area test, passed when the property gives no area, when it lies in the profile's
    // range, or when the range is 0 to 0. The two names are prefixes and columns: "areater"
    // becomes p.areaterinicial and p.areaterfinal. The three-argument arg fills its markers in one
    // pass, so the text put in for %3 is not searched again.
    const auto area = [&](const char *perfil, const char *imovel) {
        return QStringLiteral("(i.%2 = 0 OR %3 OR (p.%1inicial = 0 AND p.%1final = 0))")
            .arg(QLatin1String(perfil), QLatin1String(imovel), faixa.arg(QLatin1String(perfil), QLatin1String(imovel)));
    };
    // Land skips the built and usable area tests but not the land area one. Suites, bedrooms and
    // parking are minimums, waived when the property has 0. Lead 30 (house to let, 800 to 1600, 70
    // to 150 built, 3 bedrooms) matches property 44: rent 1260, 94 built, 4 bedrooms, and its
    // parking of 0 waives that test.
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM precadastro_perfils p CROSS JOIN imovels i WHERE "
                       "((i.valorvenda = 0 AND i.valorlocacao = 0) OR (i.valorvenda <> 0 AND p.valorinicial <= i.valorvenda AND "
                       "p.valorfinal >= i.valorvenda) OR (i.valorlocacao <> 0 AND p.valorinicial <= i.valorlocacao AND "
                       "p.valorfinal >= i.valorlocacao)) AND (i.tipo = 'Terreno' OR (%1 AND %2)) AND %3 "
                       "AND (i.suite = 0 OR p.suite <= i.suite) AND (i.dormitorio = 0 OR p.dormitorio <= i.dormitorio) "
                       "AND (i.vaga = 0 OR p.vaga <= i.vaga) AND (p.tipoimovel = i.tipo OR p.tipoimovel = '(Todos)') "
                       "AND ((i.venda = 'Sim' AND p.interessado = 'Comprar') OR (i.locacao = 'Sim' AND p.interessado = 'Alugar') "
                       "OR (i.venda <> 'Sim' AND i.locacao <> 'Sim'))")
            .arg(area("area", "construida"), area("areautil", "areautil"), area("areater", "terrenototalm2"));
    qint64 pares = 0;
    for (auto _ : state) {
        Reader r = banco.query(sql);
        r.next();
        pares = r.value(0).toLongLong();
    }
    state.counters["pares"] = double(pares);
}

// Shared by both benchmarks of the second pair, so they search for the same property. By the
// join's price test, buying leads whose id % 50 runs from 18 (280000 to 420000) to 32 (420000 to
// 630000) cover its sale price, both ends included.
const QVariantMap Casa{{"locacao", false},  {"venda", true},    {"tipo", "Casa"}, {"construida", 180}, {"dormitorio", 3},
                       {"suite", 1},        {"vaga", 2},        {"valorVenda", 420000}, {"valorLocacao", 0}, {"terreno", 300},
                       {"areaUtil", 0},     {"bairro", ""},     {"opcao", 10}};

void BM_PerfilPesquisa(benchmark::State &state)
{
    Agencia &a = agencia();
    for (auto _ : state) {
        a.pesquisa->ImovelInteressadoPesquisar(Casa);
        // Runs the events the search left queued, such as repaints, inside the measured time.
        QApplication::processEvents();
    }
    state.counters["linhas"] = a.pesquisa->Resultado().recordCount();
}

void BM_PerfilSelectDireto(benchmark::State &state)
{
    Agencia &a = agencia();
    // One untimed search fills the screen's criteria, from which the statement is then built;
    // without it Criterios() would not hold this property's values.
    a.pesquisa->ImovelInteressadoPesquisar(Casa);
    TMelroSqlConstrutor &construtor = a.modulos->DMO().construtor(QStringLiteral("mscPesquisaPadrao"));
    const QString texto = PesquisaPreCadastroSql::Instrucao(construtor, a.pesquisa->Criterios(), DatabaseKind::Firebird);
    qsizetype linhas = 0;
    for (auto _ : state) {
        Reader r = a.servidor->banco().query(texto);
        const int colunas = r.record().count();
        linhas = 0;
        while (r.next()) {
            // Reading each column of each row makes the driver deliver the values, and
            // DoNotOptimize keeps the compiler from dropping reads whose result is unused.
            for (int c = 0; c < colunas; ++c)
                benchmark::DoNotOptimize(r.value(c));
            ++linhas;
        }
    }
    state.counters["linhas"] = double(linhas);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when QApplication is constructed, so the default must be set before
    // that; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The iteration count and the real-time mark are part of the benchmark's name, so changing
    // either here means changing the strings passed to r.median below.
    benchmark::RegisterBenchmark("BM_JuncaoSql", BM_JuncaoSql)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1)->UseRealTime();
    benchmark::RegisterBenchmark("BM_RegraMemoria", BM_RegraMemoria)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1)->UseRealTime();
    benchmark::RegisterBenchmark("BM_PerfilSelectDireto", BM_PerfilSelectDireto)
        ->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();
    benchmark::RegisterBenchmark("BM_PerfilPesquisa", BM_PerfilPesquisa)
        ->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();
    SummaryReporter reporter([](const SummaryReporter &r) {
        const double juncao = r.median("BM_JuncaoSql/iterations:1/real_time");
        const double memoria = r.median("BM_RegraMemoria/iterations:1/real_time");
        const double direto = r.median("BM_PerfilSelectDireto/iterations:5/real_time");
        const double pesquisa = r.median("BM_PerfilPesquisa/iterations:5/real_time");
        std::printf("10 000 profiles x 20 000 properties, median: the rule in memory %.0f ms (lists read inside), the SQL join %.0f ms, "
                    "ratio %.2f\n",
                    memoria, juncao, juncao > 0 ? memoria / juncao : 0.0);
        std::printf("Leads for one property, median: through the search %.1f ms, the raw statement %.1f ms, ratio %.2f\n", pesquisa,
                    direto, direto > 0 ? pesquisa / direto : 0.0);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    // Ends the process without running destructors, so the static agency's widget is not destroyed
    // after QApplication. It does not flush streams either, hence the fflush just before.
    std::_Exit(0);
}
