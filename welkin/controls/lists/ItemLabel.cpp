#include "welkin/controls/lists/ItemLabel.h"

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/theme/CFontState.h"

namespace Welkin {

namespace {

constexpr double kGap = 2.0;  // Before the icon, and before the text.
constexpr double kRightMargin = 1.0;

double GetTextIndent(const ItemLabel& label) {
    return label.icon ? kGap + label.iconRoom.value_or(label.GetIconSize().x) + kGap : kGap;
}

}  // namespace

double ItemLabel::MeasureWidth(CSystemPort& port, const CFontState& font) const {
    return GetTextIndent(*this) + port.MeasureTextWithFont(text, font) + kRightMargin;
}

void ItemLabel::Draw(CSystemPort& port, const CDoubleRect& rect, const CFontState& font,
                     const IconStateFlags& state) const {
    if (icon) {
        port.DrawPixmapPairAt(icon->GetStatePixmap(state), {rect.left + kGap, rect.Center().y}, 0.0, 0.5);
    }
    const CDoublePoint start(rect.left + GetTextIndent(*this), rect.Center().y);
    CUtf8String line = text;
    port.TruncateTextWithFont(line, font, rect.right - start.x - kRightMargin, kTrim_End);
    port.DrawTextWithFont(line, start, font, kAlign_Left, TextReference::kCenter,
                          state.enabled && state.active ? kText_Plain : kText_Disabled);
}

}  // namespace Welkin
