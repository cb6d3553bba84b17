// The icon and the line of text that an entry of a popup, a combo box or a list box shows.
#pragma once

#include <optional>

#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CFontState;
class CSystemPort;

struct ItemLabel {
    CUtf8String text;
    std::optional<CStateIconSet> icon{};
    std::optional<double> iconRoom{};  // What the icon takes before the text; its own width when absent.

    [[nodiscard]] CIntPoint GetIconSize() const { return icon ? icon->GetSize() : CIntPoint(); }
    // The width at which Draw need not shorten the text.
    [[nodiscard]] double MeasureWidth(CSystemPort& port, const CFontState& font) const;
    // At the left of the rectangle, centred in its height, in the font's colour. Paints no background.
    void Draw(CSystemPort& port, const CDoubleRect& rect, const CFontState& font, const IconStateFlags& state) const;
};

}  // namespace Welkin
