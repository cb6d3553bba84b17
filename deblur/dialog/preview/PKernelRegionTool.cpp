// What the Blur Estimation tool shows: the regions, and the cursors, tips and menu that go with them.
#include "deblur/dialog/preview/PKernelRegionTool.h"

#include <ranges>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PDetailedPreviewPane.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/dialog/preview/RegionOverlay.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Project {

namespace {

// The diagonal cursor serves two opposite corners, where x and y are equal, as in {1, 1}; unequal
// ones take the other diagonal. A zero marks an edge: with x at 0 the resize is vertical.
CCursor& GetHandleCursor(RegionHandle handle) {
    if (handle.x == 0 || handle.y == 0) {
        return handle.x == 0 ? GetResizeVerticalCursor() : GetResizeHorizontalCursor();
    }
    return handle.x == handle.y ? GetResizeDiagonalCursor() : GetResizeAntiDiagonalCursor();
}

// Handles of the active region are tried first, so they win over any region control at the same
// point. The move cursor appears only over the active kernel's knob; other controls get the arrow,
// and free image the crosshair.
CCursor& ChooseCursorOverRegions(const PPreviewPane& pane, CDoublePoint point) {
    if (const std::optional<RegionHandle> handle = FindActiveHandleAt(pane, point)) {
        return GetHandleCursor(*handle);
    }
    const RegionHit hit = FindRegionAt(pane, point);
    if (!hit) {
        return GetCrosshairCursor();
    }
    const bool moves = hit.control == RegionControl::kKnob && hit.kernel == Collection().GetActiveKernel();
    return moves ? GetMoveCursor() : GetArrowCursor();
}

bool IsOnControlOrHandle(const PPreviewPane& pane, CDoublePoint point) {
    return Parameters().AreRegionsShown() && (FindRegionAt(pane, point) || FindActiveHandleAt(pane, point));
}

// The hot kernel is kept by the kernel list alone, so the list and the preview highlight the same
// one. Without a list nothing is hot.
int GetHotKernelIndex() {
    const PKernelThumbnail* list = GetKernelThumbnail();
    return list ? list->GetHotCell() : kNoCell;
}

void SetHotKernelIndex(int index) {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->SetHotCell(index, index, /*redraw=*/true);
    }
}

}  // namespace

PKernelRegionTool::PKernelRegionTool(CToolGroup* group) : PTool(group, "KernelRegionTool", kKernelRegionTool) {}

PKernelRegionTool::~PKernelRegionTool() = default;

void PKernelRegionTool::Activate() {
    GetDialog()->GetToolSet()->SetKernelToolId(GetID());
}

// The applied regions lie above the others, and the active one on top.
void PKernelRegionTool::DrawOverlay(PPreviewPane& pane) {
    const KernelCollection& collection = Collection();
    std::vector<PKernel*> kernels = collection.GetKernelsOrdered();
    // Works on a local vector, so the collection's own order is untouched. With A and C applied
    // and B not, the order A, B, C becomes A, C, B. The loop below runs backwards and paints B, C,
    // A, which leaves A on top.
    std::ranges::stable_partition(kernels, [&](const PKernel* kernel) {
        return kernel == collection.GetActiveKernel() || collection.IsActive(kernel);
    });
    for (const PKernel* kernel : std::views::reverse(kernels)) {
        DrawKernelRegion(pane, *kernel);
    }
    // The region being dragged out is painted last, over all the others, and with its frame only.
    // It has nothing to show while its region is still empty.
    if (pending_ && !pending_->GetRegion().IsEmpty()) {
        RegionOverlay(pane, *pending_, {.active = true, .hot = true}).DrawRegionFrame();
    }
}

