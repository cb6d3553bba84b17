#include "welkin/controls/popups/MenuOpening.h"

#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/views/core/CView.h"
#include "welkin/views/interaction/CMenu.h"

namespace Welkin {

MenuPlacement MenuPosition::PlaceAt(const CDoubleRect& rect) const {
    return {.point = rect.TopLeft() + CDoublePoint(rect.Width() * inControl.x, rect.Height() * inControl.y),
            .alignment = inMenu};
}

MenuPosition ReadMenuPosition(const UlxGeneratorContext& context) {
    const MenuPosition usual;
    return {.inControl = {ReadPopupPosX(context, usual.inControl.x), ReadPopupPosY(context, usual.inControl.y)},
            .inMenu = {ReadMenuPosX(context, usual.inMenu.x), ReadMenuPosY(context, usual.inMenu.y)}};
}

void OpenMenuOnPress(CView& control, CMenu* menu, const CMouseEvent& press, const MenuPlacement& placement,
                     const std::function<void(MenuOpenerState)>& show) {
    if (menu == nullptr || !control.IsActive() || !control.IsEnabled() || menu->ClosedSince(press.time)) {
        return;
    }
    const CMouseEvent onScreen = EventAt(press, control.LocalToScreen(placement.point));
    show({.pressed = true});
    try {
        menu->PopUp(&control, onScreen, placement.alignment.x, placement.alignment.y);
    } catch (...) {
        show({});
        throw;
    }
    show({});
}

}  // namespace Welkin
