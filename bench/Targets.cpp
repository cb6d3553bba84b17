#include "bench/Targets.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <limits>
#include <utility>

namespace Bench {
namespace {

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool AllHold() const { return allHold_; }

    bool ReportContext(const Context&) override {
        std::printf("%-76s %9s %9s\n", "", "measured", "at most");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double measured = run.counters.at("measured");
            const double atMost = run.counters.at("atMost");
            const bool holds = measured <= atMost;
            std::printf("%-76s %9.3f %9.3f  %s\n", run.run_name.function_name.c_str(), measured, atMost,
                        holds ? "holds" : "MISSED");
            std::fflush(stdout);
            allHold_ = allHold_ && holds;
        }
    }

private:
    bool allHold_ = true;
};

// Infinite, which misses every target, when the measurement fails.
double MeasureOrExplain(const std::function<double()>& measure) {
    try {
        return measure();
    } catch (const std::exception& error) {
        std::printf("The next row could not be measured: %s\n", error.what());
        return std::numeric_limits<double>::infinity();
    }
}

}  // namespace

double BestSeconds(int runs, const std::function<void()>& job) {
    using Clock = std::chrono::steady_clock;
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        job();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

Target::Target(const char* name, double atMost, std::function<double()> measure) {
    benchmark::RegisterBenchmark(name, [atMost, measure = std::move(measure)](benchmark::State& state) {
        for ([[maybe_unused]] auto once : state)
            state.counters["measured"] = MeasureOrExplain(measure);
        state.counters["atMost"] = atMost;
    })->Iterations(1);
}

}  // namespace Bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench::TableReporter table;
    const size_t rows = benchmark::RunSpecifiedBenchmarks(&table);
    return rows > 0 && table.AllHold() ? 0 : 1;
}
