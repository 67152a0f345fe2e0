// The property search: 50 000 properties, "Cidade" starting with "Curitiba" matching 20 000 of them,
// from the search button to the result on the screen with its count and averages per m² (the form,
// its statement, the provider over TCP, the client data set, the grid), beside the same SELECT read
// raw through the driver on the server's database in the same run. Firebird embedded, and MariaDB
// when the test server is there.

#include "bench/support/SummaryReporter.h"
#include "client/property/PesquisaImovel.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "server/core/TelasBanco.h"
#include "tests/client/shell/SessaoClienteTeste.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "ui_PesquisaImovel.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

// Times the property search form against a raw read of the SQL built from that same form's
// criteria. main registers both benchmarks for one database kind before the next, and agencia()
// builds the filled server, the logged-in session and the form when a kind is first asked for.
// Both benchmarks then share that single Agencia. The order of registration matters, because each
// change of kind tears the agency down and inserts all the properties again.
constexpr int Imoveis = 50000;
const QString Senha = QStringLiteral("maria-123");

// One agency of each kind with its properties, and a desktop session with the search open.
struct Agencia {
    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    std::unique_ptr<TfrmPesquisaImovel> pesquisa;
};

// Computes each column from the id, so every run and both database kinds get the same rows. The
// subtype goes in first because each property refers to subtype 1.
void imoveisInserir(Connection &banco)
{
    banco.execute(QStringLiteral("INSERT INTO imovel_subtipos (id, subtipo, tipo) VALUES (1, 'Sobrado', 'Casa')"));
    banco.begin();
    // Firebird takes one row per INSERT ... VALUES, so it gets 50 000 statements, while MariaDB
    // gets 100 statements of 500 rows. The inner loop's own limit keeps a batch size that does not
    // divide the total from passing the last id.
    const int lote = banco.kind() == DatabaseKind::MySQL ? 500 : 1;
    for (int i = 1; i <= Imoveis; i += lote) {
        QStringList linhas;
        for (int id = i; id < i + lote && id <= Imoveis; ++id) {
            // Two of five in Curitiba; values and areas that make averages.
            const QString cidade = id % 5 < 2 ? QStringLiteral("Curitiba") : QStringLiteral("Londrina");
            // The area runs from 50 to 249, so the divisions per m² never meet a zero. Every third
            // id has no rent and is marked 'Não' for it. Id 5 is in Curitiba with 55 m², sale 225
            // 000 and rent 1 750, giving 4090.91 and 31.82 per m².
            const int area = 50 + id % 200;
            const int venda = 200000 + (id % 97) * 5000;
            const int locacao = id % 3 == 0 ? 0 : 1500 + (id % 41) * 50;
            // Each arg() replaces the lowest numbered marker left, so the calls must keep the
            // order %1 to %11; the first fills both id and codigo.
            linhas << QStringLiteral("(%1, %1, 1, 'Rua', 'das Flores %2', '%3', 'Apto %4', 'Centro', '%5', 'PR', 'Brasil', '80000-000',"
                                     " 'Casa', 10, 20, 200, %6, %7, %8, %9, %10, 3, 1, 2, 'Disponível', 'Não', 'Não', 'Liberado', 'Sim',"
                                     " 'Não', 'Sim', 'Sim', '%11')")
                          .arg(id)
                          .arg(id % 300)
                          .arg(id % 2000)
                          .arg(id % 40)
                          .arg(cidade)
                          .arg(area)
                          .arg(venda)
                          .arg(locacao)
                          .arg(double(venda) / area, 0, 'f', 2)
                          .arg(double(locacao) / area, 0, 'f', 2)
                          .arg(locacao > 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        }
        banco.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, complemento,"
                                     " bairro, cidade, uf, pais, cep, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2,"
                                     " construida, valorvenda, valorlocacao, valorvendam2, valorlocacaom2, dormitorio, suite, vaga, status,"
                                     " inativo, temporada, financiamentosinalizacao, fiador, opcaosf, deposito, venda, locacao) VALUES ")
                      + linhas.join(QStringLiteral(", ")));
    }
    banco.commit();
}

