// The main dialog's commands, the state of their menu items, and the three ways out: OK, Cancel and Reset.
#include <cmath>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/Alerts.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/main/PParamDialog.h"
#include "deblur/dialog/main/PPreferencesDialog.h"
#include "deblur/dialog/main/PopupMenus.h"
#include "deblur/dialog/main/ViewAccess.h"
#include "deblur/dialog/preview/PKernelIndicator.h"
#include "deblur/dialog/preview/PKernelRegionTool.h"
#include "deblur/dialog/preview/PManualKernelTool.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/run/TimingLog.h"
#include "deblur/filter/stages/PImageHub.h"
#include "welkin/assembled/CMessageAlert.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

// A final render that takes less, in seconds, shows no progress window.
constexpr double kProgressDelay = 1.0;

// Without an active kernel the answer is false for each type, so callers need no null check of
// their own.
bool IsActiveKernelOfType(KernelType type) {
    const PKernel* kernel = Collection().GetActiveKernel();
    return kernel && kernel->GetKernelType() == type;
}

void SetEstimating(PDialog& dialog, bool estimating) {
    const PKernel* kernel = Collection().GetActiveKernel();
    PKernelThumbnail* list = dialog.GetKernelThumbnail();
    // Asking for the state that the kernel is already in does nothing, so an estimation is not
    // started twice, and callers such as DeleteActiveKernel may ask for a stop without looking
    // first. The work itself is done by the list, so nothing happens before that view exists.
    if (!kernel || !list || kernel->IsEstimating() == estimating) {
        return;
    }
    if (estimating) {
        list->StartActiveEstimation();
    } else {
        list->CancelEstimation();
    }
}

void ToggleEstimating(PDialog& dialog) {
    if (const PKernel* kernel = Collection().GetActiveKernel()) {
        SetEstimating(dialog, !kernel->IsEstimating());
    }
}

// The layout must be built before Execute. The dialog is a local object, and is gone when this
// returns.
template <class Dialog>
void RunSettingsDialog(PDialog& owner, const char* layout) {
    Dialog dialog(&owner);
    dialog.BuildFromLayoutResourceName(layout);
    dialog.Execute();
}

void DoKernelMenuItem(PDialog& dialog, KernelMenuItem item) {
    // The loupe windows are hidden before the item runs, without animation, so none of them is
    // still moving when a dialog opens. This holds only for this menu: the equivalent commands in
    // DoKernelCommand leave the loupes alone.
    dialog.GetPreviewManager()->HideLoupeWindows(Animate::kNo);
    switch (item) {
        case KernelMenuItem::kLoad: dialog.LoadFile(); break;
        case KernelMenuItem::kSaveWorkspace: dialog.SaveWorkspace(); break;
        case KernelMenuItem::kSaveKernel: dialog.SaveBlurTrace(); break;
        case KernelMenuItem::kPreferences:
            RunSettingsDialog<PPreferencesDialog>(dialog, "PPreferencesDialog.ulx");
            break;
        case KernelMenuItem::kParameters: RunSettingsDialog<PParamDialog>(dialog, "PParamDialog.ulx"); break;
    }
}

void DoContextualItem(PDialog& dialog, ContextualItem item) {
    // The items concern the active kernel, so a choice that arrives after it has gone is dropped.
    // DoKernelCommand still counts it as handled.
    if (!Collection().GetActiveKernel()) {
        return;
    }
    switch (item) {
        case ContextualItem::kStartEstimation:
        // Both items name the state they want instead of toggling, so a menu opened before an
        // estimation ended can't start it again by a late Cancel.
        case ContextualItem::kStopEstimation: SetEstimating(dialog, item == ContextualItem::kStartEstimation); break;
        case ContextualItem::kRevealRegion: dialog.GetToolSet()->GetRegionTool().RevealRegions(); break;
        case ContextualItem::kToggleIndicator: dialog.ToggleKernelIndicator(); break;
        case ContextualItem::kSaveKernel: dialog.SaveBlurTrace(); break;
        case ContextualItem::kDeleteKernel: dialog.DeleteActiveKernel(); break;
    }
}

