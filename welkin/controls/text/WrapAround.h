// The arithmetic of values that go round in a circle, such as angles.
#pragma once

#include <cmath>

namespace Welkin {

// The value brought into 0..period.
[[nodiscard]] inline double PositiveRemainder(double value, double period) {
    const double remainder = std::fmod(value, period);
    return remainder < 0 ? remainder + period : remainder;
}

}  // namespace Welkin
