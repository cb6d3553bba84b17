// How a keyboard shortcut is written in a menu.
#pragma once

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/process/Keys.h"

namespace Welkin {

// Localized, such as "Ctrl+Shift+Z". Empty for a key without a name.
[[nodiscard]] CUtf8String GetKeyShortcutText(const KeyShortcut& shortcut);

}  // namespace Welkin
