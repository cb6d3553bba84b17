#include "welkin/views/sheets/CListSheetSlot.h"

#include <cmath>

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/views/sheets/CListSheet.h"

namespace Welkin {

namespace {

// Null unless the row is an expanded node with children.
CListSheetNode* AsOpenNode(CListSheetSlot& slot) {
    CListSheetNode* node = slot.AsNode();
    return node != nullptr && node->IsExpanded() && node->HasChildren() ? node : nullptr;
}

}  // namespace

CListSheet* CListSheetSlot::GetSheet() const {
    return parent_ != nullptr ? parent_->GetSheet() : nullptr;
}

CListSheetRoot* CListSheetSlot::GetRoot() {
    return parent_ != nullptr ? parent_->GetRoot() : AsRoot();
}

bool CListSheetSlot::IsWithin(const CListSheetSlot& slot) const {
    return this == &slot || (parent_ != nullptr && parent_->IsWithin(slot));
}

CListSheetSlot* CListSheetSlot::GetPrevious(SlotWalk walk) {
    if (parent_ == nullptr) {
        return nullptr;
    }
    const std::size_t index = parent_->IndexOfChild(this);
    if (index == 0) {
        return walk.ascend ? parent_ : nullptr;
    }
    CListSheetSlot* sibling = parent_->GetPresentChild(index - 1);
    return walk.deep ? sibling->GetLastShown() : sibling;
}

CListSheetSlot* CListSheetSlot::GetNext(SlotWalk walk) {
    if (CListSheetNode* node = walk.deep ? AsOpenNode(*this) : nullptr) {
        return node->GetChild(0);
    }
    if (parent_ == nullptr) {
        return nullptr;
    }
    CListSheetSlot* sibling = parent_->GetPresentChild(parent_->IndexOfChild(this) + 1);
    return sibling == nullptr && walk.ascend ? parent_->GetNext({.deep = false}) : sibling;
}

CListSheetSlot* CListSheetSlot::GetLastShown() {
    CListSheetNode* node = AsOpenNode(*this);
    return node != nullptr ? node->GetChild(node->CountChildren() - 1)->GetLastShown() : this;
}

bool CListSheetSlot::IsShown() const {
    return parent_ != nullptr && parent_->IsExpanded() && parent_->IsShown();
}

void CListSheetSlot::RevealParents() {
    if (CListSheetNode* parent = parent_) {
        parent->SetExpanded(true);
        parent->RevealParents();
    }
}

CDoublePoint CListSheetSlot::GetSize() {
    CalcSize();
    return size_;
}

void CListSheetSlot::InvalidateSize() {
    sizeValid_ = false;
    if (parent_ != nullptr) {
        parent_->SizeChanged();
    }
}

bool CListSheetSlot::CalcSize() {
    if (sizeValid_) {
        return false;
    }
    const CDoublePoint measured = MeasureRow();
    const CDoublePoint size(std::trunc(measured.x), std::trunc(measured.y));
    sizeValid_ = true;
    return std::exchange(size_, size) != size;
}

std::optional<double> CListSheetSlot::GetTop() {
    return parent_ != nullptr ? parent_->GetChildTop(this) : std::nullopt;
}

std::optional<CDoubleRect> CListSheetSlot::MakeBand(const CListSheet& sheet, std::optional<double> top, double height) {
    if (!top) {
        return std::nullopt;
    }
    return CDoubleRect(sheet.GetContentRect().left, *top, sheet.GetImageRect().right, *top + height);
}

std::optional<CDoubleRect> CListSheetSlot::GetRowRect(const CListSheet& sheet) {
    return MakeBand(sheet, GetTop(), GetSize().y);
}

std::optional<CDoubleRect> CListSheetSlot::GetSubtreeRect(const CListSheet& sheet) {
    return MakeBand(sheet, GetTop(), std::trunc(GetTotalSize().y));
}

void CListSheetSlot::InvalidateRow(bool now) {
    if (CListSheet* sheet = GetSheet(); sheet != nullptr && IsShown()) {
        sheet->InvalidateSlot(*this, now);
    }
}

void CListSheetSlot::Draw(ListDrawing& drawing, double y, int depth) {
    const CDoubleRect rect = *MakeBand(drawing.sheet, y, GetSize().y);
    DrawRow(drawing, rect, depth);
    drawing.remaining = drawing.remaining - CRegion(rect);
}

std::optional<SlotHit> CListSheetSlot::HitTest(CDoublePoint point, double y) {
    return point.y >= y && point.y < y + GetSize().y ? std::optional(SlotHit{this, y}) : std::nullopt;
}

void CListSheetSlot::DrawRow(ListDrawing& drawing, const CDoubleRect& rect, int depth) {
    drawing.sheet.DrawSlot(*this, drawing, rect, depth);
}

SlotMenu CListSheetSlot::GetContextMenu(CListSheet& sheet) {
    return sheet.GetSlotContextMenu(*this);
}

void CListSheetSlot::AdjustMenuPosition(CListSheet& sheet, SlotMenuPosition& position) {
    sheet.AdjustMenuPosition(*this, position);
}

void CListSheetSlot::AdjustCursor(CListSheet& sheet, const CPointerEvent& event, CDoublePoint offset) {
    sheet.AdjustSlotCursor(*this, event, offset);
}

void CListSheetSlot::AdjustContextCursor(CListSheet& sheet, const CPointerEvent& event, CDoublePoint offset) {
    sheet.AdjustSlotContextCursor(*this, event, offset);
}

void CListSheetSlot::Click(CListSheet& sheet, const CMouseEvent& event, CDoublePoint offset) {
    sheet.ClickSlot(*this, event, offset);
}

void CListSheetSlot::RightClick(CListSheet& sheet, const CMouseEvent& event, CDoublePoint offset) {
    sheet.RightClickSlot(*this, event, offset);
}

bool CListSheetSlot::MultiClick(CListSheet& sheet, const CMouseEvent& event, std::uint32_t clickCount,
                                CDoublePoint offset) {
    return sheet.MultiClickSlot(*this, event, clickCount, offset);
}

}  // namespace Welkin
