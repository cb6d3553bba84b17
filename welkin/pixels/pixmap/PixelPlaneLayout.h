// A rectangle of some planes of a pixmap as plain row pointers: what every row routine reads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// Neither owns nor pins the samples. A layout without planes means that there is nothing to do.
struct PixelPlaneLayout {
    // Per plane, the first sample of the rectangle's top row.
    std::vector<uint8_t*> planes;
    // Where that sample starts inside its byte; 0 at depths of 8 and more.
    int bitOffset = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The pixmap plane that planes[0] stands for.
    int firstPlane = 0;
    int planeCount = 0;
    int64_t rowBits = 0;
    int64_t rowBytes = 0;
    int depth = 0;
    int bytesPerSample = 0;

    void Clear() { *this = {}; }
    // Leaves every address null. A negative count counts as 0.
    void SetPlanes(int first, int count);
    void SetRowBytes(int64_t bytes);
    void SetDepth(int bits);
    void SetRect(const CIntRect& rect);
    [[nodiscard]] CIntRect GetRect() const { return {left, top, left + width, top + height}; }

    // The samples of one row; `plane` and `row` count from the layout's first.
    template <class Sample = uint8_t>
    [[nodiscard]] Sample* GetRow(int plane, int row) const {
        return reinterpret_cast<Sample*>(planes[static_cast<size_t>(plane)] + row * rowBytes);
    }

    // For a loop that is at `row` and goes down. The rows of a narrow rectangle of a wide pixmap lie too far apart for
    // the processor to fetch them ahead by itself.
    [[gnu::always_inline]] void PrefetchBelow(int plane, int row) const {
        constexpr int kRowsAhead = 4;
        constexpr int kCacheLineBytes = 64;
        constexpr int64_t kMostBytes = 1024;
        if (row + kRowsAhead < height) {
            const uint8_t* ahead = GetRow(plane, row + kRowsAhead);
            const int64_t bytes = std::min(int64_t{width} * bytesPerSample, kMostBytes);
            for (int64_t offset = 0; offset < bytes; offset += kCacheLineBytes) {
                __builtin_prefetch(ahead + offset);
            }
            __builtin_prefetch(ahead + bytes - 1);
        }
    }
};

}  // namespace Welkin
