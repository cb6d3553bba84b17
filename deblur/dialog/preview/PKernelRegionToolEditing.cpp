// What a press with the Blur Estimation tool does to the kernels.
#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/preview/PKernelRegionTool.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/dialog/preview/RegionControls.h"
#include "deblur/dialog/preview/RegionTrackers.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Project {

namespace {

// The kernel is named to the list by its index. The tip is refreshed because the mark under the
// resting pointer has just changed its meaning.
void TogglePoorKernelApply(PPreviewPane& pane, const PKernel& kernel) {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->TogglePoorKernelAccepted(Collection().IndexOf(&kernel));
        pane.RefreshTipAtPointer();
    }
}

void StartActiveEstimation() {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->StartActiveEstimation();
    }
}

void SelectKernel(int index) {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->SelectKernel(index);
    }
}

}  // namespace

// A press is offered to the active region, then to the other regions, and only when both decline
// does it begin a new one. With the regions hidden it just moves the loupe, and preview work is
// not paused for that.
void PKernelRegionTool::Click(CView&, const CMouseEvent& event) {
    PPreviewPane* const found = GetPreviewPane();
    if (!found || !IsWithinReach(*found, event.position)) {
        return;
    }
    PPreviewPane& pane = *found;
    if (!Parameters().AreRegionsShown()) {
        MoveLoupeTo(event.position);
        return;
    }

    // Tracking runs inside this call until the button is released, so the pause covers the whole
    // drag.
    GetPreviewManager()->PausePreviewWork();
    // Runs on each way out from here on, so a tracker that ends early cannot leave the tool busy
    // or a half-made kernel in `pending_`.
    const ScopeExit finish([this] {
        state_ = State::kIdle;
        pending_.reset();
        // A press that has opened the 2-up view leaves the pause to that.
        if (!IsTwoUpViewShown()) {
            GetPreviewManager()->ResumePreviewWork();
        }
    });
    if (!ClickActiveRegion(pane, event) && !ClickOtherRegion(pane, event)) {
        TrackAddRegion(pane, event);
    }
    pane.Invalidate();
}

// May be called while a tracker is still running. Setting `state_` to idle is the signal: the
// tracking methods compare it once `Run` returns, and drop the drag if it is no longer theirs. The
// old region is put back only for a change, since a region being added has no earlier place. The
// result is false in either case.
bool PKernelRegionTool::CancelTracking() {
    PKernel* active = Collection().GetActiveKernel();
    if (state_ == State::kChanging && active != nullptr) {
        active->SetRegion(savedRegion_);
        InvalidatePreviewPane();
    }
    state_ = State::kIdle;
    return false;
}

// Runs one drag that alters the kernel's region directly, with `savedRegion_` as the way back.
// Returns false only for a plain click, which lets the caller give the click a meaning of its own;
// a cancelled drag returns true and so does not count as a click.
template <class Tracker, class... Arguments>
bool PKernelRegionTool::TrackRegionChange(PPreviewPane& pane, const CMouseEvent& press, PKernel& kernel,
                                          Arguments... arguments) {
    state_ = State::kChanging;
    savedRegion_ = kernel.GetRegion();
    const DragOutcome outcome = Tracker(pane, kernel, arguments...).Run(press);
    if (outcome == DragOutcome::kCancelled) {
        CancelTracking();
    }
    // Reads the state and clears it in one step. If CancelTracking ran during or after the drag,
    // the state is idle already and nothing is committed.
    const bool stands = std::exchange(state_, State::kIdle) == State::kChanging;
    // A drag that ends where it began is normally no change. A kernel without an image is
    // committed even then, so that dragging it back to the same place still starts its estimation.
    if (stands && outcome == DragOutcome::kDragged &&
        (!kernel.HasKernelImage() || kernel.GetRegion() != savedRegion_)) {
        CommitRegionChange(kernel);
    }
    return outcome != DragOutcome::kClick;
}

bool PKernelRegionTool::TrackMoveRegion(PPreviewPane& pane, const CMouseEvent& press, PKernel& kernel) {
    return TrackRegionChange<PMoveKernelRegionTracker>(pane, press, kernel);
}

// Completes a region change that the tracker has already made in the kernel. It expects the active
// kernel, because the estimation it starts is the active one's: ClickActiveRegion passes that
// kernel, and ClickOtherKnob selects its kernel before tracking.
void PKernelRegionTool::CommitRegionChange(PKernel& kernel) const {
    KernelCollection& collection = Collection();
    if (kernel.GetKernelType() == KernelType::kEstimated) {
        StartActiveEstimation();
        kernel.ChangeSettings(kChangeRegion, {});
    } else {
        // Where a kernel lies matters only for blending it with others.
        if (collection.IsActive(&kernel) && kernel.IsUsable() && collection.CountAppliedKernels() > 1) {
            collection.InvalidateResults();
        }
        // Kept aside because the saved region may overwrite it below. For a kernel that is not
        // manual, the last SetRegion merely writes the same value again.
        const CFloatRect region = kernel.GetRegion();
        // The undo step takes a stroke as it finds it, so that goes back for the moment.
        if (kernel.GetKernelType() == KernelType::kManual) {
            kernel.SetRegion(savedRegion_);
        }
        kernel.ChangeSettings(kChangeRegion, {});
        kernel.SetRegion(region);
    }
    GetDialog()->Refresh();
}

