// The label that follows the glyph of a check box or a radio button.
#pragma once

#include "welkin/graphics/ports/TextOptions.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CFontState;
class CSystemButton;
class CSystemPort;
class CUtf8String;

// The natural size of the whole button.
[[nodiscard]] CDoublePoint MeasureGlyphAndLabel(CSystemPort& port, const CUtf8String& label, const CFontState& font);
// 0 by 0 outside a window.
[[nodiscard]] CDoublePoint MeasureGlyphAndLabel(const CSystemButton& button);

// The theme's colour for an enabled label without a colour of its own. A disabled one is always the disabled text
// colour.
enum class LabelInk {
    kHighContrastText,  // Check boxes.
    kText,              // Radio buttons.
};

void DrawLabelAfterGlyph(const CSystemButton& button, CSystemPort& port, const CDoubleRect& face, bool enabled,
                         TextOptions options, LabelInk ink);

}  // namespace Welkin
