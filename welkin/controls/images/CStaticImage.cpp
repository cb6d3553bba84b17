#include "welkin/controls/images/CStaticImage.h"

#include "welkin/controls/buttons/IconSizes.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {
namespace {

constexpr double kDefaultInteriorSide = 32.0;

}  // namespace

CStaticImage::CStaticImage(CView* parent, UlxGeneratorContext& context)
    : CFramePane(parent, context), icon_(ReadIcon(context)) {}

void CStaticImage::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    const CDoublePoint insets = SumOfSides(ReadFrameSetup(context).GetEffectiveInsets());
    context.record.FillUnsetSize(ReadInteriorWidth(context, kDefaultInteriorSide) + insets.x,
                                 ReadInteriorHeight(context, kDefaultInteriorSide) + insets.y);
    ScaleLayoutSizeForIcon(context);
    CFramePane::MeasureLayout(container, context);
}

void CStaticImage::SetIcon(const CStateIconSet& icon, bool now) {
    icon_ = icon;
    RefreshOwn(now);
}

CDoublePoint CStaticImage::GetPreferredSize() const {
    const CDoublePoint size = ScaleIconSize(*this, icon_.GetSize() + CIntPoint(SumOfSides(GetEffectiveInsets())));
    return {std::ceil(size.x), std::ceil(size.y)};
}

void CStaticImage::DrawFrameBackground(const CDrawArea& area) {
    DrawParentBehind(area);
    const CPixmapPair image = icon_.GetStatePixmap({.enabled = IsEnabled(), .active = IsActive()});
    area.GetPort().DrawPixmapPair(image, PlaceScaledIcon(*this, image.GetSize(), GetFrameInterior().Center()));
}

}  // namespace Welkin
