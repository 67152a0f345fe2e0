// The municipality list a new agency database starts with (and the upgrade to version 16 adds):
// the rows of the data file written into an empty table in one transaction, as the first start and
// the upgrade write them, on embedded Firebird and, when scripts/test-services runs it, MariaDB;
// beside the same number of rows of one column each, the cheapest rows the engine can store.

#include "platform/data/Connection.h"
#include "platform/data/DatabaseCreation.h"
#include "platform/data/FirebirdEnvironment.h"
#include "platform/data/RowsInsert.h"
#include "schema/AgencySchema.h"
#include "schema/Municipios.h"
#include "tests/support/TestDatabases.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A new agency database from the creation scripts alone: the table is empty.
struct BancoVazio {
    explicit BancoVazio(DatabaseKind kind) : settings(TestDatabases::unusedLocation(kind, pasta.path()))
    {
        DatabaseCreation::create(settings, AgencySchema::scripts(kind));
        conexao = std::make_unique<Connection>(settings);
        conexao->open();
    }
    ~BancoVazio()
    {
        conexao.reset();
        DatabaseCreation::drop(settings);
    }
    QTemporaryDir pasta;
    ConnectionSettings settings;
    std::unique_ptr<Connection> conexao;
};

bool disponivel(DatabaseKind kind, benchmark::State &state)
{
    if (kind == DatabaseKind::MySQL && !TestDatabases::mysqlServer()) {
        state.SkipWithError("no test MariaDB (run under scripts/test-services)");
        return false;
    }
    return true;
}

void BM_Municipios(benchmark::State &state)
{
    const auto kind = DatabaseKind(state.range(0));
    if (!disponivel(kind, state))
        return;
    std::unique_ptr<BancoVazio> banco;
    for (auto _ : state) {
        state.PauseTiming();
        banco = std::make_unique<BancoVazio>(kind);
        state.ResumeTiming();
        banco->conexao->begin();
        Municipios::carregar(*banco->conexao);
        banco->conexao->commit();
    }
    banco.reset();
    state.counters["linhas"] = double(Municipios::lista().size());
}

// The same count of one-column rows, through the same batched insert.
void BM_LinhasMinimas(benchmark::State &state)
{
    const auto kind = DatabaseKind(state.range(0));
    if (!disponivel(kind, state))
        return;
    std::vector<QVariantList> linhas;
    for (qsizetype i = 1; i <= Municipios::lista().size(); ++i)
        linhas.push_back({i});
    std::unique_ptr<BancoVazio> banco;
    for (auto _ : state) {
        state.PauseTiming();
        banco = std::make_unique<BancoVazio>(kind);
        banco->conexao->execute(QStringLiteral("CREATE TABLE minimas (id INTEGER NOT NULL PRIMARY KEY)"));
        state.ResumeTiming();
        banco->conexao->begin();
        RowsInsert::insert(*banco->conexao, QStringLiteral("minimas"), {QStringLiteral("id")}, linhas);
        banco->conexao->commit();
    }
    banco.reset();
}

BENCHMARK(BM_Municipios)->Arg(int(DatabaseKind::Firebird))->Arg(int(DatabaseKind::MySQL))->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_LinhasMinimas)->Arg(int(DatabaseKind::Firebird))->Arg(int(DatabaseKind::MySQL))->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FirebirdEnvironment::prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
