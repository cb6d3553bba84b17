/*
 * Turns presses, nudges and entered values into new end points for the active manual kernel. A
 * drag works on `working_`, a scratch kernel, and the real one is touched only after the drag has
 * ended as kDragged with `state_` unchanged. Changes to an existing kernel all pass through
 * ChangeStroke, which sets the points and then notifies the list, the results, the dialog and the
 * pane. Undo is recorded separately and beforehand, by TrackEdit for drags and by RecordNudge for
 * nudges, while a new stroke enters through a task.
 */
#include "deblur/dialog/preview/PManualKernelTool.h"

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/preview/ManualKernelTrackers.h"
#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/OverlayMarks.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/dialog/preview/StrokeGeometry.h"
#include "deblur/filter/stages/PImageHub.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Project {

namespace {

constexpr CDoublePoint kShadowOffset(1, 1);

// The cast gives null both when no kernel is active and when the active one is of another kind, so
// callers need a single test.
PManualKernel* GetActiveManualKernel() {
    return dynamic_cast<PManualKernel*>(Collection().GetActiveKernel());
}

// The end whose handle lies at a view point, or null.
StrokeEnd FindStrokeEnd(const PPreviewPane& pane, CDoublePoint point) {
    const PManualKernel* kernel = GetActiveManualKernel();
    if (kernel == nullptr || !Parameters().AreRegionsShown()) {
        return nullptr;
    }
    // The result is a pointer to a member of KernelStroke, not a position, so a tracker can apply
    // it to the stroke in `working_`. The start is tried first and wins when the stroke is so
    // short that both handles overlap.
    for (const StrokeEnd end : {&KernelStroke::start, &KernelStroke::end}) {
        if (Touches(SquareAround(pane.ImageToViewPoint(kernel->GetStroke().*end), kHandleHalfSide), point)) {
            return end;
        }
    }
    return nullptr;
}

void DrawStroke(const PPreviewPane& pane, const PManualKernel& kernel) {
    const HDC dc = pane.GetPort()->GetHDC();
    const CDoublePoint start = pane.ImageToViewPoint(kernel.GetStroke().start);
    const CDoublePoint end = pane.ImageToViewPoint(kernel.GetStroke().end);
    // The shadow is drawn first so that the white line covers it where they meet.
    DrawLine(dc, start + kShadowOffset, end + kShadowOffset, Rgba::Black());
    DrawLine(dc, start, end, Rgba::White());
    DrawHandle(dc, start, Rgba::Black());
    DrawHandle(dc, end, Rgba::Black());

    const CDoubleRect region = pane.ImageToViewRect(kernel.GetRegion());
    // The kernel size is in image pixels and the box in view units, hence the factor: a size of 40
    // at a view zoom of 0.5 gives a side of 20.
    DrawCornerBrackets(dc, {.box = region,
                            .shadowBox = region + kShadowOffset,
                            .kernelSide = double{pane.GetViewZoom()} * kernel.GetEstimatedSettings().kernelSize});
}

// Tells all who show the active kernel.
void KernelChanged(const PManualKernel& kernel) {
    KernelCollection& collection = Collection();
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->RedrawItem(collection.GetActiveIndex());
    }
    // A kernel that is not usable has no part in the results, so these are left standing. The
    // dialog and the pane are refreshed regardless, since they show the stroke itself.
    if (collection.IsActive(&kernel) && kernel.IsUsable()) {
        collection.InvalidateResults();
    }
    GetDialog()->Refresh();
    InvalidatePreviewPane();
}

// The points and the stale mark are set before anyone is told, so that all who redraw read the new
// stroke. No undo step is made here; a caller that wants one must record it first, while the old
// stroke is still in place.
void ChangeStroke(PManualKernel& kernel, const KernelStroke& stroke) {
    kernel.SetFromPoints(stroke.start, stroke.end);
    kernel.MarkDetailStale();
    KernelChanged(kernel);
}

}  // namespace

PManualKernelTool::PManualKernelTool(CToolGroup* group)
    : PTool(group, "ManualKernelTool", kManualKernelTool), working_(Parameters().defaultSettings) {}

void PManualKernelTool::Activate() {
    // Switched off before the hub restarts, so that the restart already goes by the new setting.
    Parameters().preview = false;
    GetFilter()->GetImageHub()->RestartPreviews();
    InvalidatePreviewPane();
    GetDialog()->Refresh();
    GetDialog()->GetToolSet()->SetKernelToolId(GetID());
}

// Only the overlay needs redrawing. The preview setting stays as Activate left it.
void PManualKernelTool::Deactivate() {
    InvalidatePreviewPane();
}

