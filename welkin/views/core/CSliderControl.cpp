/*
 * Sets and constrains a slider's value, and reports the result rather than the request.
 */
#include "welkin/views/core/CSliderControl.h"

#include <algorithm>

namespace Welkin {

void CSliderControl::ChangeValue(CNumber value, bool force) {
    const CNumber before = GetValue();
    SetValueAndRange(value, minimum_, maximum_);
    // At 10 in a range of 0 to 10, asking for 15 leaves 10: no message unless forced.
    const CNumber after = GetValue();
    if (force || after != before) {
        PassValueUp(CValMsg<CNumber>(this, GetID(), EChangeKind::kChanged, after, before, before));
    }
}

void CSliderControl::ConstrainValue() {
    maximum_ = std::max(maximum_, minimum_);
    value_ = ClampValue(value_, minimum_, maximum_);
}

}  // namespace Welkin
