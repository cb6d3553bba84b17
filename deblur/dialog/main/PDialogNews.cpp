// What the filter core tells and asks the main dialog.
#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/controls/progress/CProgressBar.h"
#include "welkin/runtime/process/CMessage.h"
#include "welkin/runtime/process/CProcessEvent.h"

namespace Project {
namespace {

// News that reaches the dialog through the event queue.
class CustomNotificationMessage final : public Cloneable<CustomNotificationMessage> {
public:
    using Cloneable::Cloneable;
};

// Given to the update request alone, so that it is handled before waiting input; the preview-done
// message is posted without it.
constexpr int8_t kAheadOfInput = 1;

// For a compound control that is its number field.
bool Focus(CView* view) {
    // A view with no target inside it is tried itself. A null view gives false, which lets callers
    // pass the result of FindView directly.
    CView* target = view ? view->FindFirstTarget() : nullptr;
    if (!target) {
        target = view;
    }
    // A view that is already the target counts as success and isn't asked to take it again.
    return target && target->IsReady() && (target->IsCurrentTarget() || target->TakeTarget());
}

}  // namespace

CZoomPane* PDialog::GetZoomPane() {
    return GetPreviewPane();
}

void PDialog::StopAllEstimations() {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->StopAllEstimations();
    }
}

void PDialog::DidUndoOrRedo() {
    Refresh();
}

// Without a progress bar the value is dropped.
void PDialog::SetPreviewProgress(double fraction) {
    if (CProgressBar* bar = GetZoomProgressBar()) {
        bar->SetValue(fraction);
    }
}

void PDialog::PostPreviewDoneMessage() {
    PostMessageEvent(CustomNotificationMessage(kPreviewDoneMsg), this);
}

void PDialog::PostUpdatePreviewMessage() {
    PostMessageEvent(CustomNotificationMessage(kUpdatePreviewMessage), this, EBroadcast::kTarget, kAheadOfInput);
}

bool PDialog::IsDialogClosing() const {
    return IsClosing();
}

// Refresh, UpdateButtons and DidExchangeKernelSettings ask this to decide which controls to leave
// alone.
bool PDialog::IsTwoUpShown() {
    return previewManager_->GetLoupeMode() == LoupeMode::kTwoUp;
}

CDoublePoint PDialog::GetLoupeCenter() {
    return previewManager_->GetLoupeCentre();
}

// Both views of the result are renewed, the loupes and the visible part of the preview. The other
// controls don't depend on it and are left as they are.
void PDialog::DidInvalidateResults() {
    previewManager_->Refresh();
    if (PPreviewPane* pane = GetPreviewPane()) {
        pane->InvalidateVisible();
    }
}

void PDialog::DidChangeFineResult() {
    RefreshAndInvalidate();
}

// The 2-up view knows its kernels by their indices, so it closes on each of these three.
void PDialog::DidInsertKernel(int index) {
    previewManager_->HideTwoUpView(Animate::kNo);
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->InsertItem(index);
    }
}

void PDialog::DidRemoveKernel(int index) {
    previewManager_->HideTwoUpView(Animate::kNo);
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->RemoveItem(index);
    }
}

void PDialog::DidMoveKernel(int from, int to) {
    previewManager_->HideTwoUpView(Animate::kNo);
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->MoveItem(from, to);
    }
}

// The kernel's image has the old size until it is estimated again.
void PDialog::DidChangeKernelSize() {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        // The popup goes before the estimation starts, so it doesn't stay open over the outdated
        // image. Refresh then brings the new size to the slider and the indicator.
        list->DestroyPopup();
        list->StartActiveEstimation();
    }
    Refresh();
}

// Closes the popup, which would show the kernel as it was before. Unlike a change of size, this
// starts no estimation.
void PDialog::DidRedrawManualKernel() {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->DestroyPopup();
    }
}

void PDialog::DidExchangeKernelSettings(int index, CObjID control) {
    // The 2-up view has its own sliders, so syncing them is enough. The list's selection and the
    // keyboard target stay where they are.
    if (IsTwoUpShown()) {
        previewManager_->SyncTwoUpSliders();
        return;
    }
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        // Selected before Refresh, because Refresh fills the controls from the active kernel.
        list->SelectKernel(index);
        list->RedrawItem(index);
    }
    Refresh();
    // `control` names the view whose value changed. If it is zero, can't be found or can't take
    // the target, the preview pane gets it, so that the keys still have somewhere to go.
    if (!control || !Focus(FindView(control))) {
        Focus(GetPreviewPane());
    }
}

}  // namespace Project