// Answers whether the command was one of the zoom commands. The item commands count as handled
// even without a preview pane, because ZoomToItem checks for it. Zooming in or out without a pane
// answers false, and the command goes on to the next handler.
bool DoZoomCommand(PDialog& dialog, CObjID command) {
    PPreviewPane* pane = dialog.GetPreviewPane();
    if (IsZoomItem(command)) {
        dialog.ZoomToItem(command);
    } else if (command == kItemFitOnScreen) {
        dialog.ZoomToItem(IdOf(ZoomItem::kFitOnScreen));
    } else if (command == kItemFitInView) {
        dialog.ZoomToItem(IdOf(ZoomItem::kFitInView));
    } else if (command == kItemActualPixels) {
        dialog.ZoomToItem(IdOf(ZoomItem::kActualPixels));
    } else if (pane && (command == kZoomPanelIncButton || command == kItemZoomIn)) {
        pane->ZoomIn();
    } else if (pane && (command == kZoomPanelDecButton || command == kItemZoomOut)) {
        pane->ZoomOut();
    } else {
        return false;
    }
    return true;
}

bool DoKernelCommand(PDialog& dialog, CObjID command) {
    if (command == kItemLoadFile) {
        dialog.LoadFile();
    } else if (command == kItemSaveWorkspace) {
        dialog.SaveWorkspace();
    } else if (command == kItemSaveKernel) {
        dialog.SaveBlurTrace();
    } else if (command == kItemStartStopEstimation) {
        ToggleEstimating(dialog);
    } else if (command == kItemDeleteKernel || command == kDialogDeleteKernel) {
        dialog.DeleteActiveKernel();
    } else if (command == kDialogNewKernel) {
        dialog.AddSuggestedRegion();
    } else if (kKernelMenuItems.Contains(command)) {
        // The place of the command in its range is used as the enum value, so the enumerators must
        // keep the order of the identifiers. The same holds for the contextual menu below.
        DoKernelMenuItem(dialog, static_cast<KernelMenuItem>(kKernelMenuItems.IndexOf(command)));
    } else if (kContextualMenuItems.Contains(command)) {
        DoContextualItem(dialog, static_cast<ContextualItem>(kContextualMenuItems.IndexOf(command)));
    } else {
        return false;
    }
    return true;
}

void UpdateEstimationItem(const CMenuMessage& item) {
    const PKernel* kernel = Collection().GetActiveKernel();
    // Only an estimated kernel can be started or stopped. For a manual one the text is still set,
    // but the item stays disabled; without a kernel the text is left as it was.
    item.EnableItem(IsActiveKernelOfType(KernelType::kEstimated));
    if (kernel) {
        item.SetItemText(Localized(kernel->IsEstimating() ? "$$$/Deblur/EditMenu/StopEstimation=Cancel Estimation"
                                                          : "$$$/Deblur/EditMenu/StartEstimation=Start Estimation"));
    }
}

// Brings the place into view, and answers it in image pixels: beside the centre of the kernel's region, so that the
// knob there stays free, or else in the middle of the preview.
CFloatPoint ChooseIndicatorPosition(PDialog& dialog, PPreviewPane& pane, const PKernel& kernel) {
    if (kernel.GetKernelType() == KernelType::kEstimated) {
        const CFloatRect region = kernel.GetRegion();
        pane.ZoomToImageRect(region);
        // A region 200 wide and 100 high with its centre at (300, 300) gives (350, 275): a quarter
        // of each side away from the centre, and still inside the region.
        return region.Center() + CFloatPoint(region.Width(), -region.Height()) / 4;
    }
    // The zoom is changed before the visible rectangle is read, since the point must be the middle
    // of what is seen afterwards. A zoom of 1 or more is kept.
    if (pane.GetZoom() < 1.0) {
        dialog.ZoomToItem(IdOf(ZoomItem::kActualPixels));
    }
    return CFloatPoint(pane.ViewToImagePoint(pane.GetVisibleImageRect().Center()));
}

bool MayDiscardEstimations(PDialog& dialog) {
    // With no estimation running the answer is true and no alert appears.
    return !Collection().IsAnyEstimating() ||
           RunAlert(dialog, {.buttons = EAlertButtons::kYesNo,
                             .message = "$$$/Deblur/Warning/PendingEstimation=Duve Vozer estimation is in progress. Do "
                                        "you want to discard unfinished estimation?",
                             .defaultButton = kAlertYes}) == kAlertYes;
}

// Keeps the mode in the parameters, where BringLoupeToActiveKernel and AddFirstKernels read it.
void RememberLoupeMode(const PPreviewManager& loupes) {
    Parameters().floatingLoupe = loupes.GetLoupeMode() == LoupeMode::kFloating;
}

}  // namespace

