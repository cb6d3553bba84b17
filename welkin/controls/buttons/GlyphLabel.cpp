/*
 * Measures and draws the label beside a check or radio glyph. Both paths use
 * CCheckButton::kLabelOffset as the label's start, so a button given its measured size has room
 * for the text that is drawn. The overload that takes a button fetches its port, text and font and
 * hands them to the general one.
 */
#include "welkin/controls/buttons/GlyphLabel.h"

#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

constexpr double kSpaceAfterLabel = 6.0;

}  // namespace

CDoublePoint MeasureGlyphAndLabel(CSystemPort& port, const CUtf8String& label, const CFontState& font) {
    // A label 50 units wide gives kLabelOffset + 50 + 6. The height is fixed and does not follow
    // the font.
    return {CCheckButton::kLabelOffset + port.MeasureTextWithFont(label, font, kText_Mnemonic) + kSpaceAfterLabel,
            CCheckButton::kHeight};
}

CDoublePoint MeasureGlyphAndLabel(const CSystemButton& button) {
    CSystemPort* port = button.GetPort();
    return port != nullptr ? MeasureGlyphAndLabel(*port, button.GetText(), button.GetFont()) : CDoublePoint();
}

void DrawLabelAfterGlyph(const CSystemButton& button, CSystemPort& port, const CDoubleRect& face, bool enabled,
                         TextOptions options, LabelInk ink) {
    CDrawTools& tools = *GetDrawTools();
    const CColor enabledColor = ink == LabelInk::kText ? tools.GetTextColor() : tools.GetHighContrastTextColor();
    const CColor themeColor = enabled ? enabledColor : tools.GetDisabledTextColor();
    // A copy, so that setting the colour for this one drawing leaves the button's own font alone.
    CFontState font = button.GetFont();
    // A foreground pen that the button reports for this enabled state wins over the theme's
    // colour.
    font.SetColor(button.HasForegroundPen(enabled) ? button.GetForegroundPen().GetColor() : themeColor);
    const CDoubleRect room(face.left + CCheckButton::kLabelOffset, face.top, face.right, face.bottom);
    port.DrawTextInRectWithFont(button.GetText(), room, font, kAlign_Left, kAlign_Center, options);
}

}  // namespace Welkin
