#include "tests/support/ImagePixels.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace Testing {

using namespace Welkin;

namespace {

std::span<CColor> PixelsOf(const CImage& image) {
    const CDisplayPixmap& pixmap = image.GetPixmap();
    return {reinterpret_cast<CColor*>(pixmap.GetData()), static_cast<size_t>(pixmap.GetSampleCount())};
}

}  // namespace

CColor PixelAt(const CImage& image, int x, int y) {
    const CIntRect extent = image.GetPixmapBounds().MovedTo({});
    if (!extent.Contains(CIntPoint(x, y)))
        throw std::out_of_range("The pixel lies outside the image");
    return PixelsOf(image)[y * extent.Width() + x] & ~kTransparencyMask;
}

CIntRect PaintedBounds(const CImage& image, CColor background) {
    const CIntPoint size = image.GetPixmapBounds().Size();
    CIntRect bounds;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (PixelAt(image, x, y) != background)
                bounds = bounds.Union({x, y, x + 1, y + 1});
        }
    }
    return bounds;
}

int CountPixels(const CImage& image, CColor color) {
    const auto matches = [color](CColor pixel) { return (pixel & ~kTransparencyMask) == color; };
    return static_cast<int>(std::ranges::count_if(PixelsOf(image), matches));
}

void ClearImage(CImage& image, CColor color) {
    std::ranges::fill(PixelsOf(image), color);
}

}  // namespace Testing
