// A combo box's items, value, geometry and drawing.
#include "welkin/assembled/CComboBox.h"

#include "welkin/assembled/CComboPopdown.h"
#include "welkin/controls/ControlLook.h"
#include "welkin/controls/lists/VisibleItems.h"
#include "welkin/controls/scrollbars/ScrollBarMetrics.h"
#include "welkin/graphics/ports/LineHeight.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/layout/attributes/OptionWords.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/RectGeometry.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {

namespace {

constexpr double kDefaultTextWidth = 32.0;
constexpr double kWidestButton = 22.0;
constexpr CDoubleRect kEditInsets{3.0, 3.0, 3.0, 3.0};
constexpr const char* kTypicalText = "To Do";

bool ReadEditable(const UlxGeneratorContext& context) {
    return (ReadComboOptions(context) & kCombo_Editable) != 0;
}

CDoublePoint MeasureBox(CSystemPort& port, const CFontState& font, double textWidth, bool editable) {
    constexpr double kEditablePadding = 6.0;
    constexpr double kPlainPadding = 8.0;
    // Scroll bar and button are both added beside the text: with a scroll bar 17 wide, a text of
    // 32 needs 32 + 17 + 22 = 71. The editable padding of 6 equals the 3 above and 3 below in
    // kEditInsets.
    return {textWidth + GetSystemScrollBarWidth() + kWidestButton,
            GetLineHeight(port.GetFontMetricsFor(font)) + (editable ? kEditablePadding : kPlainPadding)};
}

}  // namespace

CComboBox::CComboBox(CView* parent, UlxGeneratorContext& context)
    : CSystemControl(parent, context,
                     WithOptions(ReadViewSetup(parent, context), kView_Target | kView_Bullseye | kView_TabStop),
                     ReadControlFont(context)),
      maxVisibleItems_(static_cast<std::uint32_t>(ReadMaxVisibleItems(context))) {
    if (ReadEditable(context)) {
        // The field becomes a child of the box, and its constructor already asks for the edit
        // rectangle and the font, so it can be made only once the base class is set up.
        edit_ = new CComboEdit(*this, ReadMaxCharacters(context));
        // Tab and clicks take the target to the field.
        SetTargetOptions({.target = true, .bullseye = true});
        SetNoFocusOnClick(true);
    }
}

CComboBox::~CComboBox() {
    CComboBox::Dispose();
}

void CComboBox::Dispose() {
    // The list goes first, because its sheet refers to the box and its items. Both pointers are
    // null before their objects are deleted, so calls that come back meanwhile find no list and no
    // field, and a second Dispose from the destructor has neither left to delete.
    popdown_.reset();
    delete std::exchange(edit_, nullptr);
    ClearChoices();
    CSystemControl::Dispose();
}

void CComboBox::RemoveChild(CPane* child) {
    // By ID, because a field that is being deleted is no longer of its class.
    if (child != nullptr && child->GetID() == kComboBoxEdit) {
        // Cleared before the base class takes the child out, so that Dispose cannot delete the
        // field a second time.
        edit_ = nullptr;
    }
    CSystemControl::RemoveChild(child);
}

void CComboBox::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    // No box exists yet and so no items, which leaves a fixed text width; font and editability
    // come from the context.
    const CDoublePoint size =
        MeasureBox(*container.GetPort(), ReadControlFont(context), kDefaultTextWidth, ReadEditable(context));
    context.record.FillUnsetSize(size.x + ReadPadWidth(context), size.y + ReadPadHeight(context));
}

CDoublePoint CComboBox::GetSizeAround(double textWidth) const {
    return MeasureBox(*GetPort(), GetFont(), textWidth, IsEditable());
}

CDoublePoint CComboBox::GetMinimumSize() const {
    return GetPort() != nullptr ? GetSizeAround(MeasureWidestText(*GetPort(), GetFont())) : CDoublePoint();
}

CDoublePoint CComboBox::GetPreferredSize() const {
    CSystemPort* port = GetPort();
    return port != nullptr ? GetSizeAround(port->MeasureTextWithFont(kTypicalText, GetFont())) : CDoublePoint();
}

CDoubleRect CComboBox::GetButtonRect() const {
    CDoubleRect rect = GetContentRect();
    rect.left = rect.right - SnapComboHeight(static_cast<int>(rect.Height()));
    return rect;
}

CDoubleRect CComboBox::GetTextArea() const {
    CDoubleRect rect = GetContentRect();
    rect.right = GetButtonRect().left;
    return rect;
}

CDoubleRect CComboBox::GetEditRect() const {
    // The field, the value in the face and the I-beam area use this rectangle, and the list takes
    // its row size from it, so other insets change the list's rows too.
    return InsetBySides(GetTextArea(), kEditInsets);
}

void CComboBox::SetText(const CUtf8String& text) {
    if (IsEditable()) {
        edit_->SetText(text);
    }
}

void CComboBox::SetFont(const CFontState& font) {
    CSystemControl::SetFont(font);
    TellEdit(&CSystemControl::SetFont, font);
}

void CComboBox::SelectItem(std::uint32_t number, bool redraw) {
    if (SetValue(number)) {
        ShowValue(redraw);
    }
}

void CComboBox::ShowValue(bool redraw) {
    if (!IsEditable()) {
        RefreshOwn(redraw);
    } else if (const CComboBoxItem* item = GetSelectedItem()) {
        edit_->SetText(item->GetText(), /*localize=*/false);
    }
}