bool PDialog::HandleCommand(const CCommandMessage& message) {
    const CObjID command = message.GetID();
    if (command == kDialogOKButton) {
        // Stays false when the user declines to discard estimations or when the render does not
        // finish; the dialog then remains open.
        accepted_ = ApplyResult();
    } else if (command == kDialogCancelButton && resetKey_.IsReset()) {
        ResetKernels();
    } else if (command == kDialogCancelButton || command == kWindowCloseBox) {
        Cancel();
    } else {
        // The order matters: the first handler that knows the command ends the chain, and the
        // framework sees only what both helpers refused.
        return DoZoomCommand(*this, command) || DoKernelCommand(*this, command) || CDialog::HandleCommand(message);
    }
    return true;
}

bool PDialog::HandleMenu(const CMenuMessage& message) {
    const CObjID item = message.GetID();
    const PKernel* kernel = Collection().GetActiveKernel();
    if (IsZoomItem(item)) {
        message.EnableItem(GetPreviewPane() != nullptr);
    } else if (item == kItemSaveWorkspace || item == IdOf(KernelMenuItem::kSaveWorkspace)) {
        // A workspace can be saved only with at least one kernel and while the collection is idle,
        // so that no half-finished estimation is written.
        message.EnableItem(Collection().GetKernelCount() > 0 && Collection().IsIdle());
    } else if (item == kItemSaveKernel || item == IdOf(KernelMenuItem::kSaveKernel)) {
        message.EnableItem(CanBeSaved(kernel));
    } else if (item == kItemLoadFile || kKernelMenuItems.Contains(item)) {
        message.EnableItem();
    } else if (item == kItemStartStopEstimation) {
        UpdateEstimationItem(message);
    } else if (item == kItemDeleteKernel) {
        message.EnableItem(kernel != nullptr);
    } else {
        return CDialog::HandleMenu(message);
    }
    return true;
}

void PDialog::ZoomToItem(CObjID item) {
    PPreviewPane* pane = GetPreviewPane();
    if (!pane) {
        return;
    }
    if (item == IdOf(ZoomItem::kFitOnScreen)) {
        FitOnScreen();
    } else if (item == IdOf(ZoomItem::kFitInView)) {
        pane->ApplyFitScale(FitLimit::kShrinkOnly);
    } else {
        pane->SetZoom(GetZoomOfItem(item));
    }
    // Follows each of the three ways to zoom, so that the loupe manager works with the new scale.
    previewManager_->UpdateZoomAndClampCentre();
}

void PDialog::FitOnScreen() {
    constexpr double kGap = 2.0;
    // A maximized window is restored before it gets its frame.
    if (IsMaximized()) {
        Restore();
    }
    // The corner of a frame is in pixels, and its size in view units.
    const double cornerGap = kGap * std::trunc(GetScaleFactor());
    const CDoubleRect area = GetWorkArea();
    SetWindowFrame({area.left + cornerGap, area.top + cornerGap, area.right - kGap, area.bottom - kGap});
    if (PPreviewPane* pane = GetPreviewPane()) {
        // The window has its new size by now, and the picture is fitted to it without the
        // shrink-only limit that the other fits use.
        pane->ApplyFitScale(FitLimit::kNone);
    }
}

void PDialog::DeleteActiveKernel() {
    if (const PKernel* kernel = Collection().GetActiveKernel()) {
        // The estimation is cancelled first, while the kernel is still the active one that
        // SetEstimating works on. The removal then goes through the task stack as an index into
        // the collection.
        SetEstimating(*this, false);
        GetFilter()->GetTaskStack()->Do(std::make_unique<PRemoveKernelTask>(Collection().IndexOf(kernel)));
    }
}

void PDialog::AddSuggestedRegion() {
    const std::unique_ptr<PEstimatedKernel> suggestion = Collection().FindNewRegion();
    if (!suggestion) {
        ShowMessage(*this,
                    "$$$/Deblur/Dialog/AutoGenKernels/CannotFoundSuggestKernels=Unable to locate additional Blur "
                    "Estimation Regions.",
                    {}, "$$$/Deblur/Dialog/AutoGenKernels/Title=Auto-Add Region");
        return;
    }
    GetFilter()->GetTaskStack()->Do(std::make_unique<PAddKernelTask>(suggestion.get(), kNoKernel));
    // SetEstimating looks at the active kernel, so this relies on the task having made the added
    // region active. It must therefore come after Do.
    SetEstimating(*this, true);
}

