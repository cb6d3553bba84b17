/*
 * Sizes and positions a tree of view proxies in two passes that must run in this order.
 * LayoutUlxView works from the leaves up and grows a parent to hold its children. PlaceUlxChildren
 * works from the top down, since a parent may stretch a child before that child arranges its own
 * children. ArrangementOf gives both passes the matching functions for a column, a row or an
 * overlay, and the label widths and top insets gathered in the first pass are used by the second.
 */
#include "welkin/layout/language/UlxSolver.h"

#include <algorithm>
#include <cmath>

#include "welkin/layout/language/UlxViewProxy.h"

namespace Welkin {
namespace {

using enum EUlxAlignment;
using View = UlxViewProxy;
using Direction = UlxAxis View::*;

// Pointers to the axis members let the same stacking code run down a column and along a row.
constexpr Direction kAcross = &View::x;
constexpr Direction kDown = &View::y;

// Measuring grows lengths through this, so a size the view came with acts as a minimum.
void Raise(UlxLength& length, UlxLength minimum) {
    length = std::max(length, minimum);
}

void LimitHeight(View& view) {
    // A limit of 0 or less means no limit.
    if (view.maxHeight > 0) {
        view.y.size = std::min(view.y.size, view.maxHeight);
    }
}

// Unset means centred vertically but start-aligned horizontally; reading the field directly would
// miss this.
EUlxAlignment AlignmentOf(const View& view, Direction direction) {
    const EUlxAlignment alignment = (view.*direction).alignment;
    if (alignment != kUnset) {
        return alignment;
    }
    return direction == kDown ? kCenter : kStart;
}

// The length of the children end to end, with the spacing between them.
UlxLength StackedSize(const View& view, Direction direction) {
    // Starting one spacing short cancels the one added after the last child: three children of 20
    // with spacing 5 give -5 + 3 * 25 = 70.
    UlxLength size = -view.spacing;
    for (const auto& child : view.children) {
        size += (*child.*direction).size + view.spacing;
    }
    return size;
}

// Needs at least one child, which LayoutUlxView and PlaceUlxChildren check before they come here.
bool LeadsWithLabel(const View& row) {
    const View& first = *row.children.front();
    return first.hasLabel && first.x.alignment != kCenter;
}

// Keeps the part beside the label: a width of 100 with a label of 30 becomes 115 for a label of
// 45, with 70 beside it both times.
void WidenLabel(View& view, UlxLength labelWidth) {
    view.x.size += labelWidth - view.labelWidth;
    view.labelWidth = labelWidth;
}

// What sticks out of the children beyond the margins sticks out of the parent.
void AbsorbOutsets(UlxAxis& parent, const UlxAxis& first, const UlxAxis& last) {
    Raise(parent.outsetStart, first.outsetStart - parent.marginStart);
    Raise(parent.outsetEnd, last.outsetEnd - parent.marginEnd);
}

void GrowToHold(View& view, UlxLength width, UlxLength height) {
    Raise(view.x.size, width + view.x.Margins());
    Raise(view.y.size, height + view.y.Margins());
    // Comes last, so the limit wins over the height the content asks for.
    LimitHeight(view);
}

void MeasureColumn(View& column) {
    // Along the stack only the outermost children can reach past the margins; across it, any child
    // can.
    AbsorbOutsets(column.y, column.children.front()->y, column.children.back()->y);
    UlxLength widest = 0;
    UlxLength widestLabel = 0;
    UlxLength widestRest = 0;
    for (const auto& child : column.children) {
        AbsorbOutsets(column.x, child->x, child->x);
        const EUlxAlignment alignment = AlignmentOf(*child, kAcross);
        // Only start-aligned and filling children join the common label column. The others count
        // with their whole width, label or not.
        if (alignment != kStart && alignment != kFill) {
            Raise(widest, child->x.size);
        } else if (child->hasLabel) {
            // Label and rest are maximised separately, because the rests line up behind the widest
            // label. Labels of 30 and 50 with rests of 70 and 20 need 50 + 70 = 120, more than
            // either child's own width.
            Raise(widestLabel, child->labelWidth);
            Raise(widestRest, child->x.size - child->labelWidth);
            column.hasLabel = true;
        } else {
            Raise(widest, child->inset + child->x.size);
        }
    }
    if (column.hasLabel) {
        // Includes the margin, so that an enclosing column can line this one up like any labelled
        // child. PlaceColumn takes the margin off again.
        Raise(column.labelWidth, column.x.marginStart + widestLabel);
    }
    GrowToHold(column, std::max(widestLabel + widestRest, widest), StackedSize(column, kDown));
}

void MeasureRow(View& row) {
    // Unlike a column, a row deducts its own outset from what it absorbs at its ends.
    const auto absorb = [](UlxLength& outset, UlxLength excess) {
        // An outset of 2 and an excess of 10 give max(2, 10 - 2) = 8.
        Raise(outset, std::max<UlxLength>(excess, 0) - outset);
    };
    absorb(row.x.outsetStart, row.children.front()->x.outsetStart - row.x.marginStart);
    absorb(row.x.outsetEnd, row.children.back()->x.outsetEnd - row.x.marginEnd);
    if (LeadsWithLabel(row)) {
        row.hasLabel = true;
        row.labelWidth = row.children.front()->labelWidth + row.x.InteriorStart();
    }
    UlxLength belowLine = 0;
    for (const auto& child : row.children) {
        // The children share a line, and topInset is the part of a child above it. A height of 20
        // with inset 4 and one of 24 with inset 0 need 4 + 24 = 28, if the row has no inset of its
        // own.
        Raise(row.topInset, child->topInset);
        Raise(belowLine, child->y.size - child->topInset);
        AbsorbOutsets(row.y, child->y, child->y);
    }
    GrowToHold(row, StackedSize(row, kAcross), row.topInset + belowLine);
}

void MeasureOverlay(View& overlay) {
    UlxLength widest = 0;
    UlxLength tallest = 0;
    for (const auto& child : overlay.children) {
        AbsorbOutsets(overlay.x, child->x, child->x);
        AbsorbOutsets(overlay.y, child->y, child->y);
        Raise(widest, child->x.size);
        Raise(tallest, child->y.size);
    }
    GrowToHold(overlay, widest, tallest);
}

// Each flexible child's share of the room to spare along the stack.
UlxLength SpareShare(const View& view, Direction direction) {
    // Filling, centred and proportional children are flexible. An unset child is therefore
    // flexible down a column but not along a row.
    const UlxLength flexible = std::ranges::count_if(view.children, [&](const auto& child) {
        const EUlxAlignment alignment = AlignmentOf(*child, direction);
        return alignment != kStart && alignment != kEnd;
    });
    const UlxLength spare = (view.*direction).InteriorSize() - StackedSize(view, direction);
    // An interior of 100, a stack of 70 and two flexible children give 15 each. The tests avoid a
    // division by zero, and a negative share when the stack is too long.
    return flexible > 0 && spare > 0 ? spare / flexible : 0;
}

// The further along the stack a proportional child is, the further along its share it sits.
UlxLength ProportionalPosition(const UlxAxis& parent, UlxLength size, UlxLength position, UlxLength share) {
    const UlxLength travel = parent.InteriorSize() - parent.outsetStart - parent.outsetEnd - size - share;
    if (travel == 0) {
        return position;
    }
    // With an interior of 100 from 0, no outsets, a size of 20 and a share of 30, travel is 50. A
    // child at 25 is halfway, so it moves by 15 to 40; one at the interior's start stays.
    const double progress = static_cast<double>(position - parent.InteriorStart()) / static_cast<double>(travel);
    return ToUlxInteger(std::round(progress * static_cast<double>(share) + static_cast<double>(position)));
}

// Packs the end-aligned children that close the stack against its far margin. Answers how many come before them.
size_t PlaceEndRun(View& view, Direction direction) {
    const UlxAxis& parent = view.*direction;
    UlxLength edge = parent.size - parent.marginEnd;
    size_t count = view.children.size();
    // Runs backwards from the last child. In a size of 100 with end margin 10 and spacing 5, two
    // children of 20 land at 70 and 45. An end-aligned child followed by another kind is not
    // reached and is stacked with the rest.
    for (; count > 0 && AlignmentOf(*view.children[count - 1], direction) == kEnd; --count) {
        UlxAxis& child = *view.children[count - 1].*direction;
        child.position = edge - child.size;
        edge = child.position - view.spacing;
    }
    return count;
}

void PlaceAlongStack(View& view, Direction direction) {
    const UlxAxis& parent = view.*direction;
    // Must be computed before the loop, which enlarges filling children and so changes the sum it
    // rests on.
    const UlxLength share = SpareShare(view, direction);
    const size_t leading = PlaceEndRun(view, direction);
    UlxLength position = parent.InteriorStart();
    for (size_t index = 0; index < leading; ++index) {
        View& child = *view.children[index];
        UlxAxis& axis = child.*direction;
        axis.position = position;
        switch (AlignmentOf(child, direction)) {
            case kFill:
                axis.size += share;
                if (direction == kDown) {
                    // Room the limit takes back is not shared out again; the children after this
                    // one just move up.
                    LimitHeight(child);
                }
                break;
            case kCenter:
                // Half the share goes before the child and the remainder after it, as the position
                // advances by the whole share.
                axis.position += share / 2;
                position += share;
                break;
            case kProportional:
                axis.position = ProportionalPosition(parent, axis.size, position, share);
                position += share;
                break;
            default: break;
        }
        position += axis.size + view.spacing;
    }
}

// Layouts are tuned to two quirks: centring ignores the margins, and right alignment keeps the left margin.
void PlaceAcross(const UlxAxis& parent, View& child) {
    switch (AlignmentOf(child, kAcross)) {
        case kFill:
            child.x.size = parent.InteriorSize();
            child.x.position = parent.InteriorStart();
            break;
        case kCenter:
        case kProportional: child.x.position = (parent.size - child.x.size) / 2 + parent.outsetStart; break;
        case kEnd: child.x.position = parent.size - child.x.size - parent.InteriorStart(); break;
        default: child.x.position = child.inset + parent.InteriorStart(); break;
    }
}

void PlaceColumn(View& column) {
    PlaceAlongStack(column, kDown);
    const UlxLength labelWidth = column.labelWidth - column.x.marginStart;
    for (const auto& child : column.children) {
        const EUlxAlignment alignment = AlignmentOf(*child, kAcross);
        if (column.hasLabel && (alignment == kFill || (alignment == kStart && child->hasLabel))) {
            // Must precede PlaceAcross, which replaces the width of a filling child. Done
            // afterwards, the label's growth would push that child beyond the interior.
            WidenLabel(*child, labelWidth);
        }
        PlaceAcross(column.x, *child);
    }
}

void PlaceOnLine(const View& row, View& child) {
    // Undoes the sharing in MeasureRow: with a row inset of 4, a child of inset 0 starts 4 lower
    // than one of inset 4.
    const UlxLength top = row.y.InteriorStart() + row.topInset - child.topInset;
    const UlxLength bottom = row.y.outsetStart + row.y.size - row.y.marginEnd;
    switch (AlignmentOf(child, kDown)) {
        case kFill:
            child.y.position = top;
            child.y.size = bottom - top;
            LimitHeight(child);
            break;
        case kStart: child.y.position = top; break;
        case kEnd: child.y.position = bottom - child.y.size; break;
        // A proportional child keeps the vertical position it came with.
        case kProportional: break;
        default: child.y.position = top + (bottom - child.y.size - top) / 2; break;
    }
}

void PlaceRow(View& row) {
    // The enclosing column may have widened the row's label to line it up with other rows'.
    if (row.labelWidth > 0 && LeadsWithLabel(row)) {
        // Subtracts what MeasureRow added, so the label stays as it was if no column widened it.
        WidenLabel(*row.children.front(), row.labelWidth - row.x.InteriorStart());
    }
    for (const auto& child : row.children) {
        PlaceOnLine(row, *child);
    }
    // Has to follow the label's widening, since a wider first child pushes the others along.
    PlaceAlongStack(row, kAcross);
}

void PlaceOverlay(View& overlay) {
    for (const auto& child : overlay.children) {
        PlaceAcross(overlay.x, *child);
        child->y.position = overlay.y.InteriorStart();
        // The children are stretched to the interior's height whatever their vertical alignment.
        child->y.size = overlay.y.InteriorSize();
        LimitHeight(*child);
    }
}

// The two functions belong together, as `place` relies on what `measure` stored in the view.
struct Arrangement {
    void (*measure)(View&);
    void (*place)(View&);
};

Arrangement ArrangementOf(const View& view) {
    switch (view.placement) {
        case EUlxPlacement::kRow: return {MeasureRow, PlaceRow};
        case EUlxPlacement::kOverlay: return {MeasureOverlay, PlaceOverlay};
        default: return {MeasureColumn, PlaceColumn};
    }
}

}  // namespace

void LayoutUlxView(UlxViewProxy& view) {
    if (view.children.empty()) {
        return;
    }
    for (const auto& child : view.children) {
        LayoutUlxView(*child);
    }
    if (view.reverse) {
        // Done before measuring, because outsets and labels depend on which child is first. It
        // reorders the children for good, so a second call would turn them back.
        std::ranges::reverse(view.children);
    }
    ArrangementOf(view).measure(view);
}

void PlaceUlxChildren(UlxViewProxy& view) {
    if (view.children.empty()) {
        return;
    }
    ArrangementOf(view).place(view);
    for (const auto& child : view.children) {
        // Added after the whole row, column or overlay is placed, so an offset shifts this child
        // without moving its siblings.
        child->x.position += child->x.offset;
        child->y.position += child->y.offset;
        PlaceUlxChildren(*child);
    }
}

}  // namespace Welkin
