#pragma once

#include "bench/support/SummaryReporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>

// The main of a benchmark that drives the desktop client's windows against a server in this
// process: offscreen windows, `prepare` makes the server, its rows and the session before any
// timing, and the process ends without waiting for the server's threads.
[[noreturn]] inline void runWithClient(int argc, char **argv, const std::function<void()> &prepare, SummaryReporter::Summary summary)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    prepare();
    SummaryReporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
