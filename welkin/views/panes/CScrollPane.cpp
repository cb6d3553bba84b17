#include "welkin/views/panes/CScrollPane.h"

#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

CScrollPane::CScrollPane(CView* parent, UlxGeneratorContext& context)
    : CScrollPane(parent, context, ReadViewSetup(parent, context)) {}

CScrollPane::CScrollPane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup)
    : CPane(parent, context, setup) {
    AttachToScroller();
}

CScrollPane::CScrollPane(CView* parent, const ViewSetup& setup) : CPane(parent, setup) {
    AttachToScroller();
}

ScrollBarHolder* CScrollPane::FindScroller(bool walkUp) const {
    for (CView* ancestor = GetParent(); ancestor != nullptr; ancestor = walkUp ? ancestor->GetParent() : nullptr) {
        if (auto* scroller = dynamic_cast<ScrollBarHolder*>(ancestor)) {
            return scroller;
        }
    }
    return nullptr;
}

void CScrollPane::AttachToScroller() {
    if (ScrollBarHolder* scroller = FindScroller()) {
        scroller->SetScrollPaneId(GetID());
    }
}

ScrollSteps CScrollPane::GetScrollSteps() const {
    return StepsForLine({kLineStep, kLineStep});
}

ScrollSteps CScrollPane::StepsForLine(CDoublePoint line) const {
    return {.line = line, .page = {std::max(GetWidth() - line.x, line.x), std::max(GetHeight() - line.y, line.y)}};
}

void CScrollPane::SetContentRectAndPosition(const CDoubleRect& rect, const ContentAnchor& anchor, bool invalidate) {
    CPane::SetContentRectAndPosition(rect, anchor, invalidate);
    if (ScrollBarHolder* scroller = FindScroller()) {
        scroller->AdjustScrollBars();
    }
}

void CScrollPane::DidScroll(const ScrollReport& report) {
    PassMessageUp(CScrollMessage(this, GetID(), report.delta, report.position, report.range, report.size));
}

ViewBackground CScrollPane::GetBackgroundPaint() const {
    return {GetDrawTools()->GetWindowPaint()};
}

bool CScrollPane::HandleWheel(const CPointerEvent& event, WheelAxis axis, double amount) {
    if (!RespondsToUser() || IsNegligibleScroll(GetScrollRange())) {
        return false;
    }
    const ScrollAxes axes = axis == WheelAxis::kHorizontal ? ScrollAxes::kHorizontal : ScrollAxes::kVertical;
    ScrollBySteps({amount, amount}, axes, amount, event.modifiers);
    return true;
}

bool CScrollPane::HandleScrollDelta(const CPointerEvent& event, CDoublePoint delta) {
    if (!RespondsToUser()) {
        return false;
    }
    if (delta.y != 0) {
        ScrollBySteps(-delta, delta.x != 0 ? ScrollAxes::kBoth : ScrollAxes::kVertical, delta.y, event.modifiers);
    } else if (delta.x != 0) {
        ScrollBySteps(-delta, ScrollAxes::kHorizontal, delta.x, event.modifiers);
    }
    return true;
}

void CScrollPane::ScrollBySteps(CDoublePoint count, ScrollAxes axes, double amount, CModifierKeys modifiers) {
    const ScrollSteps steps = GetScrollSteps();
    CDoublePoint step = MultiplyAxes(modifiers.HasExtra() ? steps.page : steps.line, count);
    AdjustScrollStep(step, axes, amount, modifiers);
    const CDoublePoint taken(axes != ScrollAxes::kVertical ? step.x : 0, axes != ScrollAxes::kHorizontal ? step.y : 0);
    ScrollToPosition(GetScrollPosition() + taken);
}

}  // namespace Welkin
