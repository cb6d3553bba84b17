// Facts about the module and the system that it runs on.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// The module that this code is linked into: the plug-in, or a program that uses the framework directly.
HINSTANCE GetPluginInstance();
// The host's executable.
HINSTANCE GetApplicationInstance();
HANDLE GetProcessHeapHandle();

bool IsOSVersionAtLeast(uint32_t major, uint32_t minor, uint16_t servicePackMajor);
// The visual-styles library, loaded on first use; null where the system has none. It is never freed, since that would
// have to happen under the loader's lock, as the module is unloaded.
[[nodiscard]] HMODULE GetVisualStylesModule();
// True when visual styles are off or missing.
bool IsAppUnthemed();
uint32_t GetAnsiCodePage();
// The character set of the stock system font, read once.
uint8_t GetSystemFontCharset();

// Names the calling thread for an attached debugger; does nothing without one.
void SetDebuggerThreadName(const char* name);

}  // namespace Welkin
