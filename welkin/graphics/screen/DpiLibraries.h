// The DPI functions that only later versions of Windows have, bound at run time.
#pragma once

#include "welkin/runtime/base/Handles.h"

namespace Welkin {

// The entry points of a system library that is loaded once for the process. The library is never freed, since that
// would have to happen under the loader's lock, as the module is unloaded; so a binding may be copied and dropped
// freely.
class LibraryLoader {
protected:
    // Null stands for a library that the system lacks or is too old for.
    explicit LibraryLoader(HMODULE module) : module_(module) {}

    // The pointer becomes null when the library is not loaded or lacks the export.
    template <typename Function>
    void Bind(Function*& function, const char* name) const {
        function = FindExport<Function*>(module_, name);
    }

private:
    HMODULE module_;
};

// Windows 6.0 and later; otherwise the pointer is null. Looked up, so that the module still loads where it is missing.
struct User6Library : LibraryLoader {
    User6Library();

    BOOL(WINAPI* setProcessDpiAware)();
};

// Windows 10 and later; otherwise every pointer is null.
struct User10Library : LibraryLoader {
    User10Library();

    BOOL(WINAPI* systemParametersInfoForDpi)(UINT action, UINT parameter, void* data, UINT flags, UINT dpi);
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT* rect, DWORD style, BOOL hasMenu, DWORD exStyle, UINT dpi);
    UINT(WINAPI* getDpiForWindow)(HWND window);
    HANDLE(WINAPI* setThreadDpiAwarenessContext)(HANDLE context);
    HANDLE(WINAPI* getThreadDpiAwarenessContext)();
    BOOL(WINAPI* areDpiAwarenessContextsEqual)(HANDLE a, HANDLE b);
};

// Windows 8.1 and later; otherwise the pointer is null.
struct SHCoreLibrary : LibraryLoader {
    SHCoreLibrary();

    HRESULT(WINAPI* getDpiForMonitor)(HMONITOR monitor, int dpiType, UINT* dpiX, UINT* dpiY);
};

// Whether the thread was per-monitor aware (version 2) at the first call.
[[nodiscard]] bool IsPerMonitorV2Aware();

}  // namespace Welkin
