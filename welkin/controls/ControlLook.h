// What every control takes from its surroundings when it draws itself.
#pragma once

#include "welkin/graphics/ports/TextOptions.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

// A painter for widgets that lie on the control's background.
[[nodiscard]] inline CWidgetSkin SkinFor(const CView& control, const CDoubleRect& clip, CSystemPort& port) {
    return {control.GetBackgroundPaint().paint.GetColor(), clip, port};
}

[[nodiscard]] inline CWidgetSkin SkinFor(const CView& control, const CDrawArea& area) {
    return SkinFor(control, area.GetBounds(), area.GetPort());
}

// A mnemonic is underlined only while the control's window shows keyboard cues.
[[nodiscard]] inline TextOptions GetCueOptions(const CView& control) {
    const CWindow* window = control.GetWindow();
    return window != nullptr && window->ShowsKeyboardCues() ? kText_Plain : kText_HideMnemonic;
}

}  // namespace Welkin
