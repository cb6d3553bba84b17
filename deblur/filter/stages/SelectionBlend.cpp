#include "deblur/filter/stages/SelectionBlend.h"

#include <algorithm>

#include "welkin/pixels/process/PixmapRectAccess.h"

namespace Project {
namespace {

template <class Sample>
Sample Blend(Sample source, Sample deblurred, Sample mask, float full) {
    // Equal samples must not go through the sum, which can fall just short of them and then truncate to one less.
    if (!(mask > 0) || source == deblurred) {
        return source;
    }
    if (static_cast<float>(mask) >= full) {
        return deblurred;
    }
    const float weight = static_cast<float>(mask) / full;
    const float mixed = (1.0f - weight) * static_cast<float>(source) + weight * static_cast<float>(deblurred);
    return static_cast<Sample>(std::min(mixed, full));
}

// The mask is the source's plane after those of the result.
template <class Sample>
void BlendPlanes(const PixelPlaneLayout& source, const PixelPlaneLayout& result, float full) {
    for (int plane = 0; plane < result.planeCount; ++plane) {
        for (int row = 0; row < result.height; ++row) {
            const Sample* original = source.GetRow<Sample>(plane, row);
            const Sample* mask = source.GetRow<Sample>(result.planeCount, row);
            Sample* deblurred = result.GetRow<Sample>(plane, row);
            for (int x = 0; x < result.width; ++x) {
                deblurred[x] = Blend(original[x], deblurred[x], mask[x], full);
            }
        }
    }
}

}  // namespace

void BlendResultBySelection(const CIntRect& rect, const CPixmap& source, CPixmap& result, int planeCount) {
    if (source.GetPlaneCount() <= planeCount || rect.IsEmpty()) {
        return;
    }
    const PixmapRectAccess in(source, rect, 0, planeCount + 1);
    PixmapRectAccess out(result, rect, 0, planeCount);
    switch (result.GetDepth()) {
        case 8: BlendPlanes<uint8_t>(in.GetLayout(), out.GetLayout(), 255.0f); break;
        case 16: BlendPlanes<uint16_t>(in.GetLayout(), out.GetLayout(), 32768.0f); break;
        default: BlendPlanes<float>(in.GetLayout(), out.GetLayout(), 1.0f); break;
    }
    out.MarkDirty();
    out.Flush();
}

}  // namespace Project