// Nothing has to be restored in the kernel, as a drag changes only `working_`. Returns true if a
// drag was in progress, and TrackEdit then finds the state changed and discards its result.
bool PManualKernelTool::CancelTracking() {
    if (std::exchange(state_, State::kIdle) == State::kIdle) {
        return false;
    }
    InvalidatePreviewPane();
    GetDialog()->Refresh();
    return true;
}

void PManualKernelTool::DrawOverlay(PPreviewPane& pane) {
    // During an edit the working stroke stands in for the kernel's own. While a stroke is being
    // added both are drawn, because the active kernel remains as it is.
    if (const PManualKernel* active = GetActiveManualKernel(); active != nullptr && state_ != State::kEditing) {
        DrawStroke(pane, *active);
    }
    // TrackAdd starts with both ends at the same point, so nothing is drawn until the drag has
    // given the stroke some extent.
    if (state_ != State::kIdle && !working_.GetStroke().IsEmpty()) {
        DrawStroke(pane, working_);
    }
}

bool PManualKernelTool::HitTest(CDoublePoint point) const {
    const PManualKernel* kernel = GetActiveManualKernel();
    const PPreviewPane* pane = GetPreviewPane();
    return kernel != nullptr && pane != nullptr && Parameters().AreRegionsShown() &&
           pane->ImageToViewRect(kernel->GetRegion()).Contains(point);
}

void PManualKernelTool::AdjustCursor(CView&, const CPointerEvent& event) {
    const PPreviewPane* pane = GetPreviewPane();
    // During a drag the cursor is left as it is. Otherwise the tests below follow the order in
    // Click, so the cursor announces what a press would do.
    if (state_ != State::kIdle || !pane) {
        return;
    }
    if (!pane->IsOverVisibleImage(event.position)) {
        GetArrowCursor().Set();
    } else if (FindStrokeEnd(*pane, event.position) != nullptr) {
        GetFourWayMoveCursor().Set();
    } else {
        (HitTest(event.position) ? GetMoveCursor() : GetDottedCrosshairCursor()).Set();
    }
}

bool PManualKernelTool::ToolButtonClicked(std::uint32_t count) {
    const PManualKernel* kernel = GetActiveManualKernel();
    PPreviewPane* pane = GetPreviewPane();
    if (count != 2 || kernel == nullptr || pane == nullptr) {
        return false;
    }
    // Half the side of the square to reveal: a kernel size of 40 gives 80, thus a square of 160
    // image pixels around the stroke's midpoint.
    const auto reach = static_cast<float>(2 * kernel->GetEstimatedSettings().kernelSize);
    return pane->RevealImageRect(SquareAround(GetMidpoint(kernel->GetStroke()), reach));
}

// Copies the stroke to `working_`, lets the tracker change that copy, and transfers the result
// only if the drag was completed and not cancelled meanwhile.
template <class Tracker, class... Arguments>
void PManualKernelTool::TrackEdit(PPreviewPane& pane, const CMouseEvent& press, PManualKernel& kernel,
                                  Arguments... arguments) {
    state_ = State::kEditing;
    working_.SetFromPoints(kernel.GetStroke().start, kernel.GetStroke().end);
    if (Tracker(pane, working_, arguments...).Run(press) == DragOutcome::kDragged && state_ == State::kEditing) {
        // Set before the kernel changes, so that a redraw caused by the change shows the kernel
        // and no longer the working stroke.
        state_ = State::kIdle;
        // Must come before ChangeStroke: the undo step has to hold the old stroke.
        kernel.ChangeSettings(kChangeRegion, {});
        ChangeStroke(kernel, working_.GetStroke());
    }
}

void PManualKernelTool::TrackAdd(PPreviewPane& pane, const CMouseEvent& press) {
    state_ = State::kAdding;
    // Clears what the previous drag left behind, since `working_` lives as long as the tool.
    working_.SetFromPoints({}, {});
    const DragOutcome outcome = PAddManualKernelTracker(pane, working_).Run(press);
    if (outcome == DragOutcome::kClick) {
        MoveLoupeTo(CDoublePoint::FloorDoublePoint(press.position));
    } else if (outcome == DragOutcome::kDragged && state_ == State::kAdding) {
        // The tool goes on owning `working_`, and the next drag overwrites it.
        GetFilter()->GetTaskStack()->Do(std::make_unique<PAddKernelTask>(&working_, kNoKernel));
    }
}

