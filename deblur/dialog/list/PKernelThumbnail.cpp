// The kernel list's items, selection, estimations and tips.
#include "deblur/dialog/list/PKernelThumbnail.h"

#include <algorithm>

#include "deblur/dialog/list/PKernelThumbnailItem.h"
#include "deblur/dialog/list/PKernelWindow.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/Alerts.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/views/core/CTracker.h"
#include "welkin/views/interaction/CTip.h"

namespace Project {
namespace {

constexpr double kPollSeconds = 1.0 / 15;
constexpr double kCellAspect = 0.65;  // A cell's width, as a share of the list's height.
constexpr CDoubleRect kCellInsets{4, 3, 3, 3};
constexpr CDoublePoint kCellSpacing{6, 0};

// A region's progress bar in the preview with a margin, from the region's centre.
constexpr CDoubleRect kRegionProgressBox{-25, 8, 25, 24};

// Kernels of more pixels than this are enlarged to their own size, the others to twice that.
constexpr double kLargeKernelSide = 100;
constexpr double kKernelWindowClearance = 20;  // From the dialog's edges.

// Null for an index without a kernel, for a kernel that is not a PEstimatedKernel and for one
// whose estimation is not running, so callers need just the one test.
PEstimatedKernel* GetEstimatingKernel(int index) {
    auto* kernel = dynamic_cast<PEstimatedKernel*>(Collection().GetKernel(index));
    return kernel && kernel->IsEstimating() ? kernel : nullptr;
}

CellLayout MakeCellLayout(const UlxGeneratorContext& context) {
    // The layout's own options are kept except for two: the cells always flow to the right, and
    // selecting several is switched off even if the layout asks for it.
    return {.options = (ReadCellOptions(context) | kCellSheet_FlowRight) & ~kCellSheet_MultiSelect,
            .insets = kCellInsets,
            .spacing = kCellSpacing};
}

// The list outlives the dialog's run, so each of these must do without its target.

void RefreshDialog() {
    if (PDialog* dialog = GetDialog()) {
        dialog->RefreshAndInvalidate();
    }
}

void RefreshLoupe() {
    if (PPreviewManager* loupe = GetPreviewManager()) {
        loupe->Refresh();
    }
}

void InvalidatePreview() {
    if (PPreviewPane* pane = GetPreviewPane()) {
        pane->Invalidate();
    }
}

// The box is added after the conversion to view coordinates, so it keeps its size at any zoom. A
// centre at (200, 100) in the view gives 175 to 225 across and 108 to 124 down. Nothing is
// invalidated while a tracker is running.
void InvalidateRegionProgress(const PKernel& kernel) {
    if (PPreviewPane* pane = GetPreviewPane(); pane && !GetCurrentTracker()) {
        pane->InvalidateRegion(CRegion(kRegionProgressBox + pane->ImageToViewPoint(kernel.GetRegion().Center())));
    }
}

// The end of an estimation can change what lies under a pointer that does not move, so the cursor
// is worked out again here from the pointer's present place, unless a tracker is running.
void ShowFinishedEstimation() {
    if (PPreviewPane* pane = GetPreviewPane(); pane && CView::GetRolloverView() == pane && !GetCurrentTracker()) {
        const CPointerEvent pointer = CPointerEvent::AtCursor(GetModifierState(/*synchronous=*/false));
        pane->AdjustCursor(EventAt(pointer, pane->ScreenToLocal(pointer.position)));
    }
    if (PDialog* dialog = GetDialog()) {
        dialog->Invalidate();
        dialog->UpdateButtons();
    }
}

// True only while the loupe is in floating mode but not shown yet. Without a loupe it is false, so
// a start that waits for it is not held up for good.
bool IsLoupeGliding() {
    const PPreviewManager* loupe = GetPreviewManager();
    return loupe && loupe->GetLoupeMode() == LoupeMode::kFloating && !loupe->IsFloatingLoupeShown();
}

}  // namespace

PKernelThumbnail::PKernelThumbnail(CView* parent, UlxGeneratorContext& context)
    : CCellSheet(parent, context, ReadSheetSetup(parent, context), MakeCellLayout(context)),
      progressTimer_(kPollSeconds),
      autoScrollTimer_([this](CTimer&, double, double) { AutoScrollTick(); }, this) {
    // The width follows from the list's height at creation: a list 100 high gets cells 65 wide.
    SetCellSize({kCellAspect * GetHeight(), GetRoomForCells().y});
    SetDrawBuffer(true);
    // Its steps are fractions of a pixel, and copying would smear the pictures.
    SetEntireScroll();
    progressTimer_.SetCallback([this] { PollEstimations(); });
}

PKernelThumbnail::~PKernelThumbnail() {
    Dispose();
}

// Polling starts only once the base class has finished creating the view, and then goes on whether
// or not an estimation is running.
void PKernelThumbnail::FinishCreate() {
    CCellSheet::FinishCreate();
    progressTimer_.Start();
}

// The cast relies on ReloadItems and InsertItem, which put nothing but PKernelThumbnailItem
// objects into items_. Null stays null, and callers use that as their test for a missing cell.
PKernelThumbnailItem* PKernelThumbnail::GetKernelItem(int index) const {
    return static_cast<PKernelThumbnailItem*>(GetItem(index));
}

void PKernelThumbnail::EraseCell(CSystemPort& port, const CRegion& region) {
    port.FillRegion(region, GetDrawTools()->GetWorkspacePaint());
}

// --- Following the collection ------------------------------------------------------------------------------------

void PKernelThumbnail::ReloadItems() {
    DestroyPopup();
    // Not redrawn here, because the list is filled again at once and FollowItemCount invalidates
    // it as a whole.
    ClearCells(/*redraw=*/false);
    for (int index = 0; index < Collection().GetKernelCount(); ++index) {
        items_.push_back(std::make_unique<PKernelThumbnailItem>(*this, *Collection().GetKernel(index)));
    }
    FollowItemCount();
    SelectAndReveal(Collection().GetActiveIndex());
    // This comes before the refresh, so that the dialog does not refresh itself from results of
    // the former kernels.
    Collection().InvalidateResults();
    RefreshDialog();
}

void PKernelThumbnail::InsertItem(int index) {
    const PKernel* kernel = Collection().GetKernel(index);
    // An index equal to the number of items is allowed and appends. The kernel must already be in
    // the collection, since the new item is made from it.
    if (!kernel || index > std::ssize(items_)) {
        return;
    }
    items_.insert(items_.begin() + index, std::make_unique<PKernelThumbnailItem>(*this, *kernel));
    FollowItemCount();
    SelectAndReveal(index);
}

void PKernelThumbnail::RemoveItem(int index) {
    if (!GetItem(index)) {
        return;
    }
    DestroyPopup();
    // Moving the item out leaves a null pointer for the erase below, so the item itself survives
    // this call. The one kept from the removal before is deleted here.
    lastRemovedItem_ = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    FollowItemCount();
    SelectAndReveal(Collection().GetActiveIndex());
    RefreshDialog();
}

void PKernelThumbnail::MoveItem(int from, int to) {
    if (!GetItem(from) || !GetItem(to)) {
        return;
    }
    // The target counts in the list without the moved item, so it is also the item's final index.
    // With A B C D, moving 0 to 2 first leaves B C D and then gives B C A D; the last index puts
    // the item at the end.
    std::unique_ptr<CCellSheetItem> item = std::move(items_[from]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
    Invalidate();
    SelectAndReveal(to);
}

void PKernelThumbnail::RedrawItem(int index) {
    if (PKernelThumbnailItem* item = GetKernelItem(index)) {
        item->UpdateIcon();
    }
}

// items_ must have its new content before this call, since the cell count is taken from it. Cells
// may have shifted under a resting pointer, so a mouse move is replayed to bring hover state up to
// date.
void PKernelThumbnail::FollowItemCount() {
    SetCellCount(static_cast<int>(items_.size()));
    Invalidate();
    if (const std::optional<CPointerEvent> pointer = FindPointer()) {
        MouseMove(*pointer);
    }
}

// --- Selecting and applying --------------------------------------------------------------------------------------

std::vector<int> PKernelThumbnail::GetSelectedIndices() const {
    std::vector<int> indices;
    for (int index = 0; index < std::ssize(items_); ++index) {
        if (items_[index]->IsSelected()) {
            indices.push_back(index);
        }
    }
    return indices;
}

int PKernelThumbnail::GetSelectedIndex() const {
    const int active = Collection().GetActiveIndex();
    // The active kernel wins if its cell is selected. While the selection has changed but the
    // collection has not heard of it yet, as within NotifySelection, the first selected cell is
    // the answer.
    if (const CCellSheetItem* item = GetItem(active); item && item->IsSelected()) {
        return active;
    }
    const std::optional<SelectionRange> selection = GetSelectionRange();
    return selection ? selection->first : kNoKernel;
}

void PKernelThumbnail::SelectKernel(int index) {
    SelectCell(index, {}, {.redraw = true});
}

void PKernelThumbnail::SelectAndReveal(int index) {
    SelectCell(index);
    ScrollCellIntoView(index);
}

// Carries the selection over to the collection. With nothing selected, GetSelectedIndex answers
// kNoKernel and that becomes the active index; with several selected, the active kernel is left as
// it was. The active index is set before the refreshes, which would otherwise still find the old
// kernel.
void PKernelThumbnail::NotifySelection(SelectionChange change) {
    if (PPreviewManager* loupe = GetPreviewManager()) {
        loupe->RefreshTwoUp();
    }
    if (GetSelectedIndices().size() <= 1) {
        const int index = GetSelectedIndex();
        Collection().SetActiveIndex(index);
        if (GetCurrentTracker()) {
            ScrollCellIntoView(index);
        }
        RefreshDialog();
        DestroyPopup();
        RefreshLoupe();
    }
    CCellSheet::NotifySelection(change);
}

void PKernelThumbnail::SetHotCell(std::int32_t index, std::int32_t part, bool redraw) {
    // Compared before the base class call, which takes over the new index. A move between two
    // parts of the same cell does not redraw the preview.
    const bool changes = index != GetHotCell();
    CCellSheet::SetHotCell(index, part, redraw);
    if (changes) {
        InvalidatePreview();
    }
}

// Say kernels 0 and 2 are applied. Alt on 1 saves that set and applies 1 alone; Alt on 1 again
// brings back 0 and 2. A call without Alt in between discards the saved set and just switches the
// one kernel.
void PKernelThumbnail::ToggleKernelActive(const CPointerEvent& event, int index) {
    KernelCollection& kernels = Collection();
    if (!kernels.GetKernel(index)) {
        return;
    }
    if (!event.modifiers.HasAlt()) {
        kernels.DiscardSavedActiveSet();
        kernels.IsActiveAt(index) ? kernels.DeactivateKernel(index) : kernels.ActivateKernel(index);
    } else if (kernels.GetSoloIndex() == index) {
        kernels.RestoreActiveSet();
    } else {
        // The set must be saved before DeactivateAll empties it, or there would be nothing to go
        // back to.
        kernels.SaveActiveSet(index);
        kernels.DeactivateAll();
        kernels.ActivateKernel(index);
    }
    Refresh(/*now=*/true);
    RefreshDialog();
}

void PKernelThumbnail::TogglePoorKernelAccepted(int index) {
    PKernel* kernel = Collection().GetKernel(index);
    if (!kernel) {
        return;
    }
    bool& accepted = kernel->GetSettings().acceptUnvalidated;
    // std::exchange flips the setting and returns its old value. If it was false, the settings now
    // hold true and the estimated settings false, and both are in place before ChangeSettings is
    // called.
    kernel->GetEstimatedSettings().acceptUnvalidated = std::exchange(accepted, !accepted);
    if (Collection().IsActive(kernel)) {
        Collection().InvalidateResults();
    }
    kernel->ChangeSettings(kChangeAcceptUnvalidated, GetID());
    RefreshDialog();
    RefreshTip();
}

// --- Estimations -------------------------------------------------------------------------------------------------

void PKernelThumbnail::StartActiveEstimation() {
    if (PKernelThumbnailItem* item = GetKernelItem(Collection().GetActiveIndex())) {
        item->StartEstimation();
    }
}

void PKernelThumbnail::CancelEstimation() {
    if (PKernelThumbnailItem* item = GetKernelItem(GetSelectedIndex())) {
        item->CancelEstimation();
    }
}

void PKernelThumbnail::StartAllEstimations() {
    for (int index = 0; index < GetCellCount(); ++index) {
        // Kernels whose estimation is already running are passed over, so their work is not
        // started a second time.
        if (!GetEstimatingKernel(index)) {
            GetKernelItem(index)->StartEstimation();
        }
    }
}

void PKernelThumbnail::StopAllEstimations() {
    // Cleared first, since a start that is still waiting would otherwise be carried out by a later
    // poll, after everything was stopped.
    startPending_ = false;
    for (int index = 0; index < GetCellCount(); ++index) {
        if (GetEstimatingKernel(index)) {
            GetKernelItem(index)->CancelEstimation();
        }
    }
    RefreshLoupe();
}

// Called by the timer about every 67 ms. A kernel whose result has been collected gets a new icon
// and has the dialog, cursor and tip brought up to date; one still at work only has its cell and
// its progress bar in the preview invalidated. A waiting start is looked at last, so estimations
// begun here are first polled on the next tick.
void PKernelThumbnail::PollEstimations() {
    for (int index = 0; index < GetCellCount(); ++index) {
        PEstimatedKernel* kernel = GetEstimatingKernel(index);
        if (!kernel) {
            continue;
        }
        if (kernel->CollectEstimation()) {
            RedrawItem(index);
            ShowFinishedEstimation();
            RefreshTip();
        } else {
            InvalidateCell(index, /*redraw=*/false);
            InvalidateRegionProgress(*kernel);
        }
        RefreshLoupe();
    }
    if (startPending_ && !IsLoupeGliding()) {
        startPending_ = false;
        StartAllEstimations();
    }
}

void PKernelThumbnail::AutoAddRegion(EstimationStart start) {
    Collection().AutoAddRegions();
    ReloadItems();
    // The test is on the whole list, not on what was added: if kernels were there before and no
    // region was found, there is no alert and the estimations go ahead.
    if (items_.empty()) {
        Parameters().advancedOpen = true;
        RefreshDialog();
        ShowMessage(*GetWindow(),
                    "$$$/Deblur/Dialog/AutoGenKernels/CannotGenKernels=Unable to locate additional Blur Estimation "
                    "regions.",
                    {}, "$$$/Deblur/Dialog/AutoGenKernels/Title=Auto-Add Region");
        return;
    }
    SelectAndReveal(0);
    if (start == EstimationStart::kAtOnce) {
        StartAllEstimations();
    } else {
        // PollEstimations does the start on the first tick at which the loupe is no longer
        // gliding; without a loupe that is the very next tick.
        startPending_ = true;
    }
}

// --- Tips --------------------------------------------------------------------------------------------------------

std::optional<CPointerEvent> PKernelThumbnail::FindPointer() const {
    if (!IsVisible()) {
        return std::nullopt;
    }
    const CPointerEvent onScreen = CPointerEvent::AtCursor(GetModifierState(/*synchronous=*/false));
    const CDoublePoint point = ScreenToLocal(onScreen.position);
    return GetBounds().Contains(point) ? std::optional(EventAt(onScreen, point)) : std::nullopt;
}

// Tips are made anew only when the part's rectangle differs, so moving within one part keeps the
// existing tip objects. A changed text for the same rectangle is therefore not noticed here;
// RefreshTip deletes the tips first for that reason.
void PKernelThumbnail::UpdatePartTips(CDoublePoint point) {
    const std::optional<CellHit> hit = CellAtPoint(point);
    const PKernelThumbnailItem* item = hit ? GetKernelItem(hit->index) : nullptr;
    const auto part = item ? item->GetTipAt(point) : std::nullopt;
    if (!part) {
        DeletePartTips();
    } else if (!tip_ || tip_->GetRect() != part->rect) {
        tip_ = std::make_unique<CTip>(this, part->text, part->rect, ETipKind::kTip);
        help_ = std::make_unique<CTip>(this, part->help, ETipKind::kHelp);
    }
}

void PKernelThumbnail::DeletePartTips() {
    tip_.reset();
    help_.reset();
}

void PKernelThumbnail::ShowTip(const CPointerEvent& event) {
    UpdatePartTips(event.position);
    // Where no part has a tip this passes null, as UpdatePartTips has just deleted the old one.
    CTip::SetActiveTip(tip_.get());
}

void PKernelThumbnail::ShowHelp(const CPointerEvent& event) {
    UpdatePartTips(event.position);
    help_ ? CTip::ShowHelpText(help_.get()) : CCellSheet::ShowHelp(event);
}

void PKernelThumbnail::RefreshTip() {
    DeletePartTips();
    if (const std::optional<CPointerEvent> pointer = FindPointer(); pointer && GetRolloverView() == this) {
        ShowHelp(*pointer);
        ShowTip(*pointer);
    }
}

void PKernelThumbnail::MouseLeave() {
    DeletePartTips();
    CCellSheet::MouseLeave();
}

// --- The enlarged kernel -----------------------------------------------------------------------------------------

void PKernelThumbnail::ShowKernelWindow(int index) {
    const PKernel* kernel = Collection().GetKernel(index);
    if (!kernel) {
        return;
    }
    const double scale = GetScaleFactor();
    // Setting the lowest bit makes the size odd: 64 becomes 65, and 65 stays.
    const int size = kernel->GetSettings().kernelSize | 1;
    // A size of 65 at scale 1 is below the limit and opens at 130; at scale 2 it counts as 130 and
    // opens at 65. Any earlier window is replaced by the assignment.
    kernelWindow_ =
        std::make_unique<PKernelWindow>(GetWindow(), size * scale > kLargeKernelSide ? size : 2 * size, *kernel);

    const CWindow& dialog = *GetWindow();
    // The dialog's lower left corner on the screen: x is its left edge, y its bottom edge.
    const CDoublePoint limit = dialog.LocalToScreen({0, dialog.GetHeight()});
    const CDoublePoint pixels = kernelWindow_->GetPopupSize() * scale;
    // The window is centred on the cell, then moved in from the left edge and up from the bottom.
    // At scale 1, with the left edge at 100, a corner at 80 goes to 120; with the bottom at 800, a
    // window 130 high at 700 goes up to 650.
    CDoublePoint corner = LocalToScreen(GetCellPlace(index).rect.Center()) - pixels / 2;
    if (corner.x < limit.x) {
        corner.x = limit.x + kKernelWindowClearance * scale;
    }
    if (corner.y + pixels.y > limit.y) {
        corner.y = limit.y - kKernelWindowClearance * scale - pixels.y;
    }
    kernelWindow_->OpenAt(CDoublePoint(CIntPoint(corner)));
}

// The window is only closed; kernelWindow_ keeps the object until ShowKernelWindow replaces it or
// the list is destroyed. That is why being open is tested as well as the pointer.
bool PKernelThumbnail::DestroyPopup() {
    const bool isOpen = kernelWindow_ && kernelWindow_->IsOpen();
    if (isOpen) {
        kernelWindow_->Close();
    }
    return isOpen;
}

}  // namespace Project
