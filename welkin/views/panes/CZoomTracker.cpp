/*
 * Follows a drag with two rectangles: the result, which the caller reads after tracking, and the
 * marquee as it stands on the screen. Movement sets both and refreshes the view, which brings the
 * marquee up through Draw. Idle time advances the stripes and paints them directly, without a
 * refresh. When tracking ends the marquee is removed, but the result stays.
 */
#include "welkin/views/panes/CZoomTracker.h"

#include <bit>

#include "welkin/runtime/base/Clock.h"
#include "welkin/views/core/CView.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

namespace {

constexpr double kStepSeconds = 0.05;
// Eight rows of diagonal stripes, four pixels wide.
constexpr std::uint64_t kStripes = 0x87C3E1F0'783C1E0F;

// Rotates by whole rows, so the rows pushed out at one end return at the other and the stripes
// move on without a seam.
BitPattern GetMarqueePattern(int phase) {
    const std::uint64_t rows = std::rotl(kStripes, phase * kPatternSize);
    return {static_cast<std::uint32_t>(rows >> 32), static_cast<std::uint32_t>(rows)};
}

}  // namespace

CZoomTracker::CZoomTracker(CView* view, std::uint32_t options)
    : CTracker(view, options), lastStepTime_(GetTickSeconds()) {}

bool CZoomTracker::TrackStarted() {
    // Without a size until the first movement, which is how the caller recognises a press that
    // never moved.
    zoomRect_ = drawnRect_ = CDoubleRect::FromOriginAndSize(start_.position, {});
    return true;
}

bool CZoomTracker::TrackMoved(bool, bool) {
    const CDoubleRect between =
        CDoubleRect::FromOriginAndSize(start_.position, current_.position - start_.position).Normalized();
    // Normalising lets the drag go up or left. From (10, 10) to (30, 20) the result runs from 10
    // to 31 and from 10 to 21.
    zoomRect_ = {between.left, between.top, between.right + 1, between.bottom + 1};
    MoveMarquee(zoomRect_);
    return true;
}

bool CZoomTracker::TrackIdle(double now) {
    if (now - lastStepTime_ < kStepSeconds) {
        return true;
    }
    // Counts from now, so a late call makes one step and does not catch up on those missed.
    lastStepTime_ = now;
    phase_ = (phase_ + 1) % kPatternSize;
    const CDrawArea area(*GetView()->GetPort(), GetView()->GetVisibleRegion());
    const CSavedPortState saved(area.GetPort());
    area.GetPort().SetClip(area.GetRegion());
    DrawMarquee(area);
    return true;
}

void CZoomTracker::TrackEnded(bool) {
    MoveMarquee({});
}

// Both must shift together, or the next MoveMarquee would refresh the wrong place for the old
// marquee.
void CZoomTracker::OffsetTrackedPoints(CDoublePoint delta) {
    zoomRect_ += delta;
    drawnRect_ += delta;
}

void CZoomTracker::MoveMarquee(const CDoubleRect& rect) {
    const CDoubleRect previous = std::exchange(drawnRect_, rect);
    if (previous != rect) {
        GetView()->RefreshRegion(CRegion(previous.Union(rect)), true);
    }
}

void CZoomTracker::Draw(const CDrawArea& area) {
    CTracker::Draw(area);
    DrawMarquee(area);
}

void CZoomTracker::DrawMarquee(const CDrawArea& area) const {
    // Edges far out of sight are pulled in to just beyond the clip, where they still do not show.
    const CDoubleRect rect = ClampEdges(drawnRect_, area.GetBounds().InsetBy(-2, -2));
    if (!rect.IsEmpty()) {
        const CPaintState stripes = CPaintState::CPaintStateFromPattern(GetMarqueePattern(phase_));
        area.GetPort().FillBorder(rect, {1, 1, 1, 1}, stripes, BorderFill::kWholeRing);
    }
}

}  // namespace Welkin
