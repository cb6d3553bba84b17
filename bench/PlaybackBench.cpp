// Whole runs of one recorded kernel, through Quellor.dll and the stand-in host.
#include <algorithm>
#include <chrono>

#include "bench/ShakeDeconvolver.h"
#include "bench/Targets.h"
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
// Exactly four times the pixels of the smaller picture, which kGrowth relies on.
constexpr pixelSize k96Megapixels{12000, 8000};
constexpr int kTileSide = 512;
constexpr int kMargin = 2 * kShakeSide;
constexpr int kTurns = 4;
constexpr int kGrowthTurns = 3;

// Answers the seconds from Start to the end of Finish.
double Play(Document& document, const HostOptions& options = {}) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    Clock::time_point end;
    StandIn::Host host(ProgramPath("Quellor.dll"));
    // The caller's options go in first and the two clock hooks on top of them. In the other order
    // the assignment would wipe out the hooks.
    host.options = options;
    host.options.beforeSelector = [&](Kolvarium::Selector selector, Kolvarium::FilterRecord&) {
        if (selector == Kolvarium::Selector::Start) {
            start = Clock::now();
        }
    };
    // Overwritten after each selector, so the last one called leaves its time. Loading the library
    // and making the descriptor fall before Start and are not counted.
    host.options.afterSelector = [&](Kolvarium::Selector, const Kolvarium::FilterRecord&) { end = Clock::now(); };
    host.descriptor = RecordedKernel(ShakeKernel(kShakes[0]), document);
    // A run that changed nothing would give a short time that looks like a good one.
    if (!host.Run(document, StandIn::Invocation::Play).changedPixels) {
        throw StandIn::Error("the filter did not run");
    }
    return std::chrono::duration<double>(end - start).count();
}

// A run on a copy, so that every run starts from the same shaken picture.
double PlaybackSeconds(const Document& shaken) {
    Document document = shaken;
    return Play(document);
}

// Packs the samples plane after plane, without gaps between rows. For a rect of 100 x 50, the
// second plane begins at index 5,000. The rect must lie within the document, which the caller
// ensures by clipping.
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

// The filter's tiles with their margins, cut out once.
class EngineTiles {
public:
    // One destination, large enough for an unclipped tile, serves all tiles in turn, since only
    // the time of the result matters here.
    explicit EngineTiles(const Document& document)
        : colors_(document.Colors()), destination_(document.PixelBytes() * kSide * kSide) {
        const pixelRect whole{0, 0, document.width, document.height};
        // For 6000 x 4000 this makes 12 columns and 8 rows, 96 tiles.
        for (int y = 0; y < document.height; y += kTileSide) {
            for (int x = 0; x < document.width; x += kTileSide) {
                // The margins reach past the picture at its borders, and the clipping cuts them
                // off there. Neighbouring tiles overlap, so samples in the margins are stored more
                // than once.
                const pixelRect rect = intersection({x - kMargin, y - kMargin, kSide, kSide}, whole);
                tiles_.push_back({rect, PlanesOf(document, rect)});
            }
        }
    }

    // Adds up a single go for each tile. The cutting was done in the constructor and stays out of
    // the time.
    [[nodiscard]] double Seconds() {
        double seconds = 0;
        for (const auto& [rect, source] : tiles_) {
            // Both strides are the width of the clipped rect, which matches the packing of
            // PlanesOf.
            const planarTile tile{source.data(), destination_.data(), rect, colors_, rect.width, rect.width};
            seconds += BestSeconds(1, [&] { estimator_.run(tile); });
        }
        return seconds;
    }

private:
    static constexpr int kSide = kTileSide + 2 * kMargin;

    const int colors_;
    std::vector<std::pair<pixelRect, std::vector<uint8_t>>> tiles_;
    std::vector<uint8_t> destination_;
    Bench::ShakeDeconvolver estimator_;
};

double ResidentMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / HostOptions::kMegabyte;
}

// Looks only at the entries of the temporary folder itself, not into its subfolders.
int CountScratchFiles() {
    return static_cast<int>(std::ranges::count_if(
        std::filesystem::directory_iterator(std::filesystem::temp_directory_path()),
        [](const auto& entry) { return entry.path().native().find(L"_WVM_") != std::wstring::npos; }));
}

struct SmallBudgetRun {
    // The process's own peak would be that of an earlier row, so the memory is sampled as the render reports progress.
    SmallBudgetRun() {
        // Taken before the document exists, so the document's own memory shows up in later samples
        // and has to be subtracted.
        const double before = ResidentMegabytes();
        Document document = ShakenDocument(k96Megapixels.width, k96Megapixels.height);
        // Two pictures' worth: at three bytes a pixel, 2 x 288,000,000 bytes.
        const double hostCopies = 2.0 * static_cast<double>(document.pixels.size()) / HostOptions::kMegabyte;
        bool spilled = false;
        Play(document, {.memoryBudget = 64 * HostOptions::kMegabyte, .onProgress = [&](int, int) {
                            peakMegabytes = std::max(peakMegabytes, ResidentMegabytes() - before - hostCopies);
                            // Once a file has been seen, the folder is not searched again.
                            spilled = spilled || CountScratchFiles() > 0;
                        }});
        // Without a spill the run would say nothing about working within the budget.
        if (!spilled) {
            throw StandIn::Error("no scratch file was seen");
        }
        // Counted after Play has returned, when its host is already destroyed.
        scratchFilesLeft = CountScratchFiles();
    }

    double peakMegabytes = 0;
    int scratchFilesLeft = 0;
};

// Both rows below share one run, made when the first of them asks. If it throws, nothing is kept
// and the next row tries again.
const SmallBudgetRun& TheSmallBudgetRun() {
    static const SmallBudgetRun run;
    return run;
}

const Bench::Target kOverhead("playback: 24 megapixels / the engine alone on the same tiles", 1.3, [] {
    const Document shaken = ShakenDocument(k24Megapixels.width, k24Megapixels.height);
    EngineTiles engine(shaken);
    return Bench::RatioOfBest(
        kTurns, [&] { return PlaybackSeconds(shaken); }, [&] { return engine.Seconds(); });
});
// The small side is the mean of as many runs as the large one has times its pixels, so that the two last about as long
// and a busy spell of the machine, which would otherwise more often spare the shorter, weighs on both alike.
const Bench::Target kGrowth("playback: 96 megapixels / 24 megapixels", 4.4, [] {
    constexpr int kSmallRuns = 4;
    const Document large = ShakenDocument(k96Megapixels.width, k96Megapixels.height);
    const Document small = ShakenDocument(k24Megapixels.width, k24Megapixels.height);
    return Bench::RatioOfBest(
        kGrowthTurns, [&] { return PlaybackSeconds(large); },
        [&] {
            double seconds = 0;
            for (int run = 0; run < kSmallRuns; ++run) {
                seconds += PlaybackSeconds(small);
            }
            // The mean, not the sum: time that grows in step with the pixels then gives a ratio of
            // 4, and the target of 4.4 leaves a tenth more.
            return seconds / kSmallRuns;
        });
});
const Bench::Target kMemory("playback: 96 megapixels in 64 MB, peak MB beyond the host's copies", 400,
                            [] { return TheSmallBudgetRun().peakMegabytes; });
const Bench::Target kScratch("playback: scratch files left by that run", 0,
                             [] { return TheSmallBudgetRun().scratchFilesLeft; });

}  // namespace
