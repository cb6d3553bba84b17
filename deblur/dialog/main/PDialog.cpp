// The life of the main dialog: its parts, its opening, the first preview, the timer, the title and the help line.
#include "deblur/dialog/main/PDialog.h"

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PDetailedPreviewPane.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/PopupMenus.h"
#include "deblur/dialog/main/ViewAccess.h"
#include "deblur/dialog/preview/PManualKernelTool.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/filter/files/Placement.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PPreview.h"
#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/controls/progress/CSystemProgress.h"
#include "welkin/controls/text/CStaticText.h"
#include "welkin/controls/zoom/CZoomProgressCombo.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/runtime/process/CMessage.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/interaction/CMenuBar.h"
#include "welkin/views/windows/CPopup.h"

namespace Project {
namespace {

constexpr uint32_t kFeatures =
    kWin_CanMove | kWin_CanSize | kWin_HasSizeBox | kWin_LiveResize | kWin_CanTarget | kWin_CanBullseye;

// While it is held, transparent areas fade to white.
constexpr uint32_t kMaskKey = 'L';

// The text is chosen at each call, so it follows the Advanced pane as it opens and closes.
const char* GetRegionToolHelp() {
    if (Parameters().advancedOpen) {
        return "$$$/Deblur/Help/KernelRegionAdvanced=Click to locate the Detail loupe. Drag to manually define a Blur "
               "Estimation Region (areas with contrast and texture work best).";
    }
    return "$$$/Deblur/Help/KernelRegionBasic=Click to locate the Detail loupe. (More functions will be available if "
           "the Advanced pane expanded.)";
}

// Answers whether there was a kernel to go to.
bool BringLoupeToActiveKernel(PPreviewManager& loupes) {
    // The loupe is centred before it floats, so that it appears at the kernel. Without a kernel to
    // centre on, no window is shown.
    if (!loupes.CentreOnActiveKernel()) {
        return false;
    }
    if (Parameters().floatingLoupe) {
        loupes.ShowFloatingLoupe();
    }
    return true;
}

}  // namespace

// The menus, the tools and the loupe manager exist before any view is built, since the views
// borrow them. The timer gets its callback here but is started only in FinishCreate, when there
// are controls for a tick to work on.
PDialog::PDialog(CExecutable& owner)
    : CDialog(&owner, kFeatures, MakeDialogPlacement(), kMainDialog),
      documentName_(GetFilter()->GetDocumentName()),
      zoomMenu_(std::make_unique<PZoomMenu>()),
      contextualMenu_(std::make_unique<PContextualMenu>()),
      previewManager_(std::make_unique<PPreviewManager>()),
      toolSet_(std::make_unique<PToolSet>()),
      resetKey_(*this, {.id = kDialogCancelButton,
                        .cancelLabel = "$$$/Deblur/Dialog/CancelButton=Cancel",
                        .resetLabel = "$$$/Deblur/Dialog/ResetButton=Reset"}),
      refreshTimer_(ResetKeyWatcher::kPollInterval, this) {
    refreshTimer_.SetCallback([this] { TimerTick(); });
}

// The views go before the members, because they borrow the tools, the menus and the loupe manager.
PDialog::~PDialog() {
    // This must stand in the destructor's body: the members are destroyed after it, in the reverse
    // order of their declaration.
    TearDown();
    DeleteChildren();
}

PPreviewPane* PDialog::GetPreviewPane() {
    return FindView<PPreviewPane>(kDialogPreviewPane);
}

PDetailedPreviewPane* PDialog::GetDetailedPreviewPane() {
    return FindView<PDetailedPreviewPane>(kDialogDetailedPreviewPane);
}

PKernelThumbnail* PDialog::GetKernelThumbnail() {
    return FindView<PKernelThumbnail>(kDialogKernelThumbnail);
}

CCheckButton* PDialog::FindCheckButton(CObjID id) {
    return FindView<CCheckButton>(id);
}

CProgressBar* PDialog::GetZoomProgressBar() {
    const auto* combo = FindView<CZoomProgressCombo>(kDialogZoomCombo);
    // Null when the layout has no zoom combo, so callers check it as they do the views.
    return combo ? combo->GetProgressBar() : nullptr;
}

PManualKernelTool* PDialog::GetManualKernelTool() const {
    return &toolSet_->GetManualKernelTool();
}

CMenu* PDialog::GetZoomMenu() const {
    return zoomMenu_.get();
}

CMenu* PDialog::GetContextualMenu() {
    // The items depend on the active kernel, so a menu kept from an earlier call could be out of
    // date. Ask again each time it is opened.
    contextualMenu_->Prepare();
    return contextualMenu_.get();
}

bool PDialog::IsManualToolAvailable() const {
    return Parameters().advancedOpen && !firstPreviewPending_;
}

void PDialog::CancelToolTracking() {
    toolSet_->GetCurrentPTool().CancelTracking();
}

// The layout sizes the client area afterwards, so the bar takes nothing from it.
void PDialog::WindowCreated() {
    SetMenuBar(dynamic_cast<CMenuBar*>(GetFilter()->GetMenuBar()));
}

void PDialog::WindowClosing() {
    // The timer goes first, because its ticks call the loupe manager, whose windows are destroyed
    // next.
    refreshTimer_.Stop();
    previewManager_->DestroyLoupeWindows();
    RemoveMenuBar();
}

void PDialog::FinishWindowFromLayout(UlxGeneratorContext& context) {
    CDialog::FinishWindowFromLayout(context);
    // The size given in the layout is also the smallest one the user can drag to. A missing width
    // or height counts as 0, which sets no limit in that direction.
    SetMinimumSize({context.record.width.value_or(0.0), context.record.height.value_or(0.0)});
}

// Runs when the views from the layout are there. The controls are set up before they are refreshed
// from the model, and the preview is fitted before the title is made, because the title shows the
// zoom. Kernels come last: recorded ones are shown at once, new ones wait for the first preview.
void PDialog::FinishCreate() {
    PFilter& filter = *GetFilter();
    SetUpControls();
    Refresh(RefreshWhen::kKernelsExist);
    Collection().PrepareSearchSource();
    if (PPreviewPane* pane = GetPreviewPane()) {
        pane->ApplyFitScale(FitLimit::kShrinkOnly);
    }
    previewManager_->CreateLoupeWindows();
    UpdateTitle();
    refreshTimer_.Start();

    // Recorded parameters alone are not enough to skip the wait: with automatic estimation on, the
    // kernels are still to be found.
    SetFirstPreviewPending(!filter.HasRecordedParameters() || filter.IsAutoEstimate());
    if (!firstPreviewPending_) {
        ShowRecordedKernels();
    }
}

void PDialog::SetFirstPreviewPending(bool pending) {
    // The field is set before the tools are enabled, because IsManualToolAvailable reads it. While
    // the preview is pending, a new region can't be added and both tools are off, whatever the
    // Advanced pane says.
    firstPreviewPending_ = pending;
    EnableView(*this, kDialogNewKernel, !pending);
    EnableView(*this, kKernelRegionTool, !pending);
    EnableView(*this, kManualKernelTool, IsManualToolAvailable());
}

void PDialog::ShowRecordedKernels() {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->ReloadItems();
    }
    // The answer is not needed: a recorded set without an active kernel leaves the loupe where it
    // is.
    BringLoupeToActiveKernel(*previewManager_);
}

