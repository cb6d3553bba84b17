// Copying, filling and inverting the samples of any kind of pixmap, and writing the border around a known rectangle.
//
// Rectangles are clipped to the pixmap's bounds. Samples are treated as plain bits: nothing clamps to 32768 or reads
// a float. At depths other than 8, 16 and 32 nothing happens. A tile that cannot be brought into memory throws, and
// the pieces written until then stay written.
#pragma once

#include <cstdint>

#include "welkin/pixels/pixmap/CPixmap.h"
#include "welkin/pixels/pixmap/PixelPlaneLayout.h"

namespace Welkin {

// Copies as many planes as both sides name. Copies nothing unless the depths are equal and the two rectangles clip
// to the same size.
void CopyPixmapPlanes(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                      const CIntRect& sourceRect, int destinationFirstPlane = 0, int destinationPlaneCount = kAllPlanes,
                      int sourceFirstPlane = 0, int sourcePlaneCount = kAllPlanes);

// `values` holds one sample of the pixmap's depth for each plane filled.
void FillPixmapRectPerPlane(CPixmap& pixmap, const CIntRect& rect, const void* values, int firstPlane = 0,
                            int planeCount = kAllPlanes);
void FillPixmapPlanesPerPlane(CPixmap& pixmap, const void* values, int firstPlane = 0, int planeCount = kAllPlanes);

// One value for all chosen planes of a pixmap that has the depth in the name.
void FillPixmapRect8(CPixmap& pixmap, const CIntRect& rect, uint8_t value, int firstPlane = 0,
                     int planeCount = kAllPlanes);
void FillPixmapRect16(CPixmap& pixmap, const CIntRect& rect, uint16_t value, int firstPlane = 0,
                      int planeCount = kAllPlanes);
void FillPixmapRect32(CPixmap& pixmap, const CIntRect& rect, uint32_t value, int firstPlane = 0,
                      int planeCount = kAllPlanes);
void FillPixmapPlanes8(CPixmap& pixmap, uint8_t value, int firstPlane = 0, int planeCount = kAllPlanes);
void FillPixmapPlanes16(CPixmap& pixmap, uint16_t value, int firstPlane = 0, int planeCount = kAllPlanes);
void FillPixmapPlanes32(CPixmap& pixmap, uint32_t value, int firstPlane = 0, int planeCount = kAllPlanes);

// Complements every bit of the chosen samples.
void InvertPixmapRect(CPixmap& pixmap, const CIntRect& rect, int firstPlane = 0, int planeCount = kAllPlanes);

// For the border routines `layout` addresses the corner of `outer`; `inner` is not empty and lies inside `outer`.

// Sets the samples around `inner` to values[plane].
void FillOutsideRect8(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner,
                      const uint8_t* values);
void FillOutsideRect16(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner,
                       const uint16_t* values);
void FillOutsideRect32(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner,
                       const uint32_t* values);

// Sets each sample around `inner` to the nearest one inside it.
void ExtendEdgesOutsideRect8(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner);
void ExtendEdgesOutsideRect16(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner);
void ExtendEdgesOutsideRect32(const PixelPlaneLayout& layout, const CIntRect& outer, const CIntRect& inner);

// Replaces each sample s of an 8-bit layout by table[row * 256 + s].
void MapSamplesThroughTable8(const PixelPlaneLayout& layout, const uint8_t* table, int row);

}  // namespace Welkin
