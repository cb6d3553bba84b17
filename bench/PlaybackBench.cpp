// Whole runs of one recorded kernel, through Quellor.dll and the stand-in host.
#include <algorithm>
#include <chrono>

#include "bench/Targets.h"
#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"
#include "deblur/engine/deconvolve/latentEstimatorFastHyperLaplacian.h"
#include "standin/Host.h"
#include "standin/Text.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"

#include <psapi.h>

namespace {

using namespace Testing;
using namespace ZanthDeblur;
using Bench::BestSeconds;
using StandIn::Document;
using StandIn::HostOptions;

constexpr pixelSize k24Megapixels{6000, 4000};
constexpr pixelSize k96Megapixels{12000, 8000};
constexpr int kTileSide = 512;
constexpr int kMargin = 2 * kShakeSide;

// Answers the seconds from Start to the end of Finish.
double Play(Document& document, const HostOptions& options = {}) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    Clock::time_point end;
    StandIn::Host host(ProgramPath("Quellor.dll"));
    host.options = options;
    host.options.beforeSelector = [&](Kolvarium::Selector selector, Kolvarium::FilterRecord&) {
        if (selector == Kolvarium::Selector::Start) {
            start = Clock::now();
        }
    };
    host.options.afterSelector = [&](Kolvarium::Selector, const Kolvarium::FilterRecord&) { end = Clock::now(); };
    host.descriptor = RecordedKernel(ShakeKernel(kShakes[0]), document);
    if (!host.Run(document, StandIn::Invocation::Play).changedPixels) {
        throw StandIn::Error("the filter did not run");
    }
    return std::chrono::duration<double>(end - start).count();
}

double PlaybackSeconds(pixelSize size) {
    Document document = ShakenDocument(size.width, size.height);
    return Play(document);
}

// The two take turns, so that a busy spell of the machine meets both.
double BestRatio(int turns, const std::function<double()>& numerator, const std::function<double()>& denominator) {
    double bestNumerator = numerator();
    double bestDenominator = denominator();
    for (int turn = 1; turn < turns; ++turn) {
        bestNumerator = std::min(bestNumerator, numerator());
        bestDenominator = std::min(bestDenominator, denominator());
    }
    return bestNumerator / bestDenominator;
}

std::vector<uint8_t> PlanesOf(const Document& document, const pixelRect& rect) {
    std::vector<uint8_t> planes;
    planes.reserve(document.PixelBytes() * rect.width * rect.height);
    for (int plane = 0; plane < document.Colors(); ++plane) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                planes.push_back(document.pixels[document.OffsetOf(x, y, plane)]);
            }
        }
    }
    return planes;
}

// The filter's tiles with their margins. Cutting them out is not timed.
double EngineSeconds(pixelSize size) {
    static hyperLaplacianTableCache tables("");
    latentEstimatorFastHyperLaplacian estimator(tables);
    estimator.setKernels(std::array{kernelRecord{ShakeKernel(kShakes[0])}}, 1);
    const Document document = ShakenDocument(size.width, size.height);
    constexpr int kSide = kTileSide + 2 * kMargin;
    std::vector<uint8_t> destination(document.PixelBytes() * kSide * kSide);
    double seconds = 0;
    for (int y = 0; y < size.height; y += kTileSide) {
        for (int x = 0; x < size.width; x += kTileSide) {
            const pixelRect rect =
                intersection({x - kMargin, y - kMargin, kSide, kSide}, {0, 0, size.width, size.height});
            const std::vector<uint8_t> source = PlanesOf(document, rect);
            const planarTile tile{source.data(), destination.data(), rect, document.Colors(), rect.width, rect.width};
            seconds += BestSeconds(1, [&] { estimator.run(tile); });
        }
    }
    return seconds;
}

double ResidentMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / HostOptions::kMegabyte;
}

int CountScratchFiles() {
    return static_cast<int>(std::ranges::count_if(
        std::filesystem::directory_iterator(std::filesystem::temp_directory_path()),
        [](const auto& entry) { return entry.path().native().find(L"_WVM_") != std::wstring::npos; }));
}

struct SmallBudgetRun {
    // The process's own peak would be that of an earlier row, so the memory is sampled as the render reports progress.
    SmallBudgetRun() {
        const double before = ResidentMegabytes();
        Document document = ShakenDocument(k96Megapixels.width, k96Megapixels.height);
        const double hostCopies = 2.0 * static_cast<double>(document.pixels.size()) / HostOptions::kMegabyte;
        bool spilled = false;
        Play(document, {.memoryBudget = 64 * HostOptions::kMegabyte, .onProgress = [&](int, int) {
                            peakMegabytes = std::max(peakMegabytes, ResidentMegabytes() - before - hostCopies);
                            spilled = spilled || CountScratchFiles() > 0;
                        }});
        if (!spilled) {
            throw StandIn::Error("no scratch file was seen");
        }
        scratchFilesLeft = CountScratchFiles();
    }

    double peakMegabytes = 0;
    int scratchFilesLeft = 0;
};

const SmallBudgetRun& TheSmallBudgetRun() {
    static const SmallBudgetRun run;
    return run;
}

const Bench::Target kOverhead("playback: 24 megapixels / the engine alone on the same tiles", 1.3, [] {
    return BestRatio(
        4, [] { return PlaybackSeconds(k24Megapixels); }, [] { return EngineSeconds(k24Megapixels); });
});
const Bench::Target kGrowth("playback: 96 megapixels / 24 megapixels", 4.4, [] {
    return BestRatio(
        2, [] { return PlaybackSeconds(k96Megapixels); }, [] { return PlaybackSeconds(k24Megapixels); });
});
const Bench::Target kMemory("playback: 96 megapixels in 64 MB, peak MB beyond the host's copies", 400,
                            [] { return TheSmallBudgetRun().peakMegabytes; });
const Bench::Target kScratch("playback: scratch files left by that run", 0,
                             [] { return TheSmallBudgetRun().scratchFilesLeft; });

}  // namespace
