/*
 * Samples the Alt key and relabels the button only when the key's state has changed, so repeated
 * polls cause no redrawing.
 */
#include "deblur/dialog/main/ResetKeyWatcher.h"

#include "welkin/controls/buttons/CPushButton.h"
#include "welkin/runtime/process/Keys.h"

namespace Project {

void ResetKeyWatcher::Poll() {
    const bool altDown = GetModifierState(/*synchronous=*/false).HasAlt();
    if (altDown == reset_) {
        return;
    }
    // Recorded before the button is looked up, so IsReset follows the key even if the layout lacks
    // that button.
    reset_ = altDown;
    if (auto* button = dynamic_cast<CPushButton*>(dialog_.FindChildViewByID(button_.id))) {
        button->SetText(reset_ ? button_.resetLabel : button_.cancelLabel);
        button->Refresh(/*now=*/true);
    }
}

}  // namespace Project
