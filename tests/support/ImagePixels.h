// Reading back what a port has drawn into an offscreen image.
#pragma once

#include <ostream>

#include "welkin/graphics/ports/CImage.h"

namespace Welkin {

template <class T>
void PrintTo(const CRectT<T>& rect, std::ostream* out) {
    *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

template <class T>
void PrintTo(const CPointT<T>& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

}  // namespace Welkin

namespace Testing {

// 0xRRGGBB. Like all positions here, (x, y) counts pixels from the image's first, whatever its origin and scale.
[[nodiscard]] Welkin::CColor PixelAt(const Welkin::CImage& image, int x, int y);

// The smallest rectangle around the pixels that are not of the background colour.
[[nodiscard]] Welkin::CIntRect PaintedBounds(const Welkin::CImage& image, Welkin::CColor background = 0);

[[nodiscard]] int CountPixels(const Welkin::CImage& image, Welkin::CColor color);

// Whatever the image's clip.
void ClearImage(Welkin::CImage& image, Welkin::CColor color = 0);

}  // namespace Testing