void PDialog::OnPreviewDone() {
    // Acts on the first finished preview only; later messages find the flag cleared. A message
    // that arrives while the dialog closes starts no estimation.
    if (!firstPreviewPending_ || IsDialogClosing()) {
        return;
    }
    SetFirstPreviewPending(false);
    // A workspace that was loaded in the meantime has brought its own kernels.
    if (GetFilter()->IsAutoEstimate()) {
        // The size is estimated before the regions are added.
        Collection().AutoEstimateKernelSize();
        AddFirstKernels();
    }
}

// A loupe that is about to glide out of its dock starts the estimations itself, once it has arrived.
void PDialog::AddFirstKernels() {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->AutoAddRegion(Parameters().floatingLoupe ? EstimationStart::kWhenLoupeFloats : EstimationStart::kAtOnce);
    }
    // The count is read after the list has tried to add a region. If it is still 0, no suitable
    // place was found or there is no list, and the loupe manager is told so instead of being
    // centred.
    if (Collection().GetKernelCount() == 0) {
        previewManager_->MarkNoRegion();
    } else {
        BringLoupeToActiveKernel(*previewManager_);
    }
}

// Takes the two messages that concern previews and answers false for the rest, so that they are
// not counted as handled.
bool PDialog::HandleOther(const CMessage& message) {
    if (message.GetID() == kUpdatePreviewMessage) {
        previewManager_->Refresh();
    } else if (message.GetID() == kPreviewDoneMsg) {
        OnPreviewDone();
    } else {
        return false;
    }
    return true;
}

