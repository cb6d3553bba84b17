// The Source Noise setting, which both the estimation and the region search read.
#pragma once

namespace ZanthDeblur {

// The numbers are those of stored settings.
enum class sourceNoise { kLow = 0, kMedium = 1, kHigh = 2, kAuto = 3 };

// Standard deviations on the pixel scale 0 to 1.
inline constexpr float kLowNoise = 1.0f / 255;
inline constexpr float kMediumNoise = 3.0f / 255;
inline constexpr float kHighNoise = 6.0f / 255;

}  // namespace ZanthDeblur
