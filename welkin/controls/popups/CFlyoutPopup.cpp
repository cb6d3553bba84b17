#include "welkin/controls/popups/CFlyoutPopup.h"

#include "welkin/controls/buttons/CCustomButton.h"
#include "welkin/controls/buttons/IconSizes.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"

namespace Welkin {
namespace {

CDoublePoint GetArrowSize(EControlSize size) {
    return size == kControlSize_Small ? CDoublePoint(14, 7) : CDoublePoint(18, 13);
}

}  // namespace

void CFlyoutGraphic::Draw(CSystemPort& port) {
    CDrawTools& tools = *GetDrawTools();
    const CStateIconSet& icons =
        size_ == kControlSize_Small ? tools.GetIconTabFlyoutIcons() : tools.GetZEFFlyoutIcons();
    port.DrawPixmapPair(icons.GetPixmapForState(state_), rect_);
}

CFlyoutPopup::CFlyoutPopup(CView* parent, UlxGeneratorContext& context)
    : CMenuPopup(parent, context), size_(ReadControlSize(context)) {}

void CFlyoutPopup::MeasureLayout(CView&, UlxGeneratorContext& context) {
    const CDoublePoint arrow = GetArrowSize(ReadControlSize(context));
    context.record.FillUnsetSize(arrow.x, arrow.y);
    ScaleLayoutSizeForIcon(context);
}

CDoublePoint CFlyoutPopup::GetPreferredSize() const {
    return GetArrowSize(size_);
}

void CFlyoutPopup::DrawContent(const CDrawArea& area) {
    const MenuOpenerState state = GetState();
    const IconState look = ControlStateIndex({.enabled = GetMenu() != nullptr && IsEnabled(),
                                              .active = IsActive(),
                                              .pressed = state.pressed,
                                              .rollover = state.rollover});
    DrawParentBehind(area);
    CFlyoutGraphic(GetContentRect(), look, size_).Draw(area.GetPort());
}

}  // namespace Welkin
