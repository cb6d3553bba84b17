#include "welkin/controls/sliders/CSliderTracker.h"

namespace Welkin {

CSliderTracker::CSliderTracker(CCustomSlider& slider)
    : CTracker(&slider, slider.WantsTrackerIdle() ? kTrack_Idle : 0), slider_(slider), drag_(slider) {}

std::int32_t CSliderTracker::CoordinateOf(CDoublePoint point) const {
    return static_cast<std::int32_t>(slider_.GetAxis().Along(point));
}

CSliderTracker::Drag::Aim CSliderTracker::AimAt(CDoublePoint point) const {
    const std::int32_t position = slider_.ClampPosition(CoordinateOf(point) + grabOffset_);
    return {.hitsTrack = slider_.HitTrack(point),
            .isNear = slider_.IsNearSlider(point),
            .value = slider_.PositionToValue(position),
            .position = position};
}

bool CSliderTracker::TrackStarted() {
    if (slider_.HitThumb(start_.position)) {
        grabOffset_ = slider_.GetThumbPosition() - CoordinateOf(start_.position);
    }
    drag_.Follow(start_, AimAt(start_.position));
    return true;
}

bool CSliderTracker::TrackMoved(bool /*moved*/, bool modifiersChanged) {
    drag_.Follow(current_, AimAt(current_.position), modifiersChanged);
    return true;
}

bool CSliderTracker::TrackIdle(double /*now*/) {
    slider_.PassValueUp(CValueMessage(&slider_, slider_.GetID(), EChangeKind::kTrackingIdled));
    return true;
}

}  // namespace Welkin