void PKernelRegionTool::DrawKernelRegion(const PPreviewPane& pane, const PKernel& kernel) const {
    if (kernel.GetRegion().IsEmpty()) {
        return;
    }
    const KernelCollection& collection = Collection();
    const RegionLook look{.active = &kernel == collection.GetActiveKernel(),
                          .applied = collection.IsActive(&kernel),
                          .hot = collection.IndexOf(&kernel) == GetHotKernelIndex(),
                          .overButton = overButton_};
    // While the manual tool is current, an active manual kernel gets no frame here. Its progress
    // and its poor-kernel icon are still drawn, as they are in the two-up view.
    const bool drawnAsStroke = look.active && kernel.GetKernelType() == KernelType::kManual &&
                               GetToolSet()->GetCurrentTool()->GetID() == kManualKernelTool;
    const RegionOverlay overlay(pane, kernel, look);
    if (!drawnAsStroke && !IsTwoUpViewShown()) {
        overlay.DrawRegionFrame();
    }
    overlay.DrawEstimationProgress();
    overlay.DrawPoorKernelIcon();
}

bool PKernelRegionTool::IsWithinReach(const PPreviewPane& pane, CDoublePoint point) {
    return pane.IsOverVisibleImage(point) && !IsTwoUpViewShown() && !IsUnderLoupeWindow(point);
}

bool PKernelRegionTool::IsOverRegionControl(const PPreviewPane& pane, CDoublePoint point) const {
    return state_ != State::kIdle || (IsWithinReach(pane, point) && IsOnControlOrHandle(pane, point));
}

bool PKernelRegionTool::IsOverKnob(const PPreviewPane& pane, CDoublePoint point) {
    return Parameters().AreRegionsShown() && IsWithinReach(pane, point) &&
           FindRegionAt(pane, point).control == RegionControl::kKnob;
}

void PKernelRegionTool::PointerMoved(CView&, CDoublePoint point) {
    PPreviewPane* const pane = GetPreviewPane();
    if (!pane || !pane->IsOverVisibleImage(point) || IsTwoUpViewShown()) {
        return;
    }
    // Every step of the event loop reports the pointer. Redrawing for one that rests would never end.
    const CDoublePoint pixel = pane->ViewToImagePoint(point);
    // The comparison is in image pixels, so scrolling or zooming under a resting pointer also
    // counts as a move.
    const bool moved = std::exchange(hoveredPixel_, pixel) != pixel;
    // This comes before the test for hidden regions, because the loupe follows the pointer whether
    // or not they are shown.
    if (PDetailedPreviewPane* loupe = GetDetailedPreviewPane(); loupe && moved && !loupe->IsLocked()) {
        loupe->FollowPoint(pixel);
    }
    if (!Parameters().AreRegionsShown()) {
        return;
    }
    const RegionHit hit = FindRegionAt(*pane, point);
    overButton_ = hit.control == RegionControl::kStartButton || hit.control == RegionControl::kCancelButton;
    // Updated even for a pointer that rests, since a region may have appeared or gone beneath it.
    // The poor-kernel icon does not make its kernel hot.
    SetHotKernelIndex(hit && hit.control != RegionControl::kPoorKernelIcon ? Collection().IndexOf(hit.kernel)
                                                                           : kNoCell);
    if (moved) {
        pane->ScheduleRefresh();
    }
}

// The cursor is left alone while a drag runs, and also over a loupe window that covers the image.
void PKernelRegionTool::AdjustCursor(CView&, const CPointerEvent& event) {
    const PPreviewPane* pane = GetPreviewPane();
    if (state_ != State::kIdle || !pane) {
        return;
    }
    if (!pane->IsOverVisibleImage(event.position) || IsTwoUpViewShown()) {
        GetArrowCursor().Set();
    } else if (!IsUnderLoupeWindow(event.position)) {
        (Parameters().AreRegionsShown() ? ChooseCursorOverRegions(*pane, event.position) : GetCrosshairCursor()).Set();
    }
}

