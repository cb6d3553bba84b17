/*
 * Turns each Target into a row of Google Benchmark's and prints whether its figure stays within
 * its bound. Targets are constants at namespace scope, so their constructors register the rows
 * before main runs them. A row measures under a RowWatch and leaves its numbers in named counters,
 * which TableReporter reads back by the same names. RatioOfBest and BestSeconds do the timing that
 * measurements are built from. The exit code is 0 only when at least one row ran and all of them
 * held.
 */
#include "bench/Targets.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "welkin/runtime/base/Win32.h"

namespace Bench {
namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr const char* kRowFormat = "%-76s %9.3f %9.3f  %-6s";
// The slowest row takes minutes, and under the heaviest load seen here a quarter of an hour.
constexpr std::chrono::minutes kRowPatience{30};

// Ends the bench when a row takes longer than kRowPatience, showing that row as missed: a measurement under way
// cannot be taken back from its thread, and a hung one would hold the rest of the table for ever.
class RowWatch {
public:
    RowWatch(std::string row, double atMost) : row_(std::move(row)), atMost_(atMost) {}
    ~RowWatch() {
        {
            const std::scoped_lock guard(lock_);
            // Set under the lock, so that the watcher cannot miss it between testing the flag and
            // going to sleep.
            ended_ = true;
        }
        wake_.notify_one();
        // A thread still joinable when destroyed would end the program.
        watcher_.join();
    }
    RowWatch(const RowWatch&) = delete;
    RowWatch& operator=(const RowWatch&) = delete;

private:
    void Watch() {
        std::unique_lock guard(lock_);
        // Answers the flag, so a row that ends before the watcher starts waiting is noticed too.
        if (!wake_.wait_for(guard, kRowPatience, [this] { return ended_; })) {
            std::printf(kRowFormat, row_.c_str(), kInfinite, atMost_, "MISSED");
            std::printf("  did not end within %d minutes; the rows after it were not run\n",
                        static_cast<int>(kRowPatience.count()));
            // TerminateProcess does not flush the streams, and the message would be lost.
            std::fflush(stdout);
            ::TerminateProcess(::GetCurrentProcess(), 1);
        }
    }

    const std::string row_;
    const double atMost_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool ended_ = false;
    // Last of the members, since they are initialized in order and the thread uses those above at
    // once.
    std::thread watcher_{[this] { Watch(); }};
};

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool AllHold() const { return allHold_; }

    bool ReportContext(const Context&) override {
        std::printf("%-76s %9s %9s  %-6s  %-18s %s\n", "", "measured", "at most", "", "each turn", "sides vary");
        // False would keep the benchmarks from running.
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto counter = [&run](const char* name) { return run.counters.at(name).value; };
            const double measured = counter("measured");
            const double atMost = counter("atMost");
            // A figure equal to its bound holds, which a target of 0 needs.
            const bool holds = measured <= atMost;
            std::printf(kRowFormat, run.run_name.function_name.c_str(), measured, atMost, holds ? "holds" : "MISSED");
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
    // A failed row must not take the rest of the table with it. The message comes out above its
    // row, which is printed later.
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
    // A share of the shortest: 1.0 and 1.2 seconds give 0.2. Needs at least one Add.
    [[nodiscard]] double Spread() const { return longest / shortest - 1; }

    double shortest = kInfinite;
    double longest = 0;
};

}  // namespace

// The shortest go is the one least disturbed by other work on the machine. With no runs the answer
// is infinite.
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

// Divides the shortest times, which may come from different turns. Turns of 3.0 / 2.0 and 2.4 /
// 2.4 seconds give 2.4 / 2.0 = 1.2, with 1.0 and 1.5 as lowest and highest.
Figure RatioOfBest(int turns, const std::function<double()>& numerator, const std::function<double()>& denominator) {
    Side top;
    Side bottom;
    double lowest = kInfinite;
    double highest = 0;
    for (int turn = 0; turn < turns; ++turn) {
        double above = 0;
        double below = 0;
        // The sides swap places each turn, so that neither always gains from going second.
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
    // Captures the pointer and not the text, so the name must live until the benchmarks have run,
    // as a literal does.
    benchmark::RegisterBenchmark(name, [name, atMost, measure = std::move(measure)](benchmark::State& state) {
        for ([[maybe_unused]] auto once : state) {
            const RowWatch watch(name, atMost);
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
    // A filter that matches no row also counts as failure.
    return rows > 0 && table.AllHold() ? 0 : 1;
}
