// What fills one cell of a cell sheet: it holds the cell's selection, and may draw the cell and answer its input.
#pragma once

#include <optional>

#include "welkin/views/sheets/CSheet.h"
#include "welkin/views/sheets/CellSheetTypes.h"

namespace Welkin {

class CCellSheet;

// An item gets messages only while its context menu is open. Its sheet must outlive it.
class CCellSheetItem : public SheetMessageHandler {
public:
    explicit CCellSheetItem(CCellSheet& sheet) : sheet_(sheet) {}
    // Tells the sheet's ItemRemoved.
    ~CCellSheetItem() override;
    CCellSheetItem(const CCellSheetItem&) = delete;
    CCellSheetItem& operator=(const CCellSheetItem&) = delete;

    [[nodiscard]] CCellSheet& GetSheet() const { return sheet_; }
    // kNoCell while the item is not among the sheet's.
    [[nodiscard]] std::int32_t GetIndex() const;
    void Invalidate(bool redraw);

    [[nodiscard]] virtual bool IsSelected() const { return selected_; }
    // Neither redraws nor reports: select through the sheet.
    virtual void SetSelected(bool selected) { selected_ = selected; }

    // For sheets of variable sizes. The size is asked of GetCellSize once, and kept until it is invalidated.
    [[nodiscard]] CDoublePoint GetSize();
    void InvalidateSize() { size_.reset(); }
    void CalcSize();
    void RecalcSize();

    // By default each of these does what the sheet does for a cell without an item.
    virtual void Draw(const CellPlace& cell, SheetDrawing& drawing);
    [[nodiscard]] virtual std::optional<std::int32_t> HitTestPart(const CellHit& hit);
    [[nodiscard]] virtual CellMenu GetContextMenu(const CellHit& hit);
    virtual void AdjustCursor(const CPointerEvent& event, const CellHit& hit);
    virtual void AdjustContextCursor(const CPointerEvent& event, const CellHit& hit);
    virtual void Click(const CMouseEvent& event, const CellHit& hit);
    virtual void RightClick(const CMouseEvent& event, const CellHit& hit);
    virtual bool MultiClick(const CMouseEvent& event, std::uint32_t clickCount, const CellHit& hit);

protected:
    // `available` is the sheet's bounds less its insets. By default the sheet's cell size.
    [[nodiscard]] virtual CDoublePoint GetCellSize(CDoublePoint available);

private:
    CCellSheet& sheet_;
    bool selected_ = false;
    std::optional<CDoublePoint> size_;
};

}  // namespace Welkin
