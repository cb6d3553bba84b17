#include "welkin/controls/popups/CRadioPopupItem.h"

#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {

struct CRadioPopupItem::Look {
    bool inField = false;  // In the closed control, not in the list.
    bool enabled = false;
    bool active = false;
    bool selected = false;

    [[nodiscard]] bool IsLive() const { return enabled && active; }
};

CRadioPopupItem::CRadioPopupItem(CRadioPopup& owner, const CUtf8String& text, const RadioItemOptions& options)
    : ChoiceItem(text, {.disabled = options.disabled, .separator = options.separator, .data = options.data}),
      owner_(owner),
      indent_(options.indent) {
    label_.iconRoom = 0.0;
}

void CRadioPopupItem::Changed(bool redraw) {
    owner_.UpdateItem(owner_.FindItemNumber(this), redraw);
}

void CRadioPopupItem::SetIconWidth(double width, bool redraw) {
    label_.iconRoom = width;
    Changed(redraw);
}

void CRadioPopupItem::SetIndent(double indent, bool redraw) {
    indent_ = indent;
    Changed(redraw);
}

void CRadioPopupItem::Draw(CSystemPort& port, const CDoubleRect& rect, const DRAWITEMSTRUCT& request) {
    Look look{.inField = (request.itemState & ODS_COMBOBOXEDIT) != 0,
              .enabled = owner_.IsEnabled() && IsSelectable(),
              .active = owner_.IsActive()};
    look.selected = look.IsLive() && (request.itemState & ODS_SELECTED) != 0;
    {
        const ScopedSavedDC saved(port.GetHDC());
        port.FillRect(rect, CPaintState(GetBackgroundColor(look)));
        if (IsSeparator()) {
            DrawSeparator(port, rect);
        } else {
            DrawIconAndText(port, rect, look);
        }
    }
    if (look.IsLive() && (request.itemState & ODS_FOCUS) != 0) {
        ::DrawFocusRect(port.GetHDC(), &request.rcItem);
    }
}

CColor CRadioPopupItem::GetBackgroundColor(const Look& look) const {
    CDrawTools& tools = *GetDrawTools();
    if (!look.inField) {
        return look.selected ? tools.GetSelectionColor() : kWhiteColor;
    }
    if (owner_.IsDropped() && !owner_.IsHeld()) {
        return tools.GetThemeColor45();
    }
    return look.IsLive() ? tools.GetThemeColor43() : tools.GetThemeColor47();
}

void CRadioPopupItem::DrawIconAndText(CSystemPort& port, const CDoubleRect& rect, const Look& look) const {
    CDrawTools& tools = *GetDrawTools();
    CFontState font = owner_.GetFont();
    if (const float scale = owner_.GetScaleFactor(); scale > CSystemControl::kLargestUnscaledFactor) {
        font.SetSize(static_cast<int>(static_cast<float>(font.GetSize()) * scale));
    }
    const CColor plainColor = look.inField ? tools.GetHighContrastTextColor() : kBlackColor;
    font.SetColor(look.selected ? tools.GetSelectedTextColor() : plainColor);

    label_.Draw(port, {rect.left + (look.inField ? 0.0 : indent_), rect.top, rect.right, rect.bottom}, font,
                {.enabled = look.enabled, .active = look.active, .pressed = look.selected});
}

}  // namespace Welkin