// Returns true when the press was used up, which keeps Click from trying other regions or adding
// one. The knob and the poor-kernel icon are tested before the handles, and the handles before the
// two buttons, so that order decides where they overlap.
bool PKernelRegionTool::ClickActiveRegion(PPreviewPane& pane, const CMouseEvent& press) {
    PKernel* kernel = Collection().GetActiveKernel();
    if (kernel == nullptr) {
        return false;
    }
    PKernelThumbnail* list = GetKernelThumbnail();
    const RegionControls controls(pane, *kernel);
    const RegionControl control = controls.FindControl(press.position);
    if (control == RegionControl::kKnob) {
        // The drag stands first in the condition so that it runs even without a list. Only a press
        // that stayed a click goes on to toggle the kernel.
        if (!TrackMoveRegion(pane, press, *kernel) && list) {
            list->ToggleKernelActive(press, Collection().GetActiveIndex());
        }
    } else if (control == RegionControl::kPoorKernelIcon) {
        TogglePoorKernelApply(pane, *kernel);
    } else if (const std::optional<RegionHandle> handle = controls.FindHandle(press.position)) {
        TrackRegionChange<PMoveRegionHandlerTracker>(pane, press, *kernel, *handle);
        // Returns here because a handle is found apart from `control`, which may still be kNone;
        // the last line would then report the press as unused.
        return true;
    } else if (control == RegionControl::kCancelButton && list) {
        list->CancelEstimation();
    } else if (control == RegionControl::kStartButton) {
        StartActiveEstimation();
    }
    return control != RegionControl::kNone;
}

// Any hit other than the knob is treated as the poor-kernel icon. The kernel is selected first,
// then its acceptance is toggled.
bool PKernelRegionTool::ClickOtherRegion(PPreviewPane& pane, const CMouseEvent& press) {
    const RegionHit hit = FindRegionAt(pane, press.position);
    if (!hit) {
        return false;
    }
    const int index = Collection().IndexOf(hit.kernel);
    if (hit.control == RegionControl::kKnob) {
        ClickOtherKnob(pane, press, index);
    } else {
        SelectKernel(index);
        TogglePoorKernelApply(pane, *hit.kernel);
    }
    return true;
}

// Alt is tested before Control, so both together toggle. Control with no active kernel has nothing
// to compare with and falls through to a plain selection.
void PKernelRegionTool::ClickOtherKnob(PPreviewPane& pane, const CMouseEvent& press, int index) {
    // Choosing and switching kernels is the list's work; comparing them is not.
    PKernelThumbnail* list = GetKernelThumbnail();
    const int activeIndex = Collection().GetActiveIndex();
    if (press.modifiers.HasAlt()) {
        if (list) {
            list->ToggleKernelActive(press, index);
        }
    } else if (press.modifiers.HasControl() && activeIndex != kNoKernel) {
        GetPreviewManager()->CompareKernels(activeIndex, index);
    } else if (list) {
        list->SelectKernel(index);
        list->ScrollCellIntoView(index);
        GetMoveCursor().Set();
        // The result is ignored: a click without a drag has done its work by selecting the kernel.
        TrackMoveRegion(pane, press, *Collection().GetKernel(index));
    }
}

// The new kernel takes over the active kernel's settings, or the defaults when none is active. It
// enters the collection only through the undoable task, after a completed drag.
void PKernelRegionTool::TrackAddRegion(PPreviewPane& pane, const CMouseEvent& press) {
    const PKernel* active = Collection().GetActiveKernel();
    pending_ = std::make_unique<PEstimatedKernel>(
        CIntRect(), active != nullptr ? active->GetSettings() : Parameters().defaultSettings);
    state_ = State::kAdding;
    PAddKernelRegionTracker tracker(pane, *pending_);
    const DragOutcome outcome = tracker.Run(press);
    // Ownership moves to this local, so the kernel lives until the function returns, whichever way
    // it does. The task below is handed a plain pointer.
    const std::unique_ptr<PEstimatedKernel> kernel = std::move(pending_);
    // Any state but kAdding means that the drag was called off while the tracker ran.
    if (std::exchange(state_, State::kIdle) != State::kAdding) {
        return;
    }

    if (outcome == DragOutcome::kDragged) {
        kernel->SetRegion(CFloatRect(tracker.GetFinishedRegion()));
        GetFilter()->GetTaskStack()->Do(std::make_unique<PAddKernelTask>(kernel.get(), kNoKernel));
        StartActiveEstimation();
        GetDialog()->Refresh();
    } else if (outcome == DragOutcome::kClick && !tracker.HasMoved()) {
        MoveLoupeTo(press.position);
    }
}

}  // namespace Project