void PManualKernelTool::Click(CView& view, const CMouseEvent& event) {
    auto* pane = dynamic_cast<PPreviewPane*>(&view);
    if (pane == nullptr || !pane->IsOverVisibleImage(event.position)) {
        return;
    }
    if (!Parameters().AreRegionsShown()) {
        MoveLoupeTo(event.position);
        return;
    }

    // Also covers an exception out of a tracker. In the normal course CancelTracking has already
    // made the state idle.
    const ScopeExit idleAgain([this] { state_ = State::kIdle; });
    // The ends go before the region, or a handle lying inside the region could never be grasped.
    // Both tests succeed only with an active manual kernel, so the pointer used in either branch
    // is not null.
    if (const StrokeEnd end = FindStrokeEnd(*pane, event.position)) {
        TrackEdit<PResizeManualKernelTracker>(*pane, event, *GetActiveManualKernel(), end);
    } else if (HitTest(event.position)) {
        TrackEdit<PMoveManualKernelTracker>(*pane, event, *GetActiveManualKernel());
    } else {
        TrackAdd(*pane, event);
    }
    // However the drag ended, the working stroke leaves the preview and the dialog's fields.
    CancelTracking();
}

void PManualKernelTool::Rotate(float radians) {
    if (PManualKernel* kernel = GetActiveManualKernel()) {
        const KernelStroke& stroke = kernel->GetStroke();
        const StrokeMeasures now(stroke);
        // Stroke angles grow against the clockwise sense of the argument, so it is subtracted: a
        // stroke at 0.5 turned by 0.1 ends at 0.4.
        const KernelStroke turned = MakeStroke(GetMidpoint(stroke), now.radians - radians, now.length);
        // The greatest length depends on the direction, so a stroke that fitted before the turn
        // may have to be shortened after it.
        Nudge(*kernel, StrokeLimits::ForImage().LimitLength(turned));
    }
}

void PManualKernelTool::ChangeLength(float delta) {
    PManualKernel* kernel = GetActiveManualKernel();
    if (kernel == nullptr) {
        return;
    }
    const KernelStroke& stroke = kernel->GetStroke();
    const StrokeMeasures now(stroke);
    // Both ends move, so the length changes by twice `delta`: 20 with a delta of 1.5 becomes 23.
    const double length = now.length + 2 * delta;
    // A length out of range is refused, not clamped. With a length of 20, a delta of -11 would
    // give -2, and the stroke stays as it was.
    if (length >= 0 && length <= StrokeLimits::ForImage().GetMaxLength(now.radians)) {
        Nudge(*kernel, MakeStroke(GetMidpoint(stroke), now.radians, length));
    }
}

// When no fitting stroke exists, neither the kernel nor the undo history changes. Otherwise the
// step is recorded first, while the kernel still has its old stroke.
void PManualKernelTool::Nudge(PManualKernel& kernel, const KernelStroke& stroke) {
    if (const std::optional<KernelStroke> fitted = StrokeLimits::ForImage().FitPoints(stroke)) {
        RecordNudge(kernel);
        ChangeStroke(kernel, *fitted);
    }
}

// Starts a new undo step unless this nudge continues the last one. Say the first nudge leaves the
// undo position at 5: the next finds 5 and the same kernel, and joins. If another edit has moved
// the position to 6, or another kernel is active, a fresh step is made.
void PManualKernelTool::RecordNudge(PManualKernel& kernel) {
    const PTaskStack& tasks = *GetFilter()->GetTaskStack();
    const int index = Collection().GetActiveIndex();
    // A step that has been saved, or undone to, is closed: joining it would hide the change from both.
    const bool joins = tasks.GetUndoPosition() == nudgeStep_ && index == nudgedIndex_ && !tasks.CanRedo() &&
                       Collection().IsWorkspaceModified();
    if (!joins) {
        kernel.ChangeSettings(kChangeRegion, GetID());
        // Read after ChangeSettings, because that call moves the position the next nudge is
        // compared with.
        nudgeStep_ = tasks.GetUndoPosition();
        nudgedIndex_ = index;
    }
}

// Takes the stroke's new angle itself, not a turn from the present one. The length is kept unless
// the new direction allows less.
void PManualKernelTool::SetDirection(float degrees) {
    if (PManualKernel* kernel = GetActiveManualKernel()) {
        const KernelStroke& stroke = kernel->GetStroke();
        const KernelStroke turned =
            MakeStroke(GetMidpoint(stroke), DegreesToRadians(degrees), StrokeMeasures(stroke).length);
        ChangeStroke(*kernel, StrokeLimits::ForImage().LimitLength(turned));
    }
}

// A caller that wants the length bounded can ask GetMaxLengthForAngle first.
void PManualKernelTool::SetLength(float length) {
    if (PManualKernel* kernel = GetActiveManualKernel()) {
        const KernelStroke& stroke = kernel->GetStroke();
        ChangeStroke(*kernel, MakeStroke(GetMidpoint(stroke), StrokeMeasures(stroke).radians, length));
    }
}

float PManualKernelTool::GetMaxLengthForAngle(float radians) {
    return static_cast<float>(StrokeLimits::ForImage().GetMaxLength(radians));
}

}  // namespace Project
