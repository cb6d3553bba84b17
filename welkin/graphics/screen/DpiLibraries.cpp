#include "welkin/graphics/screen/DpiLibraries.h"

#include <cstdint>

#include "welkin/runtime/base/Environment.h"

namespace Welkin {
namespace {

constexpr std::intptr_t kPerMonitorAwareV2Context = -4;

// One User32 for every binding; each asks for the version of Windows that brought its functions.
HMODULE User32Module() {
    static const HMODULE module = LoadSystemLibrary(L"User32.dll");
    return module;
}

HMODULE User6Module() {
    static const HMODULE module = IsOSVersionAtLeast(6, 0, 0) ? User32Module() : nullptr;
    return module;
}

HMODULE User10Module() {
    static const HMODULE module = IsOSVersionAtLeast(10, 0, 0) ? User32Module() : nullptr;
    return module;
}

HMODULE ShcoreModule() {
    static const HMODULE module = IsOSVersionAtLeast(6, 3, 0) ? LoadSystemLibrary(L"Shcore.dll") : nullptr;
    return module;
}

}  // namespace

User6Library::User6Library() : LibraryLoader(User6Module()) {
    Bind(setProcessDpiAware, "SetProcessDPIAware");
}

User10Library::User10Library() : LibraryLoader(User10Module()) {
    Bind(systemParametersInfoForDpi, "SystemParametersInfoForDpi");
    Bind(adjustWindowRectExForDpi, "AdjustWindowRectExForDpi");
    Bind(getDpiForWindow, "GetDpiForWindow");
    Bind(setThreadDpiAwarenessContext, "SetThreadDpiAwarenessContext");
    Bind(getThreadDpiAwarenessContext, "GetThreadDpiAwarenessContext");
    Bind(areDpiAwarenessContextsEqual, "AreDpiAwarenessContextsEqual");
}

SHCoreLibrary::SHCoreLibrary() : LibraryLoader(ShcoreModule()) {
    Bind(getDpiForMonitor, "GetDpiForMonitor");
}

bool IsPerMonitorV2Aware() {
    static const bool aware = [] {
        const User10Library user;
        return user.getThreadDpiAwarenessContext && user.areDpiAwarenessContextsEqual &&
               user.areDpiAwarenessContextsEqual(user.getThreadDpiAwarenessContext(),
                                                 reinterpret_cast<HANDLE>(kPerMonitorAwareV2Context));
    }();
    return aware;
}

}  // namespace Welkin
