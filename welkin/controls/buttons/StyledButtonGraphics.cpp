/*
 * Paints the faces of three button styles from a few primitives: a skin face, a background fill
 * and a pair of chevron pixmaps. The base class's drawing hooks for each state either call these
 * directly or, in the header, forward to another state's hook. A change to one hook therefore also
 * changes the states that forward to it.
 */
#include "welkin/controls/buttons/StyledButtonGraphics.h"

#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/core/CContext.h"

namespace Welkin {

void CBevelButtonGraphic::DrawNormalOff(CSystemPort& port) {
    DrawBevel(port, {});
}

void CBevelButtonGraphic::DrawNormalOn(CSystemPort& port) {
    DrawBevel(port, {.pressed = true});
}

void CBevelButtonGraphic::DrawInactiveOn(CSystemPort& port) {
    // Disabled and pressed together, so a button that is on still looks pushed in while it is
    // inactive.
    DrawBevel(port, {.enabled = false, .pressed = true});
}

void CBevelButtonGraphic::DrawBevel(CSystemPort& port, const WidgetState& state) const {
    // Any port that is not a CContext gets neither the fill nor the face.
    if (dynamic_cast<CContext*>(&port) != nullptr) {
        port.FillRect(GetRect(), GetDrawTools()->GetBackgroundPaint());
        DrawSkinFace(port, state);
    }
}

void CDisclosureButtonGraphic::DrawNormalOff(CSystemPort& port) {
    DrawChevron(port, GetDrawTools()->GetDiscloseChevronDownIcons());
}

void CDisclosureButtonGraphic::DrawNormalOn(CSystemPort& port) {
    DrawChevron(port, GetDrawTools()->GetDiscloseChevronUpIcons());
}

// The caller picks the direction and GetMode picks the pixmap within the set. That is why the
// pressed and inactive hooks can forward to the normal ones and still show their own icon.
void CDisclosureButtonGraphic::DrawChevron(CSystemPort& port, const CStateIconSet& icons) const {
    FillBackground(port);
    port.DrawPixmapPair(icons.GetPixmapForState(GetMode()), GetRect());
}

CDoubleRect CToolButtonGraphic::GetContentRect() const {
    const CDoubleRect content = CButtonGraphic::GetContentRect();
    // Content at (2, 2) moves to (3, 3) while pressed; its size stays the same.
    return GetMode() == IconState::kPressed ? content.OffsetBy(1, 1) : content;
}

void CToolButtonGraphic::DrawNormalOff(CSystemPort& port) {
    // The plain background is the whole face here, and it also covers a rollover or pressed face
    // drawn earlier.
    port.FillRect(GetRect(), GetDrawTools()->GetBackgroundPaint());
}

void CToolButtonGraphic::DrawRolloverOff(CSystemPort& port) {
    DrawSkinFace(port, {.rollover = true});
}

void CToolButtonGraphic::DrawRolloverOn(CSystemPort& port) {
    DrawSkinFace(port, {.pressed = true, .rollover = true});
}

void CToolButtonGraphic::DrawInactiveOn(CSystemPort& port) {
    DrawSkinFace(port, {.enabled = false});
}

}  // namespace Welkin