void PDialog::TimerTick() {
    // The keyboard is polled, not listened to, so a tick must ignore keys that are pressed while
    // another window is active or an alert has disabled this one.
    if (!IsEnabled() || !IsActive()) {
        return;
    }
    resetKey_.Poll();

    // The state is passed on at each tick, pressed or not, so letting go of the key also takes the
    // fade away. The previews and the loupes get the same answer, and stay in step.
    const bool showMask = IsKeyPressed(kMaskKey);
    for (PPreview* preview : GetFilter()->GetImageHub()->GetPreviews()) {
        preview->SetMaskFade(showMask);
    }
    previewManager_->SetMaskDisplay(showMask);
}

void PDialog::UpdateTitle() {
    const PPreviewPane* pane = GetPreviewPane();
    CUtf8String title = "$$$/Deblur/Dialog/Title=Quellor (^0 @ ^1%)";
    // The name goes in last: it may hold a caret of its own.
    title.ReplaceParameter(1,
                           CUtf8String::FromDoubleLocalized(pane ? pane->GetZoom() * 100 : 0, 1, NumberStyle::Fixed));
    title.ReplaceParameter(0, documentName_);
    SetTitle(title);
}

void PDialog::ShowHelpText(const CUtf8String& text) {
    const CUtf8String shown = Localized(
        text.IsEmpty() ? "$$$/Deblur/Dialog/DefaultTooltip/Message=Place mouse over control for help." : text);
    // Pointer moves can ask for the same text again and again. Comparing with the text last shown
    // spares the line a redraw, which would be done at once.
    if (shown != helpText_) {
        helpText_ = shown;
        WithView<CStaticText>(*this, kDialogTooltip, [&](CStaticText& line) { line.SetText(shown, /*now=*/true); });
    }
}

// The region tool's button has no help text of its own, because that depends on the Advanced pane.
void PDialog::ShowHelp(const CPointerEvent& event) {
    const CView* button = FindView(kKernelRegionTool);
    // The button's bounds are turned into port coordinates first, the ones in which the event
    // gives its position. The long help appears only while the region tool is the current one;
    // elsewhere the empty text brings the default invitation.
    const bool overRegionTool = button && toolSet_->GetCurrentPTool().GetID() == kKernelRegionTool &&
                                button->LocalToPortRect(button->GetBounds()).Contains(event.position);
    ShowHelpText(overRegionTool ? GetRegionToolHelp() : "");
}

// They are placed on the screen, and would stay behind.
void PDialog::PutLoupeWindowsAway() {
    previewManager_->DockFloatingLoupe(Animate::kNo);
    previewManager_->HideTwoUpView(Animate::kNo);
}

void PDialog::SetMoving(bool on) {
    // They are put away at the start of a move only, and its end does not bring them back.
    // Resizing works the same way.
    if (on) {
        PutLoupeWindowsAway();
    }
    CDialog::SetMoving(on);
}

void PDialog::SetResizing(bool on) {
    if (on) {
        PutLoupeWindowsAway();
    }
    CDialog::SetResizing(on);
}

void PDialog::DidActivate() {
    CPopup::ShowHiddenPopups();
    CDialog::DidActivate();
}

// The popups stay above all windows, also those of other programs.
void PDialog::DidDeactivate() {
    // Only the two-up view is put away here; a floating loupe is not docked by this call.
    previewManager_->HideTwoUpView(Animate::kNo);
    if (CPopup::HideAllPopups()) {
        CView::Deactivate();
    }
    CDialog::DidDeactivate();
}

PDialog* GetDialog() {
    // Null without a filter, and also when the filter's dialog is of another type or there is
    // none. The four functions below build on this answer and pass a null on.
    const PFilter* filter = GetFilter();
    return filter ? dynamic_cast<PDialog*>(filter->GetDialog()) : nullptr;
}

PPreviewPane* GetPreviewPane() {
    PDialog* dialog = GetDialog();
    return dialog ? dialog->GetPreviewPane() : nullptr;
}

PDetailedPreviewPane* GetDetailedPreviewPane() {
    PDialog* dialog = GetDialog();
    return dialog ? dialog->GetDetailedPreviewPane() : nullptr;
}

PKernelThumbnail* GetKernelThumbnail() {
    PDialog* dialog = GetDialog();
    return dialog ? dialog->GetKernelThumbnail() : nullptr;
}

PPreviewManager* GetPreviewManager() {
    const PDialog* dialog = GetDialog();
    return dialog ? dialog->GetPreviewManager() : nullptr;
}

}  // namespace Project