void PDialog::ToggleKernelIndicator() {
    PPreviewPane* pane = GetPreviewPane();
    PKernelIndicator* indicator = pane ? pane->GetKernelIndicator() : nullptr;
    const PKernel* kernel = Collection().GetActiveKernel();
    // Without an indicator or an active kernel nothing changes, not even the check boxes.
    if (!indicator || !kernel) {
        return;
    }
    if (indicator->IsShown()) {
        indicator->SetShown(false);
    } else {
        // The position is set before the indicator is shown, so that it does not appear at its old
        // place. Choosing it may also change the zoom.
        indicator->SetPosition(ChooseIndicatorPosition(*this, *pane, *kernel));
        indicator->SetShown(true);
        // It is there to be compared with the streaks of the source.
        if (IsButtonOn(*this, kDialogPreviewCheck)) {
            // The check box is switched first, because ApplyPreviewCheck takes its state from
            // there into the model.
            SetButton(*this, kDialogPreviewCheck, false);
            ApplyPreviewCheck();
        }
        if (!IsButtonOn(*this, kDialogSelectionCheck)) {
            ToggleRegionDisplay();
        }
    }
    // Brings the controls in line with the indicator in both cases, shown or hidden.
    Refresh();
}

void PDialog::RotateManualKernel(float radians) {
    // The tool changes the stroke of a manual kernel, so the call is ignored when an estimated one
    // is active. ResizeManualKernel has the same guard.
    if (IsActiveKernelOfType(KernelType::kManual)) {
        GetManualKernelTool()->Rotate(radians);
    }
}

void PDialog::ResizeManualKernel(float pixels) {
    if (IsActiveKernelOfType(KernelType::kManual)) {
        GetManualKernelTool()->ChangeLength(pixels);
    }
}

// The question comes first, so that a No leaves the estimations running and the model as it was.
// After a Yes the estimations are stopped, the detail threads are joined, and only then is a stale
// full result brought up to date, before the final render uses it.
bool PDialog::ApplyResult() {
    if (!MayDiscardEstimations(*this)) {
        return false;
    }
    RememberLoupeMode(*previewManager_);
    StopAllEstimations();
    Collection().JoinDetailThreads();
    Collection().RefreshFullResultIfStale();

    PTimeLogger logger("Applying result");
    logger.Start();
    const bool complete = GetFilter()->GetImageHub()->RenderFinalWithProgress(kProgressDelay);
    logger.Stop();

    // The filter is marked as applied only after a complete render. An incomplete one keeps the
    // dialog open, but the estimations stopped above are not started again.
    if (complete) {
        GetFilter()->SetApplied(true);
        SetCloseRequested(true);
    }
    return complete;
}

// Does not ask about running estimations. The loupe mode is remembered here as well as on OK, and
// a drag in progress is abandoned before the window is asked to close.
void PDialog::Cancel() {
    accepted_ = false;
    Collection().JoinDetailThreads();
    RememberLoupeMode(*previewManager_);
    CancelToolTracking();
    // Forced, so that a field with unfinished input can't hold up the cancelling.
    CanCurrentTargetResign(/*force=*/true);
    SetCloseRequested(true);
}

// Empties the model and starts again from automatic estimation, with the dialog left open. The
// detail threads are joined before the kernels go, so that none is still at work on them.
void PDialog::ResetKernels() {
    accepted_ = false;
    previewManager_->HideTwoUpView(Animate::kNo);
    Collection().JoinDetailThreads();
    if (PPreviewPane* pane = GetPreviewPane()) {
        pane->ResetIndicators();
    }
    // The history goes with the kernels: its tasks name them by index, and those places no longer
    // exist in an empty collection.
    GetFilter()->GetTaskStack()->Clear();
    Collection().Clear();
    // If the first preview is still pending, OnPreviewDone reads this flag and adds the first
    // kernels itself.
    GetFilter()->SetAutoEstimate(true);

    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        // The list is emptied to match the collection before a new region is added to it.
        list->ReloadItems();
        Collection().InvalidateResults();
        // The end of the first preview is yet to add its own.
        if (!firstPreviewPending_) {
            // Adding one here while the preview is pending would lead to a second automatic region
            // once it is done. The estimation starts at once, whatever the loupe mode, unlike in
            // AddFirstKernels.
            list->AutoAddRegion(EstimationStart::kAtOnce);
        }
    }
    // The loupes and then the controls are brought up to date last, when the new region, if one
    // was found, is in the collection.
    previewManager_->Refresh();
    Refresh();
}

}  // namespace Project
