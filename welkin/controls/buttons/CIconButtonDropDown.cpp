/*
 * Splits the button's face between an icon and an arrow, and opens a menu on a left press. While
 * the menu is being opened, the opener reports its looks through a callback, and SetStateBits
 * merges them into the ordinary button state. DrawLabel therefore picks the images for both parts
 * with the same ChooseImage as a plain icon button.
 */
#include "welkin/controls/buttons/CIconButtonDropDown.h"

#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/TypedAttributes.h"

namespace Welkin {
namespace {

constexpr double kArrowStripWidth = 12.0;

}  // namespace

CIconButtonDropDown::CIconButtonDropDown(CView* parent, UlxGeneratorContext& context)
    : CIconButton(parent, context),
      position_(ReadMenuPosition(context)),
      arrowIcons_(GetIconAttribute(context, "arrow")),
      darkArrowIcons_(GetIconAttribute(context, "arrow_dbg")) {}

void CIconButtonDropDown::SetMenu(CMenu* menu) {
    if (std::exchange(menu_, menu) != menu) {
        RefreshOwn(false);
    }
}

void CIconButtonDropDown::SetPositions(double popupX, double popupY, double menuX, double menuY) {
    position_ = {{popupX, popupY}, {menuX, menuY}};
}

MenuOpenerState CIconButtonDropDown::GetStateBits() const {
    const ButtonState state = GetState();
    return {.pressed = state.pressed, .rollover = state.rollover};
}

void CIconButtonDropDown::SetStateBits(MenuOpenerState bits, bool redraw) {
    // The bits carry only two of the state's fields. Starting from the present state keeps the
    // value and the tracked flag.
    ButtonState state = GetState();
    state.pressed = bits.pressed;
    state.rollover = bits.rollover;
    SetState(state, redraw);
}

void CIconButtonDropDown::LeftMouseDown(const CMouseEvent& event) {
    // Each change of looks is drawn at once rather than at the next update.
    OpenMenuOnPress(*this, menu_, event, GetPopupAnchor(GetContentRect()),
                    [this](MenuOpenerState bits) { SetStateBits(bits, true); });
}

const CStateIconSet& CIconButtonDropDown::ChooseArrow(const CStateIconSet& standard) const {
    // The button's own normal arrow set decides. If it is empty the standard arrow is used, even
    // where a dark set was given.
    return arrowIcons_.GetWidth() != 0 ? ChooseForLightness(arrowIcons_, darkArrowIcons_) : standard;
}

void CIconButtonDropDown::DrawLabel(const CDrawArea& area, const CDoubleRect& rect) {
    const auto drawCentered = [&](const CStateIconSet& icons, CDoublePoint center) {
        area.GetPort().DrawPixmapPairAt(ChooseImage(icons), center, 0.5, 0.5);
    };
    if (rect.Width() <= rect.Height()) {
        drawCentered(ChooseArrow(GetDrawTools()->GetPopupDnArrowLgIcons()), rect.Center());
        return;
    }
    // The arrow has a strip of fixed width at the right, and the icon is centred in the rest. In a
    // rect from 2 to 32 the split is at 20, so the icon's centre is at 11, before its offset, and
    // the arrow's is at 26.
    const double split = rect.right - kArrowStripWidth;
    drawCentered(GetIcons(), CDoubleRect(rect.left, rect.top, split, rect.bottom).Center() + GetIconOffset());
    drawCentered(ChooseArrow(GetDrawTools()->GetPopupDnArrowMdIcons()),
                 CDoubleRect(split, rect.top, rect.right, rect.bottom).Center());
}

}  // namespace Welkin
