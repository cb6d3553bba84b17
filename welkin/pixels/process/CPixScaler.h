// The base of the pixel processes that scale: it holds a mapping between two rectangles and resamples any part of it.
#pragma once

#include "welkin/pixels/pixmap/CPixmap.h"
#include "welkin/pixels/process/CPixProcess.h"
#include "welkin/pixels/process/ScaleAxis.h"

namespace Welkin {

// The samples that a scaler works on; both pixmaps must have them. Any other code resamples nothing.
enum class ScaleDepth : uint32_t { k8Bit, k16Bit, kFloat, kNone };

[[nodiscard]] constexpr ScaleDepth ScaleDepthForBits(int bitsPerSample) {
    switch (bitsPerSample) {
        case 8: return ScaleDepth::k8Bit;
        case 16: return ScaleDepth::k16Bit;
        case 32: return ScaleDepth::kFloat;
        default: return ScaleDepth::kNone;
    }
}

// Bits per sample; 0 for a code that resamples nothing.
[[nodiscard]] constexpr int ScaleDepthBits(ScaleDepth depth) {
    switch (depth) {
        case ScaleDepth::k8Bit: return 8;
        case ScaleDepth::k16Bit: return 16;
        case ScaleDepth::kFloat: return 32;
        default: return 0;
    }
}

// Rows are resampled first and stored at the pixmap's depth, so scaling along both axes rounds twice. Subclasses lay
// out the grid and decide what to resample when.
class CPixScaler : public CPixProcess {
public:
    explicit CPixScaler(ScaleDepth depth) : depth_(depth) {}

    // An empty rectangle, or a failure, resets the scaler.
    virtual void SetMapping(const CIntRect& destination, const CIntRect& source);
    [[nodiscard]] const CIntRect& GetDestinationRect() const { return destinationRect_; }
    [[nodiscard]] const CIntRect& GetSourceRect() const { return sourceRect_; }

    // What resampling a non-empty part of the mapping's destination reads.
    [[nodiscard]] CIntRect DestToSourceRect(const CIntRect& destinationRect) const;
    // `sourceRect` is DestToSourceRect(destinationRect) and `destinationRect` lies inside the mapping's destination.
    // Samples outside the source pixmap read as 0. Nothing is resampled when either rectangle breaks that rule, or
    // when either pixmap's depth is not the scaler's.
    void ResampleRect(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                      const CIntRect& sourceRect, int destinationFirstPlane = 0, int destinationPlaneCount = kAllPlanes,
                      int sourceFirstPlane = 0, int sourcePlaneCount = kAllPlanes) const;

    // CPixGrid:
    void Reset() override;

protected:
    // Into how many sub-blocks to cut a tile, across and down, so that each reads about one tile of source: per axis
    // the least power of two not below the reduction, at most 128.
    [[nodiscard]] CIntPoint CountSubBlocks() const;
    // The sub-block that takes a tile from its present level to the next; empty where it lies outside the destination.
    [[nodiscard]] CIntRect GetNextSubBlock(int column, int row) const;

private:
    [[nodiscard]] bool CanResample(const CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                                   const CIntRect& sourceRect) const;

    ScaleDepth depth_;
    CIntRect destinationRect_{};
    CIntRect sourceRect_{};
    ScaleAxis horizontal_;
    ScaleAxis vertical_;
};

}  // namespace Welkin
