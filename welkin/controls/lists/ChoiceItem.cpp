#include "welkin/controls/lists/ChoiceItem.h"

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

ChoiceItem::ChoiceItem(const CUtf8String& text, const Options& options)
    : label_{Localized(text)},
      data_(options.data),
      enabled_(!options.disabled && !options.separator),
      separator_(options.separator) {}

void ChoiceItem::SetText(const CUtf8String& text, bool redraw) {
    label_.text = Localized(text);
    Changed(redraw);
}

void ChoiceItem::SetEnabled(bool enabled, bool redraw) {
    enabled_ = enabled;
    Changed(redraw);
}

void ChoiceItem::SetIcon(const CStateIconSet& icon, bool redraw) {
    label_.icon = icon;
    Changed(redraw);
}

void ChoiceItem::DrawSeparator(CSystemPort& port, const CDoubleRect& rect) {
    const double middle = rect.Center().y;
    port.FillRect({rect.left, middle, rect.right, middle + 1.0}, GetDrawTools()->GetThemePaint15());
}

}  // namespace Welkin
