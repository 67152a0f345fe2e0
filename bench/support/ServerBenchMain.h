#pragma once

#include "bench/support/SummaryReporter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>

// The main of a benchmark against a server running in this process: `prepare` makes the server and
// its rows before any timing, the benchmarks run with the summary, and the process ends without
// waiting for the server's threads.
[[noreturn]] inline void runWithServer(int argc, char **argv, const std::function<void()> &prepare,
                                       SummaryReporter::Summary summary)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    prepare();
    SummaryReporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
