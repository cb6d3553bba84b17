/*
 * Claims the one menu message with kMenuApple and enables its item; any other gets false, without
 * asking CWindow.
 */
#include "welkin/views/windows/CDialog.h"

#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {

bool CDialog::HandleMenu(const CMenuMessage& message) {
    if (message.GetID() != kMenuApple) {
        return false;
    }
    message.EnableItem();
    return true;
}

}  // namespace Welkin
