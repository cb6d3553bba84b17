// The private desktop that all window tests rely on: real windows, real input and a screen that can be read.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/DesktopInput.h"
#include "tests/support/Screenshot.h"

namespace {

TEST(Desktop, ShowsAWindowThatReceivesARealClick) {
    const WNDCLASSW windowClass{.lpfnWndProc = ::DefWindowProcW,
                                .hbrBackground = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)),
                                .lpszClassName = L"DesktopTest"};
    ASSERT_TRUE(::RegisterClassW(&windowClass));
    HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);

    std::optional<LPARAM> pressedAt;
    const auto pump = [&] {
        for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ::DispatchMessageW(&message)) {
            if (message.hwnd == window && message.message == WM_LBUTTONDOWN)
                pressedAt = message.lParam;
        }
    };
    Testing::DesktopInput& desktop = Testing::DesktopInput::Get();
    desktop.MoveTo({130, 140});
    while (!desktop.Where(0, Testing::DesktopInput::XWindowOf(window)).isPointerIn) {
        pump();
    }
    desktop.Button(1, true);
    desktop.Button(1, false);

    while (!pressedAt || Testing::Screenshot::OfClientArea(window).At(100, 100) != 0x808080) {
        pump();
    }
    EXPECT_EQ(pressedAt, MAKELPARAM(30, 40));
    ::DestroyWindow(window);
}

}  // namespace
