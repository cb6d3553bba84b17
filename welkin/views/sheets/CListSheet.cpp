// A list sheet's tree, layout, selection and drawing.
#include "welkin/views/sheets/CListSheet.h"

namespace Welkin {

// The destructor runs this as well, so it must bear a second call: once the root is gone, that
// part is skipped.
void CListSheet::Dispose() {
    if (root_) {
        // The sheet's pointers are cleared while the rows still exist, since IsWithin is asked of
        // the rows themselves. The qualified call keeps an override in a subclass from running.
        CListSheet::SlotRemoved(*root_);
        root_.reset();
    }
    CSheet::Dispose();
}

void CListSheet::FinishCreate() {
    CSheet::FinishCreate();
    // Expanding the root makes the top rows show. Until then ShowsRows answers false, and nothing
    // is drawn or hit.
    GetRoot().SetExpanded(true);
    Relayout(false);
}

std::unique_ptr<CListSheetRoot> CListSheet::CreateRoot() {
    return std::make_unique<CListSheetRoot>(*this);
}

// The root is made here and not in the constructor, so that a subclass's CreateRoot is the one
// called. CreateRoot must not answer null.
CListSheetRoot& CListSheet::GetRoot() {
    if (!root_) {
        root_ = CreateRoot();
    }
    return *root_;
}

// Clears each role held by the row or by one of its descendants. A selected row is dropped without
// SelectionChanged, so whoever needs that call must deselect first, as ReloadSlot does.
void CListSheet::SlotRemoved(CListSheetSlot& slot) {
    for (CListSheetSlot** role : {&selected_, &hot_, &menuSlot_, &pressed_}) {
        if (*role != nullptr && (*role)->IsWithin(slot)) {
            *role = nullptr;
        }
    }
    // Without a hot row the part is 0, the pair that SetHotSlot compares with when the pointer
    // leaves.
    if (hot_ == nullptr) {
        hotPart_ = 0;
    }
}

void CListSheet::UpdateLayout(bool now) {
    if (layoutValid_) {
        return;
    }
    const CDoublePoint size = GetRoot().GetChildrenSize();
    // A tree without height gets no width either, so an empty sheet has an empty content
    // rectangle.
    SetContentRect({0.0, 0.0, size.y > 0 ? size.x : 0.0, size.y});
    layoutValid_ = true;
    RefreshVisible(now);
}

CDoublePoint CListSheet::GetMaxScrollPosition() const {
    // The horizontal limit is wherever the sheet stands now, which leaves no room to scroll
    // further sideways.
    return {GetXScrollPosition(), GetYScrollRange()};
}

void CListSheet::LoadSlot(CListSheetNode& node, bool now) {
    // Only a load that did something costs a new layout.
    if (node.EnsureLoaded()) {
        Relayout(now);
    }
}

void CListSheet::ReloadSlot(CListSheetNode& node, bool now) {
    // A selected descendant is deselected while it still exists, so that SelectionChanged runs.
    // The node itself outlives the reload and may stay selected.
    if (selected_ != nullptr && selected_ != &node && selected_->IsWithin(node)) {
        Deselect(now);
    }
    if (node.Reload()) {
        Relayout(now);
    }
}

void CListSheet::SetExpanded(CListSheetNode& node, bool expanded, bool now) {
    if (node.IsExpanded() != expanded) {
        node.SetExpanded(expanded);
        // The layout must be brought up to date before scrolling, because the subtree's rectangle
        // has just grown or shrunk.
        Relayout(now);
        ScrollSubtreeIntoView(node, /*edge=*/true);
    }
}

void CListSheet::SetChildrenExpanded(CListSheetNode& node, bool expanded, bool now) {
    bool changed = false;
    for (std::size_t index = 0; index < node.CountChildren(); ++index) {
        if (CListSheetNode* child = node.GetChild(index)->AsNode()) {
            // The call stands before `changed`, or the short circuit would skip the remaining
            // children after the first change. Only direct children are changed, with one layout
            // for them all.
            changed = child->SetExpanded(expanded) || changed;
        }
    }
    if (changed) {
        Relayout(now);
    }
}

bool CListSheet::SelectSlot(CListSheetSlot* slot, bool now) {
    // The pointer moves before any row is told or redrawn, so that code run from there already
    // finds the new selection in GetSelectedSlot.
    CListSheetSlot* previous = std::exchange(selected_, slot);
    if (previous == slot) {
        return false;
    }
    if (previous != nullptr) {
        previous->SetSelected(false);
        RedrawSelection(previous, now);
    }
    if (selected_ != nullptr) {
        selected_->SetSelected(true);
        RedrawSelection(selected_, now);
    }
    SelectionChanged(now);
    return true;
}

// A node that selects its children along with itself has its whole subtree redrawn, other rows
// just their own band.
void CListSheet::RedrawSelection(CListSheetSlot* slot, bool now) {
    CListSheetNode* node = slot->AsNode();
    node != nullptr && node->SelectsChildren() ? node->InvalidateSubtree(now) : slot->InvalidateRow(now);
}

void CListSheet::ScrollSlotIntoView(CListSheetSlot& slot, bool edge) {
    ScrollBandIntoView(slot.GetRowRect(*this), edge);
}

void CListSheet::ScrollSubtreeIntoView(CListSheetSlot& slot, bool edge) {
    ScrollBandIntoView(slot.GetSubtreeRect(*this), edge);
}

void CListSheet::ScrollBandIntoView(const std::optional<CDoubleRect>& band, bool edge) {
    if (band) {
        // Rows that are wider than the sheet must not scroll it sideways.
        const CDoubleRect rect(GetBounds().left, band->top, GetBounds().right, band->bottom);
        edge ? ScrollRectEdgeIntoView(rect, /*partial=*/true) : ScrollRectIntoView(rect);
    }
}

// Selecting and expanding only invalidate, so that one layout serves all the changes. Scrolling
// comes last, because the row's rectangle is right only once its ancestors are open and the layout
// is done.
void CListSheet::RevealSlot(CListSheetSlot& slot, SlotReveal reveal) {
    if (reveal.select) {
        SelectSlot(&slot, false);
    }
    if (CListSheetNode* node = slot.AsNode(); node != nullptr && reveal.expand) {
        node->SetExpanded(true);
    }
    if (!slot.IsShown()) {
        slot.RevealParents();
    }
    Relayout(false);
    if (reveal.redraw && IsVisible()) {
        UpdateVisible();
    }
    if (reveal.scroll) {
        ScrollSlotIntoView(slot, /*edge=*/false);
    }
}

void CListSheet::InvalidateSlot(CListSheetSlot& slot, bool now) {
    if (IsVisible()) {
        RefreshBand(slot.GetRowRect(*this), now);
    }
}

void CListSheet::InvalidateSubtree(CListSheetSlot& slot, bool now) {
    if (IsVisible()) {
        RefreshBand(slot.GetSubtreeRect(*this), now);
    }
}

void CListSheet::RefreshBand(const std::optional<CDoubleRect>& band, bool now) {
    if (band) {
        // The band is clipped to the sheet, as a subtree may reach far beyond it.
        RefreshRegion(CRegion(band->Intersection(GetBounds())), now);
    }
}

void CListSheet::DrawContent(const CDrawArea& area) {
    const CDoubleRect bounds = area.GetBounds();
    ListDrawing drawing{*this, area.GetPort(), area.GetRegion(), bounds.top, bounds.bottom};
    // Rows start at the top of the content rectangle, which moves with scrolling. ShowsRows also
    // vouches that the root exists, so it is used here without GetRoot. When no rows show, the
    // whole area is left for the background.
    if (ShowsRows()) {
        root_->DrawChildren(drawing, GetContentRect().top, 0);
    }
    EraseBackground(drawing.port, drawing.remaining);
}

void CListSheet::DrawSlot(CListSheetSlot&, ListDrawing& drawing, const CDoubleRect& rect, int) {
    drawing.port.EraseRectWithPaint(rect, GetBackgroundPaint().paint);
}

void CListSheet::EraseBackground(CSystemPort& port, const CRegion& region) {
    port.FillRegion(region, GetBackgroundPaint().paint);
}

}  // namespace Welkin
