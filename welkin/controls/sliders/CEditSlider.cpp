#include "welkin/controls/sliders/CEditSlider.h"

#include "welkin/controls/sliders/NumberRelay.h"
#include "welkin/controls/sliders/SliderSizes.h"
#include "welkin/controls/text/CStaticText.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {
namespace {

constexpr double kDefaultGap = 2.0;
// How far the slider reaches into the room between it and the number field.
constexpr double kMostSliderReach = 4.0;
constexpr double kLabelClearance = 4.0;

ViewSetup ReadEditSliderSetup(const CView* parent, UlxGeneratorContext& context) {
    return WithOptions(ReadViewSetup(parent, context), kView_Target | kView_InvalidOnActivate | kView_MultiOnMouseUp);
}

double ReadEditIndent(const UlxGeneratorContext& context) {
    return GetLengthAttribute(context, "edit_indent", 0.0);
}

// The field always has its frame and the control's font, whatever the element says of texts.
EditFieldSetup ReadFieldSetup(const UlxGeneratorContext& context) {
    EditFieldSetup field = ReadEditFieldSetup(context);
    field.font = ReadControlFont(context);
    field.options = kEdit_NoOptions;
    return field;
}

template <class Part, class... Parameters, class... Arguments>
void CallIfPresent(std::type_identity_t<Part>* part, void (Part::*operation)(Parameters...), Arguments&&... arguments) {
    if (part != nullptr) {
        (part->*operation)(std::forward<Arguments>(arguments)...);
    }
}

}  // namespace

CEditSlider::CEditSlider(CView* parent, UlxGeneratorContext& context)
    : CEditSlider(parent, context, ReadSliderRange(context)) {}

CEditSlider::CEditSlider(CView* parent, UlxGeneratorContext& context, const SliderRange& range)
    : CPane(parent, context, ReadEditSliderSetup(parent, context)),
      CSliderControl(range.value, range.minimum, range.maximum),
      minorIncrement_(ReadMinorIncrement(context, 1.0)),
      majorIncrement_(ReadIncrements(context)) {
    CSliderControl::ConstrainValue();
    CreateParts(context);
    SetSliderFill(ReadSliderFillSettings(context), false);
    if (const std::optional<double> value = FindNumberAttribute(context, "slider_default")) {
        SetSliderDefault(*value);
    }
}

void CEditSlider::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    if (context.record.HasSize()) {
        return;
    }
    const ESliderStyle style = ReadSliderStyle(context);
    const CDoublePoint field = MeasureEditField(container, context, ReadFieldSetup(context));
    context.record.FillUnsetSize(
        std::max(GetSliderDefaultLength(context, style),
                 field.x + GetSliderLengthAllowance(style) + ReadEditIndent(context)),
        field.y + GetSliderThickness(style) + GetLengthAttribute(context, "edit_gap", kDefaultGap));
}

void CEditSlider::CreateParts(UlxGeneratorContext& context) {
    const ESliderStyle style = ReadSliderStyle(context);
    const EditFieldSetup fieldSetup = ReadFieldSetup(context);
    const CDoublePoint fieldSize = MeasureEditField(*this, context, fieldSetup);
    const CDoubleRect content = GetContentRect();
    const double aboveSlider = content.Height() - GetSliderThickness(style);

    offsets_.halfEnd = GetSliderLengthAllowance(style) / 2;
    offsets_.rightGap = offsets_.halfEnd + ReadEditIndent(context);
    offsets_.fieldLeft = content.Width() - offsets_.rightGap - fieldSize.x;
    offsets_.fieldBottom = fieldSize.y;
    offsets_.sliderTop = aboveSlider - std::clamp(aboveSlider - fieldSize.y, 0.0, kMostSliderReach);

    NumberFieldSetup number = ReadNumberFieldSetup(context);
    number.range = {value_, minimum_, maximum_};
    const ViewSetup fieldView{
        .frame = CDoubleRect::FromOriginAndSize({content.left + offsets_.fieldLeft, content.top}, fieldSize),
        .options = kView_TabStop,
        .binding = kBind_Top | kBind_Right,
        .id = kEditSliderEdit};
    // The field keeps Up and Down from its native control and steps itself with them, wrapping round where it
    // wraps; only while the edit slider itself is the target do they step the slider.
    field_ = &MakePane<CEditNumber>(*this, fieldView, fieldSetup, number);

    const ViewSetup sliderView{.frame = {content.left, content.top + offsets_.sliderTop, content.right, content.bottom},
                               .binding = kBind_XSizeable | kBind_Bottom,
                               .id = kEditSliderSlider};
    const SliderLook look{
        .style = style, .ticks = ReadSliderTicks(context), .tickLocation = ReadSliderTickLocation(context)};
    slider_ = &MakePane<CZanthSlider>(*this, sliderView, look, number.range);
}

