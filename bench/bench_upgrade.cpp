// Upgrading an agency database of 100 000 rent instalments from version 6 to the current one, as the
// server does (with the backup before the first step on Firebird) and without the backup, beside
// making a new database of the current version and putting the same rows in it, in the same run.
// An upgrade should cost what its own changes cost, not a rebuild. Firebird always; MariaDB when
// scripts/test-services gives one.

#include "bench/support/ParcelasAgencia.h"
#include "bench/support/SummaryReporter.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseCreation.h"
#include "platform/data/FirebirdEnvironment.h"
#include "schema/AgencySchema.h"
#include "schema/SchemaScripts.h"
#include "server/core/BackupAtualizacao.h"
#include "tests/support/TestDatabases.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Contas = 1000;
constexpr int ParcelasPorConta = 100;

QString fixture(const QString &path)
{
    QFile file(QStringLiteral(TAVREL_FIXTURES "/schema/") + path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The version 6 creation scripts, as agencies ran them.
QStringList versao6(DatabaseKind kind)
{
    QStringList scripts;
    for (const char *file : {"tables.sql", "ids.sql", "finance.sql", "seed.sql"})
        scripts << fixture(QStringLiteral("6/") + SchemaScripts::folder(kind) + QLatin1String(file));
    return scripts;
}

// 1 000 receivables of 100 instalments each (the same in both runs, so the difference is the schema's work).
void parcelasInserir(Connection &db)
{
    ParcelasAgenciaInserir(db, Contas, ParcelasPorConta);
}

// A new database for each run; a MySQL one is dropped when the next comes.
class Banco {
public:
    explicit Banco(DatabaseKind kind) : m_kind(kind) {}
    ~Banco() { descartar(); }

    ConnectionSettings novo()
    {
        descartar();
        m_atual = TestDatabases::unusedLocation(m_kind, m_pasta.path());
        return m_atual;
    }

private:
    void descartar()
    {
        if (m_kind == DatabaseKind::MySQL && !m_atual.database.isEmpty())
            DatabaseCreation::drop(m_atual);
        m_atual = {};
    }

    DatabaseKind m_kind;
    QTemporaryDir m_pasta;
    ConnectionSettings m_atual;
};

bool semBanco(benchmark::State &state, DatabaseKind kind)
{
    if (kind == DatabaseKind::MySQL && !TestDatabases::mysqlServer()) {
        state.SkipWithError("sem MariaDB de teste (scripts/test-services)");
        return true;
    }
    return false;
}

void BM_Atualizar(benchmark::State &state, DatabaseKind kind, bool comBackup)
{
    if (semBanco(state, kind))
        return;
    Banco banco(kind);
    QTemporaryDir pastaServidor;
    for (auto _ : state) {
        state.PauseTiming();
        const ConnectionSettings settings = banco.novo();
        DatabaseCreation::create(settings, versao6(kind), parcelasInserir);
        Connection db(settings);
        db.open();
        state.ResumeTiming();
        AgencySchema::UpgradeHooks passos;
        if (comBackup)
            passos.beforeSteps = [&](int versao) {
                BackupAtualizacao::Executar(settings, versao, pastaServidor.path(), QDateTime::currentDateTime());
            };
        AgencySchema::upgrade(db, passos);
    }
}

void BM_CriarEInserir(benchmark::State &state, DatabaseKind kind)
{
    if (semBanco(state, kind))
        return;
    Banco banco(kind);
    for (auto _ : state) {
        state.PauseTiming();
        const ConnectionSettings settings = banco.novo();
        state.ResumeTiming();
        AgencySchema::create(settings, parcelasInserir);
    }
}

#define BENCH_RUN(...) BENCHMARK_CAPTURE(__VA_ARGS__)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()

BENCH_RUN(BM_Atualizar, Firebird_com_backup, DatabaseKind::Firebird, true);
BENCH_RUN(BM_Atualizar, Firebird, DatabaseKind::Firebird, false);
BENCH_RUN(BM_CriarEInserir, Firebird, DatabaseKind::Firebird);
BENCH_RUN(BM_Atualizar, MySQL, DatabaseKind::MySQL, false);
BENCH_RUN(BM_CriarEInserir, MySQL, DatabaseKind::MySQL);

void resumo(const SummaryReporter &r)
{
    const auto nome = [](const char *bench) { return std::string(bench) + "/iterations:1/real_time"; };
    for (const char *kind : {"Firebird", "MySQL"}) {
        const double atualizar = r.ms(nome((std::string("BM_Atualizar/") + kind).c_str()));
        const double criar = r.ms(nome((std::string("BM_CriarEInserir/") + kind).c_str()));
        if (criar <= 0)
            continue;
        std::printf("%s, %d instalments, version %d to %d: upgrade %.0f ms", kind, Contas * ParcelasPorConta,
                    AgencySchema::oldestUpgradable, AgencySchema::version, atualizar);
        if (const double backup = r.ms(nome((std::string("BM_Atualizar/") + kind + "_com_backup").c_str())); backup > 0)
            std::printf(", with the backup before it %.0f ms", backup);
        std::printf("; new database with the same rows %.0f ms; upgrade / new %.2f (best of 3)\n", criar, atualizar / criar);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FirebirdEnvironment::prepare();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(resumo);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
