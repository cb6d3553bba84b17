// One row of a list sheet. A concrete row supplies MeasureRow, and usually DrawRow.
//
// Rectangles and heights are in the sheet's coordinates; an `offset` is from the top left corner of the row.
#pragma once

#include <optional>

#include "welkin/views/sheets/CSheet.h"

namespace Welkin {

class CListSheet;
class CListSheetNode;
class CListSheetRoot;
class CListSheetSlot;

// One pass of drawing. The sheet erases what the rows leave in `remaining`.
struct ListDrawing {
    CListSheet& sheet;
    CSystemPort& port;
    CRegion remaining;
    double top = 0.0;  // Of the area to draw.
    double bottom = 0.0;
};

struct SlotHit {
    CListSheetSlot* slot = nullptr;
    double top = 0.0;
};

struct SlotMenu {
    CMenu* menu = nullptr;
    bool selectFirst = false;  // Select the row before the menu opens.
};

// The point of the menu that lies at `fraction` of its size goes to `point`, in the sheet's coordinates.
struct SlotMenuPosition {
    CDoublePoint point;
    CDoublePoint fraction{};
};

// How far a step to the next or the previous row may go.
struct SlotWalk {
    bool deep = true;    // Into expanded nodes.
    bool ascend = true;  // Out of the row's parent.
};

// A row gets messages while it is selected or its context menu is open.
class CListSheetSlot : public SheetMessageHandler {
public:
    // The row still has to be put among the children of `parent`, and of no other node.
    explicit CListSheetSlot(CListSheetNode* parent) : parent_(parent) {}
    CListSheetSlot(const CListSheetSlot&) = delete;
    CListSheetSlot& operator=(const CListSheetSlot&) = delete;

    // --- The tree ------------------------------------------------------------------------------------------------

    [[nodiscard]] virtual const CListSheetNode* AsNodeConst() const { return nullptr; }
    [[nodiscard]] virtual CListSheetNode* AsNode() { return nullptr; }
    [[nodiscard]] virtual const CListSheetRoot* AsRootConst() const { return nullptr; }
    [[nodiscard]] virtual CListSheetRoot* AsRoot() { return nullptr; }
    [[nodiscard]] CListSheetNode* GetParent() const { return parent_; }
    [[nodiscard]] virtual CListSheet* GetSheet() const;
    [[nodiscard]] virtual CListSheetRoot* GetRoot();
    // Whether this is that row or one of its descendants.
    [[nodiscard]] bool IsWithin(const CListSheetSlot& slot) const;

    // In display order; null at the end. The row before the first of the top rows is the root.
    [[nodiscard]] virtual CListSheetSlot* GetPrevious(SlotWalk walk = {});
    [[nodiscard]] virtual CListSheetSlot* GetNext(SlotWalk walk = {});
    // The lowest row that this one shows: itself, unless it is an expanded node with children.
    [[nodiscard]] CListSheetSlot* GetLastShown();

    // All of its ancestors are expanded.
    [[nodiscard]] virtual bool IsShown() const;
    virtual void RevealParents();

    [[nodiscard]] virtual bool IsSelected() const { return selected_; }
    // Neither redraws nor tells the sheet: select through the sheet.
    virtual void SetSelected(bool selected) { selected_ = selected; }

    // --- Geometry: a row that is not shown has no top and no rectangles ------------------------------------------

    // The size is asked of MeasureRow once, cut to whole units, and kept until it is invalidated.
    [[nodiscard]] virtual CDoublePoint GetSize();
    virtual void InvalidateSize();
    // Answers whether the size changed.
    virtual bool CalcSize();
    [[nodiscard]] virtual CDoublePoint GetChildrenSize() { return {}; }
    // With the children that it shows.
    [[nodiscard]] virtual CDoublePoint GetTotalSize() { return GetSize(); }

    [[nodiscard]] virtual std::optional<double> GetTop();
    [[nodiscard]] virtual std::optional<CDoubleRect> GetRowRect(const CListSheet& sheet);
    [[nodiscard]] virtual std::optional<CDoubleRect> GetSubtreeRect(const CListSheet& sheet);

    // --- Drawing and input: `y` is the row's top, and `depth` is 0 for the top rows -------------------------------

    virtual void InvalidateRow(bool now);
    virtual void Draw(ListDrawing& drawing, double y, int depth);
    [[nodiscard]] virtual std::optional<SlotHit> HitTest(CDoublePoint point, double y);
    // The part under the pointer; none keeps the row from becoming hot.
    [[nodiscard]] virtual std::optional<std::uint32_t> HitTestPart(CDoublePoint /*offset*/) { return 0; }

    // By default each of these leaves it to the sheet. DrawRow must paint the whole rectangle.
    virtual void DrawRow(ListDrawing& drawing, const CDoubleRect& rect, int depth);
    [[nodiscard]] virtual SlotMenu GetContextMenu(CListSheet& sheet);
    virtual void AdjustMenuPosition(CListSheet& sheet, SlotMenuPosition& position);
    virtual void AdjustCursor(CListSheet& sheet, const CPointerEvent& event, CDoublePoint offset);
    virtual void AdjustContextCursor(CListSheet& sheet, const CPointerEvent& event, CDoublePoint offset);
    virtual void Click(CListSheet& sheet, const CMouseEvent& event, CDoublePoint offset);
    virtual void RightClick(CListSheet& sheet, const CMouseEvent& event, CDoublePoint offset);
    virtual bool MultiClick(CListSheet& sheet, const CMouseEvent& event, std::uint32_t clickCount, CDoublePoint offset);

protected:
    // A row of height 0 is neither drawn nor hit.
    [[nodiscard]] virtual CDoublePoint MeasureRow() = 0;

    // A band as wide as the sheet's rows.
    [[nodiscard]] static std::optional<CDoubleRect> MakeBand(const CListSheet& sheet, std::optional<double> top,
                                                             double height);

private:
    CListSheetNode* parent_;
    CDoublePoint size_;
    bool sizeValid_ = false;
    bool selected_ = false;
};

}  // namespace Welkin
