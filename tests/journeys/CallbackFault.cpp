// A program whose window procedure ends in the exception that its argument names as the system creates the window, for
// the test of how ctest runs the Windows test programs: trap, access, throw, or caught (thrown and caught inside).
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "welkin/runtime/base/Win32.h"

namespace {

const char* fault = "";

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CREATE) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (std::strcmp(fault, "trap") == 0) {
        __builtin_trap();
    } else if (std::strcmp(fault, "access") == 0) {
        *static_cast<volatile int*>(nullptr) = 1;
    } else if (std::strcmp(fault, "throw") == 0) {
        throw std::runtime_error("thrown");
    } else {
        try {
            throw std::runtime_error("caught");
        } catch (const std::exception&) {
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
    std::printf("The window was %s.\n", window != nullptr ? "made" : "refused");
    return 0;
}
