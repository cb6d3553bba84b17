#include "welkin/controls/sliders/CAngleSlider.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/buttons/IconSizes.h"
#include "welkin/controls/sliders/SliderAxis.h"
#include "welkin/controls/text/WrapAround.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/views/core/CViewTracker.h"

namespace Welkin {
namespace {

constexpr double kFullTurn = 360.0;
constexpr double kDefaultDiameter = 36.0;
constexpr double kDotRadiusFraction = 0.6;

}  // namespace

CAngleSlider::CAngleSlider(CView* parent, UlxGeneratorContext& context)
    : SliderPane(parent, context),
      dialOptions_(ReadAngleSliderOptions(context)),
      angleOffset_(std::fmod(ReadAngleOffset(context), kFullTurn)),
      angleRange_(std::clamp(ReadAngleRange(context, kFullTurn), 0.0, kFullTurn)) {
    SetDrawBuffer(true);
    CAngleSlider::ConstrainValue();
}

CAngleSlider::~CAngleSlider() {
    Dispose();
}

void CAngleSlider::MeasureLayout(CView& /*container*/, UlxGeneratorContext& context) {
    if (!context.record.HasSize()) {
        context.record.FillUnsetSize(kDefaultDiameter, kDefaultDiameter);
        ScaleLayoutSizeForIcon(context);
    }
}

CDoublePoint CAngleSlider::GetMinimumSize() const {
    return {kDefaultDiameter, kDefaultDiameter};
}

bool CAngleSlider::TurnsClockwise() const {
    return (dialOptions_ & kAngleSlider_CW) != 0;
}

bool CAngleSlider::HitDial(CDoublePoint point) const {
    return HitsRect(GetContentRect(), point);
}

CNumber CAngleSlider::NormalizeValue(CNumber value) const {
    const auto [lower, upper] = std::minmax(minimum_, maximum_);
    if ((dialOptions_ & kAngleSlider_PinValue) != 0 || upper == lower) {
        return ClampValue(value, lower, upper);
    }
    return value < lower || value > upper ? lower + PositiveRemainder(value - lower, upper - lower) : value;
}

double CAngleSlider::ClampAngleToRange(double angle) const {
    const double turned = PositiveRemainder(angle, kFullTurn);
    if (turned <= angleRange_) {
        return turned;
    }
    return turned - angleRange_ <= (kFullTurn - angleRange_) / 2 ? angleRange_ : 0.0;
}

double CAngleSlider::ValueToAngle(CNumber value) const {
    return maximum_ == minimum_ ? 0.0 : (value - minimum_) * angleRange_ / (maximum_ - minimum_);
}

CNumber CAngleSlider::AngleToValue(double angle) const {
    return angleRange_ == 0.0 ? minimum_ : (maximum_ - minimum_) * angle / angleRange_ + minimum_;
}

CDoublePoint CAngleSlider::GetDotPoint() const {
    const CDoubleRect dial = GetContentRect();
    const double radius = (dial.Width() / 2 - 1) * kDotRadiusFraction;
    const double degrees = GetDisplayAngle() + angleOffset_;
    const double radians = DegreesToRadians(std::fmod(TurnsClockwise() ? -degrees : degrees, kFullTurn));
    return dial.Center() + CDoublePoint(std::cos(radians), -std::sin(radians)) * radius;
}

void CAngleSlider::DrawContent(const CDrawArea& area) {
    DrawBackground(area);
    CDoublePoint dot = GetDotPoint();
    SkinFor(*this, area).DrawAngleDial(GetContentRect(), dot);
}

void CAngleSlider::TrackTo(const TrackingState& state, bool now) {
    const TrackingState before = GetTrackingState();
    value_ = NormalizeValue(state.value);
    trackedAngle_ = ClampAngleToRange(state.position);
    flags_ = state.flags;
    if (flags_ != before.flags || GetDisplayAngle() != before.position) {
        RefreshOwn(now);
    }
}

void CAngleSlider::SetRollover(bool on) {
    SliderFlags flags = flags_;
    flags.rollover = on;
    TrackTo({flags, value_, trackedAngle_}, true);
}

CAngleSlider::Drag::Aim CAngleSlider::AimAt(CDoublePoint point) const {
    const CDoublePoint centre = GetContentRect().Center();
    const double direction = RadiansToDegrees(std::atan2(centre.y - point.y, point.x - centre.x));
    const double angle = ClampAngleToRange((TurnsClockwise() ? kFullTurn - direction : direction) - angleOffset_);
    return {.hitsTrack = HitDial(point), .isNear = IsNearDial(point), .value = AngleToValue(angle), .position = angle};
}

void CAngleSlider::LeftMouseDown(const CMouseEvent& event) {
    if (IsOperable()) {
        CViewTracker(this).Track(event);
    }
}

bool CAngleSlider::TrackStarted(CViewTracker& tracker) {
    drag_.emplace(*this).Follow(tracker.GetStart(), AimAt(tracker.GetStart().position));
    return true;
}

bool CAngleSlider::TrackMoved(CViewTracker& tracker, bool /*moved*/, bool modifiersChanged) {
    drag_->Follow(tracker.GetCurrent(), AimAt(tracker.GetCurrent().position), modifiersChanged);
    return true;
}

void CAngleSlider::TrackEnded(CViewTracker& tracker, bool cancelled) {
    drag_->End(tracker.GetCurrent(), cancelled);
}

}  // namespace Welkin
