// The pixel pipeline on a 24-megapixel RGB photograph's worth of samples, measured against memcpy of the same bytes.
#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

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
constexpr size_t kBytes = size_t{kWidth} * kHeight * kPlanes;
constexpr TileSize kTiles512 = TileSizeCode(3);
constexpr int kTurns = 15;
constexpr uint64_t kSmallLimit = uint64_t{32} << 20;

struct Pictures {
    Pictures() {
        std::generate_n(original.GetData(), kBytes, [random = std::minstd_rand()]() mutable { return random() >> 8; });
        copy.Clear();
    }

    Bench::Figure AgainstMemcpy(const std::function<void()>& job) const {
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
    explicit PeakAllocator(uint64_t& peak) : peak_(peak) {}

    void* Allocate(uint32_t bytes) override {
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
    DestroyAllServices();
    CVirtualHeap::SetAllocator(nullptr);
}

Bench::Figure CopyRatio() {
    const ScopeExit end(EndTileMemory);
    Pictures pictures;
    CVirtualPixmap tiled(3, kWidth, kHeight, kPlanes, kTiles512);
    CopyPixmapPlanes(tiled, pictures.original, kBounds, kBounds);
    return pictures.AgainstMemcpy([&] { CopyPixmapPlanes(pictures.copy, tiled, kBounds, kBounds); });
}

Bench::Figure ScaleRatio() {
    const Pictures pictures;
    CMemoryPixmap quarter(8, kWidth / 4, kHeight / 4, kPlanes);
    return pictures.AgainstMemcpy([&] { ScalePixmap(quarter, pictures.original, ScaleDepth::k8Bit); });
}

// Infinite unless the picture comes back exactly.
double PeakOverLimit() {
    uint64_t peak = 0;
    const ScopeExit end(EndTileMemory);
    CVirtualHeap::SetAllocator(std::make_unique<PeakAllocator>(peak));
    GetVirtualHeap()->SetMemoryLimit(kSmallLimit);

    Pictures pictures;
    CVirtualPixmap tiled(3, kWidth, kHeight, kPlanes, kTiles512);
    CopyPixmapPlanes(tiled, pictures.original, kBounds, kBounds);
    CopyPixmapPlanes(pictures.copy, tiled, kBounds, kBounds);
    const bool exact = std::memcmp(pictures.copy.GetData(), pictures.original.GetData(), kBytes) == 0;
    return exact ? static_cast<double>(peak) / kSmallLimit : std::numeric_limits<double>::infinity();
}

const Bench::Target kCopy("pixels: copy from tiles / memcpy", 2.0, CopyRatio);
const Bench::Target kScale("pixels: scale to a quarter / memcpy", 15.0, ScaleRatio);
const Bench::Target kResident("pixels: peak tile memory / 32 MiB limit", 1.0, PeakOverLimit);

}  // namespace
