/*
 * Runs a modal loop from a press until tracking_ turns false. Track records the start, runs the
 * opening hooks and enters RunLoop; meanwhile TrackMove and the Dispatch methods focus the port,
 * call a hook and let GoOnIf stop the loop on a false answer. Finish then runs the closing hooks
 * that started_ and begun_ say are due, after success and failure alike. The saved origin and clip
 * define the coordinates of the events, so each auto-scroll must bring them up to date through
 * FollowScroll.
 */
#include "welkin/views/core/CTracker.h"

#include <algorithm>

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

namespace {

CTracker* currentTracker = nullptr;

// How far to scroll for a pointer at `position`, when the view runs from `low` to `high`.
double OvershootStep(double position, double low, double high, double minimumStep) {
    if (position < low) {
        return -std::max(low - position, minimumStep);
    }
    // The high edge itself lies outside: with a view up to 100, a position of 100 gives 1 and 103
    // gives 4, unless the minimum step is larger.
    return position >= high ? std::max(position - high + 1.0, minimumStep) : 0.0;
}

}  // namespace

CTracker* GetCurrentTracker() {
    return currentTracker;
}

CTracker::CTracker(std::uint32_t options, CContext* context)
    : context_(context),
      wantsKeys_((options & kTrack_Keys) != 0),
      wantsOtherButtons_((options & kTrack_OtherButtons) != 0),
      wantsIdle_((options & kTrack_Idle) != 0) {}

CTracker::CTracker(CView* view, std::uint32_t options)
    : CTracker(options, view != nullptr ? view->GetContext() : nullptr) {
    view_ = view;
    if (view != nullptr) {
        scrollsX_ = (options & kTrack_ScrollX) != 0 && view->IsXScrollable();
        scrollsY_ = (options & kTrack_ScrollY) != 0 && view->IsYScrollable();
        clampsToContent_ = (options & kTrack_ClampToContent) != 0;
    }
}

CTracker::~CTracker() {
    ResignCurrent();
}

void CTracker::Track(const CMouseEvent& press) {
    if (context_ == nullptr) {
        return;
    }
    const CSavedPortState saved(context_);
    currentTracker = this;
    tracking_ = true;
    // When TrackStarted declines, the loop does not run and tracking_ is still true; leaving the
    // scope clears it.
    const ScopeExit resign([this] { ResignCurrent(); });
    try {
        Prepare(press);
        FocusPort();
        BeginTracking();
        // Set only after the hook has returned: if BeginTracking throws, no TrackFinished is due.
        // started_ works the same way.
        begun_ = true;
        // The hook may have left the port with another origin or clip.
        FocusPort();
        if (TrackStarted()) {
            started_ = true;
            RunLoop();
        }
        Finish(false);
    } catch (...) {
        EndTracking();
        throw;
    }
}

void CTracker::Prepare(const CMouseEvent& press) {
    if (view_ != nullptr) {
        context_->GetOriginAndClip(trackOrigin_, trackClip_);
        // trackClip_ is the port's clip at the press and may leave the children out; trackRegion_
        // has to include them, since they scroll along.
        trackRegion_ = view_->HasChildren() ? view_->GetVisibleRegion() : trackClip_;
    }
    start_ = EventAt(press, ClampIfAsked(press.position));
    previous_ = current_ = start_;
}

void CTracker::RunLoop() {
    context_->CaptureMouse();
    captured_ = true;
    while (tracking_) {
        context_->Reset();
        GetProcess()->TrackMouseStep(*this);
    }
    // The last event may be older than the end of the loop, so TrackEnded is given the present
    // time.
    current_.time = GetTickSeconds();
}

// Each step is due at most once, however the hooks end the tracking themselves.
void CTracker::Finish(bool cancelled) {
    ReleaseCapture();
    // The flag is cleared before the hook runs. If TrackEnded throws, Track's handler comes back
    // here, skips it and still runs TrackFinished.
    if (std::exchange(started_, false)) {
        FocusPort();
        TrackEnded(cancelled);
    }
    if (std::exchange(begun_, false)) {
        FocusPort();
        TrackFinished();
    }
}

void CTracker::EndTracking() {
    ResignCurrent();
    Finish(true);
}

void CTracker::ResignCurrent() {
    tracking_ = false;
    // A tracker that started later may have taken the place, and must keep it.
    if (currentTracker == this) {
        currentTracker = nullptr;
    }
}

void CTracker::ReleaseCapture() {
    if (std::exchange(captured_, false)) {
        context_->ReleaseMouse();
    }
}

void CTracker::FocusPort() const {
    if (view_ != nullptr) {
        context_->SetOriginAndClip(trackOrigin_, trackClip_);
    }
}

bool CTracker::GoOnIf(bool answer) {
    if (!answer) {
        StopLoop();
    }
    return answer;
}

bool CTracker::WantsKeys() const {
    return wantsKeys_ && (view_ == nullptr || view_->IsCurrentTarget());
}

bool CTracker::DispatchKey(const CKeyboardMessage& message) {
    FocusPort();
    return GoOnIf(HandleKey(message));
}

bool CTracker::DispatchOtherButton(const CMouseEvent& press) {
    FocusPort();
    return GoOnIf(HandleOtherButton(press));
}

bool CTracker::DispatchIdle(double now) {
    FocusPort();
    return GoOnIf(TrackIdle(now));
}

