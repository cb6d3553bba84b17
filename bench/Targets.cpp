#include "bench/Targets.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <limits>
#include <utility>

namespace Bench {
namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool AllHold() const { return allHold_; }

    bool ReportContext(const Context&) override {
        std::printf("%-76s %9s %9s  %-6s  %-18s %s\n", "", "measured", "at most", "", "each turn", "sides vary");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto counter = [&run](const char* name) { return run.counters.at(name).value; };
            const double measured = counter("measured");
            const double atMost = counter("atMost");
            const bool holds = measured <= atMost;
            std::printf("%-76s %9.3f %9.3f  %-6s", run.run_name.function_name.c_str(), measured, atMost,
                        holds ? "holds" : "MISSED");
            if (counter("lowest") != counter("highest")) {
                std::printf("  %7.3f to %-7.3f %4.0f%% %4.0f%%", counter("lowest"), counter("highest"),
                            100 * counter("numeratorSpread"), 100 * counter("denominatorSpread"));
            }
            std::printf("\n");
            std::fflush(stdout);
            allHold_ = allHold_ && holds;
        }
    }

private:
    bool allHold_ = true;
};

// Infinite, which misses every target, when the measurement fails.
Figure MeasureOrExplain(const std::function<Figure()>& measure) {
    try {
        return measure();
    } catch (const std::exception& error) {
        std::printf("The next row could not be measured: %s\n", error.what());
        return kInfinite;
    }
}

struct Side {
    void Add(double seconds) {
        shortest = std::min(shortest, seconds);
        longest = std::max(longest, seconds);
    }
    [[nodiscard]] double Spread() const { return longest / shortest - 1; }

    double shortest = kInfinite;
    double longest = 0;
};

}  // namespace

double BestSeconds(int runs, const std::function<void()>& job) {
    using Clock = std::chrono::steady_clock;
    double best = kInfinite;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        job();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

Figure RatioOfBest(int turns, const std::function<double()>& numerator, const std::function<double()>& denominator) {
    Side top;
    Side bottom;
    double lowest = kInfinite;
    double highest = 0;
    for (int turn = 0; turn < turns; ++turn) {
        double above = 0;
        double below = 0;
        if (turn % 2 == 0) {
            above = numerator();
            below = denominator();
        } else {
            below = denominator();
            above = numerator();
        }
        top.Add(above);
        bottom.Add(below);
        lowest = std::min(lowest, above / below);
        highest = std::max(highest, above / below);
    }
    Figure figure(top.shortest / bottom.shortest, lowest, highest);
    figure.numeratorSpread = top.Spread();
    figure.denominatorSpread = bottom.Spread();
    return figure;
}

Target::Target(const char* name, double atMost, std::function<Figure()> measure) {
    benchmark::RegisterBenchmark(name, [atMost, measure = std::move(measure)](benchmark::State& state) {
        for ([[maybe_unused]] auto once : state) {
            const Figure figure = MeasureOrExplain(measure);
            state.counters["measured"] = figure.value;
            state.counters["lowest"] = figure.lowest;
            state.counters["highest"] = figure.highest;
            state.counters["numeratorSpread"] = figure.numeratorSpread;
            state.counters["denominatorSpread"] = figure.denominatorSpread;
        }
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
