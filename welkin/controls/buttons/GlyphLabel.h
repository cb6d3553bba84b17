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

void DrawLabelAfterGlyph(const CSystemButton& button, CSystemPort& port, const CDoubleRect& face, bool enabled,
                         TextOptions options);

}  // namespace Welkin
