// Drags the thumb of a linear slider.
#pragma once

#include "welkin/controls/sliders/CCustomSlider.h"
#include "welkin/views/core/CTracker.h"

namespace Welkin {

class CSliderTracker : public CTracker {
public:
    explicit CSliderTracker(CCustomSlider& slider);

protected:
    // CTracker
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    bool TrackIdle(double now) override;
    void TrackEnded(bool cancelled) override { drag_.End(current_, cancelled); }

private:
    using Drag = SliderDrag<CCustomSlider, std::int32_t>;

    [[nodiscard]] std::int32_t CoordinateOf(CDoublePoint point) const;
    [[nodiscard]] Drag::Aim AimAt(CDoublePoint point) const;

    CCustomSlider& slider_;
    Drag drag_;
    std::int32_t grabOffset_ = 0;  // From the pointer to the thumb's position; 0 when the press missed the thumb.
};

}  // namespace Welkin