void CEditSlider::RemoveChild(CPane* child) {
    // By ID, because a part that is being deleted is no longer of its class.
    if (child != nullptr && child->GetID() == kEditSliderEdit) {
        field_ = nullptr;
    } else if (child != nullptr && child->GetID() == kEditSliderSlider) {
        slider_ = nullptr;
    }
    CPane::RemoveChild(child);
}

CStaticText* CEditSlider::FindLabel() const {
    for (CPane* child : GetChildren()) {
        if (auto* label = dynamic_cast<CStaticText*>(child)) {
            return label;
        }
    }
    return nullptr;
}

void CEditSlider::FinishCreate() {
    CStaticText* label = FindLabel();
    if (label != nullptr && label->GetHotkeyTarget() == nullptr) {
        label->SetHotkeyId(GetID());
    }
    if (label != nullptr && label->GetScrubTarget() == nullptr) {
        label->SetScrubId(GetID());
    }
}

void CEditSlider::SetTrackerIdle(bool on) {
    CPane::SetTrackerIdle(on);
    CallIfPresent(field_, &CView::SetTrackerIdle, on);
    CallIfPresent(slider_, &CView::SetTrackerIdle, on);
    if (CStaticText* label = FindLabel(); label != nullptr && label->GetScrubTarget() == this) {
        label->SetTrackerIdle(on);
    }
}

CDoubleRect CEditSlider::GetLayoutRect(std::int32_t code) const {
    const CDoubleRect content = GetContentRect();
    const bool isRow = code == kEditSliderLeftRow || code == kEditSliderRightRow;
    const double bottom = content.top + (isRow ? offsets_.fieldBottom : offsets_.sliderTop);
    if (code == kEditSliderRight || code == kEditSliderRightRow) {
        return {content.right - offsets_.rightGap + kLabelClearance, content.top, content.right - offsets_.halfEnd,
                bottom};
    }
    return {content.left + offsets_.halfEnd, content.top, content.left + offsets_.fieldLeft - kLabelClearance, bottom};
}

CDoublePoint CEditSlider::StackParts(CDoublePoint (CView::*sizeOf)() const) const {
    if (field_ == nullptr || slider_ == nullptr) {
        return {};
    }
    const CDoublePoint field = (field_->*sizeOf)();
    const CDoublePoint slider = (slider_->*sizeOf)();
    return {std::max(field.x, slider.x), field.y + slider.y + kDefaultGap};
}

// --- Settings that go to the parts -----------------------------------------------------------------------------------

void CEditSlider::SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) {
    value_ = value;
    minimum_ = minimum;
    maximum_ = maximum;
    ConstrainValue();
    CallIfPresent(field_, &CEditNumber::SetValueAndRange, value_, minimum_, maximum_);
    CallIfPresent(slider_, &CZanthSlider::SetValueAndRange, value_, minimum_, maximum_);
}

