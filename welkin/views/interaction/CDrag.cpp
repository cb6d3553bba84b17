// The tracking of a drag, and the drag that stays inside the framework.
#include "welkin/views/interaction/CDrag.h"

#include <cmath>

#include "welkin/graphics/ports/CDesktopPort.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/core/CView.h"
#include "welkin/views/interaction/CWinDragObject.h"

namespace Welkin {

namespace {

// For (100.4, 50.7) the unit square at (100, 50) grows to x 84 to 117 and y 34 to 67: a ring 33
// across and 2 thick.
CRegion RingAround(CDoublePoint point) {
    constexpr double kRadius = 16.0;
    constexpr double kThickness = 2.0;
    const CDoubleRect square =
        CDoubleRect::FromOriginAndSize(CDoublePoint::FloorDoublePoint(point), {1.0, 1.0}).InsetBy(-kRadius, -kRadius);
    return CRegion().SetRectDifference(square, square.InsetBy(kThickness, kThickness));
}

// Scales on the way out to the HRGN and reads it back at 1.0, so the result counts device pixels.
CRegion InPixels(const CRegion& region, float scale) {
    CRegion pixels;
    pixels.FromHRGN(UniqueRegion(region.ToHRGN(scale)).Get(), 1.0);
    return pixels;
}

}  // namespace

CDrag::CDrag(CView* source, std::uint32_t options)
    : CTracker(0, source->GetContext()), source_(source), options_(options) {}

CDrag::~CDrag() {
    LetDataObjectGo();
}

bool CDrag::DoDrag(const CMouseEvent& press, CDoublePoint threshold) {
    // Results are reset so that one object can serve several drags; an outline set beforehand
    // stays.
    outlineShowCount_ = 0;
    dragging_ = false;
    dropped_ = false;
    dropKind_ = DropKind::kNone;
    performedEffect_ = DROPEFFECT_NONE;
    threshold_ = threshold;
    Track(EventAt(press, source_->DeviceToLogical(source_->LocalToScreen(press.position))));
    return dragging_;
}

void CDrag::BeginTracking() {
    if (!HasOption(kDrag_Ole)) {
        desktopPort_ = std::make_unique<CDesktopPort>();
    }
}

bool CDrag::TrackStarted() {
    if (outline_.IsEmpty()) {
        outline_ = RingAround(start_.position);
    }
    dropTarget_ = nullptr;
    // Advancing at once lets a threshold of zero start the drag on the press itself.
    return Advance();
}

bool CDrag::TrackMoved(bool, bool) {
    return Advance();
}

// Answers whether the tracking goes on: the system follows the pointer in a loop of its own.
bool CDrag::Advance() {
    const CDoublePoint move = current_.position - start_.position;
    // With a threshold of (4, 4), a move of (3, 4) starts the drag. Once started, coming back
    // inside the threshold does not stop it.
    if (!dragging_ && std::abs(move.x) < threshold_.x && std::abs(move.y) < threshold_.y) {
        return true;
    }
    const bool firstStep = !std::exchange(dragging_, true);
    if (HasOption(kDrag_Ole)) {
        DoOleDrag();
        return false;
    }
    if (firstStep) {
        outlineEvent_ = current_;
        ShowOutline();
    }
    DragMoved();
    return true;
}

void CDrag::DragMoved() {
    CDrop drop(*this, GetScreenEvent());
    CView* view = CView::FindViewAtScreenPoint(drop.GetEvent().position);
    CView* target = view != nullptr ? view->FindDropTarget(drop) : nullptr;
    FollowWithOutline();
    if (target == nullptr && dropTarget_ == nullptr) {
        return;
    }
    // The views may draw in their hooks, and an inverted outline left on the screen would then no
    // longer erase cleanly.
    HideOutline();
    MoveDrop(std::exchange(dropTarget_, target), target, drop);
    ShowOutline();
}

void CDrag::TrackEnded(bool cancelled) {
    // A drag through the system has already recorded its result in DoOleDrag.
    if (HasOption(kDrag_Ole) || !dragging_) {
        return;
    }
    RemoveOutline();
    CDrop drop(*this, GetScreenEvent());
    CView* target = std::exchange(dropTarget_, nullptr);
    if (cancelled) {
        MoveDrop(target, nullptr, drop);
    } else if (target != nullptr) {
        target->Drop(drop);
        dropped_ = true;
        dropKind_ = drop.GetDropKind();
    } else {
        DroppedNowhere(current_);
    }
    // The hooks may have shown the outline again.
    RemoveOutline();
}

void CDrag::TrackFinished() {
    desktopPort_.reset();
}

CPointerEvent CDrag::GetScreenEvent() const {
    return EventAt(current_, source_->LogicalToDevice(current_.position));
}

void CDrag::SetOutline(const CRegion& outline) {
    // Erasing draws outline_ once more, so the old shape must go before it is replaced.
    HideOutline();
    outline_ = outline;
    ShowOutline();
}

void CDrag::ShowOutline() {
    // Only the step from 0 to 1 draws, and in HideOutline the step back to 0 erases. A hide that
    // comes first gives -1, and its matching show draws nothing.
    if (++outlineShowCount_ == 1) {
        DrawOutline(outlineEvent_);
    }
}

void CDrag::HideOutline() {
    if (--outlineShowCount_ == 0) {
        EraseOutline(outlineEvent_);
    }
}

void CDrag::FollowWithOutline() {
    // Recorded even while hidden, so that the next show draws at the pointer's latest place.
    const CPointerEvent from = std::exchange(outlineEvent_, current_);
    if (outlineShowCount_ > 0 && from.position != current_.position) {
        MoveOutline(from, current_);
    }
}

void CDrag::RemoveOutline() {
    if (std::exchange(outlineShowCount_, 0) > 0) {
        EraseOutline(outlineEvent_);
    }
}

void CDrag::DrawOutline(const CPointerEvent& at) {
    if (desktopPort_ == nullptr) {
        return;
    }
    // Whole units keep drawing and erasing in step. From a start of (100, 100) to (110.6, 95.2)
    // the shift is (10, -5).
    const CRegion moved = outline_ + CDoublePoint::FloorDoublePoint(at.position - start_.position);
    desktopPort_->FillRegion(InPixels(moved, source_->GetScaleFactor()) - desktopPort_->GetScreenOrigin(),
                             GetDrawTools()->GetGreyInvertPaint());
    ::GdiFlush();
}

void CDrag::MoveOutline(const CPointerEvent& from, const CPointerEvent& to) {
    EraseOutline(from);
    DrawOutline(to);
}

}  // namespace Welkin
