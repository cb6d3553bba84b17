#include "welkin/controls/sliders/CEditPopupSlider.h"

#include <string>

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/sliders/NumberRelay.h"
#include "welkin/graphics/ports/LineHeight.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

constexpr SliderShape kSliderShape{kControlSize_Small, kControlOrient_Horizontal};
// What the well's frame and the arrow add to the size of the field.
constexpr CDoublePoint kAroundField{2 * WellGeometry::kFrameWidth + WellGeometry::kButtonWidth,
                                    2 * WellGeometry::kFrameWidth};
// The field's white space and the room for its caret.
constexpr CDoublePoint kAroundText{4.0, 2.0};
// The field keeps off the well's left and top edges.
constexpr double kFieldIndent = 1.0;
constexpr double kPopupDrop = 3.0;

// Of the longest whole number in the range, with its sign.
double CountCharacters(const SliderRange& range) {
    const double largest = std::min<double>(std::max(std::abs(range.minimum), std::abs(range.maximum)), INT32_MAX);
    const auto digits = static_cast<double>(std::to_string(std::llround(largest)).size());
    return std::round(range.minimum) < 0 ? digits + 1 : digits;
}

}  // namespace

CEditPopupSlider::CEditPopupSlider(CView* parent, UlxGeneratorContext& context)
    : SliderPopupOpener(parent, context, kEditPopupSliderPopup, kSliderShape) {
    CreateField(context);
}

void CEditPopupSlider::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    CSystemPort& port = *container.GetPort();
    const CFontState font = ReadControlFont(context);
    const FontMetrics metrics = port.GetFontMetricsFor(font);
    const double digits = std::max<double>(CountCharacters(ReadSliderRange(context)), ReadTextDigits(context));
    const CDoublePoint text(
        std::max(digits * port.MeasureTextWithFont("0", font), ReadTextCharacters(context) * metrics.maxCharWidth),
        GetLineHeight(metrics));
    const CDoublePoint size = text + kAroundText + kAroundField;
    context.record.FillUnsetSize(size.x + ReadPadWidth(context), size.y + ReadPadHeight(context));
}

void CEditPopupSlider::CreateField(const UlxGeneratorContext& context) {
    const CDoubleRect well = CEditPopupSlider::GetWellInterior();
    const ViewSetup view{.frame = {well.left + kFieldIndent, well.top + kFieldIndent, well.right, well.bottom},
                         .options = kView_TabStop,
                         .binding = kBind_XSizeable | kBind_YSizeable,
                         .id = kEditPopupSliderEdit};
    const EditFieldSetup field{.font = ReadControlFont(context),
                               .options = kEdit_NoFrame,
                               .align = ReadTextAlignX(context),
                               .maxCharacters = ReadMaxCharacters(context)};
    NumberFieldSetup number = ReadNumberFieldSetup(context);
    number.range = {value_, minimum_, maximum_};
    field_ = &MakePane<CEditNumber>(*this, view, field, number);
    field_->SetVerticalArrowsToWindow(true);
}

void CEditPopupSlider::RemoveChild(CPane* child) {
    // By ID, because a field that is being deleted is no longer of its class.
    if (child != nullptr && child->GetID() == kEditPopupSliderEdit) {
        field_ = nullptr;
    }
    CPane::RemoveChild(child);
}

// --- Geometry and drawing --------------------------------------------------------------------------------------------

CDoublePoint CEditPopupSlider::GetMinimumSize() const {
    return field_ != nullptr ? field_->GetMinimumSize() + kAroundField : CDoublePoint();
}

CDoublePoint CEditPopupSlider::GetPreferredSize() const {
    return field_ != nullptr ? field_->GetPreferredSize() + kAroundField : CDoublePoint();
}

MenuPlacement CEditPopupSlider::PlacePopup() const {
    return {.point = GetContentRect().BottomRight() + CDoublePoint(0.0, kPopupDrop), .alignment = {1.0, 0.0}};
}

void CEditPopupSlider::SetArrowState(MenuOpenerState state) {
    if (std::exchange(arrow_, state) != state) {
        RefreshOwnRegion(CRegion(GetArrowRect()), true);
    }
}

void CEditPopupSlider::DrawContent(const CDrawArea& area) {
    area.GetPort().FillRect(GetContentRect(), GetDrawTools()->GetFacePaint());
    SkinFor(*this, area)
        .DrawPopupButton(GetContentRect(), WellGeometry::kButtonWidth,
                         {.enabled = IsEnabled() && IsActive(), .pressed = arrow_.pressed});
}

// --- The value -------------------------------------------------------------------------------------------------------

void CEditPopupSlider::SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) {
    SliderPopupOpener::SetValueAndRange(value, minimum, maximum);
    if (field_ != nullptr) {
        field_->SetValueAndRange(value_, minimum_, maximum_);
    }
}

void CEditPopupSlider::SetIndeterminate(bool on) {
    if (field_ != nullptr) {
        field_->SetIndeterminate(on);
    }
}

CNumber CEditPopupSlider::GetIncrement(bool major) const {
    return major ? GetPopupSetup().majorIncrement : GetPopupSetup().minorIncrement;
}

void CEditPopupSlider::StepBy(CNumber delta) {
    if (field_ != nullptr) {
        field_->StepUp(delta);
    }
}

void CEditPopupSlider::PopupValueChanged() {
    if (field_ != nullptr) {
        ShowInField(*field_, value_);
    }
}

bool CEditPopupSlider::HandleValue(const CValueMessage& message) {
    const CValMsg<CNumber>* report = AsReportOf(kEditPopupSliderEdit, message);
    if (report == nullptr) {
        return SliderPopupOpener::HandleValue(message);
    }
    value_ = report->GetValue();
    if (CSliderPopup* popup = GetPopup()) {
        popup->SetValue(value_);
        popup->Update();
    }
    RelayReport(*this, *report);
    return true;
}

// --- Keys and labels -------------------------------------------------------------------------------------------------

CMessenger* CEditPopupSlider::GetSelfIfReady() {
    const bool toField = !GetNoFocusOnClick() && field_ != nullptr && field_->IsReady();
    return toField ? field_ : CPane::GetSelfIfReady();
}

CMessenger* CEditPopupSlider::FindReadyUpward() {
    CMessenger* ready = GetSelfIfReady();
    return ready != nullptr ? ready : CPane::FindReadyUpward();
}

bool CEditPopupSlider::HandleKey(const CKeyboardMessage& message) {
    const bool steps = IsOperable() && message.GetID() == kMessageKeyDown && message.GetKeyCode().IsUpOrDownArrow();
    if (!steps) {
        return CPane::HandleKey(message);
    }
    const bool major = message.GetModifiers().HasShift();
    message.GetVirtualKey() == VK_UP ? StepUp(major) : StepDown(major);
    return true;
}

bool CEditPopupSlider::ShortcutKeyPressed(const CKeyboardMessage& message) {
    return field_ != nullptr ? field_->ShortcutKeyPressed(message) : CPane::ShortcutKeyPressed(message);
}

void CEditPopupSlider::LabelAction(const CPointerEvent& event, double delta, EChangeKind kind) {
    using enum CEditNumber::ScrubSource;
    if (field_ != nullptr) {
        field_->Scrub(event, delta, kind, GetNoFocusOnClick() ? kOther : kLabel);
    }
}

}  // namespace Welkin
