/*
 * Keeps a number and its range in the control and shares them with a popup slider that is built at
 * the first press. Changes of value and range flow down through SetValueAndRange; the popup's
 * reports come back through HandleValue, which stores the value and relays it. The popup's closing
 * arrives in HandleCommand, so the opened look lasts until then, whether a release or a later
 * click closed it.
 */
#include "welkin/controls/sliders/SliderPopupOpener.h"

#include "welkin/controls/sliders/NumberRelay.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {

SliderPopupOpener::SliderPopupOpener(CView* parent, UlxGeneratorContext& context, CObjID popupId,
                                     const SliderShape& shape)
    : SliderPopupOpener(parent, context, popupId, shape, ReadSliderRange(context)) {}

SliderPopupOpener::SliderPopupOpener(CView* parent, UlxGeneratorContext& context, CObjID popupId,
                                     const SliderShape& shape, const SliderRange& range)
    : CPane(parent, context, WithOptions(ReadViewSetup(parent, context), kView_Target | kView_InvalidOnActivate)),
      CSliderControl(range.value, range.minimum, range.maximum),
      popupId_(popupId),
      setup_(ReadSliderPopupSetup(context, shape)) {
    CSliderControl::ConstrainValue();
}

void SliderPopupOpener::Dispose() {
    // The popup was built with a reference to this control, so it goes before the pane itself is
    // taken down.
    popup_.reset();
    CPane::Dispose();
}

void SliderPopupOpener::SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) {
    std::tie(value_, minimum_, maximum_) = std::tie(value, minimum, maximum);
    // Constrains first, so that the popup is given the same value that the control ends up with.
    // Without a popup nothing is lost, since OpenPopup builds it from these members.
    ConstrainValue();
    if (popup_) {
        popup_->SetValueAndRange(value_, minimum_, maximum_);
    }
}

bool SliderPopupOpener::HitsOpener(CDoublePoint point) const {
    return IsEnabled() && IsActive() && HitsRect(GetOpenerRect(), point);
}

void SliderPopupOpener::LeftMouseDown(const CMouseEvent& event) {
    if (!HitsOpener(event.position)) {
        // A press beside the opener, on a control that itself sits in a popup, closes the popups
        // above that one.
        if (const auto* window = dynamic_cast<const CPopup*>(GetWindow())) {
            CPopup::CloseAbove(window, Repaint::kNow);
        }
    } else if (popup_ && popup_->IsOpen()) {
        CPopup::CloseThrough(popup_.get(), Repaint::kNow);
    } else {
        OpenPopup(event);
    }
}

void SliderPopupOpener::OpenPopup(const CMouseEvent& press) {
    if (!popup_) {
        popup_ = std::make_unique<CSliderPopup>(*this, popupId_, setup_, SliderRange{value_, minimum_, maximum_});
    }
    ShowPopupOpen(true);
    const MenuPlacement placement = PlacePopup();
    // True for a held press, whose release has to close the popup; after a quick click the popup
    // stays open.
    const bool held = popup_->PopUp(EventAt(press, LocalToScreen(press.position)), LocalToScreen(placement.point),
                                    placement.alignment);
    // Closing through a popup that has closed meanwhile would close all the others.
    if (held && popup_->IsOpen()) {
        CPopup::CloseThrough(popup_.get(), Repaint::kNow);
    }
}

bool SliderPopupOpener::HandleCommand(const CCommandMessage& message) {
    const bool closed = popup_ && message.GetID() == kMessagePopupClosed && message.GetSender() == popup_.get();
    if (closed) {
        ShowPopupOpen(false);
    }
    return closed;
}

bool SliderPopupOpener::HandleValue(const CValueMessage& message) {
    const CValMsg<CNumber>* report = AsReportOf(popupId_, message);
    if (report == nullptr) {
        return false;
    }
    // Stored before the hook and the relay, so that both find the new value in the control.
    value_ = report->GetValue();
    PopupValueChanged();
    RelayReport(*this, *report);
    return true;
}

}  // namespace Welkin
