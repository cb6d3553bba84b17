// How a drawn control is clicked without the mouse.
#pragma once

#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/CProcess.h"

namespace Welkin {

// Holds the pressed look, and the thread, long enough to be seen, and then runs the control's click action. False for
// a control that cannot be clicked just now.
template <class Control>
bool ShowAndPerformClick(Control& control) {
    constexpr double kPressedSeconds = 0.2;
    if (!control.IsVisible() || !control.IsActive() || !control.IsEnabled()) {
        return false;
    }
    const auto before = control.GetState();
    auto pressed = before;
    pressed.pressed = true;
    control.SetState(pressed, true);
    SleepSeconds(kPressedSeconds);
    control.SetState(before, true);
    control.ClickAction(GetProcess()->GetCurrentModifiers(), GetProcess()->GetCurrentMessageTime());
    return true;
}

}  // namespace Welkin
