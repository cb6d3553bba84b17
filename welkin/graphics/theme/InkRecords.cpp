/*
 * Turns the description of an ink into the GDI brush and pens that draw with it. A record picks a
 * tile, which is the ink's image or else a bitmap built from its bit pattern, and the makers treat
 * a null tile as solid. PenRecord also builds wider pens when a larger scale asks for them, and
 * keeps each one for later draws at the same scale.
 */
#include "welkin/graphics/theme/InkRecords.h"

namespace Welkin {
namespace {

// Up to this scale a pen is drawn at its own width.
constexpr double kScaledPenThreshold = 1.1;

UniqueBitmap MakePatternBitmap(const Ink& ink) {
    if (!ink.HasBitPattern()) {
        return {};
    }
    return UniqueBitmap(::CreateBitmap(kPatternSize, kPatternSize, 1, 1, MakePatternRows(ink.pattern).data()));
}

// Repeats the bitmap, or is solid without one.
LOGBRUSH DescribeBrush(CColor color, HBITMAP tile) {
    return {static_cast<UINT>(tile ? BS_PATTERN : BS_SOLID), ColorToColorRef(color), reinterpret_cast<ULONG_PTR>(tile)};
}

UniqueBrush MakeBrush(CColor color, HBITMAP tile) {
    const LOGBRUSH description = DescribeBrush(color, tile);
    UniqueBrush brush(::CreateBrushIndirect(&description));
    // The retry passes no tile, and without a tile the result is returned even when it is empty,
    // so this calls itself once at most.
    return brush || !tile ? std::move(brush) : MakeBrush(color, nullptr);
}

UniquePen MakeGeometricPen(int width, CColor color, HBITMAP tile) {
    // The pen must be geometric: GDI allows a cosmetic pen only a solid brush and a width of 1.
    constexpr DWORD kStyle = PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_MITER | PS_INSIDEFRAME;
    const LOGBRUSH description = DescribeBrush(color, tile);
    return UniquePen(::ExtCreatePen(kStyle, static_cast<DWORD>(width), &description, 0, nullptr));
}

}  // namespace

CIntPoint Ink::GetCellSize() const {
    return HasImage() ? CIntPoint(image.GetWidth(), image.GetHeight()) : CIntPoint(kPatternSize, kPatternSize);
}

void Ink::SelectColors(HDC dc) const {
    ::SetTextColor(dc, ColorToColorRef(color));
    ::SetBkColor(dc, ColorToColorRef(backColor));
}

void Ink::SelectModes(HDC dc) const {
    const GdiMixMode mix = TransferModeToRop2(mode);
    ::SetROP2(dc, mix.rop2);
    ::SetBkMode(dc, mix.backgroundMode);
}

PaintRecord::PaintRecord(const Ink& description) : ink(description) {
    // A local and not a temporary, because the bitmap must exist until both the brush and the pen
    // are made from it.
    const UniqueBitmap patternBitmap = MakePatternBitmap(ink);
    const HBITMAP tile = ink.HasImage() ? ink.image.Get() : patternBitmap.Get();
    brush = MakeBrush(ink.color, tile);
    pen = MakeGeometricPen(1, ink.color, tile);
    if (!pen) {
        pen = MakeGeometricPen(1, ink.color, nullptr);
    }
}

// MakePen already runs here and reads ink and width, so both must stay declared before pen. A
// negative height means a square tip: 3 and -1 give 3 by 3.
PenRecord::PenRecord(const Ink& description, int strokeWidth, int strokeHeight)
    : ink(description),
      width(strokeWidth),
      height(strokeHeight < 0 ? strokeWidth : strokeHeight),
      brush(MakeBrush(ink.color, ink.HasImage() ? ink.image.Get() : MakePatternBitmap(ink).Get())),
      pen(MakePen(width)) {}

HPEN PenRecord::GetPenForScale(float scale) {
    if (static_cast<double>(scale) <= kScaledPenThreshold) {
        return pen.Get();
    }
    for (const ScaledPen& scaled : scaledPens_) {
        // Exact comparison is enough, since a scale that differs slightly only gets a pen of its
        // own.
        if (scaled.scale == scale) {
            return scaled.pen.Get();
        }
    }
    return BuildScaledPen(scale);
}

// Without a pen of its own, the scale draws with the base pen.
HPEN PenRecord::BuildScaledPen(float scale) {
    // The fraction is cut off: width 3 at scale 1.5 gives 4.
    UniquePen made = MakePen(static_cast<int>(static_cast<float>(width) * scale));
    if (!made) {
        return pen.Get();
    }
    // Growth of the vector moves the owners but not the GDI handles, so handles given out earlier
    // stay valid.
    return scaledPens_.emplace_back(scale, std::move(made)).pen.Get();
}

// A one-bit pattern gets a solid pen: that only shapes the path, which the brush then fills.
UniquePen PenRecord::MakePen(int deviceWidth) const {
    if (!ink.IsSolid()) {
        if (UniquePen made = MakeGeometricPen(deviceWidth, ink.color, ink.image.Get())) {
            return made;
        }
    }
    return width <= 1 ? UniquePen(::CreatePen(PS_SOLID, deviceWidth, ColorToColorRef(ink.color)))
                      : MakeGeometricPen(deviceWidth, ink.color, nullptr);
}

}  // namespace Welkin
