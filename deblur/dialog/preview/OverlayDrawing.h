// Anti-aliased, translucent shapes for the dialog's overlays, drawn with GDI+ straight onto a device context, in its
// units. Nothing is kept between calls and failures are ignored. The host must have started GDI+.
//
// Inside a window class, which is a port and has members of the same names, write Project::DrawRect.
#pragma once

#include <cstdint>
#include <optional>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Handles.h"

namespace Project {

struct Rgba {
    static constexpr std::uint8_t kOpaque = 255;

    [[nodiscard]] static constexpr Rgba Grey(std::uint8_t level, std::uint8_t alpha = kOpaque) {
        return {level, level, level, alpha};
    }
    [[nodiscard]] static constexpr Rgba Black(std::uint8_t alpha = kOpaque) { return Grey(0, alpha); }
    [[nodiscard]] static constexpr Rgba White(std::uint8_t alpha = kOpaque) { return Grey(255, alpha); }

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = kOpaque;
};

// How a closed shape is painted: Filled(color) or Outlined(color, penWidth).
struct ShapeInk {
    Rgba color;
    std::optional<float> penWidth;  // None for a fill.
};

[[nodiscard]] constexpr ShapeInk Filled(Rgba color) {
    return {color, std::nullopt};
}
[[nodiscard]] constexpr ShapeInk Outlined(Rgba color, float penWidth = 1) {
    return {color, penWidth};
}

// Dashes and gaps of four pen widths each.
struct DashInk {
    Rgba color;
    std::optional<Rgba> gapColor{};  // Without one the gaps stay transparent.
    float penWidth = 1;
};

void DrawLine(HDC dc, CDoublePoint from, CDoublePoint to, Rgba color, float penWidth = 1);
void DrawRect(HDC dc, const CDoubleRect& rect, const ShapeInk& ink);
void DrawEllipse(HDC dc, const CDoubleRect& rect, const ShapeInk& ink);
// One that is no wider than its radius, such as a progress bar at its start, is a sliver of its left end.
void DrawRoundRect(HDC dc, const CDoubleRect& rect, CDoublePoint radii, const ShapeInk& ink);
void DrawDashedLine(HDC dc, CDoublePoint from, CDoublePoint to, const DashInk& ink);
// Each edge starts its dashes afresh, at its left or top end.
void DrawDashedRect(HDC dc, const CDoubleRect& rect, const DashInk& ink);
void FillTriangle(HDC dc, CDoublePoint a, CDoublePoint b, CDoublePoint c, Rgba color);

// A white rounded square of `side` with the bitmap's top-left square of `sourceSide` scaled to `innerSide` in its
// middle. The bitmap must not be selected into a device context.
[[nodiscard]] UniqueBitmap MakeFramedThumbnail(int side, int innerSide, HBITMAP bitmap, int sourceSide);
// In screen pixels; layered windows are included.
[[nodiscard]] UniqueBitmap CaptureScreenRect(const CIntRect& rect);
// Cuts the corners of a window of `size` round; both are in pixels. False when the system refuses.
bool RoundWindowCorners(HWND window, CIntPoint size, int cornerSize);
// Whether the compositor now blurs what lies behind the window.
bool EnableBlurBehind(HWND window);

}  // namespace Project
