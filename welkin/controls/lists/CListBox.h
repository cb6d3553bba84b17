// A single column of labelled items on a cell sheet, whose cells follow the items' widths and the font or the icons.
// Positions count from 1, and 0 is none.
#pragma once

#include "welkin/controls/lists/ChoiceList.h"
#include "welkin/views/sheets/CCellSheet.h"

namespace Welkin {

class CListBox;

class CListBoxItem : public CCellSheetItem {
public:
    // Localizes the text. The item still has to be inserted into its list.
    CListBoxItem(CListBox& list, const CUtf8String& text, std::optional<CStateIconSet> icon = {});

    [[nodiscard]] const ItemLabel& GetLabel() const { return label_; }

    // CCellSheetItem
    void Draw(const CellPlace& cell, SheetDrawing& drawing) override;

protected:
    // CCellSheetItem
    [[nodiscard]] CDoublePoint GetCellSize(CDoublePoint available) override;

private:
    const CListBox& list_;
    ItemLabel label_;
};

class CListBox : public CCellSheet {
public:
    CListBox(CView* parent, UlxGeneratorContext& context);
    ~CListBox() override { CListBox::Dispose(); }

    [[nodiscard]] std::int32_t CountItems() const { return static_cast<std::int32_t>(items_.size()); }
    // Null out of range, and for an item of another kind.
    [[nodiscard]] CListBoxItem* GetItemAt(std::int32_t index) const;
    [[nodiscard]] CListBoxItem* GetItem(std::int32_t position) const { return GetItemAt(position - 1); }
    // 0 for the first item and also for an absent one.
    [[nodiscard]] std::int32_t IndexOfItem(const CListBoxItem* item) const;
    [[nodiscard]] std::int32_t PositionOfItem(const CListBoxItem* item) const;

    [[nodiscard]] std::int32_t GetFirstSelected() const;
    // Selects that item alone; a position out of range selects nothing.
    virtual void SelectItem(std::int32_t position, bool notify);

    // Positions are clamped to the list. Without `update.refresh` the cells stay as they are until Reload.
    virtual void InsertItem(std::unique_ptr<CListBoxItem> item, std::int32_t position, ListUpdate update = {});
    void AppendItem(std::unique_ptr<CListBoxItem> item, ListUpdate update = {});
    void PrependItem(std::unique_ptr<CListBoxItem> item, ListUpdate update = {});
    virtual void RemoveItem(std::int32_t position, ListUpdate update = {});
    virtual void RemoveAllItems(ListUpdate update = {});
    // Brings the number and the size of the cells in line with the items.
    virtual void Reload(bool redraw);

    [[nodiscard]] const CFontState& GetFont() const { return font_; }
    // The cells take their new size at the next Reload.
    virtual void SetFont(const CFontState& font);

    // CCellSheet
    void ReloadCells(bool redraw) override;
    [[nodiscard]] std::optional<std::int32_t> HitTestCellPart(const CellHit&) override { return std::nullopt; }

protected:
    // Puts the first items, and those of every ReloadCells, into the empty list.
    virtual void FillItems(std::vector<std::unique_ptr<CCellSheetItem>>& /*items*/) {}

    virtual void UpdateCellSize();
    void ForgetCellWidth() { cellWidth_.reset(); }
    [[nodiscard]] virtual double GetWidestItem();
    [[nodiscard]] virtual double GetTallestIcon() const;
    [[nodiscard]] virtual double GetCellWidth();
    [[nodiscard]] virtual double GetCellHeight() const;

    // CCellSheet
    std::int32_t CreateItems() override;

private:
    void Apply(ListUpdate update);

    CFontState font_;
    std::optional<double> cellWidth_;
};

}  // namespace Welkin