bool CComboBox::UpdateValueFromText() {
    // Text that matches no item makes the value 0. The item's text is not written back, so typing
    // "apple" selects "Apple" without changing what the user typed.
    return SetValue(FindItemByText(GetText()));
}

void CComboBox::SendValueMessage(const ChoiceChange& change) {
    if (change.value != change.previous) {
        ReportChoice(*this, change);
    }
}

std::uint32_t CComboBox::IndexOfItem(const CComboBoxItem* item) const {
    // Raised to 1 before the subtraction, since 0 for an absent item would wrap to the largest
    // unsigned number.
    return std::max(ItemNumber(item), 1U) - 1;
}

CUtf8String CComboBox::GetItemTextOrEditText(std::uint32_t number) const {
    return FindChoice(number) != nullptr ? GetItemText(number) : GetText();
}

std::uint32_t CComboBox::FindItemByText(const CUtf8String& text) const {
    // The exact pass covers the whole list before case is ignored: with "US" as item 1 and "us" as
    // item 2, the text "us" gives 2. Of equal texts the first wins.
    for (const LetterCase letterCase : {LetterCase::Match, LetterCase::Ignore}) {
        for (std::uint32_t number = 1; number <= CountItems(); ++number) {
            if (IsItemSelectable(number) && GetItemText(number).Compare(text, letterCase) == 0) {
                return number;
            }
        }
    }
    return 0;
}

std::uint32_t CComboBox::FindSelectableItem(std::uint32_t from, SearchDirection direction) const {
    // For an empty list the clamp gives 0, which names no item. The loop also stops at 0 or just
    // past the last item, so the unsigned number cannot wrap: if item 1 cannot be selected, going
    // backward from it ends at 0 and answers 0.
    std::uint32_t number = std::min(std::max(from, 1U), CountItems());
    while (FindChoice(number) != nullptr && !IsItemSelectable(number)) {
        direction == SearchDirection::kForward ? ++number : --number;
    }
    return IsItemSelectable(number) ? number : 0;
}

std::uint32_t CComboBox::FindNeighbour(std::uint32_t from, SearchDirection direction) const {
    // A step off the end is undone by the clamp: forward from 3 of 3 asks for 4 and looks at 3
    // again. Raising `from` to 1 first keeps 0 from wrapping when there is no current item.
    return FindSelectableItem(direction == SearchDirection::kForward ? from + 1 : std::max(from, 1U) - 1, direction);
}

void CComboBox::InsertItem(std::unique_ptr<CComboBoxItem> item, std::uint32_t number, ListUpdate update) {
    if (item) {
        // Measured before the move, which leaves `item` empty.
        WidenListFor(*item);
        InsertChoice(std::move(item), number);
        Apply(update);
    }
}

void CComboBox::AppendItem(std::unique_ptr<CComboBoxItem> item, ListUpdate update) {
    InsertItem(std::move(item), CountItems() + 1, update);
}

void CComboBox::PrependItem(std::unique_ptr<CComboBoxItem> item, ListUpdate update) {
    InsertItem(std::move(item), 1, update);
}

void CComboBox::RemoveItem(std::uint32_t number, ListUpdate update) {
    if (RemoveChoice(number) != 0) {
        Apply(update);
    }
}

void CComboBox::RemoveAllItems(ListUpdate update) {
    ClearChoices();
    Apply(update);
}

void CComboBox::ItemChanged(std::uint32_t number, bool redraw) {
    // An item that is not in the list yet has number 0 and is passed over here; InsertItem
    // measures it later.
    if (const CComboBoxItem* item = FindChoice(number)) {
        WidenListFor(*item);
        Apply({.refresh = number == GetValue(), .redraw = redraw});
    }
}

void CComboBox::Apply(ListUpdate update) {
    if (update.refresh) {
        ShowValue(update.redraw);
    }
}

// A row is as wide as a box around the item, and a scroll bar.
void CComboBox::WidenListFor(const CComboBoxItem& item) {
    if (CSystemPort* port = GetPort()) {
        // For an icon 16 wide, a text of 80 and a scroll bar 17 wide, the box needs 96 + 17 + 22 =
        // 135 and the row 152. The width only grows, so removing an item does not narrow the list.
        const double label = item.GetLabel().GetIconSize().x + port->MeasureTextWithFont(item.GetText(), GetFont());
        listWidth_ = std::max(listWidth_, GetSizeAround(label).x + GetSystemScrollBarWidth());
    }
}

void CComboBox::DrawContent(const CDrawArea& area) {
    DrawBackground(area);
    SkinFor(*this, GetContentRect(), area.GetPort())
        .DrawPopupBox(GetContentRect(), {.enabled = IsLive(), .pressed = pressed_, .focused = focused_});
    if (!IsEditable()) {
        DrawClipped(area, area.GetRegion() & CRegion(GetEditRect()), [this](const auto& part) { DrawValue(part); });
    }
}

void CComboBox::DrawValue(const CDrawArea& area) {
    CDrawTools& tools = *GetDrawTools();
    const CColor resting = IsLive() ? tools.GetThemeColor43() : tools.GetThemeColor47();
    const CPaintState fill(pressed_ ? tools.GetThemeColor45() : resting);
    if (CComboBoxItem* item = GetSelectedItem()) {
        // No list is passed, so the item draws itself for the face. It only borrows `fill`, which
        // has to outlive the call.
        item->Draw(area.GetPort(), {GetEditRect(), fill});
    } else {
        area.GetPort().FillRect(GetEditRect(), fill);
    }
}

}  // namespace Welkin
