/*
 * A Google Benchmark console reporter that still prints the usual table and also keeps one real
 * time per run name, converted to seconds. Finalize then prints, for each configured pair, the
 * measured time, its ratio to the reference, and the reference time, all in milliseconds. A pair
 * is skipped if either of its names never ran. A later run under the same name overwrites the time
 * stored earlier.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Prints the ratio of each measurement to its reference after the table.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    // measured and reference must match run names built as the function name plus "/args", for
    // example "OpenList/1". what is a raw pointer, so the text it points to must outlive the
    // reporter; string literals do.
    struct Pair
    {
        std::string measured;
        std::string reference;
        const char* what;
    };

    // OO_Tabular makes the console print user counters such as "rows" as columns.
    explicit RatioReporter(std::vector<Pair> pairs) : ConsoleReporter(OO_Tabular), m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the ratio is of the medians.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            // The adjusted real time is per iteration, in the run's unit. For example, 250 µs
            // becomes 250 × 1e-6 = 0.00025 s, which Finalize prints as 0.250 ms.
            m_times[name] = run.GetAdjustedRealTime() * timeFactor(run.time_unit);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nAgainst the references of this run:\n");
        for (const Pair& pair : m_pairs) {
            // Checking count first keeps operator[] from inserting a zero time for a name that
            // never ran.
            if (!m_times.count(pair.measured) || !m_times.count(pair.reference))
                continue;
            const double measured = m_times[pair.measured];
            const double reference = m_times[pair.reference];
            std::printf("  %-20s %10.3f ms = %6.3f x %s (%.3f ms)\n", pair.measured.c_str(), measured * 1e3,
                        measured / reference, pair.what, reference * 1e3);
        }
    }

private:
    static double timeFactor(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        // Seconds, and any other unit, are taken as already in seconds.
        default: return 1.0;
        }
    }

    std::vector<Pair> m_pairs;
    std::map<std::string, double> m_times;
};