// One agency at a time: a process holds one server's session connections.
Agencia &agencia(DatabaseKind tipo)
{
    static Agencia a;
    static std::optional<DatabaseKind> atual;
    if (atual == tipo)
        return a;
    // Torn down in the reverse of the build order and before the next server starts: the form was
    // made from the session and the modules, so it has to go first.
    a.pesquisa.reset();
    a.modulos.reset();
    a.sm.reset();
    a.servidor.reset();
    atual = tipo;
    a.servidor = std::make_unique<ServidorAgenciaTeste>(tipo);
    Connection &banco = a.servidor->banco();
    UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), Senha);
    banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    TelasBanco::Completar(banco);
    imoveisInserir(banco);
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    SessaoClienteEntrar(a.sm, a.modulos, a.servidor->container().portaTcp(), QStringLiteral("acme"), QStringLiteral("MARIA"), Senha,
                        a.servidor->destino());
    a.pesquisa = std::make_unique<TfrmPesquisaImovel>(*a.sm, *a.modulos);
    a.pesquisa->show();
    // The criteria stay filled in for both benchmarks: BM_Pesquisa only presses the button, and
    // BM_SelectDireto reads them back through Criterios().
    a.pesquisa->ui().lbProcurarPor->setCurrentRow(ProcurarPor::Cidade);
    a.pesquisa->ui().ComboBoxPesquisa->setEditText(QStringLiteral("Curitiba"));
    return a;
}

bool mariaDb()
{
    return TestDatabases::mysqlServer().has_value();
}

void BM_Pesquisa(benchmark::State &state, DatabaseKind tipo)
{
    Agencia &a = agencia(tipo);
    for (auto _ : state) {
        a.pesquisa->btnPesquisarClick();
        QApplication::processEvents(); // the grid takes the rows
    }
    state.counters["linhas"] = a.pesquisa->ui().lblRegistros->text().toDouble();
}

// The SQL is built once, outside the timed loop; the loop runs it and reads every column of every
// row, so the driver's whole fetch is counted.
void BM_SelectDireto(benchmark::State &state, DatabaseKind tipo)
{
    Agencia &a = agencia(tipo);
    PesquisaImovelSql sql;
    const QString texto = sql.Montar(a.pesquisa->Criterios(), {}, tipo == DatabaseKind::MySQL).sql;
    qsizetype linhas = 0;
    for (auto _ : state) {
        Reader r = a.servidor->banco().query(texto);
        const int colunas = r.record().count();
        linhas = 0;
        while (r.next()) {
            for (int c = 0; c < colunas; ++c)
                benchmark::DoNotOptimize(r.value(c));
            ++linhas;
        }
    }
    state.counters["linhas"] = double(linhas);
}

// The suffix must match the name the library gives a run, such as
// BM_Pesquisa/Firebird/iterations:3/real_time, so a change to Iterations or UseRealTime in main
// has to be repeated here. The test on direto also prevents a division by zero.
void resumir(const SummaryReporter &r, const char *banco)
{
    const std::string sufixo = std::string("/") + banco + "/iterations:3/real_time";
    const double pesquisa = r.median("BM_Pesquisa" + sufixo);
    const double direto = r.median("BM_SelectDireto" + sufixo);
    if (direto > 0)
        std::printf("%s: 20 000 of 50 000 properties, median: from the button to the screen %.1f ms, the raw SELECT %.1f ms, "
                    "ratio %.2f\n",
                    banco, pesquisa, direto, pesquisa / direto);
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform plugin when it is built, so this comes first; a value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<DatabaseKind> tipos{DatabaseKind::Firebird};
    if (mariaDb())
        tipos.push_back(DatabaseKind::MySQL);
    for (const DatabaseKind tipo : tipos) {
        const std::string nome = tipo == DatabaseKind::MySQL ? "MySQL" : "Firebird";
        benchmark::RegisterBenchmark(("BM_SelectDireto/" + nome).c_str(), BM_SelectDireto, tipo)
            ->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Pesquisa/" + nome).c_str(), BM_Pesquisa, tipo)
            ->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();
    }
    SummaryReporter reporter([](const SummaryReporter &r) {
        resumir(r, "Firebird");
        resumir(r, "MySQL");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // _Exit runs no destructors and need not flush stdio, so the summary is flushed by hand. The
    // static Agencia and its widgets are therefore not destroyed after the application object.
    std::fflush(stdout);
    std::_Exit(0);
}
