/*
 * Builds small marks out of the line and rectangle calls of OverlayDrawing, keeping no state.
 * Later calls paint over earlier ones, so their order matters.
 */
#include "deblur/dialog/preview/OverlayMarks.h"

#include "deblur/dialog/preview/OverlayGeometry.h"

namespace Project {

namespace {

constexpr double kLongestBracket = 10;
constexpr Rgba kBracketColor = Rgba::White(200);

// Each corner sends two arms inwards: the right and bottom edges are paired with a negative
// length.
void DrawCorners(HDC dc, const CDoubleRect& box, double length, Rgba color, float penWidth) {
    for (const auto& [x, dx] : {std::pair(box.left, length), std::pair(box.right, -length)}) {
        for (const auto& [y, dy] : {std::pair(box.top, length), std::pair(box.bottom, -length)}) {
            DrawLine(dc, {x, y}, {x + dx, y}, color, penWidth);
            DrawLine(dc, {x, y}, {x, y + dy}, color, penWidth);
        }
    }
}

}  // namespace

void DrawHandle(HDC dc, CDoublePoint center, Rgba outline) {
    const CDoubleRect square = SquareAround(center, kHandleHalfSide);
    DrawRect(dc, square, Filled(Rgba::White(outline.alpha)));
    DrawRect(dc, square, Outlined(outline));
}

void DrawCornerBrackets(HDC dc, const CornerBrackets& brackets) {
    // A side of 24 gives arms of 6; from 40 upwards they stay at 10.
    const double length = std::min(brackets.kernelSide / 4, kLongestBracket);
    DrawCorners(dc, brackets.shadowBox, length, Rgba::Black(), brackets.penWidth);
    DrawCorners(dc, brackets.box, length, kBracketColor, brackets.penWidth);
}

}  // namespace Project
