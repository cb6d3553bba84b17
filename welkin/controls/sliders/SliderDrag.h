// The course of a drag, and its reports, which the linear slider and the dial have in common.
#pragma once

#include "welkin/controls/sliders/NumberReports.h"

namespace Welkin {

struct SliderFlags {
    bool onTrack = false;   // The press has reached the track.
    bool pressed = false;   // ... and the pointer is near enough for the thumb to follow it.
    bool rollover = false;  // The pointer is over the control.
    bool tracking = false;  // The thumb shows the stored position, not the value.

    bool operator==(const SliderFlags&) const = default;
};

// The position is the thumb's place on a track, or the angle on a dial.
template <class Position>
struct SliderState {
    SliderFlags flags;
    CNumber value = 0.0;
    Position position{};
};

// `Slider` has GetTrackingState and TrackTo. A drag reports nothing until the pointer has reached the track.
template <class Slider, class Position>
class SliderDrag {
public:
    // What the pointer is on, and where it would put the thumb.
    struct Aim {
        bool hitsTrack = false;
        bool isNear = false;
        CNumber value = 0.0;
        Position position{};
    };

    explicit SliderDrag(Slider& slider)
        : slider_(slider), start_(slider.GetTrackingState()), gesture_{slider, start_.value} {}

    // For the press and for each move.
    void Follow(const CPointerEvent& event, const Aim& aim, bool modifiersChanged = false) {
        const SliderState<Position> before = slider_.GetTrackingState();
        const bool arrives = !onTrack_ && aim.hitsTrack;
        onTrack_ = onTrack_ || arrives;

        const bool follows = onTrack_ && aim.isNear;
        const CNumber value = follows ? aim.value : start_.value;
        const SliderFlags flags{
            .onTrack = onTrack_, .pressed = follows, .rollover = before.flags.rollover, .tracking = true};
        slider_.TrackTo({flags, value, follows ? aim.position : start_.position}, true);

        if (arrives) {
            gesture_.ReportBegin(event);
        }
        if (onTrack_ && (value != before.value || modifiersChanged)) {
            gesture_.ReportMove(event, value, before.value);
        }
    }

    void End(const CPointerEvent& event, bool cancelled) {
        if (!onTrack_) {
            slider_.TrackTo(start_, false);
            return;
        }
        const SliderState<Position> last = slider_.GetTrackingState();
        const SliderState<Position>& kept = cancelled ? start_ : last;
        slider_.TrackTo({start_.flags, kept.value, kept.position}, true);
        gesture_.ReportEnd(event, kept.value, last.value);
    }

private:
    Slider& slider_;
    SliderState<Position> start_;
    NumberGesture gesture_;
    bool onTrack_ = false;
};

}  // namespace Welkin
