// How a control that is made of parts presents their reports as its own.
#pragma once

#include "welkin/controls/text/CEditNumber.h"
#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

// Null for a message from elsewhere, or without a number.
[[nodiscard]] inline const CValMsg<CNumber>* AsReportOf(CObjID part, const CValueMessage& message) {
    return message.GetID() == part ? dynamic_cast<const CValMsg<CNumber>*>(&message) : nullptr;
}

inline void RelayReport(CMessenger& control, CValMsg<CNumber> report) {
    report.SetSender(&control);
    report.SetID(control.GetID());
    control.PassValueUp(report);
}

// Shows another part's value at once, selected so that typing replaces it.
inline void ShowInField(CEditNumber& field, CNumber value) {
    field.SetIndeterminate(false);
    field.SetValue(value);
    field.SelectAll();
    field.Update();
}

}  // namespace Welkin
