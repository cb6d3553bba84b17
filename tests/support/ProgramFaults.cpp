#include "tests/support/ProgramFaults.h"

#include <cstdio>
#include <cwchar>

#include "welkin/runtime/base/Win32.h"

namespace Testing {
namespace {

bool IsFault(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_IN_PAGE_ERROR:
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_PRIV_INSTRUCTION:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_INT_OVERFLOW:
        case EXCEPTION_STACK_OVERFLOW:
        case EXCEPTION_DATATYPE_MISALIGNMENT:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return true;
        default: return false;
    }
}

bool IsInSystemModule(const void* address) {
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module)) {
        return false;
    }
    wchar_t system[MAX_PATH];
    wchar_t path[MAX_PATH];
    const UINT systemLength = ::GetSystemWindowsDirectoryW(system, MAX_PATH);
    const DWORD pathLength = ::GetModuleFileNameW(module, path, MAX_PATH);
    return systemLength > 0 && systemLength < MAX_PATH && pathLength > systemLength &&
           _wcsnicmp(path, system, systemLength) == 0 && path[systemLength] == L'\\';
}

LONG CALLBACK EndAtFault(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (!IsFault(record.ExceptionCode) || IsInSystemModule(record.ExceptionAddress)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    std::fflush(nullptr);
    char line[160];
    const int length = std::snprintf(line, sizeof line, "The program faulted: exception %08lX at %p.\n",
                                     record.ExceptionCode, record.ExceptionAddress);
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
    ::TerminateProcess(::GetCurrentProcess(), kFaultExitCode);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void EndProgramAtFaults() {
    // Last among the vectored handlers, after one that deals with an exception of its own; all of them come before
    // the handlers of the code that raised it.
    ::AddVectoredExceptionHandler(FALSE, EndAtFault);
}

}  // namespace Testing
