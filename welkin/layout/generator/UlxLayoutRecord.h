// The geometry of the layout element being built, in the form in which builders read and change it.
#pragma once

#include <cstdint>
#include <optional>

namespace Welkin {

class CExpressionScope;

// These are not the numbers that a text's place_ and align_ names stand for.
enum class ELayoutPlacement : uint32_t { kUnset, kColumn, kRow, kOverlay };
enum class ELayoutAlignment : uint32_t { kUnset, kStart, kEnd, kCenter, kFill, kProportional };

// In view units; empty when the text gives none. What a builder stores while measuring goes to the solver, cut to a
// whole number.
using LayoutLength = std::optional<double>;

// A length for each side of a box, which may be given for all sides, for a pair of them or for one.
struct LayoutSides {
    LayoutLength all;
    LayoutLength x;  // left and right
    LayoutLength y;  // top and bottom
    LayoutLength left, top, right, bottom;

    // The most specific length that is given for the side.
    [[nodiscard]] LayoutLength ResolveLeft() const { return Resolve(left, x); }
    [[nodiscard]] LayoutLength ResolveTop() const { return Resolve(top, y); }
    [[nodiscard]] LayoutLength ResolveRight() const { return Resolve(right, x); }
    [[nodiscard]] LayoutLength ResolveBottom() const { return Resolve(bottom, y); }

private:
    [[nodiscard]] LayoutLength Resolve(LayoutLength side, LayoutLength pair) const {
        return side ? side : pair ? pair : all;
    }
};

struct UlxLayoutRecord {
    ELayoutPlacement placement = ELayoutPlacement::kUnset;
    ELayoutAlignment horizontal = ELayoutAlignment::kUnset;
    ELayoutAlignment vertical = ELayoutAlignment::kUnset;
    ELayoutAlignment childHorizontal = ELayoutAlignment::kUnset;
    ELayoutAlignment childVertical = ELayoutAlignment::kUnset;

    LayoutLength width, height;
    LayoutLength left, top, right, bottom;  // from the origin of the parent's content
    LayoutLength leftOffset, topOffset;
    LayoutSides margin;   // inside the box, around the children
    LayoutSides outset;   // how far the visuals reach beyond the box
    LayoutSides cushion;  // inside the box, left uncovered by the pane
    LayoutLength spacing, inset, topInset;

    [[nodiscard]] bool HasSize() const { return width && height; }

    // Gives the element its natural size wherever the text leaves the size open.
    void FillUnsetSize(double naturalWidth, double naturalHeight) {
        width = width.value_or(naturalWidth);
        height = height.value_or(naturalHeight);
    }
};

// A variable that holds a string or the undefined value leaves its field unset.
UlxLayoutRecord ReadUlxLayoutAttributes(const CExpressionScope& scope);

// Defines a variable for each field that is set; outsets go to the four sides' names, which the solver reads.
void WriteUlxLayoutAttributes(const UlxLayoutRecord& record, CExpressionScope& scope);

}  // namespace Welkin
