/*
 * Gives a cell's item its default behaviour by handing drawing, hit testing, menus, cursors and
 * clicks back to the sheet. An item thus needs its own code only where its cell differs. The size
 * is worked out on first demand and then kept in size_. The sheet is used even during destruction,
 * so it must outlive its items.
 */
#include "welkin/views/sheets/CCellSheetItem.h"

#include "welkin/views/sheets/CCellSheet.h"

namespace Welkin {

// The subclass part is already destroyed here, so ItemRemoved can rely only on the base item.
CCellSheetItem::~CCellSheetItem() {
    sheet_.ItemRemoved(*this);
}

std::int32_t CCellSheetItem::GetIndex() const {
    return sheet_.IndexOfItem(this);
}

void CCellSheetItem::Invalidate(bool redraw) {
    sheet_.InvalidateCell(GetIndex(), redraw);
}

CDoublePoint CCellSheetItem::GetSize() {
    CalcSize();
    return size_.value_or(CDoublePoint());
}

// Does nothing while a size is held, which is why RecalcSize invalidates first. GetCellSize is
// never offered negative room.
void CCellSheetItem::CalcSize() {
    if (!size_) {
        const CDoublePoint room = sheet_.GetRoomForCells();
        size_ = GetCellSize({std::max(room.x, 0.0), std::max(room.y, 0.0)});
    }
}

void CCellSheetItem::RecalcSize() {
    InvalidateSize();
    CalcSize();
}

CDoublePoint CCellSheetItem::GetCellSize(CDoublePoint) {
    return sheet_.GetCellLayout().cellSize;
}

void CCellSheetItem::Draw(const CellPlace& cell, SheetDrawing& drawing) {
    sheet_.DrawCell(cell, drawing, /*hot=*/false);
}

std::optional<std::int32_t> CCellSheetItem::HitTestPart(const CellHit& hit) {
    return sheet_.HitTestCellPart(hit);
}

CellMenu CCellSheetItem::GetContextMenu(const CellHit& hit) {
    return sheet_.GetCellContextMenu(hit);
}

void CCellSheetItem::AdjustCursor(const CPointerEvent& event, const CellHit& hit) {
    sheet_.AdjustCellCursor(event, hit);
}

void CCellSheetItem::AdjustContextCursor(const CPointerEvent& event, const CellHit& hit) {
    sheet_.AdjustCellContextCursor(event, hit);
}

void CCellSheetItem::Click(const CMouseEvent& event, const CellHit& hit) {
    sheet_.ClickCell(event, hit);
}

void CCellSheetItem::RightClick(const CMouseEvent& event, const CellHit& hit) {
    sheet_.RightClickCell(event, hit);
}

bool CCellSheetItem::MultiClick(const CMouseEvent& event, std::uint32_t clickCount, const CellHit& hit) {
    return sheet_.MultiClickCell(event, clickCount, hit);
}

}  // namespace Welkin
