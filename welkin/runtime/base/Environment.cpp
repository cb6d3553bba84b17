#include "welkin/runtime/base/Environment.h"

#include <initializer_list>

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

HMODULE GetVisualStylesModule() {
    static const HMODULE module = ::LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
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
