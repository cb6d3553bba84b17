// A program whose callback ends in the exception that its argument names, for the test of how the Windows test
// programs run: trap, access or throw in the window procedure as the system creates the window, timer for an access
// violation in a timer procedure, or caught for an exception thrown and caught inside the window procedure.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "tests/support/ProgramFaults.h"
#include "welkin/runtime/base/Win32.h"

namespace {

const char* fault = "";

void Fault() {
    if (std::strcmp(fault, "trap") == 0) {
        __builtin_trap();
    } else if (std::strcmp(fault, "access") == 0 || std::strcmp(fault, "timer") == 0) {
        // Not null, which the checked build would trap before the processor could fault.
        *reinterpret_cast<volatile int*>(std::uintptr_t{16}) = 1;
    } else if (std::strcmp(fault, "throw") == 0) {
        throw std::runtime_error("thrown");
    } else {
        try {
            throw std::runtime_error("caught");
        } catch (const std::exception&) {
        }
    }
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CREATE) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (std::strcmp(fault, "timer") != 0) {
        Fault();
    }
    return 0;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    Fault();
}

}  // namespace

int main(int argc, char** argv) {
    Testing::EndProgramAtFaults();
    fault = argc > 1 ? argv[1] : "";
    WNDCLASSW type{};
    type.lpfnWndProc = Procedure;
    type.hInstance = ::GetModuleHandleW(nullptr);
    type.lpszClassName = L"CallbackFault";
    if (::RegisterClassW(&type) == 0) {
        return 2;
    }
    const HWND window =
        ::CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
    if (std::strcmp(fault, "timer") == 0) {
        ::SetTimer(nullptr, 0, 1, OnTimer);
        MSG message{};
        if (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::DispatchMessageW(&message);
        }
    }
    std::printf("The window was %s.\n", window != nullptr ? "made" : "refused");
    return 0;
}
