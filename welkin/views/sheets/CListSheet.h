// A single column of rows that form a tree and scroll vertically, with one selected row, a hot row under the pointer,
// context menus and keyboard navigation. A subclass supplies the top rows in LoadRootChildren.
//
// Wherever there is a `now`, it says whether to draw at once or only to invalidate.
#pragma once

#include "welkin/views/sheets/CListSheetNode.h"

namespace Welkin {

struct SlotReveal {
    bool scroll = true;
    bool select = false;
    bool expand = false;  // The row itself; its ancestors always are.
    bool redraw = false;
};

class CListSheet : public CSheet {
public:
    using CSheet::CSheet;
    ~CListSheet() override { CListSheet::Dispose(); }

    // --- The tree and its layout -----------------------------------------------------------------------------------

    // Made on first use. It stays collapsed, and the sheet empty, when there are no top rows to begin with.
    [[nodiscard]] virtual CListSheetRoot& GetRoot();
    // Fills the empty list with rows whose parent is the root.
    virtual void LoadRootChildren(SlotList& /*children*/) {}
    // Runs before a row is deleted, but not again for each of its descendants.
    virtual void SlotRemoved(CListSheetSlot& slot);

    virtual void InvalidateLayout() { layoutValid_ = false; }
    // Both fit the content rectangle to the tree, if the layout has been invalidated.
    virtual void UpdateLayout(bool now);
    virtual void Relayout(bool now) { UpdateLayout(now); }

    virtual void LoadSlot(CListSheetNode& node, bool now);
    // Deselects a descendant of the node first.
    virtual void ReloadSlot(CListSheetNode& node, bool now);
    // Also scrolls the node's subtree into view.
    virtual void SetExpanded(CListSheetNode& node, bool expanded, bool now);
    virtual void SetChildrenExpanded(CListSheetNode& node, bool expanded, bool now);

    // --- Selection and scrolling -----------------------------------------------------------------------------------

    [[nodiscard]] CListSheetSlot* GetSelectedSlot() const { return selected_; }
    // Both answer whether the selection changed. They send no message, but run SelectionChanged.
    virtual bool SelectSlot(CListSheetSlot* slot, bool now);
    bool Deselect(bool now) { return SelectSlot(nullptr, now); }

    // With `edge` they scroll no further than they must; without, they centre what sticks out.
    virtual void ScrollSlotIntoView(CListSheetSlot& slot, bool edge);
    virtual void ScrollSubtreeIntoView(CListSheetSlot& slot, bool edge);
    virtual void RevealSlot(CListSheetSlot& slot, SlotReveal reveal = {});

    virtual void InvalidateSlot(CListSheetSlot& slot, bool now);
    virtual void InvalidateSubtree(CListSheetSlot& slot, bool now);

    // --- The pointer -------------------------------------------------------------------------------------------------

    [[nodiscard]] virtual std::optional<SlotHit> SlotAtPoint(CDoublePoint point);
    [[nodiscard]] CListSheetSlot* GetHotSlot() const { return hot_; }
    [[nodiscard]] std::uint32_t GetHotPart() const { return hotPart_; }
    virtual void SetHotSlot(CListSheetSlot* slot, std::uint32_t part, bool now);
    virtual void UpdateHotSlot(CDoublePoint point);

    // The row may be null. A command of the menu may delete it.
    virtual void PopUpContextMenu(const CMouseEvent& event, CMenu& menu, CListSheetSlot* slot);
    // The row whose context menu is open.
    [[nodiscard]] CListSheetSlot* GetMenuSlot() const { return menuSlot_; }

    // --- What the sheet does for a row, unless the row does otherwise ----------------------------------------------

