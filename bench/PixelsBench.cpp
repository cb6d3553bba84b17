// The pixel pipeline on a 24-megapixel RGB photograph's worth of samples, measured against memcpy of the same bytes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>

#include "bench/Targets.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/process/CPixmapScaler.h"
#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace {

using namespace Welkin;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kPlanes = 3;
constexpr CIntRect kBounds(0, 0, kWidth, kHeight);
// 6000 x 4000 x 3 gives 72,000,000 bytes.
constexpr size_t kBytes = size_t{kWidth} * kHeight * kPlanes;
constexpr TileSize kTiles512 = TileSizeCode(3);
constexpr int kTurns = 15;
// 33,554,432 bytes, less than half of the picture's 72,000,000, so its tiles cannot all stay in
// memory at once.
constexpr uint64_t kSmallLimit = uint64_t{32} << 20;

struct Pictures {
    Pictures() {
        // The generator starts from its default seed, so every run gets the same noise. The shift
        // drops the lowest eight bits, and the narrowing to a byte keeps the next eight.
        std::generate_n(original.GetData(), kBytes, [random = std::minstd_rand()]() mutable { return random() >> 8; });
        copy.Clear();
    }

    // Throws std::runtime_error unless the copy holds the original.
    void CheckCopy(const char* after) const {
        // Both pixmaps are built with the same arguments, so one flat comparison sets sample
        // against sample.
        if (std::memcmp(copy.GetData(), original.GetData(), kBytes) != 0) {
            throw std::runtime_error(std::string("the picture did not come back exactly ") + after);
        }
    }

    Bench::Figure AgainstMemcpy(const std::function<void()>& job) const {
        // The memcpy side writes the original into the same copy. CheckCopy must therefore come
        // before this call, as afterwards it would pass whatever the job had done.
        return Bench::RatioOfBest(
            kTurns, [&] { return Bench::BestSeconds(1, job); },
            [&] { return Bench::BestSeconds(1, [&] { std::memcpy(copy.GetData(), original.GetData(), kBytes); }); });
    }

    CMemoryPixmap original{8, kWidth, kHeight, kPlanes};
    CMemoryPixmap copy{8, kWidth, kHeight, kPlanes};
};

// Counts at the source of the tile memory, so that no peak between two looks is missed.
class PeakAllocator final : public CVirtualAllocator {
public:
    // Keeps a reference, so the caller's count must outlive the allocator.
    explicit PeakAllocator(uint64_t& peak) : peak_(peak) {}

    void* Allocate(uint32_t bytes) override {
        // The block asked for is counted before it is allocated: with two blocks of 1,000 bytes
        // live, a third raises the peak to 3,000.
        peak_ = std::max(peak_, ++live_ * bytes);
        return ::operator new(bytes, std::nothrow);
    }
    void Free(void* memory) noexcept override {
        --live_;
        ::operator delete(memory);
    }

private:
    uint64_t& peak_;
    // All of one size.
    uint64_t live_ = 0;
};

void EndTileMemory() {
    // The services go first, while the allocator that served them is still in place.
    DestroyAllServices();
    CVirtualHeap::SetAllocator(nullptr);
}

Bench::Figure CopyRatio() {
    // Declared before the pixmaps, so it runs after they are destroyed and no tiled pixmap
    // outlives the heap.
    const ScopeExit end(EndTileMemory);
    Pictures pictures;
    CVirtualPixmap tiled(3, kWidth, kHeight, kPlanes, kTiles512);
    CopyPixmapPlanes(tiled, pictures.original, kBounds, kBounds);
    const auto copyFromTiles = [&] { CopyPixmapPlanes(pictures.copy, tiled, kBounds, kBounds); };
    copyFromTiles();
    pictures.CheckCopy("from the tiles");
    return pictures.AgainstMemcpy(copyFromTiles);
}

double Mean(const CMemoryPixmap& pixmap) {
    // 72,000,000 samples of up to 255 can add up to 18,360,000,000, too much for 32 bits.
    // std::accumulate sums in the type of its starting value, so this type decides.
    uint64_t sum = 0;
    // Takes the planes as one tall column of rows: 12,000 for the original, 3,000 for the quarter.
    for (int row = 0; row < pixmap.GetHeight() * kPlanes; ++row) {
        const uint8_t* samples = pixmap.GetData() + row * pixmap.GetRowBytes();
        sum = std::accumulate(samples, samples + pixmap.GetWidth(), sum);
    }
    return static_cast<double>(sum) / (static_cast<double>(pixmap.GetSampleCount()) * kPlanes);
}

// Any reduction keeps the mean of noise to well within a level; a quarter left unwritten would be black.
Bench::Figure ScaleRatio() {
    constexpr double kMeanTolerance = 1.0;
    const Pictures pictures;
    CMemoryPixmap quarter(8, kWidth / 4, kHeight / 4, kPlanes);
    quarter.Clear();
    const auto scale = [&] { ScalePixmap(quarter, pictures.original, ScaleDepth::k8Bit); };
    scale();
    // The noise averages about 127, so even a single plane left black would lower the mean by some
    // 42 levels.
    if (std::abs(Mean(quarter) - Mean(pictures.original)) > kMeanTolerance) {
        throw std::runtime_error("the quarter does not hold the picture");
    }
    return pictures.AgainstMemcpy(scale);
}

// Throws std::runtime_error unless the picture comes back exactly, through the counted tile memory.
double PeakOverLimit() {
    uint64_t peak = 0;
    const ScopeExit end(EndTileMemory);
    CVirtualHeap::SetAllocator(std::make_unique<PeakAllocator>(peak));
    GetVirtualHeap()->SetMemoryLimit(kSmallLimit);

    Pictures pictures;
    CVirtualPixmap tiled(3, kWidth, kHeight, kPlanes, kTiles512);
    CopyPixmapPlanes(tiled, pictures.original, kBounds, kBounds);
    CopyPixmapPlanes(pictures.copy, tiled, kBounds, kBounds);
    pictures.CheckCopy("through the tiles");
    // A peak of zero would hold any limit, so it counts as a failed measurement and not as a good
    // one.
    if (peak == 0) {
        throw std::runtime_error("no tile memory was counted");
    }
    return static_cast<double>(peak) / kSmallLimit;
}

const Bench::Target kCopy("pixels: copy from tiles / memcpy", 2.0, CopyRatio);
const Bench::Target kScale("pixels: scale to a quarter / memcpy", 15.0, ScaleRatio);
const Bench::Target kResident("pixels: peak tile memory / 32 MiB limit", 1.0, PeakOverLimit);

}  // namespace
