#pragma once

#include "bench/support/SummaryReporter.h"
#include "platform/core/Clock.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

// The main of a benchmark that drives the desktop client: an offscreen application, the program's
// set-up (its server and client), the clock held at `hoje` when given, the benchmarks with the
// program's summary, and a quick exit (the embedded database and the server's threads are not
// torn down one by one).
[[noreturn]] inline void DesktopBenchmarksExecutar(int argc, char **argv, const std::function<void()> &preparar,
                                                   std::optional<QDate> hoje, SummaryReporter::Summary resumo)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    preparar();
    std::optional<FixedClock> relogio;
    if (hoje)
        relogio.emplace(*hoje);
    SummaryReporter reporter(std::move(resumo));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
