// A number within a range, as sliders, dials and scroll bars hold it. It is a second base beside the control's pane,
// and shares that pane's messenger, and so its ID.
#pragma once

#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

// The minimum is tested first, so the limits may be out of order.
[[nodiscard]] constexpr double ClampValue(double value, double minimum, double maximum) {
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

class CSliderControl : public virtual CMessenger {
public:
    [[nodiscard]] virtual CNumber GetValue() const { return value_; }
    [[nodiscard]] virtual CNumber GetMinimum() const { return minimum_; }
    [[nodiscard]] virtual CNumber GetMaximum() const { return maximum_; }

    // No setter sends a message.
    virtual void SetValue(CNumber value) { SetValueAndRange(value, minimum_, maximum_); }
    void SetMinimum(CNumber minimum) { SetValueAndRange(value_, minimum, maximum_); }
    void SetMaximum(CNumber maximum) { SetValueAndRange(value_, minimum_, maximum); }
    void SetRange(CNumber minimum, CNumber maximum) { SetValueAndRange(value_, minimum, maximum); }
    // The control stores the three, calls ConstrainValue and redraws.
    virtual void SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) = 0;

    // Sets the value on the user's behalf, and reports it up as kChanged if it changed or `force` is set.
    virtual void ChangeValue(CNumber value, bool force = false);

protected:
    // Stores them unchecked: the control's constructor ends with ConstrainValue.
    CSliderControl(CNumber value, CNumber minimum, CNumber maximum)
        : value_(value), minimum_(minimum), maximum_(maximum) {}

    // Raises the maximum to the minimum, and clamps the value.
    virtual void ConstrainValue();

    CNumber value_;
    CNumber minimum_;
    CNumber maximum_;
};

}  // namespace Welkin
