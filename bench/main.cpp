// The benchmarks' own main. Unless a --benchmark_format is asked for, each result is printed as one line of
// figures in the units a musician reads: a share of one core for work done in real time (a benchmark with a
// `per_second` counter, the processor seconds that one second of audio takes), milliseconds or seconds for a wait,
// and the benchmark's other counters after it. Everything Google Benchmark measured still goes to --benchmark_out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Run = benchmark::BenchmarkReporter::Run;

/// Two significant digits, as a figure is worth no more on a shared machine: 11, 3.6, 0.29, 0.00041.
std::string twoDigits(double value) {
    if (!std::isfinite(value) || value == 0) return value == 0 ? "0" : std::to_string(value);
    const int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(std::abs(value)))));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

/// The time one iteration took: the clock on the wall for a benchmark that asked for it, else the processor's.
std::string waited(const Run& run) {
    const bool wall = !run.run_name.time_type.empty();
    const double seconds =
        (wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) / benchmark::GetTimeUnitMultiplier(run.time_unit);
    return seconds < 0.1 ? twoDigits(1000 * seconds) + " ms" : twoDigits(seconds) + " s";
}

std::string figures(const Run& run) {
    std::string line;
    const auto add = [&](const std::string& figure) { line += (line.empty() ? "" : ", ") + figure; };
    bool shares = false;
    for (const auto& [name, counter] : run.counters) {
        if (name == "per_second") {
            // Timed on the wall clock, work spread over several cores is a share of the time it has.
            const bool wall = !run.run_name.time_type.empty();
            add(twoDigits(100 * counter.value) + (wall ? " % of the time it plays in" : " % of a core"));
            shares = true;
        } else if (name.ends_with("_%")) {
            std::string what = name.substr(0, name.size() - 2);
            std::ranges::replace(what, '_', ' ');
            add(what + " " + twoDigits(counter.value) + " %");
            shares = true;
        }
    }
    if (!shares) add(waited(run));
    for (const auto& [name, counter] : run.counters)
        if (name != "per_second" && !name.ends_with("_%")) add(twoDigits(counter.value) + " " + name);
    if (!run.report_label.empty()) line += " (" + run.report_label + ")";
    return line;
}

class FigureReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Of repeated runs only the median is shown, unless one of them failed.
            const bool repeated = run.repetitions > 1;
            if (repeated && run.aggregate_name != "median" && !run.error_occurred) continue;
            std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            if (repeated) name += " (median of " + std::to_string(run.repetitions) + ")";
            if (run.error_occurred) {
                failed = true;
                std::printf("  %-44s FAILED: %s\n", name.c_str(), run.error_message.c_str());
            } else {
                std::printf("  %-44s %s\n", name.c_str(), figures(run).c_str());
            }
            std::fflush(stdout);
        }
    }

    bool failed = false;
};

} // namespace

int main(int argc, char** argv) {
    bool figures = true;
    for (int i = 1; i < argc; ++i) figures &= std::strncmp(argv[i], "--benchmark_format", 18) != 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    if (figures)
        benchmark::RunSpecifiedBenchmarks(&reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
