#include "welkin/graphics/screen/DpiLibraries.h"

#include <cstdint>

#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/Environment.h"

namespace Welkin {
namespace {

constexpr std::intptr_t kPerMonitorAwareV2Context = -4;

}  // namespace

LibraryLoader::LibraryLoader(const wchar_t* fileName, DWORD major, DWORD minor, WORD servicePack) {
    if (IsOSVersionAtLeast(major, minor, servicePack)) {
        const ScopedActivationContext context;
        module_.Reset(::LoadLibraryW(fileName));
    }
}

User10Library::User10Library() : LibraryLoader(L"User32.dll", 10, 0, 0) {
    Bind(systemParametersInfoForDpi, "SystemParametersInfoForDpi");
    Bind(adjustWindowRectExForDpi, "AdjustWindowRectExForDpi");
    Bind(getDpiForWindow, "GetDpiForWindow");
    Bind(setThreadDpiAwarenessContext, "SetThreadDpiAwarenessContext");
    Bind(getThreadDpiAwarenessContext, "GetThreadDpiAwarenessContext");
    Bind(areDpiAwarenessContextsEqual, "AreDpiAwarenessContextsEqual");
}

SHCoreLibrary::SHCoreLibrary() : LibraryLoader(L"Shcore.dll", 6, 3, 0) {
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
