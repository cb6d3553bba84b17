// Turns stage pixels into the BGRA pixels of the screen, with the host's help. User-interface thread only.
#pragma once

#include <cstdint>

#include "deblur/filter/Framework.h"
#include "welkin/pixels/pixmap/CPixmap.h"

namespace Welkin {
class CImage;
}

namespace Project {

enum class HostTransparency { kIgnored, kShown };

// Draws `rect` of a stage's pixmap into `image` with its corner at `corner`. Deep samples go through the host's
// colour-space suite first, and show black without it.
void ConvertToDisplayPixmap(const CPixmap& pixmap, const CIntRect& rect, CImage& image, CIntPoint corner,
                            HostTransparency transparency);

// Fades the BGRA pixels of `displayRect` toward white where plane `maskPlane` of `sourceRect`, which has the same
// size, is below its full value. Alpha bytes stay as they are.
void ApplyMaskToDisplayPixmap(CPixmap& display, const CPixmap& source, const CIntRect& displayRect,
                              const CIntRect& sourceRect, int maskPlane);

// The two together, into the corner of `image`: with `maskFade`, transparency fades toward white instead of being
// shown the host's way.
void DrawForDisplay(const CPixmap& pixmap, const CIntRect& rect, CImage& image, bool maskFade);

// Over every pixel that `rect` touches.
void SetImageAlpha(CImage& image, const CDoubleRect& rect, uint8_t alpha);

// Gives `color` (0xAARRGGBB) to the BGRA pixels whose blue, green or red is above the threshold.
void HighlightPixels(CPixmap& display, const CIntRect& rect, uint8_t threshold, uint32_t color);

}  // namespace Project
