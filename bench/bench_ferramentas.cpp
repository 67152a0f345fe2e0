// The administrator's backup and restore of an embedded agency database of 100 000 rent
// instalments through the tools (a backup proven by a scratch restore and a validation; a restore
// into a new file, validated and swapped in), beside plain gbak backing up and restoring the same
// database in the same run. Aims: the proven backup within 4x a plain one, the restore within 2x.

#include "bench/support/ParcelasAgencia.h"
#include "bench/support/SummaryReporter.h"
#include "platform/data/FirebirdEnvironment.h"
#include "schema/AgencySchema.h"
#include "server/core/FerramentaFirebird.h"
#include "server/core/FerramentasBanco.h"
#include "tests/support/TestDatabases.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Four benchmarks work on one Agencia, made on the first call of agencia(): a filled database and
// a gbak backup of it. Both backups read that database into files of their own, and both restores
// start from the same backup file. The tool's restore puts its result in the place of the shared
// database, so it is registered last. Files left by an earlier run are deleted with the timer
// stopped, and resumo divides the tool's times by those of plain gbak.
constexpr int PrazoMs = 60 * 60 * 1000;

// Everything lives in the temporary folder, which is removed with its contents when the object is
// destroyed at exit.
struct Agencia {
    QTemporaryDir pasta;
    ConnectionSettings banco;
    QString fbk;

    Agencia()
    {
        banco = TestDatabases::unusedLocation(DatabaseKind::Firebird, pasta.path());
        // 1000 times 100 gives the 100 000 instalments.
        AgencySchema::create(banco, [](Connection &db) { ParcelasAgenciaInserir(db, 1000, 100); });
        fbk = QDir(pasta.path()).filePath(QStringLiteral("agencia.fbk"));
        // The source of both restores, so it must exist before either runs. The -g switch keeps
        // gbak from collecting garbage during the backup.
        FerramentaFirebird::Executar(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-g"), banco.database, fbk}, banco, PrazoMs);
    }
    QString arquivo(const QString &nome) const { return QDir(pasta.path()).filePath(nome); }
};

Agencia &agencia()
{
    static Agencia a;
    return a;
}

// Takes the tools' progress lines and drops them, so no console output is timed.
void semLinhas(const QString &) {}

void BM_BackupFerramenta(benchmark::State &state)
{
    for (auto _ : state)
        FerramentasBanco::Backup(agencia().banco, agencia().arquivo(QStringLiteral("ferramenta.fbk")), semLinhas);
}

void BM_BackupGbak(benchmark::State &state)
{
    const QString destino = agencia().arquivo(QStringLiteral("gbak.fbk"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(destino);
        state.ResumeTiming();
        FerramentaFirebird::Executar(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-g"), agencia().banco.database, destino},
                                     agencia().banco, PrazoMs);
    }
}

// segundo starts at 0 on each call, so with one iteration per repetition every restore gets
// 12:00:00. QTime accepts seconds 0 to 59, which limits a run to 60 iterations.
void BM_RestauracaoFerramenta(benchmark::State &state)
{
    int segundo = 0;
    for (auto _ : state) {
        const FerramentasBanco::Troca troca = FerramentasBanco::Restaurar(
            agencia().banco, agencia().fbk, QDateTime(QDate(2026, 12, 14), QTime(12, 0, segundo++)), semLinhas);
        state.PauseTiming();
        // The file the swap kept is deleted off the clock, so full-size databases do not pile up
        // in the folder.
        QFile::remove(troca.mantido);
        state.ResumeTiming();
    }
}

void BM_RestauracaoGbak(benchmark::State &state)
{
    const QString destino = agencia().arquivo(QStringLiteral("restaurado.fdb"));
    for (auto _ : state) {
        state.PauseTiming();
        // gbak -c refuses to create over an existing database, so the one restored by the previous
        // repetition has to go first.
        QFile::remove(destino);
        state.ResumeTiming();
        FerramentaFirebird::Executar(QStringLiteral("gbak"), {QStringLiteral("-c"), agencia().fbk, destino}, agencia().banco, PrazoMs);
    }
}

// Iterations(1) is part of the reported name, and resumo appends the same
// "/iterations:1/real_time" to find each time.
#define BENCH_RUN(b) BENCHMARK(b)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()

// Runs first and calls agencia() before its loop, so the database is made outside the timed part.
BENCH_RUN(BM_BackupGbak);
BENCH_RUN(BM_BackupFerramenta);
BENCH_RUN(BM_RestauracaoGbak);
BENCH_RUN(BM_RestauracaoFerramenta);

void resumo(const SummaryReporter &r)
{
    const auto ms = [&](const char *bench) { return r.ms(std::string(bench) + "/iterations:1/real_time"); };
    const double backup = ms("BM_BackupFerramenta"), gbakB = ms("BM_BackupGbak");
    const double restauracao = ms("BM_RestauracaoFerramenta"), gbakR = ms("BM_RestauracaoGbak");
    // Without a gbak time, for instance when a filter left that benchmark out, the line is not
    // printed.
    if (gbakB > 0)
        std::printf("100 000 instalments: proven backup %.0f ms, plain gbak backup %.0f ms, ratio %.2f (aim 4)\n", backup, gbakB,
                    backup / gbakB);
    if (gbakR > 0)
        std::printf("100 000 instalments: restore with validation and swap %.0f ms, plain gbak restore %.0f ms, ratio %.2f (aim 2)\n",
                    restauracao, gbakR, restauracao / gbakR);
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
