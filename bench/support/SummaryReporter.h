#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Prints the usual table, then the program's own summary lines, written from the real time of each
// benchmark by its full name less its repetitions ("BM_Fetch/iterations:3/real_time"). A repeated
// benchmark gives its best and its median: the machine may be busy with other work, and the best is
// the figure least disturbed by it.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using Summary = std::function<void(const SummaryReporter &)>;

    explicit SummaryReporter(Summary summary) : m_summary(std::move(summary)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            benchmark::BenchmarkName name = run.run_name;
            name.repetitions.clear();
            m_ms[name.str()].push_back(run.GetAdjustedRealTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        m_summary(*this);
    }

    // The benchmark's best real time in its unit (milliseconds where the benchmark asks for them); 0
    // when it did not run.
    double ms(const std::string &name) const
    {
        const std::vector<double> times = sorted(name);
        return times.empty() ? 0.0 : times.front();
    }
    // The median of its repetitions.
    double median(const std::string &name) const
    {
        const std::vector<double> times = sorted(name);
        return times.empty() ? 0.0 : times[times.size() / 2];
    }

private:
    std::vector<double> sorted(const std::string &name) const
    {
        const auto it = m_ms.find(name);
        std::vector<double> times = it == m_ms.end() ? std::vector<double>() : it->second;
        std::sort(times.begin(), times.end());
        return times;
    }

    Summary m_summary;
    std::map<std::string, std::vector<double>> m_ms;
};
