// The records behind paints and pens, with the GDI objects that are made from them. For those two classes only.
#pragma once

#include "welkin/graphics/theme/BitmapHandle.h"
#include "welkin/graphics/theme/CColor.h"
#include "welkin/graphics/theme/DrawingModes.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// What a paint or a pen puts down. An image takes precedence over the pattern.
struct Ink {
    [[nodiscard]] bool HasImage() const { return image.Get() != nullptr; }
    [[nodiscard]] bool HasBitPattern() const { return !HasImage() && pattern != kSolidPattern; }
    [[nodiscard]] bool IsSolid() const { return !HasImage() && pattern == kSolidPattern; }
    [[nodiscard]] CIntPoint GetCellSize() const;

    // GDI draws a one-bit pattern in the text and background colours.
    void SelectColors(HDC dc) const;
    void SelectModes(HDC dc) const;

    CColor color = kBlackColor;
    CColor backColor = kWhiteColor;
    BitPattern pattern = kSolidPattern;
    BitmapHandle image{};
    TransferMode mode = TransferMode::kCopy;
};

// Where GDI refuses a patterned brush or pen, both records hold a solid one.
struct PaintRecord {
    explicit PaintRecord(const Ink& description);

    const Ink ink;
    UniqueBrush brush;
    UniquePen pen;
};

struct PenRecord {
    PenRecord(const Ink& description, int strokeWidth, int strokeHeight);

    [[nodiscard]] bool IsThin() const { return ink.IsSolid() && width <= 1; }
    // Makes the scaled pen when this scale needs one that is not at hand.
    [[nodiscard]] HPEN GetPenForScale(float scale);

    const Ink ink;
    const int width;
    const int height;
    UniqueBrush brush;
    UniquePen pen;

private:
    void BuildScaledPen(float scale);
    [[nodiscard]] UniquePen MakePen(int deviceWidth) const;

    UniquePen scaledPen_;
    float scaledPenScale_ = 1.0f;
};

}  // namespace Welkin
