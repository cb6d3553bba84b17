// Speed and memory targets. Machines are noisy, so a time is only ever judged against another of the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace Bench {

// The shortest wall-clock time, in seconds, of that many runs of the job.
double BestSeconds(int runs, const std::function<void()>& job);

// Registers one row of the table: `measure` is called once, and its figure must not exceed `atMost`.
//
//     const Bench::Target copy("pixels: copy / memcpy", 2.0, [] { return CopySeconds() / MemcpySeconds(); });
struct Target {
    Target(const char* name, double atMost, std::function<double()> measure);
};

}  // namespace Bench
