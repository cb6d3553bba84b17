// Small numeric helpers: angles, rounding and comparison within a tolerance.
#pragma once

#include <cmath>
#include <numbers>

namespace Welkin {

constexpr double GetPi() {
    return std::numbers::pi;
}
constexpr double DegreesToRadians(double degrees) {
    return GetPi() * (degrees / 180.0);
}
constexpr double RadiansToDegrees(double radians) {
    return radians * 180.0 / GetPi();
}

// Both bounds are included.
constexpr bool IsNearlyEqual(double a, double b, double tolerance) {
    return b - tolerance <= a && a <= b + tolerance;
}

inline double Ceiling(double value) {
    return std::ceil(value);
}
inline double Floor(double value) {
    return std::floor(value);
}
inline double RoundHalfAwayFromZero(double value) {
    return value < 0 ? Ceiling(value - 0.5) : Floor(value + 0.5);
}

}  // namespace Welkin
