#include "welkin/controls/buttons/CButtonTracker.h"

#include "welkin/controls/buttons/CCustomButton.h"

namespace Welkin {

CButtonTracker::CButtonTracker(CCustomButton& button) : CTracker(&button), button_(button) {}

// The click waits until the tracking is over: it may open a modal window, or delete the button.
void CButtonTracker::Track(const CMouseEvent& press) {
    CTracker::Track(press);
    if (inside_) {
        button_.ClickAction(press.modifiers, press.time);
    }
}

bool CButtonTracker::TrackStarted() {
    SetInside(true);
    return true;
}

bool CButtonTracker::TrackMoved(bool, bool) {
    SetInside(button_.HitTest(current_.position));
    return true;
}

void CButtonTracker::TrackEnded(bool cancelled) {
    inside_ = inside_ && !cancelled;
    ButtonState state = button_.GetState();
    state.tracked = state.pressed = false;
    // A click draws the button itself, once it has its new value.
    button_.SetState(state, !inside_);
}

void CButtonTracker::SetInside(bool inside) {
    inside_ = inside;
    ButtonState state = button_.GetState();
    state.tracked = true;
    state.pressed = inside;
    button_.SetState(state, true);
}

}  // namespace Welkin
