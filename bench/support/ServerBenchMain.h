#pragma once

#include "bench/support/BenchDatabaseKinds.h"
#include "bench/support/BenchFirebirdLocks.h"
#include "bench/support/SummaryReporter.h"
#include "platform/core/AlocadorMemoria.h"
#include "platform/packet/DatabaseKind.h"
#include "tests/support/TestDatabases.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The main of a benchmark against a server running in this process: the process's allocator set as
// TavrelServidor sets its own (a job's memory kept for the next, not handed back to the system and
// faulted in again), `prepare` makes the server and its rows before any timing, the benchmarks run
// with the summary, and the process ends without waiting for the server's threads. Such an end
// runs no destructor, so every temporary folder the run makes (its databases) goes in one folder of
// the run's, removed before the end.
[[noreturn]] inline void runWithServer(int argc, char **argv, const std::function<void()> &prepare,
                                       SummaryReporter::Summary summary)
{
    if (qEnvironmentVariableIsEmpty("TAVREL_ALOCADOR_PADRAO")) // =1 measures without it
        AlocadorMemoria::Ajustar();
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    if (scratch.isValid()) {
        qputenv("TMPDIR", QFile::encodeName(scratch.path()));
        benchOwnFirebirdLocks(scratch.path());
    }
    benchmark::Initialize(&argc, argv);
    prepare();
    SummaryReporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    scratch.remove();
    std::_Exit(0);
}

// The database a benchmark run by runWithServerOnEachDatabase works on.
inline DatabaseKind &benchDatabase()
{
    static DatabaseKind kind = DatabaseKind::Firebird;
    return kind;
}

// runWithServer once per database, each in a child process of its own (a server keeps one registry
// of session connections per process): Firebird, then MariaDB when scripts/test-services started one.
[[noreturn]] inline void runWithServerOnEachDatabase(int argc, char **argv, const std::function<void()> &prepare,
                                                     SummaryReporter::Summary summary)
{
    for (const DatabaseKind kind : benchDatabaseKinds()) {
        std::printf("== %s ==\n", kind == DatabaseKind::MySQL ? "MariaDB" : "Firebird");
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            benchDatabase() = kind;
            runWithServer(argc, argv, prepare, summary);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    std::fflush(stdout);
    std::_Exit(0);
}
