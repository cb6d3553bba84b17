// Speed and memory targets. Machines are noisy, so a time is only ever judged against another of the same run, taken
// in turns with it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace Bench {

// The shortest wall-clock time, in seconds, of that many runs of the job.
double BestSeconds(int runs, const std::function<void()>& job);

// A row's figure, and the range of the figures of single turns that it was made from. A figure that is not measured
// in turns has no range.
struct Figure {
    Figure(double value) : value(value), lowest(value), highest(value) {}  // NOLINT(google-explicit-constructor)
    Figure(double value, double lowest, double highest) : value(value), lowest(lowest), highest(highest) {}

    double value;
    double lowest;
    double highest;
    // How much longer than its shortest time each side took at its longest, as a fraction.
    double numeratorSpread = 0;
    double denominatorSpread = 0;
};

// Times the two sides in turns, the one first in one turn and the other first in the next, so that a busy spell of the
// machine meets both alike. Each side answers the seconds of one go. The figure is the ratio of the two shortest times,
// which load can only lengthen; its range is that of the ratios within single turns.
Figure RatioOfBest(int turns, const std::function<double()>& numerator, const std::function<double()>& denominator);

// Registers one row of the table: `measure` is called once, and its figure must not exceed `atMost`. A measure throws
// std::exception when the work it times did not happen, and the row misses with the reason. A row that has not ended
// within half an hour misses, and the bench ends there.
//
//     const Bench::Target copy("pixels: copy / memcpy", 2.0, [] { return Bench::RatioOfBest(9, Copy, Memcpy); });
struct Target {
    Target(const char* name, double atMost, std::function<Figure()> measure);
};

}  // namespace Bench
