#include "welkin/controls/sliders/CSliderPopup.h"

#include "welkin/controls/sliders/NumberRelay.h"
#include "welkin/controls/sliders/SliderSizes.h"
#include "welkin/controls/text/CEditNumber.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CMouseWait.h"

namespace Welkin {
namespace {

constexpr double kMargin = 3.0;
constexpr double kMarginBeforeThumb = 6.0;  // On the side to which the thumb points.
constexpr CDoublePoint kDragThreshold{3.0, 3.0};

// Leaves the arrow keys to the popup, which knows the increments.
class PopupSliderPart : public CZanthSlider {
public:
    using CZanthSlider::CZanthSlider;

    // CMessenger
    bool HandleKey(const CKeyboardMessage&) override { return false; }
};

}  // namespace

SliderPopupSetup ReadSliderPopupSetup(const UlxGeneratorContext& context, const SliderShape& shape) {
    const SliderPopupSetup usual;
    return {
        .positions = ReadSliderPositions(context, usual.positions),
        .look = {.shape = shape, .ticks = ReadSliderTicks(context), .tickLocation = ReadSliderTickLocation(context)},
        .minorIncrement = ReadMinorIncrement(context, usual.minorIncrement),
        .majorIncrement = ReadIncrements(context)};
}

CSliderPopup::CSliderPopup(CView& owner, CObjID id, const SliderPopupSetup& setup, const SliderRange& range)
    : CPopup(owner, kWin_CanBullseye, {}, id),
      CSliderControl(range.value, range.minimum, range.maximum),
      setup_(setup) {
    CSliderControl::ConstrainValue();
}

CSliderPopup::~CSliderPopup() {
    TearDown();
}

void CSliderPopup::SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) {
    std::tie(value_, minimum_, maximum_) = std::tie(value, minimum, maximum);
    ConstrainValue();
    if (slider_ != nullptr) {
        slider_->SetValueAndRange(value_, minimum_, maximum_);
    }
}

double CSliderPopup::GetThickness() const {
    return GetSliderThickness(setup_.look.style, setup_.look.shape.size);
}

CDoublePoint CSliderPopup::GetPopupSize() {
    const double length = GetSliderLength(setup_.positions, setup_.look.style, setup_.look.shape.size);
    return GetAxis().MakePoint(length + 2 * kMargin, kMarginBeforeThumb + GetThickness() + kMargin);
}

CDoubleRect CSliderPopup::GetSliderFrame() const {
    const SliderAxis axis = GetAxis();
    const EControlOrient orient = setup_.look.shape.orient;
    const bool pointsAway = orient == kControlOrient_Right || orient == kControlOrient_Down;
    const Span length = axis.Along(GetContentRect());
    const double start = axis.Across(GetContentRect()).low + (pointsAway ? kMargin : kMarginBeforeThumb);
    return axis.MakeRect({length.low + kMargin, length.high - kMargin}, {start, start + GetThickness()});
}

void CSliderPopup::WindowCreated() {
    const ViewSetup view{.frame = GetSliderFrame(),
                         .options = kView_Bullseye,
                         .binding = kBind_FixedTop | kBind_XSizeable,
                         .id = kSliderPopupSlider};
    slider_ = &MakePane<PopupSliderPart>(*this, view, setup_.look, SliderRange{value_, minimum_, maximum_});
}

void CSliderPopup::WindowClosing() {
    delete std::exchange(slider_, nullptr);
}

void CSliderPopup::DrawContent(const CDrawArea& area) {
    area.GetPort().FillRegion(area.GetRegion(), GetBackgroundPaint().paint);
    area.GetPort().FillBorder(GetContentRect(), {1, 1, 1, 1}, GetDrawTools()->GetThemePaint57(),
                              BorderFill::kWholeRing);
}

bool CSliderPopup::TrackFromEvent(const CMouseEvent& press) {
    if (slider_ == nullptr || !TakeTargetIfReady(*slider_)) {
        return false;
    }
    const CSavedPortState saved(slider_->GetPort());
    slider_->FocusPort();
    slider_->ClipToOwnVisible();
    CMouseWait wait(slider_);
    if (wait.WaitDistance(EventAt(press, slider_->ScreenToLocal(press.position)), kDragThreshold) &&
        slider_ != nullptr) {
        slider_->LeftMouseDown(EventAt(press, slider_->ScreenToLocal(LogicalToDevice(wait.GetCurrent().position))));
    }
    return GetTickSeconds() - press.time > GetDoubleClickSeconds();
}

bool CSliderPopup::HandleValue(const CValueMessage& message) {
    const CValMsg<CNumber>* report = AsReportOf(kSliderPopupSlider, message);
    if (report != nullptr) {
        value_ = report->GetValue();
        RelayReport(*this, *report);
    }
    return report != nullptr;
}

bool CSliderPopup::HandleKey(const CKeyboardMessage& message) {
    if (slider_ == nullptr || !IsVisible() || !IsActive() || !IsEnabled() || message.GetID() != kMessageKeyDown ||
        !message.GetKeyCode().IsArrowKey()) {
        return CPopup::HandleKey(message);
    }
    const CNumber step = message.GetModifiers().HasShift() ? setup_.majorIncrement : setup_.minorIncrement;
    const auto key = message.GetVirtualKey();
    if (key == VK_RIGHT || key == (GetAxis().vertical ? VK_DOWN : VK_UP)) {
        slider_->StepUp(step);
    } else {
        slider_->StepDown(step);
    }
    return true;
}

}  // namespace Welkin
