// Conversions of rectangles and lengths between view units and device pixels, and the host's interface scale.
#pragma once

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// Two scale factors closer than this are the same factor.
inline constexpr double kScaleTolerance = 5e-5;

// floor(value + 0.51): an edge that falls on half a pixel goes up even after a rounding error.
[[nodiscard]] double RoundToDevice(double value);

// Every edge multiplied by the factor and rounded by RoundToDevice.
[[nodiscard]] CDoubleRect ScaleRectRounded(const CDoubleRect& rect, float factor);

// A screen rectangle has its corner in pixels and its size in view units; these convert one and keep the other.
[[nodiscard]] CDoubleRect ScaleRectSize(const CDoubleRect& rect, double factor);
[[nodiscard]] CIntRect ScaleRectSizeToInt(const CDoubleRect& rect, double factor);
[[nodiscard]] CDoubleRect UnscaleRectSize(const CIntRect& rect, double factor);
[[nodiscard]] CDoubleRect ScaleRectOrigin(const CDoubleRect& rect, double factor);
// A factor that is not positive changes nothing.
[[nodiscard]] CDoubleRect UnscaleRectOrigin(const CDoubleRect& rect, double factor);

// The factor by which the host enlarges its interface, 1 at 100 percent. It is read once, and has nothing to do with
// the monitor's scale factor.
[[nodiscard]] float GetCachedUiScale();

// length x max(1, interface scale) + 0.5, for the caller to truncate. `unscaled` leaves out the factor.
[[nodiscard]] double ScaleByUiFactor(double length, bool unscaled = false);

// The width (x) and height (y) of a tool's cell. The scaled size has 0.5 added, for the caller to truncate.
[[nodiscard]] CDoublePoint GetScaledIconCellSize(bool unscaled);

}  // namespace Welkin
