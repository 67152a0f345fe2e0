#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

// Prints the usual table, then the program's own summary lines, written from the real time of each
// benchmark by its full name ("BM_Fetch/iterations:3/real_time").
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using Summary = std::function<void(const SummaryReporter &)>;

    explicit SummaryReporter(Summary summary) : m_summary(std::move(summary)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            m_ms[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        m_summary(*this);
    }

    // The benchmark's real time in its unit (milliseconds where the benchmark asks for them); 0 when it did not run.
    double ms(const std::string &name) const
    {
        const auto it = m_ms.find(name);
        return it == m_ms.end() ? 0.0 : it->second;
    }

private:
    Summary m_summary;
    std::map<std::string, double> m_ms;
};
