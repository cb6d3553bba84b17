// A round dial that shows its value as a direction. The range maps onto an arc of up to 360 degrees; a value outside
// it wraps around or, with kAngleSlider_PinValue, stops at the ends. The dial has no arrow keys.
#pragma once

#include "welkin/controls/sliders/SliderPane.h"
#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

// Angles are degrees from the start of the arc, in the dial's own sense of rotation.
class CAngleSlider : public SliderPane {
public:
    using TrackingState = SliderState<double>;

    CAngleSlider(CView* parent, UlxGeneratorContext& context);
    ~CAngleSlider() override;

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] bool HitDial(CDoublePoint point) const;
    // A drag never snaps back.
    [[nodiscard]] virtual bool IsNearDial(CDoublePoint) const { return true; }

    [[nodiscard]] Span GetAngleRange() const { return {0.0, angleRange_}; }
    [[nodiscard]] double GetDisplayAngle() const { return flags_.tracking ? trackedAngle_ : ValueToAngle(value_); }
    // Both ends of the range stay as they are.
    [[nodiscard]] CNumber NormalizeValue(CNumber value) const;
    // An angle in the gap goes to the nearer end of the arc.
    [[nodiscard]] double ClampAngleToRange(double angle) const;
    [[nodiscard]] double ValueToAngle(CNumber value) const;
    [[nodiscard]] CNumber AngleToValue(double angle) const;
    // The centre of the dot.
    [[nodiscard]] CDoublePoint GetDotPoint() const;

    [[nodiscard]] TrackingState GetTrackingState() const { return {flags_, value_, GetDisplayAngle()}; }
    // Stores the state and redraws if that shows. Sends nothing.
    virtual void TrackTo(const TrackingState& state, bool now);

    // On the user's behalf; `delta` counts with its sign. A change is reported as kStepped.
    void StepUp(CNumber delta) { JumpTo(NormalizeValue(value_ + delta), EChangeKind::kStepped); }
    void StepDown(CNumber delta) { StepUp(-delta); }

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void DrawContent(const CDrawArea& area) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    bool TrackStarted(CViewTracker& tracker) override;
    bool TrackMoved(CViewTracker& tracker, bool moved, bool modifiersChanged) override;
    void TrackEnded(CViewTracker& tracker, bool cancelled) override;

protected:
    // CSliderControl
    // Leaves a minimum above the maximum as it is.
    void ConstrainValue() override { value_ = NormalizeValue(value_); }

private:
    using Drag = SliderDrag<CAngleSlider, double>;

    [[nodiscard]] bool TurnsClockwise() const;
    [[nodiscard]] Drag::Aim AimAt(CDoublePoint point) const;

    // SliderPane
    void SetRollover(bool on) override;
    void FollowValue() override { trackedAngle_ = ValueToAngle(value_); }

    std::uint32_t dialOptions_;  // kAngleSlider_ bits.
    double angleOffset_;
    double angleRange_;
    double trackedAngle_ = 0.0;
    std::optional<Drag> drag_;
};

}  // namespace Welkin
