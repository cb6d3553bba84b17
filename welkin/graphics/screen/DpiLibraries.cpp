#include "welkin/graphics/screen/DpiLibraries.h"

#include <cstdint>

#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/Environment.h"

namespace Welkin {
namespace {

constexpr std::intptr_t kPerMonitorAwareV2Context = -4;

HMODULE User32Module() {
    static const HMODULE module = LoadSystemLibrary(L"User32.dll", 10, 0, 0);
    return module;
}

HMODULE ShcoreModule() {
    static const HMODULE module = LoadSystemLibrary(L"Shcore.dll", 6, 3, 0);
    return module;
}

}  // namespace

HMODULE LoadSystemLibrary(const wchar_t* fileName, DWORD major, DWORD minor, WORD servicePack) {
    if (!IsOSVersionAtLeast(major, minor, servicePack)) {
        return nullptr;
    }
    const ScopedActivationContext context;
    return ::LoadLibraryW(fileName);
}

User10Library::User10Library() : LibraryLoader(User32Module()) {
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
