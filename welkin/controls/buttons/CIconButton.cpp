/*
 * Shows a picture from a set of state images in place of a text label. Drawing goes in three
 * steps: GetIcons picks the normal or the dark set, ChooseImage picks the image for the present
 * state, and DrawLabel places it, scaled, around the shifted centre of the face. The setters
 * replace a set or the offset and then refresh the button, without checking whether anything
 * changed.
 */
#include "welkin/controls/buttons/CIconButton.h"

#include "welkin/controls/buttons/CButtonGraphic.h"
#include "welkin/controls/buttons/IconSizes.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/core/CFrameGraphic.h"

namespace Welkin {

CIconButton::CIconButton(CView* parent, UlxGeneratorContext& context)
    : CButton(parent, context),
      icons_(ReadIcon(context)),
      darkIcons_(GetIconAttribute(context, "icon_dbg")),
      iconOffset_(ReadIconOffset(context)) {}

CIconButton::CIconButton(CView* parent, const ViewSetup& setup, const CStateIconSet& icons, CDoublePoint iconOffset,
                         EButtonStyle style, EButtonKind kind, EButtonValue value)
    : CButton(parent, setup, style, kind, value), icons_(icons), iconOffset_(iconOffset) {
    // A missing parent counts as one that does not scale. It is tested first, as the other two
    // tests call it.
    if (parent == nullptr || !parent->IsIconContainer() || parent->GetNoScaleUIForFont()) {
        SetNoScaleUIForFont(true);
    }
}

void CIconButton::AdjustMeasuredLayout(UlxGeneratorContext& context) {
    ScaleLayoutSizeForIcon(context);
}

void CIconButton::SetIcons(const CStateIconSet& icons, bool redraw) {
    icons_ = icons;
    RefreshOwn(redraw);
}

void CIconButton::SetDarkIcons(const CStateIconSet& icons, bool redraw) {
    darkIcons_ = icons;
    RefreshOwn(redraw);
}

void CIconButton::SetIconOffset(CDoublePoint offset, bool redraw) {
    iconOffset_ = offset;
    RefreshOwn(redraw);
}

CDoublePoint CIconButton::GetMinimumSize() const {
    // The size comes from the normal set even while the dark one is showing, so it does not depend
    // on the interface's lightness.
    const CDoublePoint icon = ScaleIconSize(*this, icons_.GetSize());
    return GetGraphic() != nullptr ? GetGraphic()->GetSizeAround(icon) : icon;
}

// The result refers to one of the two arguments, so both must outlive its use. Without a process
// the interface counts as light.
const CStateIconSet& CIconButton::ChooseForLightness(const CStateIconSet& normal, const CStateIconSet& dark) {
    const CProcess* process = GetProcess();
    const bool isDark = process != nullptr && process->GetScaleHint() < kDarkInterfaceBelow;
    return isDark && dark.GetWidth() != 0 ? dark : normal;
}

CPixmapPair CIconButton::ChooseImage(const CStateIconSet& icons) const {
    const ButtonState state = GetState();
    return icons.GetStatePixmap(
        {.enabled = IsEnabled(), .active = IsActive(), .pressed = state.pressed, .rollover = state.rollover || IsOn()});
}

// The port stays clipped to the area: outside it the face has not been renewed, and the icon would be blended twice.
void CIconButton::DrawLabel(const CDrawArea& area, const CDoubleRect& rect) {
    const CPixmapPair image = ChooseImage(GetIcons());
    // The offset moves the centre, not the corner: a rect from 2 to 16 has its centre at 9, and an
    // offset of 1 puts the middle of the icon at 10.
    area.GetPort().DrawPixmapPair(image, PlaceScaledIcon(*this, image.GetSize(), rect.Center() + iconOffset_));
}

}  // namespace Welkin
