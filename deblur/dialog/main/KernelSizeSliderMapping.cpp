/*
 * Maps the slider's track to kernel sizes and back with one bent line. Bend serves both
 * directions: swapping its two knee arguments gives the inverse.
 */
#include "deblur/dialog/main/KernelSizeSliderMapping.h"

namespace Project {
namespace {

constexpr double kKneeSize = 55.0;
constexpr double kKneeOfTrack = 0.618;

// The broken line through (0, 0), (kneeIn, kneeOut) and (1, 1).
double Bend(double fraction, double kneeIn, double kneeOut) {
    return fraction < kneeIn ? fraction * kneeOut / kneeIn
                             : kneeOut + (fraction - kneeIn) * (1 - kneeOut) / (1 - kneeIn);
}

}  // namespace

void KernelSizeSliderMapping(int32_t& offset, CNumber& value, SliderMapping direction, const CSliderControl& slider,
                             int32_t span) {
    const double minimum = slider.GetMinimum();
    const double range = slider.GetMaximum() - minimum;
    const double kneeOfRange = (kKneeSize - minimum) / range;
    if (direction == SliderMapping::kPositionToValue) {
        // With a range of 5 to 105 the knee lies at 0.5 of the range; 0.309 of the track then
        // gives 0.25, the size 30.
        value = minimum + range * Bend((value - minimum) / range, kKneeOfTrack, kneeOfRange);
    } else if (span > 0) {
        // An empty track leaves the offset as it is, which avoids a division by zero. The cast
        // drops the fraction.
        offset = static_cast<int32_t>(span * Bend(static_cast<double>(offset) / span, kneeOfRange, kKneeOfTrack));
    }
}

}  // namespace Project
