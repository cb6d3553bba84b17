// What every button can do, native or drawn by the framework. It is a second base beside the button's pane, and shares
// that pane's messenger, and so its ID.
#pragma once

#include "welkin/layout/constants/ControlConstants.h"
#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

class CButtonControl : public virtual CMessenger {
public:
    // Acts as a click by the user does. False when the button cannot be clicked just now.
    virtual bool Click() = 0;
    [[nodiscard]] virtual EButtonValue GetValue() const = 0;
    // Sends no message; neither do the shorthands below.
    virtual void SetValue(EButtonValue value) = 0;

    [[nodiscard]] EButtonKind GetButtonKind() const { return buttonKind_; }
    [[nodiscard]] bool IsRadioButton() const { return buttonKind_ == kRadioButton; }
    [[nodiscard]] bool IsOff() const { return GetValue() == EButtonValue::kOff; }
    [[nodiscard]] bool IsOn() const { return GetValue() == EButtonValue::kOn; }
    void SetOnOff(bool on) { SetValue(on ? EButtonValue::kOn : EButtonValue::kOff); }
    void SetOn() { SetOnOff(true); }
    void SetOff() { SetOnOff(false); }
    // A neutral button becomes on.
    void Toggle() { SetOnOff(!IsOn()); }

protected:
    explicit CButtonControl(EButtonKind kind) : buttonKind_(kind) {}

private:
    EButtonKind buttonKind_;
};

}  // namespace Welkin
