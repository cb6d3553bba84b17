#include "deblur/filter/stages/DisplayConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "deblur/filter/run/PFilter.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/pixels/pixmap/CBlendTable.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/process/PixmapRectAccess.h"

namespace Project {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kAlphaByte = 3;
constexpr uint8_t kWhite = 255;

template <class Sample>
void ConvertInPieces(Kolvarium::SuiteResult (*convert)(const Sample*, uint8_t*, int16_t), const Sample* source,
                     uint8_t* destination, int count) {
    constexpr int kLongestPiece = std::numeric_limits<int16_t>::max();
    for (int start = 0; start < count; start += kLongestPiece) {
        convert(source + start, destination + start, static_cast<int16_t>(std::min(kLongestPiece, count - start)));
    }
}

float LimitTransparency(float value) {
    return std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
}

// The last plane is the transparency.
void ReduceThroughSuite(const Kolvarium::ColorSpaceSuite& suite, const PixelPlaneLayout& deep,
                        const PixelPlaneLayout& bytes) {
    std::vector<float> limited(static_cast<size_t>(deep.width));
    for (int plane = 0; plane < deep.planeCount; ++plane) {
        for (int row = 0; row < deep.height; ++row) {
            if (deep.depth == 16) {
                ConvertInPieces(suite.convert16To8, deep.GetRow<const uint16_t>(plane, row), bytes.GetRow(plane, row),
                                deep.width);
                continue;
            }
            const float* samples = deep.GetRow<float>(plane, row);
            if (plane == deep.planeCount - 1) {
                std::transform(samples, samples + deep.width, limited.begin(), LimitTransparency);
                samples = limited.data();
            }
            ConvertInPieces(suite.convert32To8, samples, bytes.GetRow(plane, row), deep.width);
        }
    }
}

// An 8-bit copy of some planes, of which the last is the transparency.
CMemoryPixmap ReduceTo8Bits(const CPixmap& pixmap, const CIntRect& rect, PlaneRange planes) {
    CMemoryPixmap bytes = CMemoryPixmap::CMemoryPixmapFromRect(rect, 8, planes.count);
    bytes.Clear();
    if (pixmap.GetDepth() == 8) {
        const CIntRect known = rect.Intersection(pixmap.GetBounds());
        CopyPixmapPlanes(bytes, pixmap, known, known, 0, planes.count, planes.first);
    } else if (const Kolvarium::ColorSpaceSuite* suite = GetFilter()->GetColorSpaceSuite()) {
        ReduceThroughSuite(*suite, PixmapRectAccess(pixmap, rect, planes.first, planes.count).GetLayout(),
                           PixmapRectAccess(bytes, rect).GetLayout());
    }
    return bytes;
}

CMemoryPixmap ReadMask(const CPixmap& pixmap, const CIntRect& rect, int plane) {
    if (pixmap.GetDepth() != 16) {
        return ReduceTo8Bits(pixmap, rect, {plane, 1});
    }
    CMemoryPixmap mask = CMemoryPixmap::CMemoryPixmapFromRect(rect, 8, 1);
    const PixmapRectAccess in(pixmap, rect, plane, 1);
    for (int row = 0; row < rect.Height(); ++row) {
        const uint16_t* samples = in.GetLayout().GetRow<uint16_t>(0, row);
        std::transform(samples, samples + rect.Width(), mask.GetData() + row * mask.GetRowBytes(),
                       [](uint16_t sample) { return static_cast<uint8_t>(std::min(sample * 255 >> 15, 255)); });
    }
    return mask;
}

// Calls `change` with each BGRA pixel of `rect`, and its column and row in that rectangle.
template <class Change>
void ChangePixels(CPixmap& display, const CIntRect& rect, Change change) {
    PixmapRectAccess access(display, rect);
    const PixelPlaneLayout& layout = access.GetLayout();
    for (int row = 0; row < layout.height; ++row) {
        uint8_t* pixel = layout.GetRow(0, row);
        for (int column = 0; column < layout.width; ++column, pixel += kBytesPerPixel) {
            change(pixel, column, row);
        }
    }
    access.MarkDirty();
    access.Flush();
}

}  // namespace

void ConvertToDisplayPixmap(const CPixmap& pixmap, const CIntRect& rect, CImage& image, CIntPoint corner,
                            HostTransparency transparency) {
    const PFilter& filter = *GetFilter();
    const CMemoryPixmap bytes = ReduceTo8Bits(pixmap, rect, {0, filter.GetChannelCount() + 1});
    // A transparency that could not be converted would make the picture look empty.
    const bool converted = pixmap.GetDepth() == 8 || filter.GetColorSpaceSuite();
    const bool shown = converted && transparency == HostTransparency::kShown;
    filter.DrawImageThroughHost(bytes, rect, image, corner, shown ? Transparency::Use : Transparency::Ignore,
                                To8BitMode(filter.GetColorSpaceClass()));
}

void ApplyMaskToDisplayPixmap(CPixmap& display, const CPixmap& source, const CIntRect& displayRect,
                              const CIntRect& sourceRect, int maskPlane) {
    const CMemoryPixmap mask = ReadMask(source, sourceRect, maskPlane);
    const uint8_t* opacities = mask.GetData();
    const int64_t rowBytes = mask.GetRowBytes();
    const CBlendTable& table = *GetBlendTable();
    ChangePixels(display, displayRect, [&](uint8_t* pixel, int column, int row) {
        const uint8_t opacity = opacities[row * rowBytes + column];
        const uint8_t* weighted = table.GetRow(opacity);
        for (int color = 0; color < kAlphaByte; ++color) {
            pixel[color] = static_cast<uint8_t>(weighted[pixel[color]] + kWhite - opacity);
        }
    });
}

void DrawForDisplay(const CPixmap& pixmap, const CIntRect& rect, CImage& image, bool maskFade) {
    ConvertToDisplayPixmap(pixmap, rect, image, {}, maskFade ? HostTransparency::kIgnored : HostTransparency::kShown);
    if (maskFade) {
        ApplyMaskToDisplayPixmap(image.GetPixmap(), pixmap, rect.MovedTo({}), rect, GetFilter()->GetChannelCount());
    }
}

void SetImageAlpha(CImage& image, const CDoubleRect& rect, uint8_t alpha) {
    CPixmap& pixels = image.GetPixmap();
    ChangePixels(pixels, EnclosingIntRect(rect).Intersection(pixels.GetBounds()),
                 [alpha](uint8_t* pixel, int, int) { pixel[kAlphaByte] = alpha; });
}

void HighlightPixels(CPixmap& display, const CIntRect& rect, uint8_t threshold, uint32_t color) {
    ChangePixels(display, rect, [=](uint8_t* pixel, int, int) {
        if (std::max({pixel[0], pixel[1], pixel[2]}) > threshold) {
            std::memcpy(pixel, &color, kBytesPerPixel);
        }
    });
}

}  // namespace Project
