// A scrolling grid of equal cells, or a single row or column of cells that may differ in length, with a selection, a
// hot cell under the pointer and keyboard navigation.
//
// Cell i belongs to item i, which draws it and answers its input; for a cell without an item the sheet does that
// itself. The selection is held in the items, so a cell without one is never selected. Cells are numbered row by row,
// whichever way the grid grows.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "welkin/views/sheets/CCellSheetItem.h"

namespace Welkin {

struct ViewAxis;

class CCellSheet : public CSheet {
public:
    // Whatever the count here, FinishCreate replaces it by the answer of CreateItems.
    CCellSheet(CView* parent, UlxGeneratorContext& context);
    CCellSheet(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup, const CellLayout& layout);
    CCellSheet(CView* parent, const ViewSetup& setup, const CellLayout& layout);
    ~CCellSheet() override;

    // --- Items ---------------------------------------------------------------------------------------------------

    // Null and kNoCell when there is none.
    [[nodiscard]] CCellSheetItem* GetItem(std::int32_t index) const;
    [[nodiscard]] std::int32_t IndexOfItem(const CCellSheetItem* item) const;
    // Both delete the items, and with them the selection, without reporting it.
    virtual void ClearCells(bool redraw);
    virtual void ReloadCells(bool redraw);
    void InvalidateItemSizes();

    // --- Layout: every new one keeps the scroll position, and forgets the hot and the last pressed cell ----------

    [[nodiscard]] const CellLayout& GetCellLayout() const { return layout_; }
    [[nodiscard]] std::int32_t GetCellCount() const { return layout_.count; }
    [[nodiscard]] bool HasCellOption(std::uint32_t option) const { return (layout_.options & option) != 0; }

    // Of the options, only the four that shape the grid are taken.
    virtual void SetCellLayout(const CellLayout& layout, LayoutUpdate update = {});
    void SetCellSize(CDoublePoint size, LayoutUpdate update = {});
    void SetCellSpacing(CDoublePoint spacing, LayoutUpdate update = {});
    void SetCellInsets(const CDoubleRect& insets, LayoutUpdate update = {});
    void SetFlowRight(bool flowRight, LayoutUpdate update = {});
    // These two invalidate nothing when the first changed cell lies beyond those in sight. Otherwise ChangeCellCount
    // does so even for an unchanged count.
    void SetCellCount(std::int32_t count, std::int32_t firstChanged = 0, LayoutUpdate update = {});
    void ChangeCellCount(std::int32_t count, std::int32_t firstChanged, bool redraw);
    virtual void Relayout(LayoutUpdate update = {});

    // --- Geometry: a `cell` is a column (x) and a row (y) --------------------------------------------------------

    // False without cells, or when they have no area. Then no point or rectangle meets a cell.
    [[nodiscard]] bool IsGridValid() const { return gridValid_; }
    // Columns and rows.
    [[nodiscard]] CIntPoint GetGridSize() const { return gridSize_; }
    [[nodiscard]] CIntPoint GridFromCellIndex(std::int32_t index) const;
    [[nodiscard]] std::int32_t CellIndexFromGrid(CIntPoint cell) const { return cell.y * gridSize_.x + cell.x; }

    // The size of the bounds less the insets.
    [[nodiscard]] CDoublePoint GetRoomForCells() const;
    // The cell size, stretched across a single row or column and by kCellSheet_FillEmpty.
    [[nodiscard]] CDoublePoint GetAvailableCellSize() const;
    [[nodiscard]] CDoubleRect GetGridRect() const { return GetContentRect(); }
    // The grid rectangle less the insets.
    [[nodiscard]] CDoubleRect GetCellArea() const;
    [[nodiscard]] CDoubleRect GetCellRect(CIntPoint cell) const;
    [[nodiscard]] CDoubleRect GetCellFrameRect(CIntPoint cell) const;
    [[nodiscard]] CellPlace GetCellPlace(std::int32_t index) const;
    // A point between two cells belongs to the nearer one.
    [[nodiscard]] std::optional<CellHit> CellAtPoint(CDoublePoint point) const;
    // The last row of the range may reach beyond the last cell.
    [[nodiscard]] std::optional<CellRange> GetCellRange(const CDoubleRect& rect) const;

