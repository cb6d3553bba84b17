// Dragging the kernel list's cells, and dropping cells and files on it.
#include <cmath>
#include <utility>

#include "deblur/dialog/list/DroppedFiles.h"
#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/list/PKernelThumbnailItem.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/filter/model/KernelTasks.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/interaction/CDrag.h"

namespace Project {
namespace {

// A press has to travel this far before DoDrag makes a drag of it.
constexpr CDoublePoint kDragThreshold{5, 5};

// In pixels.
constexpr int kDragImageSide = 61;
constexpr int kDragPictureSide = 45;
constexpr CIntPoint kDragImageOffset{55, 55};
constexpr COLORREF kDragImageColorKey = RGB(170, 170, 170);

constexpr double kMarkerWidth = 2;
// Over this share of a cell, from its left, a drop goes before it.
constexpr double kBeforeShare = 2.0 / 3;

constexpr double kAutoScrollDelay = 0.3;
constexpr double kAutoScrollPeriod = 0.005;
// The zone in which a drag scrolls the list begins this far inside each end and is that wide.
constexpr double kAutoScrollInset = 60;
constexpr double kAutoScrollZone = 90;

bool IsStandstill(double speed) {
    return std::abs(speed) < 0.00005;
}

// The speed grows with the square of the depth: 30 gives 900 / 130, about 6.9, and the full 90
// gives about 62. Past the zone it is 0 again, so a pointer far outside the list does not scroll
// it.
double GetSpeedAtDepth(double depth) {
    return depth >= 0 && depth <= kAutoScrollZone ? depth * depth / 130 : 0;
}

// The usual grey would vanish on a system whose workspace is mid-grey.
CColor GetMarkerColor() {
    constexpr int kUsualLevel = 0x78;
    constexpr int kLeastContrast = 32;
    // The green byte alone stands for the brightness. A level of 0x80 is only 8 away from the
    // usual grey, so the darker one is taken; 0x50 is 40 away and keeps the usual one.
    const int workspaceLevel = static_cast<int>(GetDrawTools()->GetWorkspaceColor() >> 8 & 0xFF);
    return std::abs(workspaceLevel - kUsualLevel) >= kLeastContrast ? 0x787878 : 0x404040;
}

void RefreshTwoUpView() {
    if (PPreviewManager* loupe = GetPreviewManager()) {
        loupe->RefreshTwoUp();
    }
}

void MoveKernelBefore(int from, int before) {
    // `before` counts places while the dragged kernel is still in the list, so taking it out
    // shifts the later places down by one. From 1 to before 4 ends at 3. From 1, both before 1 and
    // before 2 end at 1, and no task is put on the stack.
    const int to = from < before ? before - 1 : before;
    if (to != from) {
        GetFilter()->GetTaskStack()->Do(std::make_unique<PMoveKernelTask>(from, to));
    }
}

}  // namespace

bool IsKernelCellDrag(const CDrop& drop) {
    const CDrag* drag = drop.GetSourceDrag();
    return drag && dynamic_cast<const PKernelThumbnail*>(drag->GetSourceView());
}

bool PKernelThumbnail::DragKernel(const CMouseEvent& press, int index) {
    const PKernelThumbnailItem* item = GetKernelItem(index);
    if (!item) {
        return false;
    }
    CDrag drag(this, kDrag_Ole | kDrag_AllowMove | kDrag_AllowCopy);
    drag.SetDragImage({.bitmap = item->GetPicture().MakeFramedBitmap(kDragImageSide, kDragPictureSide),
                       .size = {kDragImageSide, kDragImageSide},
                       .offset = kDragImageOffset,
                       .colorKey = kDragImageColorKey});
    // This is set only while DoDrag runs. DragOver, FindInsertionIndex and Drop tell a dragged
    // cell from dropped files by it.
    const ScopedValue dragged(draggedIndex_, std::optional(index));
    // DragLeave lets the timer run on, so this ends the scrolling of a drag that finishes outside
    // the list.
    const ScopeExit stopScrolling([this] { autoScrollTimer_.Stop(); });
    return drag.DoDrag(press, kDragThreshold);
}

CView* PKernelThumbnail::FindDropTarget(CDrop& drop) {
    if (IsKernelCellDrag(drop)) {
        return this;
    }
    // The paths kept here serve FindInsertionIndex and Drop later in the same drag. They are
    // cleared first so that those of an earlier drag cannot be loaded.
    droppedPaths_.clear();
    if (IDataObject* data = drop.GetDataObject()) {
        droppedPaths_ = ReadLoadablePaths(*data);
    }
    return droppedPaths_.empty() ? CCellSheet::FindDropTarget(drop) : this;
}

void PKernelThumbnail::DragOver(CDrop& drop) {
    RefreshTwoUpView();
    const CDoublePoint point = ScreenToLocal(drop.GetEvent().position);
    // This has to come before the drop kind is set, because a cell drag without an insertion place
    // is refused. Files are accepted even without one.
    SetInsertionIndex(FindInsertionIndex(point));
    if (draggedIndex_) {
        drop.SetDropKind(insertionIndex_ ? DropKind::kMove : DropKind::kNone);
    } else {
        drop.SetDropKind(DropKind::kCopy);
    }
    UpdateAutoScroll(point);
}

void PKernelThumbnail::DragLeave(CDrop&) {
    RefreshTwoUpView();
    SetInsertionIndex(std::nullopt);
}

void PKernelThumbnail::Drop(CDrop& drop) {
    // Copied before SetInsertionIndex clears the member.
    const std::optional<int> index = insertionIndex_;
    autoScrollTimer_.Stop();
    SetInsertionIndex(std::nullopt);
    if (!draggedIndex_) {
        // Told of a move, the shell would delete the files.
        drop.SetDropKind(DropKind::kCopy);
        // Files without a marker, as when a workspace comes first, are given the cell count, which
        // is the place after the last cell.
        LoadDroppedFiles(std::exchange(droppedPaths_, {}), index.value_or(GetCellCount()));
    } else if (index) {
        MoveKernelBefore(*draggedIndex_, *index);
    }
}

std::optional<int> PKernelThumbnail::FindInsertionIndex(CDoublePoint point) const {
    const int count = GetCellCount();
    // A lone cell has nowhere else to go, and a workspace file gets no place among the cells.
    if (draggedIndex_ ? count == 1 : droppedPaths_.empty() || IsWorkspacePath(droppedPaths_.front())) {
        return std::nullopt;
    }
    if (const std::optional<CellHit> hit = CellAtPoint(point)) {
        // In a cell 60 wide, an offset of 40 still goes before it and 41 goes after it.
        const bool before = hit->offset.x <= kBeforeShare * GetCellPlace(hit->index).rect.Width();
        return before ? hit->index : hit->index + 1;
    }
    // The test for an empty list comes first, since GetCellPlace would otherwise be asked for
    // index -1.
    if (count == 0 || point.x > GetCellPlace(count - 1).rect.right) {
        return count;
    }
    // In the space between cells, files keep the marker they had, while a dragged cell loses its
    // place until it meets a cell again.
    return draggedIndex_ ? std::nullopt : insertionIndex_;
}

void PKernelThumbnail::SetInsertionIndex(std::optional<int> index) {
    // DragOver comes here repeatedly, so only a change redraws. The member already holds the new
    // value when Refresh runs, and DrawContent paints from it.
    if (std::exchange(insertionIndex_, index) != index) {
        Refresh(/*now=*/true);
    }
}

// In the middle of the space between two cells.
CDoubleRect PKernelThumbnail::GetInsertionMarker(int index) const {
    const CellLayout& layout = GetCellLayout();
    const CDoubleRect bounds = GetBounds();
    // A spacing of 10 leaves 4 on either side of the marker. The same gap is used after the last
    // cell, and an empty list has its marker at the left edge.
    const double gap = (layout.spacing.x - kMarkerWidth) / 2;
    double left = bounds.left;
    if (index < layout.count) {
        left = GetCellPlace(index).rect.left - gap - kMarkerWidth;
    } else if (layout.count > 0) {
        left = GetCellPlace(layout.count - 1).rect.right + gap;
    }
    return {left, bounds.top + layout.insets.top, left + kMarkerWidth, bounds.bottom - layout.insets.bottom};
}

void PKernelThumbnail::DrawContent(const CDrawArea& area) {
    CCellSheet::DrawContent(area);
    if (insertionIndex_) {
        area.GetPort().FillRect(GetInsertionMarker(*insertionIndex_), CPaintState(GetMarkerColor()));
    }
}

// In view units for each tick.
double PKernelThumbnail::GetAutoScrollSpeed(CDoublePoint point) const {
    const CDoubleRect bounds = GetBounds();
    if (point.y < bounds.top || point.y > bounds.bottom) {
        return 0;
    }
    // Positive scrolls to the right, negative to the left. With bounds from 0 to 600, the right
    // zone runs from 540 to 630, so it goes on for 30 units outside the list.
    return GetSpeedAtDepth(point.x - (bounds.right - kAutoScrollInset)) -
           GetSpeedAtDepth(bounds.left + kAutoScrollInset - point.x);
}

void PKernelThumbnail::UpdateAutoScroll(CDoublePoint point) {
    if (IsStandstill(GetAutoScrollSpeed(point))) {
        autoScrollTimer_.Stop();
    } else if (!autoScrollTimer_.IsRunning()) {
        autoScrollTimer_.SetInterval(kAutoScrollDelay);
        autoScrollTimer_.Start();
    }
}

void PKernelThumbnail::AutoScrollTick() {
    const CDoublePoint position = GetScrollPosition();
    // The mouse is read afresh, so the list goes on scrolling under a pointer that rests.
    const double speed = GetAutoScrollSpeed(ScreenToLocal(GetMouseLocation()));
    // The step is what clamping leaves of the speed. At 95 of at most 100, a speed of 20 gives a
    // step of 5; the next tick gets 0 and stops the timer.
    const double step = ClampScrollPosition(position + CDoublePoint(speed, 0)).x - position.x;
    if (IsStandstill(step)) {
        autoScrollTimer_.Stop();
        return;
    }
    ScrollBy({step, 0});
    // Only the first tick waits for the long delay; from here on they follow quickly.
    autoScrollTimer_.SetInterval(kAutoScrollPeriod);
}

}  // namespace Project
