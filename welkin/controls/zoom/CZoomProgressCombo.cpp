#include "welkin/controls/zoom/CZoomProgressCombo.h"

#include "welkin/controls/progress/CSystemProgress.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {
namespace {

constexpr double kProgressTop = 2;

CDoublePoint GetComboSize(bool inScrollGap) {
    return CZoomPanel::GetNaturalSize(inScrollGap) + CDoublePoint(kZoomCombo_DefaultWidth - kZoomPanel_DefaultWidth, 0);
}

}  // namespace

CZoomProgressCombo::CZoomProgressCombo(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context, WithOptions(ReadViewSetup(parent, context), kView_Target)),
      inScrollGap_(ReadInScrollGap(context)) {
    const CDoubleRect content = GetContentRect();
    const double split = content.left + CZoomPanel::GetNaturalSize(inScrollGap_).x;
    const double barTop = content.top + kProgressTop;
    const double barBottom = barTop + SystemProgressDefaultHeight();
    MakePane<CZoomPanel>(*this,
                         ViewSetup{.frame = {content.left, content.top, split, content.bottom},
                                   .binding = kBind_YSizeable | kBind_Left,
                                   .id = kZoomProgressComboZoom},
                         inScrollGap_);
    MakePane<CSystemProgress>(*this,
                              ViewSetup{.frame = {split + 1, barTop, content.right - 1, barBottom},
                                        .binding = kBind_XSizeable | kBind_Top,
                                        .id = kZoomProgressComboProgress},
                              /*autoHide=*/true);
}

void CZoomProgressCombo::DefineLayoutConstants(UlxGeneratorContext& context) {
    DefineUlxConstant(context, "kZoomCombo_DefaultWidth", kZoomCombo_DefaultWidth);
}

void CZoomProgressCombo::MeasureLayout(CView&, UlxGeneratorContext& context) {
    const CDoublePoint size = GetComboSize(ReadInScrollGap(context));
    context.record.FillUnsetSize(size.x, size.y);
}

CZoomPanel* CZoomProgressCombo::GetZoomPanel() const {
    return dynamic_cast<CZoomPanel*>(FindChildViewByID(kZoomProgressComboZoom));
}

CSystemProgress* CZoomProgressCombo::GetProgressBar() const {
    return dynamic_cast<CSystemProgress*>(FindChildViewByID(kZoomProgressComboProgress));
}

CDoubleRect CZoomProgressCombo::GetInnerRect() const {
    CDoubleRect rect = GetContentRect();
    rect.left -= inScrollGap_ ? 1 : 0;
    return rect;
}

CDoublePoint CZoomProgressCombo::GetMinimumSize() const {
    return GetComboSize(inScrollGap_);
}

ViewBackground CZoomProgressCombo::GetBackgroundPaint() const {
    return {.paint = GetDrawTools()->GetBackgroundPaint()};
}

void CZoomProgressCombo::DrawContent(const CDrawArea& area) {
    area.GetPort().FillRect(GetInnerRect(), GetBackgroundPaint().paint);
}

}  // namespace Welkin
