#include "welkin/controls/popups/CMenuPopup.h"

namespace Welkin {

CMenuPopup::CMenuPopup(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context), position_(ReadMenuPosition(context)) {}

void CMenuPopup::SetMenu(CMenu* menu) {
    if (std::exchange(menu_, menu) != menu) {
        RefreshOwn(false);
    }
}

void CMenuPopup::SetPopupPosition(double popupX, double popupY, double menuX, double menuY) {
    position_ = {{popupX, popupY}, {menuX, menuY}};
}

void CMenuPopup::SetState(MenuOpenerState state, bool now) {
    if (std::exchange(state_, state) != state) {
        RefreshOwnRegion(GetContentRegion(), now);
    }
}

void CMenuPopup::LeftMouseDown(const CMouseEvent& event) {
    OpenMenuOnPress(*this, menu_, event, GetPopupPlacement(GetContentRect()),
                    [this](MenuOpenerState state) { SetState(state, true); });
}

}  // namespace Welkin
