/*
 * Holds the construction, background and value changes that sliders share. SetValueAndRange
 * changes the state without a report, while JumpTo also tells the supervisor.
 */
#include "welkin/controls/sliders/SliderPane.h"

#include "welkin/layout/attributes/ControlAttributes.h"

namespace Welkin {

SliderRange ReadSliderRange(const UlxGeneratorContext& context) {
    return {ReadSliderValue(context), ReadSliderMinimum(context), ReadSliderMaximum(context)};
}

SliderPane::SliderPane(CView* parent, UlxGeneratorContext& context)
    : SliderPane(parent, context, ReadSliderRange(context)) {}

// Takes the range as a parameter so that the context is read once for all three numbers.
SliderPane::SliderPane(CView* parent, UlxGeneratorContext& context, const SliderRange& range)
    : CPane(parent, context), CSliderControl(range.value, range.minimum, range.maximum) {}

SliderPane::SliderPane(CView* parent, const ViewSetup& setup, const SliderRange& range)
    : CPane(parent, setup), CSliderControl(range.value, range.minimum, range.maximum) {}

void SliderPane::DrawBackground(const CDrawArea& area) {
    if (UsesDrawBuffer()) {
        ApplyBackground();
        area.GetPort().EraseRegion(area.GetRegion());
    } else {
        DrawParentBehind(area);
    }
}

void SliderPane::SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) {
    const SliderRange before{std::exchange(value_, value), std::exchange(minimum_, minimum),
                             std::exchange(maximum_, maximum)};
    ConstrainValue();
    // Compared after constraining, so a request that ends up at the present state causes no
    // redraw.
    if (before == SliderRange{value_, minimum_, maximum_}) {
        return;
    }
    // Runs even when the pane is hidden, so the stored position is right once it is shown.
    FollowValue();
    if (IsVisible()) {
        InvalidateOwn();
    }
}

void SliderPane::JumpTo(CNumber value, EChangeKind kind) {
    const CNumber before = value_;
    if (value == before) {
        return;
    }
    SetValue(value);
    if (IsVisible()) {
        UpdateOwn();
    }
    // Reported last, when the new value is already stored and drawn.
    ReportNumber(*this, kind, value, before);
}

}  // namespace Welkin
