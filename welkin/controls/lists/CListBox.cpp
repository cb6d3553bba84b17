#include "welkin/controls/lists/CListBox.h"

#include "welkin/graphics/ports/LineHeight.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/layout/attributes/OptionWords.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

namespace {

constexpr double kRowPadding = 2.0;

constexpr std::pair<std::uint32_t, std::uint32_t> kCellOptionOfListOption[] = {
    {kListBox_MultiSelect, kCellSheet_MultiSelect},         {kListBox_ContiguousSelect, kCellSheet_ContiguousSelect},
    {kListBox_TrackSelect, kCellSheet_TrackSelect},         {kListBox_TrackRange, kCellSheet_TrackRange},
    {kListBox_DeselectOutside, kCellSheet_DeselectOutside},
};

CellLayout ReadListLayout(const UlxGeneratorContext& context) {
    const std::uint32_t listOptions = ReadListOptions(context);
    CellLayout layout{.options = kCellSheet_OneDimension};
    for (const auto& [listOption, cellOption] : kCellOptionOfListOption) {
        layout.options |= (listOptions & listOption) != 0 ? cellOption : 0;
    }
    return layout;
}

ViewSetup ReadListSetup(const CView* parent, UlxGeneratorContext& context) {
    ViewSetup setup = ReadSheetSetup(parent, context);
    setup.binding = ReadViewBinding(context, kBind_YSizeable | kBind_YScrollable | kBind_LimitTopLeft);
    return setup;
}

}  // namespace

CListBoxItem::CListBoxItem(CListBox& list, const CUtf8String& text, std::optional<CStateIconSet> icon)
    : CCellSheetItem(list), list_(list), label_{Localized(text), std::move(icon)} {}

CDoublePoint CListBoxItem::GetCellSize(CDoublePoint available) {
    CSystemPort* port = list_.GetPort();
    return {port != nullptr ? label_.MeasureWidth(*port, list_.GetFont()) : 0.0,
            CCellSheetItem::GetCellSize(available).y};
}

void CListBoxItem::Draw(const CellPlace& cell, SheetDrawing& drawing) {
    CDrawTools& tools = *GetDrawTools();
    const bool lit = IsSelected();
    const bool live = list_.IsEnabled() && list_.IsActive();
    const CColor highlight = live ? tools.GetSelectionColor() : tools.GetThemeColor45();
    drawing.port.FillRect(cell.rect, lit ? CPaintState(highlight) : list_.GetBackgroundPaint().paint);
    CFontState font = list_.GetFont();
    font.SetColor(lit && live ? tools.GetSelectedTextColor() : tools.GetHighContrastTextColor());
    // Dimmed text could not be read on the grey highlight.
    label_.Draw(drawing.port, cell.rect, font, {.enabled = live || lit});
    drawing.remaining = drawing.remaining - CRegion(cell.rect);
}

CListBox::CListBox(CView* parent, UlxGeneratorContext& context)
    : CCellSheet(parent, context, ReadListSetup(parent, context), ReadListLayout(context)),
      font_(ReadControlFont(context)) {
    CListBox::UpdateCellSize();
}

CListBoxItem* CListBox::GetItemAt(std::int32_t index) const {
    return dynamic_cast<CListBoxItem*>(CCellSheet::GetItem(index));
}

std::int32_t CListBox::IndexOfItem(const CListBoxItem* item) const {
    return std::max(CCellSheet::IndexOfItem(item), 0);
}

std::int32_t CListBox::PositionOfItem(const CListBoxItem* item) const {
    return CCellSheet::IndexOfItem(item) + 1;
}

std::int32_t CListBox::GetFirstSelected() const {
    const std::optional<SelectionRange> selection = GetSelectionRange();
    return selection ? selection->first + 1 : 0;
}

void CListBox::SelectItem(std::int32_t position, bool notify) {
    const SelectionChange change{.reason = notify ? EChangeKind::kChanged : EChangeKind::kNone};
    if (position >= 1 && position <= CountItems()) {
        SelectCell(position - 1, {}, change);
    } else {
        DeselectAll(change);
    }
}

void CListBox::InsertItem(std::unique_ptr<CListBoxItem> item, std::int32_t position, ListUpdate update) {
    if (item) {
        items_.insert(items_.begin() + (std::clamp(position, 1, CountItems() + 1) - 1), std::move(item));
        Apply(update);
    }
}

void CListBox::AppendItem(std::unique_ptr<CListBoxItem> item, ListUpdate update) {
    InsertItem(std::move(item), CountItems() + 1, update);
}

void CListBox::PrependItem(std::unique_ptr<CListBoxItem> item, ListUpdate update) {
    InsertItem(std::move(item), 1, update);
}

void CListBox::RemoveItem(std::int32_t position, ListUpdate update) {
    if (items_.empty()) {
        return;
    }
    const auto place = items_.begin() + (std::clamp(position, 1, CountItems()) - 1);
    std::unique_ptr<CCellSheetItem> removed = std::move(*place);
    items_.erase(place);
    removed.reset();
    Apply(update);
}

void CListBox::RemoveAllItems(ListUpdate update) {
    DeleteAllItems();
    Apply(update);
}

void CListBox::Apply(ListUpdate update) {
    if (update.refresh) {
        Reload(update.redraw);
    }
}

void CListBox::Reload(bool redraw) {
    SetCellCount(CountItems(), 0, {.force = true});
    ForgetCellWidth();
    UpdateCellSize();
    RefreshVisible(redraw);
}

std::int32_t CListBox::CreateItems() {
    FillItems(items_);
    return CountItems();
}

void CListBox::ReloadCells(bool redraw) {
    CCellSheet::ReloadCells(false);
    Reload(redraw);
}

void CListBox::SetFont(const CFontState& font) {
    font_ = font;
    InvalidateItemSizes();
    RefreshVisible(false);
}

void CListBox::UpdateCellSize() {
    SetCellSize({GetCellWidth(), GetCellHeight()});
}

double CListBox::GetWidestItem() {
    double widest = 0.0;
    for (const auto& item : items_) {
        widest = std::max(widest, item->GetSize().x);
    }
    return widest;
}

double CListBox::GetTallestIcon() const {
    int tallest = 0;
    for (std::int32_t index = 0; index < CountItems(); ++index) {
        if (const CListBoxItem* item = GetItemAt(index)) {
            tallest = std::max(tallest, item->GetLabel().GetIconSize().y);
        }
    }
    return tallest;
}

double CListBox::GetCellWidth() {
    if (!cellWidth_) {
        cellWidth_ = GetWidestItem();
    }
    return *cellWidth_;
}

// An icon may use up the padding of the text before it makes the rows higher.
double CListBox::GetCellHeight() const {
    const double line = GetPort() != nullptr ? GetLineHeight(GetPort()->GetFontMetricsFor(font_)) : 0.0;
    const double icon = GetTallestIcon();
    return (icon > line + kRowPadding ? icon : line) + kRowPadding;
}

}  // namespace Welkin
