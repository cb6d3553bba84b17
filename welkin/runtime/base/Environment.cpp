#include "welkin/runtime/base/Environment.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/ScopeExit.h"

// The linker's name for the start of the module being linked.
extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier)

namespace Welkin {
namespace {

// The exception by which debuggers learn a thread's name, and its arguments.
constexpr DWORD kThreadNameException = 0x406D1388;

struct ThreadNameRecord {
    DWORD type = 0x1000;
    const char* name = nullptr;
    DWORD threadId = static_cast<DWORD>(-1);  // the calling thread
    DWORD flags = 0;
};

LONG CALLBACK SwallowThreadNameException(EXCEPTION_POINTERS* exception) {
    return exception->ExceptionRecord->ExceptionCode == kThreadNameException ? EXCEPTION_CONTINUE_EXECUTION
                                                                             : EXCEPTION_CONTINUE_SEARCH;
}

LoadLibraryFunction loadLibrary = ::LoadLibraryExW;

// Empty when the system does not say where its folder is.
std::wstring SystemFolderPathOf(const wchar_t* fileName) {
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = ::GetSystemDirectoryW(folder.data(), UINT{folder.size()});
    if (length == 0 || length >= folder.size()) {
        return {};
    }
    return std::wstring(folder.data(), length) + L'\\' + fileName;
}

uint8_t ReadSystemFontCharset() {
    LOGFONTW font{};
    return ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof font, &font) ? font.lfCharSet : DEFAULT_CHARSET;
}

}  // namespace

HINSTANCE GetPluginInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

HINSTANCE GetApplicationInstance() {
    return ::GetModuleHandleW(nullptr);
}

HANDLE GetProcessHeapHandle() {
    return ::GetProcessHeap();
}

bool IsOSVersionAtLeast(uint32_t major, uint32_t minor, uint16_t servicePackMajor) {
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof version;
    version.dwMajorVersion = major;
    version.dwMinorVersion = minor;
    version.wServicePackMajor = servicePackMajor;

    DWORD fields = 0;
    ULONGLONG conditions = 0;
    for (const DWORD field : {VER_MAJORVERSION, VER_MINORVERSION, VER_SERVICEPACKMAJOR}) {
        fields |= field;
        conditions = ::VerSetConditionMask(conditions, field, VER_GREATER_EQUAL);
    }
    return ::VerifyVersionInfoW(&version, fields, conditions);
}

HMODULE LoadSystemLibrary(const wchar_t* fileName) {
    const ScopedActivationContext context;
    if (const HMODULE module = loadLibrary(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return module;
    }
    // Windows 6.0, and 6.1 without the loader update that brought the flag, refuse it. A full path is looked up nowhere
    // else, and with it the library's own imports are sought in the system folder first.
    const std::wstring path = SystemFolderPathOf(fileName);
    return path.empty() ? nullptr : loadLibrary(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

LoadLibraryFunction SetLoadLibraryFunction(LoadLibraryFunction function) {
    return std::exchange(loadLibrary, function);
}

HMODULE GetVisualStylesModule() {
    static const HMODULE module = LoadSystemLibrary(L"uxtheme.dll");
    return module;
}

bool IsAppUnthemed() {
    static const auto isAppThemed = FindExport<BOOL(WINAPI*)()>(GetVisualStylesModule(), "IsAppThemed");
    return !isAppThemed || !isAppThemed();
}

uint32_t GetAnsiCodePage() {
    return ::GetACP();
}

uint8_t GetSystemFontCharset() {
    static const uint8_t charset = ReadSystemFontCharset();
    return charset;
}

void SetDebuggerThreadName(const char* name) {
    if (!::IsDebuggerPresent()) {
        return;
    }
    void* const handler = ::AddVectoredExceptionHandler(TRUE, SwallowThreadNameException);
    if (!handler) {
        return;
    }
    const ScopeExit removeHandler([handler] { ::RemoveVectoredExceptionHandler(handler); });
    const ThreadNameRecord record{.name = name};
    ::RaiseException(kThreadNameException, 0, sizeof record / sizeof(ULONG_PTR),
                     reinterpret_cast<const ULONG_PTR*>(&record));
}

}  // namespace Welkin
