// What native and custom scroll bars have in common: their parts, and what they are constructed from.
#pragma once

#include "welkin/controls/sliders/SliderAxis.h"
#include "welkin/controls/sliders/SliderPane.h"
#include "welkin/layout/constants/ControlConstants.h"
#include "welkin/views/core/CScrollbarControl.h"

namespace Welkin {

// The first arrow is the left or top one.
enum class ScrollbarPart { kNone, kTrack, kThumb, kFirstArrow, kSecondArrow, kPageBefore, kPageAfter };

struct ScrollbarSetup {
    ESliderOrientation orientation = kSlider_AutoOrient;
    SliderRange range{};
    ScrollbarSteps steps{.page = 0.0, .buttonIncrement = 1.0, .pageIncrement = 10.0};

    // Without an orientation, a bar is vertical when it is taller than wide.
    [[nodiscard]] SliderAxis GetAxis(const CDoubleRect& frame) const;
};

[[nodiscard]] ScrollbarSetup ReadScrollbarSetup(const UlxGeneratorContext& context);

// Gives the layout element's unset sizes the thickness or, along its "slider_orientation", the length.
void MeasureScrollbar(UlxGeneratorContext& context, double thickness, double length);

}  // namespace Welkin
