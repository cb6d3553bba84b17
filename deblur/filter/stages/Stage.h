// What the pixel stages have in common: the form of their pixels, and how they tell each other of changes.
#pragma once

#include <cstdint>
#include <memory>

#include "deblur/filter/Framework.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"

namespace Project {

// The host's image as the stages hold it: its colour channels, then a transparency plane. Source stages add the
// selection mask as a last plane when there is a selection.
struct StageFormat {
    [[nodiscard]] int GetPlaneCount() const { return channelCount + 1; }
    [[nodiscard]] int GetSourcePlaneCount() const { return GetPlaneCount() + (hasSelection ? 1 : 0); }
    // An empty pixmap of the colours and the transparency that keeps its memory from one SetBounds to the next:
    // touching fresh pages for every tile would cost a tenth of deconvolving it.
    [[nodiscard]] CMemoryPixmap MakeTileBuffer() const {
        constexpr uint32_t kGranularity = 64 << 10;
        return {bitsPerChannel, 0, 0, GetPlaneCount(), CMemoryPixmap::kDefaultRowAlignment, kGranularity};
    }

    int bitsPerChannel = 8;
    int channelCount = 0;
    bool hasSelection = false;
};

// Whose pixels changed. The source and the full result speak in image coordinates, the others in the display's.
enum class StageChange : uint32_t {
    kSource = 1,
    kScaledSource,
    kFullResult,
    kPreviewResult,
    kScaledResult,
    kRoughResult,
};

// When the hub draws up its work plan again after an invalidation: before its next work, or at once.
enum class Rebuild { kLater, kNow };

}  // namespace Project