bool CTracker::TrackMove(const CPointerEvent& event) {
    const CSavedPortState saved(context_);
    bool scrolled = false;
    if (view_ == nullptr) {
        current_ = EventAt(event, context_->DeviceToLogical(event.position));
    } else {
        FocusPort();
        current_ = EventAt(event, context_->ScreenToPortPoint(event.position));
        // Scrolling comes before clamping, which could take away the overshoot that determines the
        // step.
        scrolled = AutoScroll();
        current_.position = ClampIfAsked(current_.position);
    }
    // A scroll counts as a move even under a resting pointer, because other content now lies
    // beneath it.
    const bool moved = scrolled || CIntPoint(previous_.position) != CIntPoint(current_.position);
    const bool modifiersChanged = previous_.modifiers != current_.modifiers;
    if (!moved && !modifiersChanged) {
        // previous_ stays as it was, so small moves add up until they reach another whole unit.
        return false;
    }
    GoOnIf(TrackMoved(moved, modifiersChanged));
    // Updated after the hook, which can therefore compare the two events.
    previous_ = current_;
    return true;
}

CDoublePoint CTracker::ClampIfAsked(CDoublePoint point) const {
    // Only the constructor with a view sets this flag, and only for a view that is not null, so
    // view_ can be used below.
    if (!clampsToContent_) {
        return point;
    }
    const CDoubleRect content = view_->GetContentRect();
    // In content from 0 to 100, 250 becomes 99. The lower limit is applied last, so it wins when
    // the content is less than one unit wide.
    return {std::max(std::min(point.x, content.right - 1.0), content.left),
            std::max(std::min(point.y, content.bottom - 1.0), content.top)};
}

bool CTracker::ShouldAutoScroll(CDoublePoint point) const {
    return view_ != nullptr && view_->IsOutsideBounds(point);
}

bool CTracker::WouldAutoScrollAt(CDoublePoint screenPoint) const {
    return view_ != nullptr && GetAutoScrollStep(view_->ScreenToLocal(screenPoint)) != CDoublePoint();
}

CDoublePoint CTracker::GetAutoScrollStep(CDoublePoint point) const {
    if ((!scrollsX_ && !scrollsY_) || !ShouldAutoScroll(CDoublePoint::FloorDoublePoint(point))) {
        return {};
    }
    const CDoubleRect bounds = view_->GetBounds();
    const CDoublePoint step(scrollsX_ ? OvershootStep(point.x, bounds.left, bounds.right, minimumStep_.x) : 0.0,
                            scrollsY_ ? OvershootStep(point.y, bounds.top, bounds.bottom, minimumStep_.y) : 0.0);
    const CDoublePoint position = view_->GetScrollPosition();
    // The answer is what the limits leave of the step: at 95 in a range of 100, a step of 20
    // becomes 5, and at 100 it becomes zero, which ends the scrolling.
    return view_->ClampScrollPosition(position + step) - position;
}

bool CTracker::AutoScroll() {
    const CDoublePoint step = GetAutoScrollStep(current_.position);
    if (step == CDoublePoint()) {
        return false;
    }
    // The view moves by the exact step, but the tracking origin only by whole units.
    const CIntPoint wholeStep(step);
    WillAutoScroll(wholeStep);
    // ScrollBy is told that the port is already focused, so the clip must be widened to take in
    // the children first.
    context_->SetClip(trackRegion_);
    view_->ScrollBy(step, {.prefocused = true});
    // Here the bounds stay and the content moves the other way. After a step of 5 to the right, a
    // start at x 20 must become 15 to stay on the same content.
    if (view_->UsesBigCoordinates()) {
        start_.position -= step;
        previous_.position -= step;
        OffsetTrackedPoints(-step);
    }
    FollowScroll(CDoublePoint(wholeStep));
    DidAutoScroll(wholeStep);
    return true;
}

void CTracker::FollowScroll(CDoublePoint delta) {
    if (view_->ScrollsBounds()) {
        trackOrigin_ += delta;
        trackRegion_.Offset(delta.x, delta.y);
    }
    // The clip is built anew rather than shifted, because the children now cover other parts of
    // the region.
    trackClip_ = trackRegion_;
    view_->ExcludeChildren(trackClip_);
    FocusPort();
}

void CTracker::DrawInterior(const CDrawArea& area) {
    // Needs a view; one that is no CPane makes the cast throw std::bad_cast.
    dynamic_cast<CPane&>(*view_).DrawInteriorDefault(area);
}

void CTracker::DrawBorder(const CDrawArea& area) {
    dynamic_cast<CPane&>(*view_).DrawBorderDefault(area);
}

void CTracker::Draw(const CDrawArea& area) {
    // DrawTree, not the view's Draw: that one hands over to the tracker and would lead back here.
    view_->DrawTree(area);
}

void CTracker::DrawLayers(const CDrawArea& area) {
    view_->DrawLayers(area);
}

void CTracker::DrawContent(const CDrawArea& area) {
    view_->DrawContent(area);
}

void CTracker::DrawContentMiddle(const CDrawArea& area) {
    view_->DrawContentMiddle(area);
}

void CTracker::DrawContentTop(const CDrawArea& area) {
    view_->DrawContentTop(area);
}

}  // namespace Welkin
