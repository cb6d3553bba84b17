#include "welkin/controls/sliders/CCustomSlider.h"

#include "welkin/controls/sliders/CSliderTracker.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

constexpr double kSlopAlong = 100.0;
constexpr double kSlopAcross = 50.0;
constexpr double kThumbRedrawMargin = 5.0;
constexpr double kKeyStepsPerRange = 100.0;
constexpr double kWidestFractionalRange = 5.0;
// Keeps the offset of a value far outside the range, such as a tick's, within 32 bits.
constexpr double kFarthestOffset = 1e6;

bool RegionHit(const CRegion& region, CDoublePoint point) {
    return region.ContainsPoint(CDoublePoint::FloorDoublePoint(point));
}

}  // namespace

CCustomSlider::CCustomSlider(CView* parent, UlxGeneratorContext& context)
    : SliderPane(parent, context),
      shape_{ReadControlSize(context), ReadControlOrient(context)},
      defaultValue_(FindNumberAttribute(context, "slider_default")) {
    SetMultiOnMouseUp(true);
}

CCustomSlider::CCustomSlider(CView* parent, const ViewSetup& setup, const SliderShape& shape, const SliderRange& range)
    : SliderPane(parent, setup, range), shape_(shape) {
    SetMultiOnMouseUp(true);
}

void CCustomSlider::SetValueMapper(SliderValueMapper mapper) {
    mapper_ = std::move(mapper);
    FollowValue();
    if (IsVisible()) {
        InvalidateOwn();
    }
}

bool CCustomSlider::HitThumb(CDoublePoint point) const {
    return RegionHit(GetThumbRect(GetThumbPosition()), point);
}

bool CCustomSlider::HitTrack(CDoublePoint point) const {
    return RegionHit(GetTrackRect(), point);
}

bool CCustomSlider::IsNearSlider(CDoublePoint point) const {
    const CDoublePoint slop = GetAxis().MakePoint(kSlopAlong, kSlopAcross);
    return HitsRect(GetContentRect().InsetBy(-slop.x, -slop.y), point);
}

std::int32_t CCustomSlider::GetThumbPosition() const {
    return flags_.tracking ? thumbPosition_ : ValueToPosition(value_);
}

std::int32_t CCustomSlider::ClampPosition(std::int32_t position) const {
    const auto [first, last] = GetTrackRange();
    return position < first ? first : std::min(position, last);
}

std::int32_t CCustomSlider::ValueToPosition(CNumber value) const {
    const auto [first, last] = GetTrackRange();
    if (maximum_ == minimum_) {
        return first;
    }
    const double exact = (last - first) * (value - minimum_) / (maximum_ - minimum_);
    auto offset =
        static_cast<std::int32_t>(RoundHalfAwayFromZero(std::clamp(exact, -kFarthestOffset, kFarthestOffset)));
    if (!mapper_) {
        return first + offset;
    }
    mapper_(offset, value, SliderMapping::kValueToPosition, *this, last - first);
    return ClampPosition(first + offset);
}

CNumber CCustomSlider::PositionToValue(std::int32_t position) const {
    const auto [first, last] = GetTrackRange();
    if (last == first) {
        return minimum_;
    }
    std::int32_t offset = position - first;
    CNumber value = (maximum_ - minimum_) * offset / (last - first) + minimum_;
    if (!mapper_) {
        return value;
    }
    mapper_(offset, value, SliderMapping::kPositionToValue, *this, last - first);
    return ClampValue(value, minimum_, maximum_);
}

void CCustomSlider::TrackTo(const TrackingState& state, bool now) {
    const TrackingState before = GetTrackingState();
    value_ = ClampValue(state.value, minimum_, maximum_);
    thumbPosition_ = ClampPosition(state.position);
    flags_ = state.flags;

    if (flags_ != before.flags) {
        RefreshOwn(now);
    } else if (const std::int32_t position = GetThumbPosition(); position != before.position && IsVisible()) {
        CRegion moved = GetThumbRect(before.position) | GetThumbRect(position);
        RefreshOwnRegion(moved.Inset(-kThumbRedrawMargin, -kThumbRedrawMargin), now);
    }
}

void CCustomSlider::SetRollover(bool on) {
    TrackingState state{flags_, value_, thumbPosition_};
    state.flags.rollover = on;
    TrackTo(state, true);
}

void CCustomSlider::StepUp(CNumber step) {
    JumpTo(ClampValue(value_ + std::abs(step), minimum_, maximum_), EChangeKind::kStepped);
}

void CCustomSlider::StepDown(CNumber step) {
    JumpTo(ClampValue(value_ - std::abs(step), minimum_, maximum_), EChangeKind::kStepped);
}

void CCustomSlider::DrawContent(const CDrawArea& area) {
    const std::int32_t position = GetThumbPosition();
    const CRegion thumb = GetThumbRect(position);
    const CRegion track = GetTrackRect();
    const CRegion besideThumb = area.GetRegion() - thumb;

    DrawClipped(area, area.GetRegion() & thumb, [&](const CDrawArea& part) { DrawThumb(part, thumb, position); });
    DrawClipped(area, besideThumb & track, [&](const CDrawArea& part) { DrawTrack(part, track); });
    DrawClipped(area, besideThumb - track, [&](const CDrawArea& part) { DrawBackground(part); });
}

void CCustomSlider::LeftMouseDown(const CMouseEvent& event) {
    if (!IsOperable()) {
        return;
    }
    // The thumb jumps under a press beside it, and the next press would else be a double click on it.
    if (!HitThumb(event.position)) {
        ResetClickHistory();
    }
    CSliderTracker(*this).Track(event);
}

bool CCustomSlider::LeftMultiClick(const CMouseEvent& event, std::uint32_t count) {
    const std::optional<CNumber> target =
        defaultValue_ && shiftDefaultValue_ && event.modifiers.HasShift() ? shiftDefaultValue_ : defaultValue_;
    // Presses reach disabled views too.
    const bool resets = target && count == 2 && IsOperable() && HitThumb(event.position);
    if (multiClickHook_) {
        multiClickHook_(event, count, *this);
    }
    if (resets) {
        JumpTo(ClampValue(*target, minimum_, maximum_), EChangeKind::kCommitted);
    }
    return resets;
}

CNumber CCustomSlider::GetKeyStep() const {
    const CNumber range = maximum_ - minimum_;
    const CNumber step = range / kKeyStepsPerRange;
    return range > kWidestFractionalRange ? std::max(step, 1.0) : step;
}

bool CCustomSlider::HandleKey(const CKeyboardMessage& message) {
    if (!IsVisible() || !IsOperable() || message.GetID() != kMessageKeyDown || !message.GetKeyCode().IsArrowKey()) {
        return SliderPane::HandleKey(message);
    }
    // Up raises the value of a vertical slider too, although that moves its thumb down.
    if (message.GetVirtualKey() == VK_UP || message.GetVirtualKey() == VK_RIGHT) {
        StepUp(GetKeyStep());
    } else {
        StepDown(GetKeyStep());
    }
    return true;
}

}  // namespace Welkin
