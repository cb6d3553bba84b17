// Scrolling a view, and bringing things into sight.
#include <algorithm>
#include <array>
#include <cmath>

#include "welkin/graphics/ports/CSavedPortState.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

namespace {

// What a scroll leaves to be drawn, in the order of drawing.
using UncoveredPieces = std::array<CRegion, 4>;

// The top strip, the side strip, whatever else is uncovered, and the bottom strip. No two overlap.
UncoveredPieces SplitIntoStrips(const CRegion& uncovered, const CRegion& scrolled, CDoublePoint delta) {
    // With a box from 0 to 100 on both axes and a delta of (10, 20), the top strip is empty, the
    // side strip is x 90 to 100 down to y 80, and the bottom strip is y 80 to 100 at full width.
    // The delta must be smaller than the box, which ScrollOnScreen sees to.
    const CDoubleRect box = scrolled.GetBoundsRect();
    const double keptTop = box.top - std::min(delta.y, 0.0);
    const double keptBottom = box.bottom - std::max(delta.y, 0.0);
    const double sideLeft = delta.x > 0 ? box.right - delta.x : box.left;
    const CRegion top = CRegion(box.left, box.top, box.right, keptTop) & scrolled;
    const CRegion side = CRegion(sideLeft, keptTop, sideLeft + std::abs(delta.x), keptBottom) & scrolled;
    const CRegion bottom = CRegion(box.left, keptBottom, box.right, box.bottom) & scrolled;
    return {top, side, uncovered - top - side - bottom, bottom};
}

// Zero when the rectangle lies inside the bounds or sticks out on both sides. With bounds 0 to
// 100, 120 to 140 gives 130 - 50 = 80, while 50 to 200 is too long to centre and gives 50, so that
// the low edges meet.
double DistanceToCenter(Span rect, Span bounds) {
    const bool outAtHigh = bounds.low <= rect.low && rect.high > bounds.high;
    const bool outAtLow = rect.low < bounds.low && rect.high < bounds.high;
    if (!outAtHigh && !outAtLow) {
        return 0.0;
    }
    if (rect.Length() < bounds.Length()) {
        return rect.Middle() - bounds.Middle();
    }
    return outAtHigh ? rect.low - bounds.low : rect.high - bounds.high;
}

// A rectangle that fits comes to rest at the edge by which it left; one that does not fills the view.
double DistanceToEdge(Span rect, Span bounds, bool partial) {
    // Unless partial is set, a rectangle that still shows in part along this axis stays where it
    // is.
    const bool outAtLow = rect.low < bounds.low && (partial || rect.high <= bounds.low);
    const bool outAtHigh = rect.high > bounds.high && (partial || rect.low >= bounds.high);
    if (!outAtLow && !outAtHigh) {
        return 0.0;
    }
    const bool fits = rect.Length() < bounds.Length();
    // With bounds 0 to 100, 120 to 140 fits and gives 140 - 100 = 40; 120 to 300 does not fit and
    // gives 120, by its low edge.
    return outAtLow == fits ? rect.low - bounds.low : rect.high - bounds.high;
}

template <class Distance>
void ScrollTowards(CView& view, const CDoubleRect& rect, ScrollOptions options, Distance distance) {
    CDoublePoint delta;
    for (const ViewAxis& axis : kViewAxes) {
        delta.*axis.coordinate = distance(axis.Of(rect), axis.Of(view.GetBounds()));
    }
    if (delta != CDoublePoint()) {
        view.ScrollToPosition(view.GetScrollPosition() + delta, options);
    }
}

// Expects a range that is not negative: with a range of 100, -5 becomes 0 and 120 becomes 100.
template <class T>
CPointT<T> ClampToRange(CPointT<T> position, CPointT<T> range) {
    return {position.x < 0 ? 0 : std::min(position.x, range.x), position.y < 0 ? 0 : std::min(position.y, range.y)};
}

}  // namespace

bool IsNegligibleScroll(CDoublePoint delta) {
    constexpr double kTolerance = 5e-5;
    return std::abs(delta.x) <= kTolerance && std::abs(delta.y) <= kTolerance;
}

CDoublePoint CView::ClampScrollPosition(CDoublePoint position) const {
    return ClampToRange(position, GetScrollRange());
}

CIntPoint CView::ClampScrollPositionInt(CIntPoint position) const {
    return ClampToRange(position, CIntPoint(GetScrollRange()));
}

// Copies no pixels and calls neither WillScrollTree nor DidScroll; the visible part is left to be
// drawn later.
void CView::ScrollTo(CDoublePoint position) {
    const CDoublePoint delta = ClampScrollPosition(position) - GetScrollPosition();
    if (delta == CDoublePoint()) {
        return;
    }
    ShiftViewAndChildren(delta);
    if (IsVisible()) {
        InvalidateVisible();
    }
}

void CView::ScrollToPosition(CDoublePoint position, ScrollOptions options) {
    ScrollBy(CDoublePoint(CFloatPoint(ClampScrollPosition(position) - GetScrollPosition())), options);
}

