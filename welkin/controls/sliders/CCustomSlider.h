// The behaviour of a linear slider: it maps the value to a place on a track, follows the mouse, steps with the arrow
// keys and returns to a default on a double click. A subclass supplies the geometry and the look.
#pragma once

#include <functional>

#include "welkin/controls/sliders/SliderAxis.h"
#include "welkin/controls/sliders/SliderPane.h"
#include "welkin/layout/constants/ControlConstants.h"

namespace Welkin {

class CCustomSlider;

enum class SliderMapping { kValueToPosition, kPositionToValue };

// Makes the scale non-linear: it is given the linear result and rewrites `offset` or `value`, as the direction says.
// The offset counts from the first position of the track, and `span` is the last offset.
using SliderValueMapper = std::function<void(std::int32_t& offset, CNumber& value, SliderMapping direction,
                                             const CSliderControl& slider, std::int32_t span)>;
using SliderMultiClickHook = std::function<void(const CMouseEvent& event, std::uint32_t count, CCustomSlider& slider)>;

// The thumb's first and last position, in whole view units. The minimum lies at the first: on the left, or at the top.
struct TrackRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

struct SliderShape {
    EControlSize size = kControlSize_Normal;
    EControlOrient orient = kControlOrient_Default;
};

[[nodiscard]] constexpr bool IsVerticalOrient(EControlOrient orient) {
    return orient == kControlOrient_Vertical || orient == kControlOrient_Left || orient == kControlOrient_Right;
}

class CCustomSlider : public SliderPane {
public:
    using TrackingState = SliderState<std::int32_t>;

    // An empty function removes either.
    void SetValueMapper(SliderValueMapper mapper);
    void SetMultiClickHook(SliderMultiClickHook hook) { multiClickHook_ = std::move(hook); }

    // What a double click on the thumb restores. The Shift default counts only beside a plain one.
    void SetDefaultValue(CNumber value) { defaultValue_ = value; }
    void ClearDefaultValue() { defaultValue_.reset(); }
    void SetShiftDefaultValue(CNumber value) { shiftDefaultValue_ = value; }
    void ClearShiftDefaultValue() { shiftDefaultValue_.reset(); }

    [[nodiscard]] bool IsVertical() const { return IsVerticalOrient(shape_.orient); }
    [[nodiscard]] bool IsHorizontal() const { return !IsVertical(); }
    [[nodiscard]] SliderAxis GetAxis() const { return {IsVertical()}; }
    // Then the parts are measured from the left or top edge rather than from the right or bottom one.
    [[nodiscard]] bool PointsRightOrDown() const {
        return shape_.orient == kControlOrient_Right || shape_.orient == kControlOrient_Down;
    }
    [[nodiscard]] EControlSize GetControlSize() const { return shape_.size; }

    [[nodiscard]] bool HitThumb(CDoublePoint point) const;
    [[nodiscard]] virtual bool HitTrack(CDoublePoint point) const;
    // Farther away than this, a drag snaps back to its start.
    [[nodiscard]] bool IsNearSlider(CDoublePoint point) const;

    [[nodiscard]] std::int32_t GetThumbPosition() const;
    [[nodiscard]] std::int32_t ClampPosition(std::int32_t position) const;
    [[nodiscard]] std::int32_t ValueToPosition(CNumber value) const;
    // Not rounded.
    [[nodiscard]] CNumber PositionToValue(std::int32_t position) const;

    [[nodiscard]] TrackingState GetTrackingState() const { return {flags_, value_, GetThumbPosition()}; }
    // How tracking and rollover move the thumb: stores the state and redraws what changed. Sends nothing.
    virtual void TrackTo(const TrackingState& state, bool now);

    // On the user's behalf, by the size of `step` whatever its sign. A change is reported as kStepped.
    void StepUp(CNumber step);
    void StepDown(CNumber step);

    [[nodiscard]] virtual TrackRange GetTrackRange() const = 0;
    [[nodiscard]] virtual CRegion GetTrackRect() const = 0;
    [[nodiscard]] virtual CRegion GetThumbRect(std::int32_t position) const = 0;

    // CView
    // Thumb, track and background, each in what the one before has left.
    void DrawContent(const CDrawArea& area) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    bool LeftMultiClick(const CMouseEvent& event, std::uint32_t count) override;

    // CMessenger
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    CCustomSlider(CView* parent, UlxGeneratorContext& context);
    CCustomSlider(CView* parent, const ViewSetup& setup, const SliderShape& shape, const SliderRange& range);

    // The area is the piece of the part that needs drawing.
    virtual void DrawThumb(const CDrawArea& area, const CRegion& thumb, std::int32_t position) = 0;
    virtual void DrawTrack(const CDrawArea& area, const CRegion& track) = 0;

private:
    [[nodiscard]] CNumber GetKeyStep() const;

    // SliderPane
    void SetRollover(bool on) override;
    void FollowValue() override { thumbPosition_ = ValueToPosition(value_); }

    SliderShape shape_;
    std::int32_t thumbPosition_ = 0;
    SliderValueMapper mapper_;
    SliderMultiClickHook multiClickHook_;
    std::optional<CNumber> defaultValue_;
    std::optional<CNumber> shiftDefaultValue_;
};

}  // namespace Welkin
