// The dialog's list of kernels: a row of thumbnails, of which cell i shows the collection's kernel i. The selected cell
// is the active kernel. The list also starts the estimations and collects their results, reorders its cells by dragging
// and takes dropped files. User-interface thread only.
//
// Whatever is given an index without a cell does nothing.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/process/CTimer.h"
#include "welkin/views/sheets/CCellSheet.h"

namespace Project {

class PKernelThumbnailItem;
class PKernelWindow;

enum class EstimationStart { kAtOnce, kWhenLoupeFloats };

class PKernelThumbnail final : public CCellSheet {
public:
    PKernelThumbnail(CView* parent, UlxGeneratorContext& context);
    ~PKernelThumbnail() override;

    // --- Following the collection, which has changed already -----------------------------------------------------

    // Also invalidates the results and refreshes the dialog.
    void ReloadItems();
    // Each leaves the kernel concerned selected; a removal, the active kernel.
    void InsertItem(int index);
    void RemoveItem(int index);
    void MoveItem(int from, int to);
    // For a kernel whose image has changed.
    void RedrawItem(int index);

    // --- Selecting and applying ----------------------------------------------------------------------------------

    // kNoKernel when nothing is selected.
    [[nodiscard]] int GetSelectedIndex() const;
    [[nodiscard]] std::vector<int> GetSelectedIndices() const;
    // Makes it the active kernel.
    void SelectKernel(int index);
    // Applies the kernel or stops applying it. With Alt it is applied alone, until the next such call for it.
    void ToggleKernelActive(const CPointerEvent& event, int index);
    // Applies a kernel that fails the plausibility test all the same, or stops doing so. One undo step.
    void TogglePoorKernelAccepted(int index);

    // --- Estimations ---------------------------------------------------------------------------------------------

    void StartActiveEstimation();
    // The selected kernel's.
    void CancelEstimation();
    void StartAllEstimations();
    void StopAllEstimations();
    // Adds kernels over regions that are found automatically. Alerts when the collection stays empty.
    void AutoAddRegion(EstimationStart start);

    // --- Tips, the enlarged kernel and dragging ------------------------------------------------------------------

    // None while the pointer is elsewhere.
    [[nodiscard]] std::optional<CPointerEvent> FindPointer() const;
    // For a change of what lies under the pointer.
    void RefreshTip();
    void ShowKernelWindow(int index);
    // Closes that window; false when it was not open. It is deleted later: the call may come from its key handler.
    bool DestroyPopup();
    // Follows a press on a cell; false when it is released before it has become a drag.
    bool DragKernel(const CMouseEvent& press, int index);

    // CCellSheet
    void SetHotCell(std::int32_t index, std::int32_t part, bool redraw) override;

    // CView
    void DrawContent(const CDrawArea& area) override;
    void MouseLeave() override;
    void ShowTip(const CPointerEvent& event) override;
    void ShowHelp(const CPointerEvent& event) override;
    [[nodiscard]] CView* FindDropTarget(CDrop& drop) override;
    void DragOver(CDrop& drop) override;
    void DragLeave(CDrop& drop) override;
    void Drop(CDrop& drop) override;

private:
    // CCellSheet
    void NotifySelection(SelectionChange change) override;
    void EraseCell(CSystemPort& port, const CRegion& region) override;

    // CView
    void FinishCreate() override;

    [[nodiscard]] PKernelThumbnailItem* GetKernelItem(int index) const;
    void FollowItemCount();
    void SelectAndReveal(int index);
    void PollEstimations();
    void UpdatePartTips(CDoublePoint point);
    void DeletePartTips();

    [[nodiscard]] std::optional<int> FindInsertionIndex(CDoublePoint point) const;
    void SetInsertionIndex(std::optional<int> index);
    [[nodiscard]] CDoubleRect GetInsertionMarker(int index) const;
    [[nodiscard]] double GetAutoScrollSpeed(CDoublePoint point) const;
    void UpdateAutoScroll(CDoublePoint point);
    void AutoScrollTick();

    CTimer progressTimer_;
    bool startPending_ = false;  // The estimations wait for the floating loupe.

    std::unique_ptr<CTip> tip_;  // Both for the part of a cell that is under the pointer.
    std::unique_ptr<CTip> help_;
    std::unique_ptr<PKernelWindow> kernelWindow_;
    // Kept until the next removal, because its click handler may still be running: a cell can be dragged onto Delete.
    std::unique_ptr<CCellSheetItem> lastRemovedItem_;

    // A drag in progress, of a cell or of files.
    std::optional<int> draggedIndex_;
    std::vector<CUtf8String> droppedPaths_;
    std::optional<int> insertionIndex_;  // Before that cell; the count stands for the end.
    CTimer autoScrollTimer_;
};

// Whether what is dragged is one of the list's cells.
[[nodiscard]] bool IsKernelCellDrag(const CDrop& drop);

}  // namespace Project