// Takes the delta as it is, so the caller must keep it within the range, as ScrollToPosition does
// by clamping.
void CView::ScrollBy(CDoublePoint delta, ScrollOptions options) {
    if (IsNegligibleScroll(delta)) {
        return;
    }
    const bool visible = IsVisible();
    if (visible) {
        ScrollOnScreen(delta, options.prefocused);
    } else {
        WillScrollTree();
        ShiftViewAndChildren(delta);
    }
    // The notify option governs DidScroll alone; DidScrollTree runs either way.
    if (options.notify) {
        DidScroll({delta, GetScrollPosition(), GetScrollRange(), bounds_.Size()});
    }
    // The call stands first so that native controls are invalidated even in a hidden view.
    if (InvalidateNativeControls() && visible) {
        UpdateVisible();
    }
    DidScrollTree(delta);
}

void CView::ShiftViewAndChildren(CDoublePoint delta) {
    // Must be taken before ShiftView, because PropagateContentChange needs the old rectangle.
    const CDoubleRect previousContent = contentRect_;
    ShiftView(delta);
    PropagateContentChange(previousContent);
}

void CView::ScrollOnScreen(CDoublePoint delta, bool prefocused) {
    const CSavedPortState saved(port_);
    const CDoublePoint origin = prefocused ? port_->GetOrigin() : GetNegatedPortOrigin();
    CRegion scrolled = prefocused ? port_->GetClip() : GetVisibleRegion();
    port_->SetOriginAndClip(origin, scrolled);
    WillScrollTree();
    AdjustScrollRegion(scrolled, delta);

    const CDoubleRect box = scrolled.GetBoundsRect();
    // Starts as one piece, the whole region, with the other three empty; that stands when nothing
    // is copied.
    UncoveredPieces pieces{scrolled};
    // A delta as long as the box leaves no pixel to reuse. All of the region is drawn below, so
    // pending updates there are dropped.
    if (HasOption(kView_EntireScroll) || std::abs(delta.x) >= box.Width() || std::abs(delta.y) >= box.Height()) {
        context_->ValidateRegion(LocalToPortRegion(scrolled));
    } else {
        // The pixels must be current before they are copied.
        UpdateArea(scrolled);
        // UpdateArea may draw and leave the port with another origin and clip.
        port_->SetOriginAndClip(origin, scrolled);
        // Nothing can be copied out from under a sibling, whatever the system reports.
        const CRegion withoutSource = scrolled - (scrolled - delta);
        // Pixels move against the delta. With x 0 to 100 and a delta of 30, x 70 to 100 has no
        // source and is added to whatever ScrollRect reports.
        const CRegion uncovered = (port_->ScrollRect(box, -delta.x, -delta.y) | withoutSource) & scrolled;
        pieces =
            HasOption(kView_ChunkyScroll) ? SplitIntoStrips(uncovered, scrolled, delta) : UncoveredPieces{uncovered};
    }

    // The shift must precede Draw, which would otherwise paint the pieces at the old scroll
    // position.
    ShiftViewAndChildren(delta);
    // When scrolling moves the bounds, a spot on screen gets new coordinates: after a vertical
    // delta of 20, a piece at y 80 to 100 is at 100 to 120. The origin moves along, so the piece
    // still covers the same pixels.
    const CDoublePoint coordinateShift = ScrollsBounds() ? delta : CDoublePoint();
    for (const CRegion& piece : pieces) {
        if (!piece.IsEmpty()) {
            const CDrawArea area(*port_, piece + coordinateShift);
            port_->SetOriginAndClip(origin + coordinateShift, area.GetRegion());
            Draw(area);
        }
    }
}

void CView::WillScrollTree() {
    WillScroll();
    ForEachChildFromLast([](CView& child) { child.WillScrollTree(); });
}

bool CView::InvalidateNativeControls() {
    bool found = InvalidateIfNativeControl();
    // The child is asked first, since `found ||` in front would skip the remaining children after
    // the first hit.
    ForEachChildFromLast([&found](CView& child) { found = child.InvalidateNativeControls() || found; });
    return found;
}

void CView::ScrollRectIntoView(const CDoubleRect& rect, ScrollOptions options) {
    ScrollTowards(*this, rect, options, DistanceToCenter);
}

void CView::ScrollRectEdgeIntoView(const CDoubleRect& rect, bool partial, ScrollOptions options) {
    ScrollTowards(*this, rect, options,
                  [partial](Span span, Span bounds) { return DistanceToEdge(span, bounds, partial); });
}

void CView::ScrollHiddenRectIntoView(const CDoubleRect& rect, ScrollOptions options) {
    ScrollRectEdgeIntoView(rect, false, options);
}

// Looks at the bottom and right edges only, bottom first, and scrolls just the nearest ancestor
// that can scroll on that axis.
void CView::Reveal() {
    const CDoubleRect visible = GetVisibleRegion().GetBoundsRect();
    const bool cutOffBelow = contentRect_.bottom > visible.bottom;
    if (!cutOffBelow && contentRect_.right <= visible.right) {
        return;
    }
    for (CView* ancestor = GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent()) {
        if (cutOffBelow ? ancestor->IsYScrollable() : ancestor->IsXScrollable()) {
            ancestor->ScrollRectEdgeIntoView(LocalToPortRect(bounds_) - ancestor->GetPortOrigin(), true);
            return;
        }
    }
}

}  // namespace Welkin
