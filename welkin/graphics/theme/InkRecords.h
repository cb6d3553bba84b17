// The records behind paints and pens, with the GDI objects that are made from them. For those two classes only.
#pragma once

#include <vector>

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
    // Makes the pen for this scale when it needs one that is not at hand. The pen lasts as long as the record.
    [[nodiscard]] HPEN GetPenForScale(float scale);

    const Ink ink;
    const int width;
    const int height;
    UniqueBrush brush;
    UniquePen pen;

private:
    struct ScaledPen {
        float scale;
        UniquePen pen;
    };

    [[nodiscard]] HPEN BuildScaledPen(float scale);
    [[nodiscard]] UniquePen MakePen(int deviceWidth) const;

    // One for each scale drawn at, which are the few of the monitors. None is replaced: a window's own device context
    // keeps the pen of its last paint selected, and GDI does not delete a selected object.
    std::vector<ScaledPen> scaledPens_;
};

}  // namespace Welkin
