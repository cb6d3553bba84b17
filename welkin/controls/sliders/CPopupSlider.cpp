#include "welkin/controls/sliders/CPopupSlider.h"

#include "welkin/controls/buttons/CButton.h"
#include "welkin/controls/buttons/CButtonGraphic.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

CPopupSlider::CPopupSlider(CView* parent, UlxGeneratorContext& context)
    : SliderPopupOpener(parent, context, kPopupSliderPopup, {ReadControlSize(context), ReadControlOrient(context)}),
      graphic_(CreateButtonGraphic(context)),
      icon_(ReadIcon(context)),
      iconOffset_(ReadIconOffset(context)),
      position_(ReadMenuPosition(context)) {
    graphic_->SetOwner(this);
}

CPopupSlider::~CPopupSlider() {
    CPopupSlider::Dispose();
}

void CPopupSlider::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    CButton::MeasureLayout(container, context);
}

void CPopupSlider::SetPopupPlacement(double anchorX, double anchorY, double alignX, double alignY) {
    position_ = {{anchorX, anchorY}, {alignX, alignY}};
}

void CPopupSlider::SetState(MenuOpenerState state, bool now) {
    if (std::exchange(state_, state) != state) {
        RefreshOwn(now);
    }
}

CDoublePoint CPopupSlider::GetMinimumSize() const {
    const CDoublePoint icon(icon_.GetSize());
    return graphic_->GetSizeAround(
        {icon.x > 0 ? icon.x : graphic_->GetContentWidth(), icon.y > 0 ? icon.y : graphic_->GetContentHeight()});
}

void CPopupSlider::DrawContent(const CDrawArea& area) {
    const CDoubleRect face = InsetBySides(GetContentRect(), graphic_->GetOutsets());
    DrawClipped(area, area.GetRegion() - (graphic_->NeedsBackground() ? CRegion() : CRegion(face)),
                [this](const CDrawArea& behind) { DrawParentBehind(behind); });
    if (!face.IsEmpty()) {
        graphic_->SetMode(GetLook(), false);
        graphic_->SetRect(face);
        graphic_->Draw(area.GetPort());
        DrawIcon(area, graphic_->GetContentRect());
    }
}

void CPopupSlider::DrawIcon(const CDrawArea& area, const CDoubleRect& rect) {
    area.GetPort().DrawPixmapPairAt(icon_.GetStatePixmap(GetLook()), rect.Center() + iconOffset_, 0.5, 0.5);
}

}  // namespace Welkin
