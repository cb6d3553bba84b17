// The marks that more than one of the preview's overlays are made of. All are in view units.
#pragma once

#include "deblur/dialog/preview/OverlayDrawing.h"

namespace Project {

inline constexpr double kHandleHalfSide = 3;

// A small white square to drag by, as translucent as its outline.
void DrawHandle(HDC dc, CDoublePoint center, Rgba outline);

struct CornerBrackets {
    CDoubleRect box;
    CDoubleRect shadowBox;
    double kernelSide = 0;  // Of the kernel that they stand for; a small one gets shorter brackets.
    float penWidth = 1;
};

// White on a black shadow.
void DrawCornerBrackets(HDC dc, const CornerBrackets& brackets);

}  // namespace Project
