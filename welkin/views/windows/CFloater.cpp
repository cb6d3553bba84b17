/*
 * Passes the keyboard target up on Return in a usable toolbar, then still hands that same key to
 * CWindow.
 */
#include "welkin/views/windows/CFloater.h"

#include "welkin/runtime/process/CKeyboardMessage.h"

namespace Welkin {

bool CToolbar::HandleKey(const CKeyboardMessage& message) {
    if (IsVisible() && IsActive() && IsEnabled() && message.IsReturnKey()) {
        PassTargetUp();
    }
    return CWindow::HandleKey(message);
}

}  // namespace Welkin