    // Erases it.
    virtual void DrawSlot(CListSheetSlot& slot, ListDrawing& drawing, const CDoubleRect& rect, int depth);
    [[nodiscard]] virtual SlotMenu GetSlotContextMenu(CListSheetSlot&) { return {GetContextMenu()}; }
    virtual void AdjustMenuPosition(CListSheetSlot& slot, SlotMenuPosition& position);
    virtual void AdjustSlotCursor(CListSheetSlot& slot, const CPointerEvent& event, CDoublePoint offset);
    virtual void AdjustSlotContextCursor(CListSheetSlot& slot, const CPointerEvent& event, CDoublePoint offset);
    virtual void ClickSlot(CListSheetSlot& slot, const CMouseEvent& event, CDoublePoint offset);
    // Without a context menu it counts as a left click.
    virtual void RightClickSlot(CListSheetSlot& slot, const CMouseEvent& event, CDoublePoint offset);
    // Expands or collapses a node.
    virtual bool MultiClickSlot(CListSheetSlot& slot, const CMouseEvent& event, std::uint32_t clickCount,
                                CDoublePoint offset);

    // SheetMessageHandler
    bool HandleKeyMessage(const CKeyboardMessage& message) override;

    // CScrollPane
    [[nodiscard]] CDoublePoint GetMaxScrollPosition() const override;

    // CPane
    void Dispose() override;

    // CView
    void DrawContent(const CDrawArea& area) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    bool LeftMultiClick(const CMouseEvent& event, std::uint32_t clickCount) override;
    void RightMouseDown(const CMouseEvent& event) override;
    void MouseEnter(const CPointerEvent& event) override { UpdateHotSlot(event.position); }
    void MouseMove(const CPointerEvent& event) override { UpdateHotSlot(event.position); }
    void MouseInside(const CPointerEvent& event) override { UpdateHotSlot(event.position); }
    void MouseLeave() override { SetHotSlot(nullptr, 0, /*now=*/true); }
    void AdjustCursor(const CPointerEvent& event) override;
    void AdjustDragCursor(const CPointerEvent& event) override;

protected:
    [[nodiscard]] virtual std::unique_ptr<CListSheetRoot> CreateRoot();
    virtual void SelectionChanged(bool /*now*/) {}
    // Fills whatever no row has painted.
    virtual void EraseBackground(CSystemPort& port, const CRegion& region);

    [[nodiscard]] virtual CMenu* GetSheetContextMenu() { return GetContextMenu(); }
    virtual void AdjustOutsideCursor(const CPointerEvent& event);
    virtual void AdjustOutsideContextCursor(const CPointerEvent& event);
    virtual void ClickOutsideSlots(const CMouseEvent&) { Deselect(/*now=*/true); }
    virtual void RightClickOutsideSlots(const CMouseEvent& event);
    // Up and Down move the selection; with Command, Right expands it and Left collapses it.
    virtual bool HandleNavigationKey(const CKeyboardMessage& message);

    // CSheet
    [[nodiscard]] SheetMessageHandler* GetItemWithOpenMenu() const override { return menuSlot_; }
    [[nodiscard]] SheetMessageHandler* GetCurrentItem() const override { return selected_; }

    // CScrollPane
    void AdjustScrollStep(CDoublePoint& step, ScrollAxes&, double, CModifierKeys) override { step.x = 0; }

    // CView
    void FinishCreate() override;

private:
    [[nodiscard]] bool ShowsRows() const { return root_ && root_->IsExpanded(); }
    [[nodiscard]] CDoublePoint GetOffset(const SlotHit& hit, CDoublePoint point) const;
    void RedrawSelection(CListSheetSlot* slot, bool now);
    void RefreshBand(const std::optional<CDoubleRect>& band, bool now);
    void ScrollBandIntoView(const std::optional<CDoubleRect>& band, bool edge);
    void MoveSelectionTo(CListSheetSlot* slot);
    void SetSelectionExpanded(bool expanded);

    std::unique_ptr<CListSheetRoot> root_;
    bool layoutValid_ = false;

    // SlotRemoved keeps these four from dangling.
    CListSheetSlot* selected_ = nullptr;
    CListSheetSlot* hot_ = nullptr;
    CListSheetSlot* menuSlot_ = nullptr;
    CListSheetSlot* pressed_ = nullptr;  // Last, with the left button.
    std::uint32_t hotPart_ = 0;
};

}  // namespace Welkin
