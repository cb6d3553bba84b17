#include "welkin/views/panes/CFramePane.h"

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/views/core/CFrameGraphic.h"
#include "welkin/views/core/RectEdges.h"
#include "welkin/views/panes/RectGeometry.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {

CDoubleRect FrameSetup::GetEffectiveInsets() const {
    return LargerSides(insets, GetFrameStyleInsets(style));
}

FrameSetup ReadFrameSetup(const UlxGeneratorContext& context) {
    return {.style = ReadFrameStyle(context, kFrameEmpty), .insets = ReadFrameSize(context)};
}

CFramePane::CFramePane(CView* parent, UlxGeneratorContext& context)
    : CFramePane(parent, context, ReadViewSetup(parent, context), ReadFrameSetup(context)) {}

CFramePane::CFramePane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup, const FrameSetup& frame)
    : CPane(parent, context, WithOptions(setup, kView_Target)), frame_(frame) {}

CFramePane::CFramePane(CView* parent, const ViewSetup& setup, const FrameSetup& frame)
    : CPane(parent, WithOptions(setup, kView_Target)), frame_(frame) {}

void CFramePane::MeasureLayout(CView&, UlxGeneratorContext& context) {
    const CDoubleRect insets = ReadFrameSetup(context).GetEffectiveInsets();
    const CDoublePoint size = SumOfSides(insets);
    context.record.FillUnsetSize(size.x, size.y);
    FillUnsetMargins(context.record, insets);
}

void CFramePane::FillUnsetMargins(UlxLayoutRecord& record, const CDoubleRect& insets) {
    LayoutSides& margin = record.margin;
    if (!margin.ResolveLeft()) {
        margin.left = insets.left;
    }
    if (!margin.ResolveTop()) {
        margin.top = insets.top;
    }
    if (!margin.ResolveRight()) {
        margin.right = insets.right;
    }
    if (!margin.ResolveBottom()) {
        margin.bottom = insets.bottom;
    }
}

void CFramePane::SetFrameInsets(const CDoubleRect& insets) {
    frame_.insets = insets;
    if (IsVisible()) {
        InvalidateOwn();
    }
}

CDoubleRect CFramePane::GetFrameInterior() const {
    return InsetBySides(GetContentRect(), GetEffectiveInsets());
}

CDoubleRect CFramePane::GetFrameLineRect() const {
    const CDoubleRect spare = SubtractEdges(GetEffectiveInsets(), GetFrameStyleInsets(frame_.style));
    return InsetBySides(GetContentRect(), spare / 2);
}

CDoubleRect CFramePane::GetLayoutRect(std::int32_t code) const {
    const CDoubleRect outer = GetContentRect();
    const CDoubleRect inner = GetFrameInterior();
    switch (code) {
        case kInterior_FrameInsertTop: return {outer.left, outer.top, outer.right, inner.top};
        case kInterior_FrameInsertLeft: return {outer.left, outer.top, inner.left, outer.bottom};
        case kInterior_FrameInsertBottom: return {outer.left, inner.bottom, outer.right, outer.bottom};
        case kInterior_FrameInsertRight: return {inner.right, outer.top, outer.right, outer.bottom};
        default: return inner;
    }
}

ViewBackground CFramePane::GetBackgroundPaint() const {
    const std::optional<CPaintState> divider = GetUIBDividerPaint(frame_.style);
    return divider ? ViewBackground{*divider} : CPane::GetBackgroundPaint();
}

void CFramePane::DrawContent(const CDrawArea& area) {
    CFrameGraphic graphic(GetFrameLineRect(), frame_.style);
    CRegion line;
    if (!graphic.NeedsBackground()) {
        line.SetRectDifference(graphic.GetRect(), graphic.GetInteriorRect());
    }
    DrawClipped(area, area.GetRegion() - line, [this](const CDrawArea& part) { DrawFrameBackground(part); });
    graphic.Draw(area.GetPort());
}

}  // namespace Welkin
