#include "welkin/controls/sizebars/CSizeBarTracker.h"

#include "welkin/views/windows/CWindow.h"

namespace Welkin {
namespace {

// How near the bar must come to a soft minimum, or to collapsing a neighbour, to be drawn there.
constexpr double kPull = 10.0;

// By how much a neighbour that is being dragged to `size` has to grow; nothing when no limit has a say.
std::optional<double> GetGrowthWhileDragged(double size, double minimum, ESizeBarLimit limit) {
    if (minimum <= 0.0) {
        return {};
    }
    if (limit == kSizeBar_LimitHard) {
        return std::max(minimum - size, 0.0);
    }
    if (std::abs(minimum - size) <= kPull) {
        return minimum - size;
    }
    return size > 0.0 && size <= kPull ? std::optional(-size) : std::nullopt;
}

// A neighbour that is left smaller than its minimum takes that size or collapses, whichever is nearer.
std::optional<double> GetGrowthOnRelease(double size, double minimum) {
    if (size <= 0.0 || size >= minimum) {
        return {};
    }
    return size >= minimum / 2 ? minimum - size : -size;
}

CDoubleRect FrameOf(const CView* view) {
    return view != nullptr ? view->GetFrame() : CDoubleRect();
}

}  // namespace

CSizeBarTracker::CSizeBarTracker(CSizeBar& bar, const SizeBarNeighbours& neighbours)
    : CTracker(0, bar.GetContext()),
      bar_(bar),
      neighbours_(neighbours),
      axis_(bar.GetAxis()),
      leftMinimum_(neighbours.left != nullptr ? bar.GetSetup().left.minimum : 0.0),
      rightMinimum_(neighbours.right != nullptr ? bar.GetSetup().right.minimum : 0.0) {}

bool CSizeBarTracker::TrackStarted() {
    room_ = neighbours_.GetRoom(axis_);
    barFrame_ = bar_.GetFrame();
    leftFrame_ = FrameOf(neighbours_.left);
    rightFrame_ = FrameOf(neighbours_.right);
    offset_ = 0.0;
    bar_.GetWindow()->SetResizing(true);
    return true;
}

double CSizeBarTracker::ConstrainOffset(double offset) const {
    const ESizeBarLimit limit = bar_.GetSetup().limit;
    if (const auto growth = GetGrowthWhileDragged(axis_.Along(leftFrame_).Length() + offset, leftMinimum_, limit)) {
        offset += *growth;
        if (limit != kSizeBar_LimitHard) {
            return offset;
        }
    }
    return offset - GetGrowthWhileDragged(axis_.Along(rightFrame_).Length() - offset, rightMinimum_, limit).value_or(0);
}

bool CSizeBarTracker::TrackMoved(bool, bool) {
    // One neighbour's minimum may ask for more than the other has to give.
    const double offset = ClampToRoom(ConstrainOffset(ClampToRoom(axis_.Along(current_.position - start_.position))));
    if (std::exchange(offset_, offset) != offset) {
        ApplyOffset(offset);
        bar_.GetWindow()->Update();
    }
    return true;
}

void CSizeBarTracker::ApplyOffset(double offset) {
    const Span left = axis_.Along(leftFrame_);
    const Span right = axis_.Along(rightFrame_);
    bar_.SetFrame(barFrame_ + axis_.MakePoint(offset, 0.0));
    SetLeftFrame(axis_.MakeRect({left.low, left.high + offset}, axis_.Across(leftFrame_)));
    SetRightFrame(axis_.MakeRect({right.low + offset, right.high}, axis_.Across(rightFrame_)));
}

void CSizeBarTracker::TrackEnded(bool cancelled) {
    if (!cancelled) {
        SettleBelowMinimum();
    }
    bar_.GetWindow()->SetResizing(false);
}

void CSizeBarTracker::SettleBelowMinimum() {
    const Span room = neighbours_.GetRoom(axis_);
    const auto moveBy = [&](double shift) {
        bar_.MoveBetween(neighbours_, bar_.GetPosition() + std::clamp(shift, room.low, room.high));
    };
    if (const auto leftGrowth = GetGrowthOnRelease(-room.low, leftMinimum_)) {
        moveBy(*leftGrowth);
    } else if (const auto rightGrowth = GetGrowthOnRelease(room.high, rightMinimum_)) {
        moveBy(-*rightGrowth);
    }
}

}  // namespace Welkin
