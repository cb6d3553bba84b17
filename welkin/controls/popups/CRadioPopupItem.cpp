#include "welkin/controls/popups/CRadioPopupItem.h"

#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

namespace {

constexpr double kGap = 2.0;  // Before the icon, and before the text.

}  // namespace

struct CRadioPopupItem::Look {
    bool inField = false;  // In the closed control, not in the list.
    bool enabled = false;
    bool active = false;
    bool selected = false;

    [[nodiscard]] bool IsLive() const { return enabled && active; }
};

CRadioPopupItem::CRadioPopupItem(CRadioPopup& owner, const CUtf8String& text, const RadioItemOptions& options)
    : owner_(owner),
      text_(Localized(text)),
      indent_(options.indent),
      data_(options.data),
      enabled_(!options.disabled && !options.separator),
      separator_(options.separator) {}

void CRadioPopupItem::Changed(bool redraw) {
    owner_.UpdateItem(owner_.FindItemNumber(this), redraw);
}

void CRadioPopupItem::SetText(const CUtf8String& text, bool redraw) {
    text_ = Localized(text);
    Changed(redraw);
}

void CRadioPopupItem::SetEnabled(bool enabled, bool redraw) {
    enabled_ = enabled;
    Changed(redraw);
}

void CRadioPopupItem::SetIcon(const CStateIconSet& icon, bool redraw) {
    icon_ = icon;
    Changed(redraw);
}

void CRadioPopupItem::SetIconWidth(double width, bool redraw) {
    iconWidth_ = width;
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
        if (separator_) {
            const double middle = rect.Center().y;
            port.FillRect({rect.left, middle, rect.right, middle + 1.0}, GetDrawTools()->GetThemePaint15());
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
    CDoublePoint start(rect.left + kGap + (look.inField ? 0.0 : indent_), rect.Center().y);
    if (icon_) {
        const IconStateFlags state{.enabled = look.enabled, .active = look.active, .pressed = look.selected};
        port.DrawPixmapPairAt(icon_->GetStatePixmap(state), start, 0.0, 0.5);
        start.x += iconWidth_ + kGap;
    }

    CDrawTools& tools = *GetDrawTools();
    CFontState font = owner_.GetFont();
    if (const float scale = owner_.GetScaleFactor(); scale > CSystemControl::kLargestUnscaledFactor) {
        font.SetSize(static_cast<int>(static_cast<float>(font.GetSize()) * scale));
    }
    const CColor plainColor = look.inField ? tools.GetHighContrastTextColor() : kBlackColor;
    font.SetColor(look.selected ? tools.GetSelectedTextColor() : plainColor);

    CUtf8String line = text_;
    port.TruncateTextWithFont(line, font, rect.right - start.x - 1.0, kTrim_End);
    port.DrawTextWithFont(line, start, font, kAlign_Left, TextReference::kCenter,
                          look.IsLive() ? kText_Plain : kText_Disabled);
}

}  // namespace Welkin
