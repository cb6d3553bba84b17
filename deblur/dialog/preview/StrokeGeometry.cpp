/*
 * Builds strokes from a midpoint, angle and length, and holds them within the image and the
 * largest kernel. The limit applies to each axis, not to the length, so LimitLength and
 * GetMaxLength have to convert by way of the angle.
 */
#include "deblur/dialog/preview/StrokeGeometry.h"

#include <cmath>

#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelCollection.h"

namespace Project {

namespace {

constexpr int kKernelMargin = 40;  // What a stroke's kernel needs around it, both sides together.
constexpr int kLeastMaxExtent = 10;
constexpr float kShortestExtent = 3;

}  // namespace

CFloatPoint GetMidpoint(const KernelStroke& stroke) {
    return (stroke.start + stroke.end) / 2;
}

KernelStroke MakeStroke(CFloatPoint midpoint, double angle, double length) {
    // Screen y grows downwards, hence the minus: a length of 10 at a quarter turn runs from 5
    // below the midpoint to 5 above.
    const CFloatPoint half(CDoublePoint(std::cos(angle), -std::sin(angle)) * (length / 2));
    return {midpoint - half, midpoint + half};
}

StrokeLimits StrokeLimits::ForImage() {
    return {CFloatRect(GetImageRect()), KernelCollection::GetMaxKernelSize()};
}

float StrokeLimits::GetMaxExtent() const {
    // A largest kernel of 151 leaves 111; one of 45 would leave 5 and gets 10.
    return static_cast<float>(std::max(maxKernelSize - kKernelMargin, kLeastMaxExtent));
}

double StrokeLimits::GetMaxLength(double angle) const {
    // At 45 degrees an extent of 100 allows a length of about 141.
    return GetMaxExtent() / LargerExtent(CDoublePoint(std::cos(angle), std::sin(angle)));
}

KernelStroke StrokeLimits::LimitLength(const KernelStroke& stroke) const {
    if (LargerExtent(stroke.end - stroke.start) < GetMaxExtent()) {
        return stroke;
    }
    const double angle = StrokeMeasures(stroke).radians;
    return MakeStroke(GetMidpoint(stroke), angle, GetMaxLength(angle));
}

std::optional<KernelStroke> StrokeLimits::FitPoints(KernelStroke stroke) const {
    const auto pullInside = [this](CFloatPoint& end, CFloatPoint& other) {
        const CFloatPoint inside = ClampInto(end, image);
        // The exchange returns the old point, so the other end moves by the same step and the
        // stroke keeps its length and angle.
        other += inside - std::exchange(end, inside);
    };
    pullInside(stroke.start, stroke.end);
    pullInside(stroke.end, stroke.start);

    const CFloatRect square =
        ShiftInto(SquareAround(GetMidpoint(stroke), static_cast<float>(maxKernelSize) / 2), image);
    return Touches(square, stroke.start) && Touches(square, stroke.end) ? std::optional(stroke) : std::nullopt;
}

std::optional<CFloatPoint> StrokeLimits::PlaceEnd(CFloatPoint fixed, CFloatPoint pointer) const {
    const CFloatPoint inImage = ClampInto(pointer, image);
    // Tested after clamping, since a pointer far outside the image can land right beside the fixed
    // end.
    if (LargerExtent(inImage - fixed) < kShortestExtent) {
        return {};
    }
    return ClampInto(ClampInto(inImage, SquareAround(fixed, GetMaxExtent())), image);
}

}  // namespace Project
