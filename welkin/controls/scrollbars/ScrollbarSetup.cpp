/*
 * Reads the setup of a scroll bar from its layout element and settles its axis and default size.
 */
#include "welkin/controls/scrollbars/ScrollbarSetup.h"

#include "welkin/layout/attributes/ControlAttributes.h"

namespace Welkin {

SliderAxis ScrollbarSetup::GetAxis(const CDoubleRect& frame) const {
    return {orientation == kSlider_Vertical || (orientation != kSlider_Horizontal && frame.Width() < frame.Height())};
}

ScrollbarSetup ReadScrollbarSetup(const UlxGeneratorContext& context) {
    // The initialisers in ScrollbarSetup double as the defaults for missing attributes.
    const ScrollbarSteps defaults = ScrollbarSetup().steps;
    return {ReadSliderOrientation(context),
            ReadSliderRange(context),
            {ReadScrollPage(context, defaults.page), ReadScrollButtonIncrement(context, defaults.buttonIncrement),
             ReadScrollPageIncrement(context, defaults.pageIncrement)}};
}

// With thickness 16 and length 64, a vertical bar becomes 16 by 64. Without an orientation both
// sizes are 16, and GetAxis() takes that square as horizontal.
void MeasureScrollbar(UlxGeneratorContext& context, double thickness, double length) {
    const ESliderOrientation orientation = ReadSliderOrientation(context);
    context.record.FillUnsetSize(orientation == kSlider_Horizontal ? length : thickness,
                                 orientation == kSlider_Vertical ? length : thickness);
}

}  // namespace Welkin
