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
// Loads a library of the system folder, within the module's activation context, and never one of that name that the
// search order would find elsewhere. Null where the system has none. Each library is to be loaded once for the process,
// by a function-local static, and never freed, since that would have to happen under the loader's lock, as the module
// is unloaded.
[[nodiscard]] HMODULE LoadSystemLibrary(const wchar_t* fileName);
// Replaces ::LoadLibraryExW for LoadSystemLibrary, so that tests can play a system whose loader is older. Answers the
// function set before.
using LoadLibraryFunction = HMODULE(WINAPI*)(const wchar_t* fileName, HANDLE reserved, DWORD flags);
LoadLibraryFunction SetLoadLibraryFunction(LoadLibraryFunction function);
// The visual-styles library, loaded on first use; null where the system has none.
[[nodiscard]] HMODULE GetVisualStylesModule();
// True when visual styles are off or missing.
bool IsAppUnthemed();
uint32_t GetAnsiCodePage();
// The character set of the stock system font, read once.
uint8_t GetSystemFontCharset();

// Names the calling thread for an attached debugger; does nothing without one.
void SetDebuggerThreadName(const char* name);

}  // namespace Welkin
