#include "tests/support/SystemFaults.h"

#include <atomic>
#include <tuple>

#include "tests/support/Imports.h"
#include "welkin/runtime/base/Handles.h"

namespace Testing {
namespace {

constexpr wchar_t kRuntime[] = L"msvcrt.dll";
constexpr wchar_t kKernel[] = L"kernel32.dll";
constexpr int kNoSize = -1;

std::atomic<const SystemFaults::ShouldFail*> current = nullptr;

// Stands in for one function, which fails by answering 0. It has that function's address from the library, since the
// test program's own import may be the one that is redirected.
template <SystemCall kCall, int kSizeArgument, class Result, class... Arguments>
struct Gate {
    static void Install(HMODULE module, const wchar_t* library, const char* name) {
        original = Welkin::FindExport<decltype(original)>(::GetModuleHandleW(library), name);
        RedirectImport(module, library, name, Pass);
    }

    static Result Pass(Arguments... arguments) {
        size_t bytes = 0;
        if constexpr (kSizeArgument != kNoSize) {
            bytes = std::get<kSizeArgument>(std::tuple(arguments...));
        }
        if (const SystemFaults::ShouldFail* shouldFail = current; shouldFail && (*shouldFail)(kCall, bytes)) {
            ::SetLastError(kCall == SystemCall::kAllocate ? ERROR_NOT_ENOUGH_MEMORY : ERROR_IO_DEVICE);
            return {};
        }
        return original(arguments...);
    }

    static inline Result (*original)(Arguments...) = nullptr;
};

}  // namespace

SystemFaults::SystemFaults(HMODULE module, ShouldFail shouldFail) : shouldFail_(std::move(shouldFail)) {
    using enum SystemCall;
    Gate<kAllocate, 0, void*, size_t>::Install(module, kRuntime, "malloc");
    Gate<kAllocate, 1, void*, void*, size_t>::Install(module, kRuntime, "realloc");
    Gate<kAllocate, 0, void*, size_t, size_t>::Install(module, kRuntime, "_aligned_malloc");
    Gate<kAllocate, 2, void*, HANDLE, DWORD, SIZE_T>::Install(module, kKernel, "HeapAlloc");
    Gate<kReadFile, 2, BOOL, HANDLE, void*, DWORD, DWORD*, OVERLAPPED*>::Install(module, kKernel, "ReadFile");
    Gate<kWriteFile, 2, BOOL, HANDLE, const void*, DWORD, DWORD*, OVERLAPPED*>::Install(module, kKernel, "WriteFile");
    Gate<kSetFileLength, kNoSize, BOOL, HANDLE>::Install(module, kKernel, "SetEndOfFile");
    current = &shouldFail_;
}

SystemFaults::~SystemFaults() {
    current = nullptr;
}

}  // namespace Testing
