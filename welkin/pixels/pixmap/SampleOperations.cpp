/*
 * Copies, fills, inverts and maps the samples of pixmap rectangles. The functions that take a
 * CPixmap choose a sample type by depth, let a PixmapTileWalk bring up piece after piece, change
 * its rows and mark the tile dirty before the walk moves on. Those that take a PixelPlaneLayout
 * work directly on addresses that the caller has prepared, so marking tiles is left to the caller.
 * Planes are numbered from the first one chosen, not from the pixmap's plane 0.
 */
#include "welkin/pixels/pixmap/SampleOperations.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "welkin/pixels/pixmap/PixmapTileWalk.h"
#include "welkin/pixels/pixmap/SampleType.h"

namespace Welkin {
namespace {

// Calls visit(plane, y, samples) for every row of every plane.
template <class Sample, class Visit>
void ForEachRow(const PixelPlaneLayout& layout, const Visit& visit) {
    for (int plane = 0; plane < layout.planeCount; ++plane) {
        for (int y = 0; y < layout.height; ++y) {
            layout.PrefetchBelow(plane, y);
            visit(plane, y, std::span(layout.GetRow<Sample>(plane, y), static_cast<size_t>(layout.width)));
        }
    }
}

// Lets `rewrite`, which must suit every sample type, change the rows of a rectangle of any pixmap.
template <class Rewrite>
void RewriteRows(CPixmap& pixmap, const CIntRect& rect, PlaneRange planes, const Rewrite& rewrite) {
    WithSampleType(pixmap.GetDepth(), [&]<class Sample>(Sample) {
        // A rectangle that is empty after clipping leaves the walk without cursors, and Run then
        // returns without calling the operation.
        PixmapTileWalk(pixmap, rect, planes.first, planes.count).Run([&](PixmapTileWalk& walk) {
            ForEachRow<Sample>(walk.GetCursor(0).GetLayout(), rewrite);
            // The walk unlocks tiles as unchanged, so the change has to be recorded here.
            walk.GetCursor(0).MarkDirty();
            return true;
        });
    });
}

// The value is cut to the pixmap's depth.
void FillWithValue(CPixmap& pixmap, const CIntRect& rect, uint32_t value, PlaneRange planes) {
    RewriteRows(pixmap, rect, planes, [value]<class Sample>(int, int, std::span<Sample> row) {
        std::ranges::fill(row, static_cast<Sample>(value));
    });
}

// Row 0 of the layout is outer.top and its first sample is outer.left. The inner rectangle must
// lie within the outer one, because the counts are plain differences. With columns 0..10 outside
// and 3..7 inside, a middle row gets 3 samples from index 0 and 3 from index 7.
template <class Sample>
void FillOutsideRect(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner,
                     const Sample* values) {
    for (int plane = 0; plane < layout.planeCount; ++plane) {
        for (int y = outer.top; y < outer.bottom; ++y) {
            Sample* row = layout.GetRow<Sample>(plane, y - outer.top);
            if (y < inner.top || y >= inner.bottom) {
                std::fill_n(row, outer.Width(), values[plane]);
            } else {
                std::fill_n(row, inner.left - outer.left, values[plane]);
                std::fill_n(row + (inner.right - outer.left), outer.right - inner.right, values[plane]);
            }
        }
    }
}

// Gives each outside sample the value of the nearest inside one; corners get the inner corner
// sample. The inner rectangle must not be empty and must lie within the outer one. Inner samples
// are only read.
template <class Sample>
void ExtendEdgesOutsideRect(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner) {
    const int begin = inner.left - outer.left;
    const int end = inner.right - outer.left;
    for (int plane = 0; plane < layout.planeCount; ++plane) {
        for (int y = outer.top; y < outer.bottom; ++y) {
            Sample* row = layout.GetRow<Sample>(plane, y - outer.top);
            // With inner.top 3 and inner.bottom 7, row 1 takes from row 3 and row 9 from row 6.
            const Sample* nearest =
                layout.GetRow<Sample>(plane, std::clamp(y, inner.top, inner.bottom - 1) - outer.top);
            // An inner row is its own source, and std::copy does not allow a target that starts
            // inside the source range.
            if (row != nearest) {
                std::copy(nearest + begin, nearest + end, row + begin);
            }
            std::fill(row, row + begin, nearest[begin]);
            std::fill(row + end, row + outer.Width(), nearest[end - 1]);
        }
    }
}

template <class Sample>
bool CopyPiece(PixmapTileWalk& walk) {
    const PixelPlaneLayout& source = walk.GetCursor(1).GetLayout();
    ForEachRow<Sample>(walk.GetCursor(0).GetLayout(), [&](int plane, int y, std::span<Sample> row) {
        // Destination planes beyond the source's count keep their samples.
        if (plane < source.planeCount) {
            source.PrefetchBelow(plane, y);
            std::memmove(row.data(), source.GetRow(plane, y), row.size_bytes());
        }
    });
    walk.GetCursor(0).MarkDirty();
    return true;
}

}  // namespace

void CopyPixmapPlanes(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                      const CIntRect& sourceRect, int destinationFirstPlane, int destinationPlaneCount,
                      int sourceFirstPlane, int sourcePlaneCount) {
    PixmapTileWalk walk(destination, source, destinationRect, sourceRect, destinationFirstPlane, destinationPlaneCount,
                        sourceFirstPlane, sourcePlaneCount);
    // The walk drops the source if clipping leaves the sizes unequal, for example 60 against 100
    // columns, and then nothing is copied. Different depths are not converted either.
    if (walk.GetCursorCount() == 2 && destination.GetDepth() == source.GetDepth()) {
        WithSampleType(destination.GetDepth(), [&]<class Sample>(Sample) { walk.Run(CopyPiece<Sample>); });
    }
}

// The values must have the pixmap's sample size. values[0] belongs to the first plane filled, even
// if that is plane 2 of the pixmap.
void FillPixmapRectPerPlane(CPixmap& pixmap, const CIntRect& rect, const void* values, int firstPlane, int planeCount) {
    RewriteRows(pixmap, rect, {firstPlane, planeCount}, [values]<class Sample>(int plane, int, std::span<Sample> row) {
        // Copied as bytes, since the values may be floats.
        Sample value = 0;
        std::memcpy(&value, static_cast<const Sample*>(values) + plane, sizeof(value));
        std::ranges::fill(row, value);
    });
}

void FillPixmapPlanesPerPlane(CPixmap& pixmap, const void* values, int firstPlane, int planeCount) {
    FillPixmapRectPerPlane(pixmap, pixmap.GetBounds(), values, firstPlane, planeCount);
}

// The number is not scaled to the depth: 255 in a 16-bit pixmap stays 255, not 65535.
void FillPixmapRect8(CPixmap& pixmap, const CIntRect& rect, uint8_t value, int firstPlane, int planeCount) {
    FillWithValue(pixmap, rect, value, {firstPlane, planeCount});
}

void FillPixmapRect16(CPixmap& pixmap, const CIntRect& rect, uint16_t value, int firstPlane, int planeCount) {
    FillWithValue(pixmap, rect, value, {firstPlane, planeCount});
}

// The value goes in as an integer, so a pixmap of floats needs the bit pattern, such as 0x3F800000
// for 1.0. An 8-bit pixmap takes the low byte: 0x12345678 becomes 0x78.
void FillPixmapRect32(CPixmap& pixmap, const CIntRect& rect, uint32_t value, int firstPlane, int planeCount) {
    FillWithValue(pixmap, rect, value, {firstPlane, planeCount});
}

void FillPixmapPlanes8(CPixmap& pixmap, uint8_t value, int firstPlane, int planeCount) {
    FillWithValue(pixmap, pixmap.GetBounds(), value, {firstPlane, planeCount});
}

void FillPixmapPlanes16(CPixmap& pixmap, uint16_t value, int firstPlane, int planeCount) {
    FillWithValue(pixmap, pixmap.GetBounds(), value, {firstPlane, planeCount});
}

void FillPixmapPlanes32(CPixmap& pixmap, uint32_t value, int firstPlane, int planeCount) {
    FillWithValue(pixmap, pixmap.GetBounds(), value, {firstPlane, planeCount});
}

void InvertPixmapRect(CPixmap& pixmap, const CIntRect& rect, int firstPlane, int planeCount) {
    RewriteRows(pixmap, rect, {firstPlane, planeCount}, []<class Sample>(int, int, std::span<Sample> row) {
        for (Sample& sample : row) {
            // The operator works on int for narrow types, so the cast cuts back: for 8 bits, ~200
            // is -201 and becomes 55.
            sample = static_cast<Sample>(~sample);
        }
    });
}

void FillOutsideRect8(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner,
                      const uint8_t* values) {
    FillOutsideRect(layout, outer, inner, values);
}

void FillOutsideRect16(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner,
                       const uint16_t* values) {
    FillOutsideRect(layout, outer, inner, values);
}

void FillOutsideRect32(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner,
                       const uint32_t* values) {
    FillOutsideRect(layout, outer, inner, values);
}

void ExtendEdgesOutsideRect8(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner) {
    ExtendEdgesOutsideRect<uint8_t>(layout, outer, inner);
}

void ExtendEdgesOutsideRect16(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner) {
    ExtendEdgesOutsideRect<uint16_t>(layout, outer, inner);
}

void ExtendEdgesOutsideRect32(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner) {
    ExtendEdgesOutsideRect<uint32_t>(layout, outer, inner);
}

void MapSamplesThroughTable8(const PixelPlaneLayout& layout, const uint8_t* table, int row) {
    // Each table row has 256 entries, so row 2 starts at entry 512. The caller must pass a row
    // that the table has.
    const uint8_t* mapping = table + ptrdiff_t{row} * 256;
    ForEachRow<uint8_t>(layout, [mapping](int, int, std::span<uint8_t> samples) {
        for (uint8_t& sample : samples) {
            sample = mapping[sample];
        }
    });
}

}  // namespace Welkin
