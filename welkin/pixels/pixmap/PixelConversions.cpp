#include "welkin/pixels/pixmap/PixelConversions.h"

#include <algorithm>
#include <array>

#include "welkin/pixels/pixmap/CBlendTable.h"
#include "welkin/pixels/pixmap/PixmapTileWalk.h"

namespace Welkin {
namespace {

struct Bgra {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t alpha;
};

constexpr uint8_t kOpaque = 255;

// Sets each destination pixel to convert(pixel, samples...), given that pixel's samples in the source's kPlanes.
template <class Pixel, int... kPlanes, class Convert>
void ConvertPixels(const PixelPlaneLayout& source, const PixelPlaneLayout& destination, const Convert& convert) {
    if (source.planeCount <= std::max({kPlanes...})) {
        return;
    }
    const int width = std::min(source.width, destination.width);
    const auto convertRow = [&](Pixel* pixels, const auto*... planes) {
        for (int x = 0; x < width; ++x) {
            pixels[x] = convert(pixels[x], planes[x]...);
        }
    };
    for (int y = 0; y < std::min(source.height, destination.height); ++y) {
        convertRow(destination.GetRow<Pixel>(0, y), source.GetRow(kPlanes, y)...);
    }
}

PixelPlaneLayout LayoutOf(const CBasicPixmap& pixmap, const CIntRect& rect) {
    PixelPlaneLayout layout;
    pixmap.LayoutPlanesInRect(layout, rect);
    return layout;
}

auto Premultiplier() {
    return [&table = *GetBlendTable()](Bgra, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        const uint8_t* weighted = table.GetRow(alpha);
        return Bgra{weighted[blue], weighted[green], weighted[red], alpha};
    };
}

bool InterleavePiece(PixmapTileWalk& walk) {
    const PixelPlaneLayout& bgra = walk.GetCursor(0).GetLayout();
    const PixelPlaneLayout& source = walk.GetCursor(1).GetLayout();
    const auto interleave = [](Bgra, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = kOpaque) {
        return Bgra{blue, green, red, alpha};
    };
    switch (source.planeCount) {
        case 1: ConvertPixels<Bgra, 0, 0, 0>(source, bgra, interleave); break;
        case 2: ConvertPixels<Bgra, 0, 0, 0, 1>(source, bgra, interleave); break;
        case 3: ConvertPixels<Bgra, 0, 1, 2>(source, bgra, interleave); break;
        default: ConvertPixels<Bgra, 0, 1, 2, 3>(source, bgra, interleave); break;
    }
    walk.GetCursor(0).MarkDirty();
    return true;
}

}  // namespace

void PlanesToBGRA(CPixmap& bgra, const CPixmap& source) {
    PixmapTileWalk walk(bgra, source, bgra.GetBounds(), source.GetBounds(), 0, 1, 0, sizeof(Bgra));
    if (walk.GetCursorCount() == 2) {
        walk.Run(InterleavePiece);
    }
}

void HsvToRgb8(uint8_t& hue, uint8_t& saturation, uint8_t& value) {
    if (saturation == 0) {
        hue = value;
        saturation = value;
        return;
    }
    constexpr int kSectorWidth = 43;
    constexpr int kSectorCount = 6;
    const int fraction = hue % kSectorWidth * kSectorCount;
    const uint8_t high = value;
    const auto low = static_cast<uint8_t>((255 - saturation) * value / 256);
    const auto falling = static_cast<uint8_t>((65535 - fraction * saturation) * value / 65536);
    const auto rising = static_cast<uint8_t>((65535 - (255 - fraction) * saturation) * value / 65536);
    const std::array<std::array<uint8_t, 3>, kSectorCount> sectors{{
        {high, rising, low},
        {falling, high, low},
        {low, high, rising},
        {low, falling, high},
        {rising, low, high},
        {high, low, falling},
    }};
    const auto [red, green, blue] = sectors[hue / kSectorWidth];
    hue = red;
    saturation = green;
    value = blue;
}

void PremultiplyByMask(const CBasicPixmap& mask, CBasicPixmap& bgra, const CIntRect& maskRect,
                       const CIntRect& bgraRect) {
    ConvertPixels<Bgra, 0>(LayoutOf(mask, maskRect), LayoutOf(bgra, bgraRect),
                           [premultiply = Premultiplier()](Bgra pixel, uint8_t alpha) {
                               return premultiply(pixel, pixel.red, pixel.green, pixel.blue, alpha);
                           });
}

void GrayToComplement(const CBasicPixmap& gray, CBasicPixmap& destination, const CIntRect& sourceRect,
                      const CIntRect& destinationRect) {
    ConvertPixels<uint8_t, 0>(LayoutOf(gray, sourceRect), LayoutOf(destination, destinationRect),
                              [](uint8_t, uint8_t sample) { return static_cast<uint8_t>(~sample); });
}

void GrayAlphaToPremultipliedBGRA(const CBasicPixmap& source, CBasicPixmap& bgra, const CIntRect& sourceRect,
                                  const CIntRect& bgraRect) {
    ConvertPixels<Bgra, 0, 0, 0, 1>(LayoutOf(source, sourceRect), LayoutOf(bgra, bgraRect), Premultiplier());
}

void RGBToBGR(const CBasicPixmap& source, CBasicPixmap& bgra, const CIntRect& sourceRect, const CIntRect& bgraRect) {
    ConvertPixels<Bgra, 0, 1, 2>(LayoutOf(source, sourceRect), LayoutOf(bgra, bgraRect),
                                 [](Bgra pixel, uint8_t red, uint8_t green, uint8_t blue) {
                                     return Bgra{blue, green, red, pixel.alpha};
                                 });
}

void RGBAToPremultipliedBGRA(const CBasicPixmap& source, CBasicPixmap& bgra, const CIntRect& sourceRect,
                             const CIntRect& bgraRect) {
    ConvertPixels<Bgra, 0, 1, 2, 3>(LayoutOf(source, sourceRect), LayoutOf(bgra, bgraRect), Premultiplier());
}

}  // namespace Welkin
