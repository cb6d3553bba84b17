// What native and custom scroll bars share: a slider's value and range, with a page and two step sizes.
#pragma once

#include <array>
#include <utility>

#include "welkin/views/core/CSliderControl.h"

namespace Welkin {

// All in the units of the value.
struct ScrollbarSteps {
    CNumber page = 0.0;             // The visible extent, for which the thumb stands.
    CNumber buttonIncrement = 0.0;  // One press on an arrow.
    CNumber pageIncrement = 0.0;    // One press beside the thumb.
};

class CScrollbarControl : public CSliderControl {
public:
    [[nodiscard]] CNumber GetPage() const { return steps_.page; }
    [[nodiscard]] CNumber GetButtonIncrement() const { return steps_.buttonIncrement; }
    [[nodiscard]] CNumber GetPageIncrement() const { return steps_.pageIncrement; }

    void SetPage(CNumber page) { SetValueRangeAndPage(value_, minimum_, maximum_, page); }
    void SetButtonIncrement(CNumber increment) { steps_.buttonIncrement = increment; }
    void SetPageIncrement(CNumber increment) { steps_.pageIncrement = increment; }
    // Every change of value, range or page comes here. The bar stores the four, calls ConstrainValue and redraws.
    virtual void SetValueRangeAndPage(CNumber value, CNumber minimum, CNumber maximum, CNumber page) = 0;

    // CSliderControl
    void SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) override {
        SetValueRangeAndPage(value, minimum, maximum, steps_.page);
    }

protected:
    CScrollbarControl(CNumber value, CNumber minimum, CNumber maximum, const ScrollbarSteps& steps)
        : CSliderControl(value, minimum, maximum), steps_(steps) {
        CSliderControl::ConstrainValue();
    }

    // Stores and constrains the four, and answers whether that changed any.
    bool StoreValueRangeAndPage(CNumber value, CNumber minimum, CNumber maximum, CNumber page) {
        const std::array before{std::exchange(value_, value), std::exchange(minimum_, minimum),
                                std::exchange(maximum_, maximum), std::exchange(steps_.page, page)};
        ConstrainValue();
        return before != std::array{value_, minimum_, maximum_, steps_.page};
    }

    ScrollbarSteps steps_;
};

}  // namespace Welkin
