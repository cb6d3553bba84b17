// Conversions from 8-bit planes to the pixels that GDI draws. A "BGRA pixmap" has one 32-bit plane whose bytes are
// blue, green, red and alpha.
#pragma once

#include <cstdint>

#include "welkin/pixels/pixmap/CBasicPixmap.h"

namespace Welkin {

// Interleaves gray, gray and alpha, RGB, or the first four planes as RGBA, without premultiplying. The two pixmaps may
// be of any kind and must have the same size.
void PlanesToBGRA(CPixmap& bgra, const CPixmap& source);

// Replaces hue, saturation and value by red, green and blue. The hue circle is 0..255.
void HsvToRgb8(uint8_t& hue, uint8_t& saturation, uint8_t& value);

// The rest work over the destination's rectangle; the source's should be at least as large. User-interface thread only.

// Takes alpha from the mask's first plane and weights the colours by it.
void PremultiplyByMask(const CBasicPixmap& mask, CBasicPixmap& bgra, const CIntRect& maskRect,
                       const CIntRect& bgraRect);
// Writes 255 - gray into an 8-bit pixmap: the palette of the grey buffer runs from white to black.
void GrayToComplement(const CBasicPixmap& gray, CBasicPixmap& destination, const CIntRect& sourceRect,
                      const CIntRect& destinationRect);
void GrayAlphaToPremultipliedBGRA(const CBasicPixmap& source, CBasicPixmap& bgra, const CIntRect& sourceRect,
                                  const CIntRect& bgraRect);
// Leaves the alpha bytes as they are.
void RGBToBGR(const CBasicPixmap& source, CBasicPixmap& bgra, const CIntRect& sourceRect, const CIntRect& bgraRect);
void RGBAToPremultipliedBGRA(const CBasicPixmap& source, CBasicPixmap& bgra, const CIntRect& sourceRect,
                             const CIntRect& bgraRect);

}  // namespace Welkin