    // With `edge` it scrolls no further than it must; without, it centres a cell that sticks out.
    void ScrollCellIntoView(std::int32_t index, bool edge = false);
    virtual void InvalidateCell(std::int32_t index, bool redraw);

    // --- Selection: each change answers whether any item changed, and only then runs NotifySelection -------------

    [[nodiscard]] bool HasSelection() const { return GetSelectionRange().has_value(); }
    [[nodiscard]] std::optional<SelectionRange> GetSelectionRange() const;
    [[nodiscard]] SelectionMask GetSelectionMask() const;
    virtual bool SetSelectionMask(const SelectionMask& mask, SelectionChange change = {});
    bool DeselectAll(SelectionChange change = {});
    bool SelectAll(SelectionChange change = {});
    // Leaves the focus cell where it is.
    bool SelectRange(std::int32_t first, std::int32_t last, bool redraw = false);
    // An index out of range selects nothing.
    virtual bool SelectCell(std::int32_t index, SelectionMode mode = {}, SelectionChange change = {});

    // The end of the selection that the keyboard moves.
    [[nodiscard]] std::int32_t GetFocusCell() const { return focusCell_; }
    // Extending needs kCellSheet_MultiSelect.
    virtual void MoveRight(bool extend);
    virtual void MoveLeft(bool extend);
    virtual void MoveUp(bool extend);
    virtual void MoveDown(bool extend);
    virtual void SelectFirst() { SelectAndShow(0); }
    virtual void SelectLast() { SelectAndShow(layout_.count - 1); }

    // --- The hot cell --------------------------------------------------------------------------------------------

    [[nodiscard]] std::int32_t GetHotCell() const { return hotCell_; }
    [[nodiscard]] std::int32_t GetHotPart() const { return hotPart_; }
    virtual void SetHotCell(std::int32_t index, std::int32_t part, bool redraw);
    virtual void UpdateHotCell(CDoublePoint point);

    // --- What the sheet does for a cell, unless its item does otherwise ------------------------------------------

    // Erases the cell, and asks for the spacing around it to be filled.
    virtual void DrawCell(const CellPlace& cell, SheetDrawing& drawing, bool hot);
    // Two aids for subclasses and items: a line just inside the rectangle, and erasing a cell with its spacing.
    virtual void HiliteCell(CSystemPort& port, const CDoubleRect& rect);
    virtual void EraseCellFrame(CSystemPort& port, const CellPlace& cell);
    // The part under the pointer; none keeps the cell from becoming hot.
    [[nodiscard]] virtual std::optional<std::int32_t> HitTestCellPart(const CellHit&) { return 0; }
    [[nodiscard]] virtual CellMenu GetCellContextMenu(const CellHit&) { return {GetContextMenu()}; }
    virtual void AdjustCellCursor(const CPointerEvent& event, const CellHit& hit);
    virtual void AdjustCellContextCursor(const CPointerEvent& event, const CellHit& hit);
    virtual void ClickCell(const CMouseEvent& event, const CellHit& hit);
    // Without a context menu it counts as a left click.
    virtual void RightClickCell(const CMouseEvent& event, const CellHit& hit);
    // Only for repeated presses on one and the same cell.
    virtual bool MultiClickCell(const CMouseEvent&, std::uint32_t /*clickCount*/, const CellHit&) { return false; }
    // The index may be kNoCell.
    virtual void PopUpContextMenu(const CMouseEvent& event, CMenu& menu, std::int32_t index);
    // The cell whose context menu is open.
    [[nodiscard]] std::int32_t GetMenuCell() const { return menuCell_; }

    // Runs from an item's destructor; DeleteAllItems also runs it beforehand, while the item is still whole.
    virtual void ItemRemoved(CCellSheetItem&) {}

    // SheetMessageHandler
    bool HandleKeyMessage(const CKeyboardMessage& message) override;

    // CScrollPane
    [[nodiscard]] ScrollSteps GetScrollSteps() const override;
    [[nodiscard]] CDoublePoint GetMaxScrollPosition() const override;

    // CPane
    void Dispose() override;