void CEditSlider::SetMinorIncrement(CNumber increment) {
    minorIncrement_ = increment;
    CallIfPresent(field_, &CEditNumber::SetMinorIncrement, increment);
}

void CEditSlider::SetMajorIncrement(CNumber increment) {
    majorIncrement_ = increment;
    CallIfPresent(field_, &CEditNumber::SetMajorIncrement, increment);
}

void CEditSlider::SetIndeterminate(bool on) {
    CallIfPresent(field_, &CEditNumber::SetIndeterminate, on);
}

void CEditSlider::SetSliderFill(const SliderFill& fill, bool now) {
    CallIfPresent(slider_, &CZanthSlider::SetFill, fill, now);
}

void CEditSlider::SetSliderCustomFill(SliderFillCallback callback, void* data, bool now) {
    CallIfPresent(slider_, &CZanthSlider::SetCustomFill, callback, data, now);
}

void CEditSlider::InvalidateSliderFill(bool now) {
    CallIfPresent(slider_, &CZanthSlider::InvalidateFill, now);
}

void CEditSlider::SetSliderTicks(ESliderTicks ticks, CNumber location, bool now) {
    CallIfPresent(slider_, &CZanthSlider::SetTicks, ticks, location, now);
}

void CEditSlider::SetSliderValueMapper(const SliderValueMapper& mapper) {
    CallIfPresent(slider_, &CZanthSlider::SetValueMapper, mapper);
}

void CEditSlider::SetSliderDefault(CNumber value) {
    CallIfPresent(slider_, &CZanthSlider::SetDefaultValue, value);
}

void CEditSlider::ClearSliderDefault() {
    CallIfPresent(slider_, &CZanthSlider::ClearDefaultValue);
}

void CEditSlider::SetSliderShiftDefault(CNumber value) {
    CallIfPresent(slider_, &CZanthSlider::SetShiftDefaultValue, value);
}

void CEditSlider::ClearSliderShiftDefault() {
    CallIfPresent(slider_, &CZanthSlider::ClearShiftDefaultValue);
}

// --- Input -----------------------------------------------------------------------------------------------------------

void CEditSlider::ShowValueInField() {
    ShowInField(*field_, value_);
    if (!GetNoFocusOnClick()) {
        TakeTargetIfReady(*field_);
    }
}

bool CEditSlider::HandleValue(const CValueMessage& message) {
    const bool fromField = message.GetID() == kEditSliderEdit;
    const CValMsg<CNumber>* report = AsReportOf(fromField ? kEditSliderEdit : kEditSliderSlider, message);
    if (report == nullptr) {
        return false;
    }
    value_ = report->GetValue();
    if (fromField && slider_ != nullptr) {
        slider_->SetValue(value_);
        slider_->Update();
    } else if (!fromField && field_ != nullptr) {
        ShowValueInField();
    }
    RelayReport(*this, *report);
    return true;
}

bool CEditSlider::HandleKey(const CKeyboardMessage& message) {
    if (!IsOperable() || message.GetID() != kMessageKeyDown || !message.GetKeyCode().IsUpOrDownArrow()) {
        return CPane::HandleKey(message);
    }
    const auto step = message.GetVirtualKey() == VK_UP ? &CZanthSlider::StepUp : &CZanthSlider::StepDown;
    CallIfPresent(slider_, step, message.GetModifiers().HasShift() ? majorIncrement_ : minorIncrement_);
    return true;
}

bool CEditSlider::ShortcutKeyPressed(const CKeyboardMessage& message) {
    return field_ != nullptr ? field_->ShortcutKeyPressed(message) : CPane::ShortcutKeyPressed(message);
}

void CEditSlider::LabelAction(const CPointerEvent& event, double delta, EChangeKind kind) {
    using enum CEditNumber::ScrubSource;
    CallIfPresent(field_, &CEditNumber::Scrub, event, delta, kind, GetNoFocusOnClick() ? kOther : kLabel);
}

}  // namespace Welkin
