#include "standin/Display.h"

#include <vector>

#include "standin/Document.h"
#include "standin/Services.h"
#include "welkin/runtime/base/Win32.h"

namespace StandIn {

using namespace Kolvarium;

namespace {

// Both take coordinates from the corner of the map's bounds.
uint8_t SampleAt(const PixelMap& map, ptrdiff_t x, ptrdiff_t y, ptrdiff_t plane) {
    return static_cast<const uint8_t*>(map.base)[y * map.rowBytes + x * map.columnBytes + plane * map.planeBytes];
}

uint8_t OpacityAt(const PixelMask& mask, ptrdiff_t x, ptrdiff_t y) {
    return static_cast<const uint8_t*>(mask.data)[y * mask.rowBytes + x * mask.columnBytes];
}

RGBQUAD ColorAt(const PixelMap& map, const ModeTraits& traits, int x, int y) {
    if (traits.colorSpace == ColorSpace::RGB) {
        return {SampleAt(map, x, y, 2), SampleAt(map, x, y, 1), SampleAt(map, x, y, 0)};
    }
    Color color{};
    for (int plane = 0; plane < traits.colorChannels; ++plane) {
        color[plane] = static_cast<float>(SampleAt(map, x, y, plane)) / kLargest8;
    }
    const Color rgb = ToRgb(traits.colorSpace, color);
    const auto byte = [&](int channel) { return static_cast<BYTE>(Quantize(rgb[channel], kLargest8)); };
    return {byte(2), byte(1), byte(0)};
}

RGBQUAD OverChequer(RGBQUAD color, int opacity, int x, int y) {
    constexpr int kSquareSide = 8;
    const int ground = (x ^ y) & kSquareSide ? 0xCC : 0xFF;
    for (BYTE* channel : {&color.rgbBlue, &color.rgbGreen, &color.rgbRed}) {
        *channel = static_cast<BYTE>((*channel * opacity + ground * (kLargest8 - opacity) + kLargest8 / 2) / kLargest8);
    }
    return color;
}

std::vector<RGBQUAD> Render(const PixelMap& map, const Rect32& area) {
    const ModeTraits traits = TraitsOf(static_cast<ImageMode>(map.imageMode));
    std::vector<RGBQUAD> pixels;
    pixels.reserve(static_cast<size_t>(area.right - area.left) * (area.bottom - area.top));
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const int column = x - map.bounds.left;
            const int row = y - map.bounds.top;
            const RGBQUAD color = ColorAt(map, traits, column, row);
            const int opacity = map.masks ? OpacityAt(*map.masks, column, row) : kLargest8;
            pixels.push_back(opacity == kLargest8 ? color : OverChequer(color, opacity, x, y));
        }
    }
    return pixels;
}

bool CanDisplay(ImageMode mode) {
    using enum ImageMode;
    return mode == Gray8 || mode == RGB8 || mode == CMYK8 || mode == Lab8;
}

}  // namespace

Result DisplayPixels(const PixelMap* map, const Rect32* source, int32_t row, int32_t column, void* dc) {
    return Services::Answer(Call::DisplayPixels, [&] {
        if (!CanDisplay(static_cast<ImageMode>(map->imageMode))) {
            return kBadParameter;
        }
        const Rect32 area{std::max(source->top, map->bounds.top), std::max(source->left, map->bounds.left),
                          std::min(source->bottom, map->bounds.bottom), std::min(source->right, map->bounds.right)};
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        if (width <= 0 || height <= 0) {
            return kSuccess;
        }

        const BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                              .biWidth = width,
                                              .biHeight = -height,
                                              .biPlanes = 1,
                                              .biBitCount = 32}};
        ::SetDIBitsToDevice(static_cast<HDC>(dc), column + area.left - source->left, row + area.top - source->top,
                            width, height, 0, 0, 0, height, Render(*map, area).data(), &format, DIB_RGB_COLORS);
        return kSuccess;
    });
}

}  // namespace StandIn