    // CView
    void ResizeBy(const CDoubleRect& delta) override;
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override { UpdateHotCell(event.position); }
    void MouseMove(const CPointerEvent& event) override { UpdateHotCell(event.position); }
    void MouseInside(const CPointerEvent& event) override { UpdateHotCell(event.position); }
    void MouseLeave() override { SetHotCell(kNoCell, 0, /*redraw=*/true); }
    void AdjustCursor(const CPointerEvent& event) override;
    void AdjustDragCursor(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    void RightMouseDown(const CMouseEvent& event) override;
    bool LeftMultiClick(const CMouseEvent& event, std::uint32_t clickCount) override;

protected:
    // Fills `items_` and answers the number of cells.
    virtual std::int32_t CreateItems() { return 0; }
    virtual void DeleteAllItems();
    // Sends the supervisor a value message whose kind is the reason. A sheet without an ID sends none.
    virtual void NotifySelection(SelectionChange change);

    virtual void FillFrameRegion(CSystemPort& port, const CRegion& region);
    virtual void FillExtraRegion(CSystemPort& port, const CRegion& region);
    // Fills whatever no cell has painted or claimed.
    virtual void EraseCell(CSystemPort& port, const CRegion& region);

    [[nodiscard]] virtual CMenu* GetSheetContextMenu(const CPointerEvent&) { return GetContextMenu(); }
    virtual void AdjustOutsideCursor(const CPointerEvent& event);
    virtual void AdjustOutsideContextCursor(const CPointerEvent& event);
    virtual void ClickOutsideCells(const CMouseEvent& event);
    virtual void RightClickOutsideCells(const CMouseEvent& event);

    // CSheet
    [[nodiscard]] SheetMessageHandler* GetItemWithOpenMenu() const override { return GetItem(menuCell_); }

    // CView
    void FinishCreate() override { ReloadCells(false); }

    // A subclass that inserts or removes an item then sets the cell count. It takes an item out of the list before it
    // deletes it, because ItemRemoved may look at the list.
    std::vector<std::unique_ptr<CCellSheetItem>> items_;

private:
    [[nodiscard]] bool IsCell(std::int32_t index) const { return index >= 0 && index < layout_.count; }
    void DiscardItems();
    [[nodiscard]] bool ReachesIntoSight(std::int32_t firstChanged) const;
    void ForgetPointerState();

    // The grid grows along one axis; the bounds fix how many cells lie across it.
    [[nodiscard]] const ViewAxis& GetGrowingAxis() const;
    [[nodiscard]] const ViewAxis& GetCrossAxis() const;
    [[nodiscard]] bool HasVariableSizes() const;
    void LayoutGrid();
    [[nodiscard]] CDoubleRect CalcImageRect() const;
    [[nodiscard]] double GetVariableLength(std::int32_t index, CDoublePoint usualSize) const;
    // Where cell `index` of variable size begins, from the start of the first.
    [[nodiscard]] double GetVariableOffset(std::int32_t index, CDoublePoint usualSize) const;
    // The first cell of variable size that, with `reach` added to its end, ends beyond `offset`; else the count.
    [[nodiscard]] std::int32_t FindVariableCell(double offset, double reach) const;
    [[nodiscard]] std::int32_t FindEqualCellAt(CDoublePoint point) const;
    [[nodiscard]] std::int32_t FindVariableCellAt(CDoublePoint point) const;
    [[nodiscard]] std::optional<CellRange> GetVariableCellRange(const CDoubleRect& rect) const;

    [[nodiscard]] CDoubleRect GetVisibleCellFrame(std::int32_t index) const;
    void DrawCells(const CellRange& range, SheetDrawing& drawing);
    [[nodiscard]] CellMenu FindCellMenu(const CellHit& hit);
    void DispatchClick(const CMouseEvent& event, const CellHit& hit);

    [[nodiscard]] SelectionMask MakeMask(std::int32_t first, std::int32_t last) const;
    void SelectAndShow(std::int32_t index);
    bool HandleNavigationKey(const CKeyboardMessage& message);
    enum class Direction { kBackward, kForward };
    template <class Step, class Extend>
    void MoveSelection(Direction direction, bool extend, Step step, Extend extendTo);

    CellLayout layout_;
    CIntPoint gridSize_;
    bool gridValid_ = false;

    std::int32_t focusCell_ = kNoCell;
    std::int32_t hotCell_ = kNoCell;
    std::int32_t hotPart_ = 0;
    std::int32_t menuCell_ = kNoCell;
    std::int32_t lastPressedCell_ = kNoCell;
};

}  // namespace Welkin
