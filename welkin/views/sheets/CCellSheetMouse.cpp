// A cell sheet's clicks, hot cell, context menus and cursors.
#include <cmath>

#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/sheets/CCellSheet.h"

namespace Welkin {

namespace {

// In screen pixels; keeps the menu's first item from under the pointer.
constexpr CDoublePoint kMenuOffset{4.0, 0.0};

}  // namespace

// The last pressed cell is taken out and cleared before any early return. A press outside the
// cells, or one while the sheet does not respond, therefore leaves kNoCell behind, and
// LeftMultiClick cannot pair a later click with an older one.
void CCellSheet::LeftMouseDown(const CMouseEvent& event) {
    const std::int32_t pressedBefore = std::exchange(lastPressedCell_, kNoCell);
    if (!RespondsToUser()) {
        return;
    }
    // The fraction is dropped toward zero before the hit test, so a press at 12.7, 30.2 is tested
    // as 12, 30.
    const std::optional<CellHit> hit = CellAtPoint({std::trunc(event.position.x), std::trunc(event.position.y)});
    if (!hit) {
        ClickOutsideCells(event);
        return;
    }
    lastPressedCell_ = hit->index;
    // A press on another cell than the last one begins a new click count, so quick clicks on two
    // neighbouring cells do not add up to a double click.
    if (hit->index != pressedBefore) {
        StartClickCount(event);
    }
    DispatchClick(event, *hit);
}

// The item, where there is one, decides what a click does. RightClickCell comes through here too,
// so a right click without a menu acts just as a left click on the same cell.
void CCellSheet::DispatchClick(const CMouseEvent& event, const CellHit& hit) {
    CCellSheetItem* item = GetItem(hit.index);
    item != nullptr ? item->Click(event, hit) : ClickCell(event, hit);
}

// Shift extends only in a sheet with multiple selection, and Command toggles only if that
// selection may also have gaps. Without these options both flags stay false, and a click with the
// keys held selects the single cell.
void CCellSheet::ClickCell(const CMouseEvent& event, const CellHit& hit) {
    const bool multiple = HasCellOption(kCellSheet_MultiSelect);
    const bool scattered = multiple && !HasCellOption(kCellSheet_ContiguousSelect);
    SelectCell(hit.index,
               {.extend = multiple && event.modifiers.HasShift(), .toggle = scattered && event.modifiers.HasCommand()});
}

void CCellSheet::ClickOutsideCells(const CMouseEvent&) {
    if (HasCellOption(kCellSheet_DeselectOutside)) {
        DeselectAll({.redraw = true});
    }
}

// Answers false when the click has not been handled as a multiple click: outside the cells, while
// the sheet does not respond, or on another cell than the one pressed before.
bool CCellSheet::LeftMultiClick(const CMouseEvent& event, std::uint32_t clickCount) {
    const std::optional<CellHit> hit = RespondsToUser() ? CellAtPoint(event.position) : std::nullopt;
    if (!hit) {
        lastPressedCell_ = kNoCell;
        return false;
    }
    // The exchange records the new cell and compares the old one in one step. After a press on
    // cell 3, a second click on cell 4 resets the count and leaves 4 stored, so the next click on
    // 4 can pair with it.
    if (std::exchange(lastPressedCell_, hit->index) != hit->index) {
        ResetClickCount();
        return false;
    }
    CCellSheetItem* item = GetItem(hit->index);
    return item != nullptr ? item->MultiClick(event, clickCount, *hit) : MultiClickCell(event, clickCount, *hit);
}

void CCellSheet::RightMouseDown(const CMouseEvent& event) {
    // A right click ends any run of left clicks.
    lastPressedCell_ = kNoCell;
    if (!RespondsToUser()) {
        return;
    }
    if (const std::optional<CellHit> hit = CellAtPoint(event.position)) {
        CCellSheetItem* item = GetItem(hit->index);
        item != nullptr ? item->RightClick(event, *hit) : RightClickCell(event, *hit);
    } else {
        RightClickOutsideCells(event);
    }
}

// Both the right click and the drag cursor ask here, so the cursor promises a menu for just the
// cells that would open one.
CellMenu CCellSheet::FindCellMenu(const CellHit& hit) {
    CCellSheetItem* item = GetItem(hit.index);
    return item != nullptr ? item->GetContextMenu(hit) : GetCellContextMenu(hit);
}

void CCellSheet::RightClickCell(const CMouseEvent& event, const CellHit& hit) {
    const CellMenu found = FindCellMenu(hit);
    if (found.menu == nullptr) {
        DispatchClick(event, hit);
        return;
    }
    // The cell is selected and redrawn before the menu opens, so that the menu's commands find it
    // in the selection.
    if (found.selectFirst) {
        SelectCell(hit.index, {}, {.redraw = true});
    }
    PopUpContextMenu(event, *found.menu, hit.index);
}

void CCellSheet::RightClickOutsideCells(const CMouseEvent& event) {
    CMenu* menu = GetSheetContextMenu(event);
    menu != nullptr ? PopUpContextMenu(event, *menu, kNoCell) : ClickOutsideCells(event);
}

// The cell's index is held in menuCell_ for as long as PopUp runs. The cell is invalidated after
// the value is set and again after the inner scope has ended, so that it is drawn once with its
// menu open and once with it closed.
void CCellSheet::PopUpContextMenu(const CMouseEvent& event, CMenu& menu, std::int32_t index) {
    const CMouseEvent onScreen = EventAt(event, LocalToScreen(event.position) + kMenuOffset);
    {
        const ScopedValue open(menuCell_, index);
        InvalidateCell(index, /*redraw=*/true);
        menu.PopUp(this, onScreen, 0.0, 0.0);
    }
    InvalidateCell(index, /*redraw=*/true);
}

// A cell becomes hot only if the hit test names a part of it. A cell that answers no part counts
// as if the pointer were outside, with index kNoCell and part 0.
void CCellSheet::UpdateHotCell(CDoublePoint point) {
    const std::optional<CellHit> hit = RespondsToUser() ? CellAtPoint(point) : std::nullopt;
    std::optional<std::int32_t> part;
    if (hit) {
        CCellSheetItem* item = GetItem(hit->index);
        part = item != nullptr ? item->HitTestPart(*hit) : HitTestCellPart(*hit);
    }
    SetHotCell(hit && part ? hit->index : kNoCell, part.value_or(0), /*redraw=*/true);
}

void CCellSheet::SetHotCell(std::int32_t index, std::int32_t part, bool redraw) {
    if (index == hotCell_ && part == hotPart_) {
        return;
    }
    // The new state is stored before anything is invalidated, since a redraw may draw at once and
    // must find the new hot cell and part.
    const std::int32_t previous = std::exchange(hotCell_, index);
    hotPart_ = part;
    // If just the part has changed, the old and the new cell are the same, and the call below
    // covers it.
    if (previous != index) {
        InvalidateCell(previous, redraw);
    }
    InvalidateCell(index, redraw);
    if (redraw && IsVisible() && (previous >= 0 || index >= 0)) {
        UpdateVisible();
    }
}

void CCellSheet::AdjustCursor(const CPointerEvent& event) {
    if (const std::optional<CellHit> hit = CellAtPoint(event.position)) {
        CCellSheetItem* item = GetItem(hit->index);
        item != nullptr ? item->AdjustCursor(event, *hit) : AdjustCellCursor(event, *hit);
    } else {
        AdjustOutsideCursor(event);
    }
}

void CCellSheet::AdjustDragCursor(const CPointerEvent& event) {
    if (const std::optional<CellHit> hit = CellAtPoint(event.position)) {
        CCellSheetItem* item = GetItem(hit->index);
        item != nullptr ? item->AdjustContextCursor(event, *hit) : AdjustCellContextCursor(event, *hit);
    } else {
        AdjustOutsideContextCursor(event);
    }
}

void CCellSheet::AdjustCellCursor(const CPointerEvent&, const CellHit&) {
    GetArrowCursor().Set();
}

void CCellSheet::AdjustOutsideCursor(const CPointerEvent&) {
    GetArrowCursor().Set();
}

// Falls back on the plain cursor when the cell has no context menu.
void CCellSheet::AdjustCellContextCursor(const CPointerEvent& event, const CellHit& hit) {
    FindCellMenu(hit).menu != nullptr ? GetCellDragCursor().Set() : AdjustCellCursor(event, hit);
}

void CCellSheet::AdjustOutsideContextCursor(const CPointerEvent& event) {
    GetSheetContextMenu(event) != nullptr ? GetCellDragCursor().Set() : AdjustOutsideCursor(event);
}

}  // namespace Welkin