std::optional<PreviewTip> PKernelRegionTool::GetTipAt(CDoublePoint point) const {
    const PPreviewPane* pane = GetPreviewPane();
    // An empty hit stands for a missing pane or hidden regions as well as for a plain miss. Once
    // the test below is passed, the pane is therefore known to exist.
    const RegionHit hit = pane && Parameters().AreRegionsShown() ? FindRegionAt(*pane, point) : RegionHit();
    if (!hit) {
        return {};
    }
    const CDoubleRect box = RegionControls(*pane, *hit.kernel).GetBox(hit.control);
    switch (hit.control) {
        case RegionControl::kCancelButton:
            return PreviewTip("$$$/Deblur/ThumbnailTip/StopKernel=Cancel estimation",
                              "$$$/Deblur/Help/StopKernel=Cancel the current estimation. Right-click on the Duve Vozer "
                              "and choose \"Start Estimation\" to resume the estimation.",
                              box);
        case RegionControl::kStartButton:
            return PreviewTip("$$$/Deblur/ThumbnailTip/StartKernel=Start estimating",
                              "$$$/Deblur/Help/StartKernel=Start estimating.", box);
        case RegionControl::kPoorKernelIcon: return MakePoorKernelTip(*hit.kernel, box);
        default: return {};
    }
}

bool PKernelRegionTool::MultiClick(CView&, const CMouseEvent& event, std::uint32_t count) {
    if (count != 2) {
        return false;
    }
    // Done before the remaining tests, so a double-click cancels the loupe's move even if it is
    // then declined.
    CancelLoupeMove();
    const PPreviewPane* pane = GetPreviewPane();
    PPreviewManager& manager = *GetPreviewManager();
    if (!pane || !pane->IsOverVisibleImage(event.position) || manager.GetLoupeMode() != LoupeMode::kDocked) {
        return false;
    }
    // A double-click on a control or handle is still taken, but leaves the loupe docked.
    if (!IsOnControlOrHandle(*pane, event.position)) {
        // The trip through integers puts the centre on a whole image pixel. It is set before the
        // floating loupe is shown.
        manager.SetLoupeCentre(CDoublePoint(CIntPoint(pane->ViewToImagePoint(event.position))), RegionSearch::kRun);
        manager.ShowFloatingLoupeAt(event.position);
    }
    return true;
}

bool PKernelRegionTool::ContextClickRegion(PPreviewPane& pane, const CMouseEvent& event) {
    // The menu acts on the list's selection.
    PKernelThumbnail* list = GetKernelThumbnail();
    // Requiring a knob also guarantees that the lookup below finds a kernel to select.
    if (!list || !IsOverKnob(pane, event.position)) {
        return false;
    }
    list->SelectKernel(Collection().IndexOf(FindRegionAt(pane, event.position).kernel));
    list->SetHotCell(kNoCell, kNoCell, /*redraw=*/true);
    PopUpBeside(*GetDialog()->GetContextualMenu(), pane, event);
    return true;
}

bool PKernelRegionTool::ToolButtonClicked(std::uint32_t count) {
    const PKernel* active = Collection().GetActiveKernel();
    // RevealRegions stands last because it changes the view: it must run only for a double-click,
    // and not while a kernel of another type is active.
    return count == 2 && (active == nullptr || active->GetKernelType() == KernelType::kEstimated) && RevealRegions();
}

bool PKernelRegionTool::RevealRegions() {
    PPreviewPane* pane = GetPreviewPane();
    if (!pane) {
        return false;
    }
    // An active kernel settles the matter: the applied ones are not considered, even if its region
    // is already in sight.
    if (const PKernel* active = Collection().GetActiveKernel()) {
        return pane->RevealImageRect(active->GetRegion());
    }
    CFloatRect all;
    for (const PKernel* kernel : Collection().GetActiveKernelsOrdered()) {
        all = all.Union(kernel->GetRegion());
    }
    // With no applied kernels the union stays empty, and the view is left where it is.
    return !all.IsEmpty() && pane->RevealImageRect(all);
}

}  // namespace Project
