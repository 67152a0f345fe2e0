#pragma once

#include "bench/support/SummaryReporter.h"
#include "platform/core/AlocadorMemoria.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>

// The main of a benchmark that drives the desktop client's windows against a server in this
// process: the allocator set as both programs set it, offscreen windows, `prepare` makes the
// server, its rows and the session before any timing, and the process ends without waiting for the
// server's threads.
[[noreturn]] inline void runWithClient(int argc, char **argv, const std::function<void()> &prepare, SummaryReporter::Summary summary)
{
    if (qEnvironmentVariableIsEmpty("TAVREL_ALOCADOR_PADRAO")) // =1 measures without it
        AlocadorMemoria::Ajustar();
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
