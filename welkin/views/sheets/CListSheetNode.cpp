#include "welkin/views/sheets/CListSheetNode.h"

#include <algorithm>

#include "welkin/views/sheets/CListSheet.h"

namespace Welkin {

namespace {

// The size of two blocks, one above the other.
CDoublePoint Stack(CDoublePoint upper, CDoublePoint lower) {
    return {std::max(upper.x, lower.x), upper.y + lower.y};
}

}  // namespace

CListSheetNode::~CListSheetNode() {
    DeleteFromLast();
}

bool CListSheetNode::SetExpanded(bool expanded) {
    if (expanded == expanded_) {
        return false;
    }
    if (expanded) {
        EnsureLoaded();
    }
    if (!(expanded ? CanExpand() : CanCollapse())) {
        return false;
    }
    expanded_ = expanded;
    try {
        PropagateSizeChange();
        expanded ? DidExpand() : DidCollapse();
    } catch (...) {
        expanded_ = !expanded;
        throw;
    }
    return true;
}

void CListSheetNode::SetSelected(bool selected) {
    CListSheetSlot::SetSelected(selected);
    if (SelectsChildren()) {
        EnsureLoaded();
        for (const auto& child : children_) {
            child->SetSelected(selected);
        }
    }
}

bool CListSheetNode::EnsureLoaded() {
    // Marked first, so that LoadChildren may use operations that would load.
    if (std::exchange(loaded_, true)) {
        return false;
    }
    try {
        DeleteChildren();
        LoadChildren(children_);
    } catch (...) {
        Unload();
        throw;
    }
    InvalidateRow(false);
    return true;
}

bool CListSheetNode::Reload() {
    Unload();
    return EnsureLoaded();
}

bool CListSheetNode::LoadAll() {
    const bool loaded = EnsureLoaded();
    return LoadChildNodes(&CListSheetNode::LoadAll) || loaded;
}

bool CListSheetNode::LoadExpanded() {
    const bool loaded = EnsureLoaded();
    return (IsExpanded() && LoadChildNodes(&CListSheetNode::LoadExpanded)) || loaded;
}

bool CListSheetNode::LoadChildNodes(bool (CListSheetNode::*load)()) {
    bool loaded = false;
    for (const auto& child : children_) {
        if (CListSheetNode* node = child->AsNode()) {
            loaded = (node->*load)() || loaded;
        }
    }
    return loaded;
}

void CListSheetNode::Unload() {
    loaded_ = false;
    SizeChanged();
}

void CListSheetNode::Clear() {
    Unload();
    DeleteChildren();
}

void CListSheetNode::DeleteChildren() {
    if (CListSheet* sheet = GetSheet()) {
        for (const auto& child : children_) {
            sheet->SlotRemoved(*child);
        }
    }
    DeleteFromLast();
}

void CListSheetNode::DeleteFromLast() {
    while (!children_.empty()) {
        const std::unique_ptr<CListSheetSlot> last = std::move(children_.back());
        children_.pop_back();
    }
}

std::size_t CListSheetNode::IndexOfChild(const CListSheetSlot* child) const {
    const auto found = std::ranges::find(children_, child, &std::unique_ptr<CListSheetSlot>::get);
    return static_cast<std::size_t>(found - children_.begin());
}

CListSheetSlot* CListSheetNode::GetPresentChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t CListSheetNode::CountChildren() {
    EnsureLoaded();
    return children_.size();
}

CListSheetSlot* CListSheetNode::GetChild(std::size_t index) {
    EnsureLoaded();
    return GetPresentChild(index);
}

void CListSheetNode::InsertChild(std::unique_ptr<CListSheetSlot> child, std::size_t index, TreeUpdate update) {
    const auto place = static_cast<std::ptrdiff_t>(std::min(index, CountChildren()));
    if (child) {
        children_.insert(children_.begin() + place, std::move(child));
        ChildrenChanged(update);
    }
}

void CListSheetNode::AppendChild(std::unique_ptr<CListSheetSlot> child, TreeUpdate update) {
    InsertChild(std::move(child), CountChildren(), update);
}

void CListSheetNode::PrependChild(std::unique_ptr<CListSheetSlot> child, TreeUpdate update) {
    InsertChild(std::move(child), 0, update);
}

void CListSheetNode::MoveChild(const CListSheetSlot* child, std::size_t index, TreeUpdate update) {
    const std::size_t count = CountChildren();
    const std::size_t from = IndexOfChild(child);
    if (index >= count || from >= count || from == index) {
        return;
    }
    std::unique_ptr<CListSheetSlot> moved = std::move(children_[from]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
    ChildrenChanged(update);
}

void CListSheetNode::RemoveChild(const CListSheetSlot* child, TreeUpdate update) {
    EnsureLoaded();
    RemoveChildAt(IndexOfChild(child), update);
}

void CListSheetNode::RemoveChildAt(std::size_t index, TreeUpdate update) {
    if (index >= CountChildren()) {
        return;
    }
    if (CListSheet* sheet = GetSheet()) {
        sheet->SlotRemoved(*children_[index]);
    }
    std::unique_ptr<CListSheetSlot> removed = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    removed.reset();
    ChildrenChanged(update);
}

void CListSheetNode::RemoveAllChildren(TreeUpdate update) {
    DeleteChildren();
    loaded_ = true;
    ChildrenChanged(update);
}

void CListSheetNode::ChildrenChanged(TreeUpdate update) {
    SizeChanged();
    if (CListSheet* sheet = GetSheet(); sheet != nullptr && update.relayout) {
        sheet->Relayout(update.redraw);
    }
}

std::optional<double> CListSheetNode::GetChildrenTop() {
    const std::optional<double> top = GetTop();
    return top ? std::optional(*top + GetSize().y) : std::nullopt;
}

// The children of an unloaded node have no place: loading would delete the very row that asks.
std::optional<double> CListSheetNode::GetChildTop(const CListSheetSlot* child) {
    const std::size_t index = child != nullptr ? IndexOfChild(child) : 0;
    if (!IsExpanded() || (child != nullptr && (!loaded_ || index == children_.size()))) {
        return std::nullopt;
    }
    std::optional<double> top = GetChildrenTop();
    for (std::size_t before = 0; top && before < index; ++before) {
        *top += children_[before]->GetTotalSize().y;
    }
    return top;
}

std::optional<CDoubleRect> CListSheetNode::GetChildrenRect(const CListSheet& sheet) {
    return MakeBand(sheet, GetChildrenTop(), GetChildrenSize().y);
}

void CListSheetNode::SizeChanged() {
    childrenSizeValid_ = false;
    if (IsExpanded()) {
        PropagateSizeChange();
    }
}

void CListSheetNode::PropagateSizeChange() {
    if (CListSheetNode* parent = GetParent()) {
        parent->SizeChanged();
    }
}

bool CListSheetNode::CalcChildrenSize() {
    if (childrenSizeValid_) {
        return false;
    }
    const CDoublePoint size = MeasureChildren();
    childrenSizeValid_ = true;
    return std::exchange(childrenSize_, size) != size;
}

CDoublePoint CListSheetNode::MeasureChildren() {
    EnsureLoaded();
    CDoublePoint size;
    for (const auto& child : children_) {
        size = Stack(size, child->GetTotalSize());
    }
    return size;
}

CDoublePoint CListSheetNode::GetChildrenSize() {
    CalcChildrenSize();
    return childrenSize_;
}

CDoublePoint CListSheetNode::GetTotalSize() {
    return IsExpanded() ? Stack(GetSize(), GetChildrenSize()) : GetSize();
}

void CListSheetNode::InvalidateSubtree(bool now) {
    if (CListSheet* sheet = GetSheet(); sheet != nullptr && IsShown()) {
        sheet->InvalidateSubtree(*this, now);
    }
}

void CListSheetNode::Draw(ListDrawing& drawing, double y, int depth) {
    const double height = GetSize().y;
    if (height > 0 && y < drawing.bottom && y + height > drawing.top) {
        CListSheetSlot::Draw(drawing, y, depth);
    }
    if (IsExpanded()) {
        DrawChildren(drawing, y + height, depth + 1);
    }
}

void CListSheetNode::DrawChildren(ListDrawing& drawing, double y, int depth) {
    if (y + GetChildrenSize().y <= drawing.top) {
        return;
    }
    for (std::size_t index = 0; index < children_.size() && y < drawing.bottom; ++index) {
        const double height = children_[index]->GetTotalSize().y;
        if (height > 0 && y + height > drawing.top) {
            children_[index]->Draw(drawing, y, depth);
        }
        y += height;
    }
}

std::optional<SlotHit> CListSheetNode::HitTest(CDoublePoint point, double y) {
    const std::optional<SlotHit> own = CListSheetSlot::HitTest(point, y);
    return own || !IsExpanded() ? own : HitTestChildren(point, y + GetSize().y);
}

std::optional<SlotHit> CListSheetNode::HitTestChildren(CDoublePoint point, double y) {
    if (point.y < y || point.y >= y + GetChildrenSize().y) {
        return std::nullopt;
    }
    for (const auto& child : children_) {
        const double bottom = y + child->GetTotalSize().y;
        if (point.y < bottom) {
            return child->HitTest(point, y);
        }
        y = bottom;
    }
    return std::nullopt;
}

std::optional<double> CListSheetRoot::GetTop() {
    return sheet_.GetContentRect().top;
}

void CListSheetRoot::LoadChildren(SlotList& children) {
    sheet_.LoadRootChildren(children);
}

void CListSheetRoot::PropagateSizeChange() {
    sheet_.InvalidateLayout();
}

}  // namespace Welkin
