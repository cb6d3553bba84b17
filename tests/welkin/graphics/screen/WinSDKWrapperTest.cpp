/*
 * Checks how scale factors are chosen and how view units are turned into pixels and back. The
 * strategies are built directly, some with monitors of an invented resolution. The wrapper tests
 * share the object behind GetSDKWrapper and mostly take their factor from a ScopedScale or from a
 * scale set on the device context, unless a call names one itself. The rectangle helpers are
 * tested by themselves at the end.
 */
#include "welkin/graphics/screen/WinSDKWrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/ScopedScale.h"
#include "tests/welkin/graphics/GdiCanvas.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/Win32Geometry.h"

namespace Welkin {
namespace {

using Testing::GdiCanvas;
using Testing::MakeBareWindow;
using Testing::ScopedScale;

// A template argument needs no capture, so the lambda stays convertible to a plain function
// pointer.
template <UINT kDpi>
SHCoreLibrary MonitorsOf() {
    SHCoreLibrary shcore;
    shcore.getDpiForMonitor = [](HMONITOR, int, UINT* dpiX, UINT* dpiY) {
        *dpiX = *dpiY = kDpi;
        return S_OK;
    };
    return shcore;
}

TEST(ScaleStrategyTest, TheGlobalFactorIsOneOrTwo) {
    EXPECT_EQ(WelkinSDKWrapper(ScaleMode::kFixed100).GetScaleForWindow(nullptr), 1.0);
    EXPECT_EQ(WelkinSDKWrapper(ScaleMode::kFixed200).GetScaleForWindow(nullptr), 2.0);

    struct Case {
        int dpiX, dpiY;
        double actual, used;
    };
    // Resolutions count against 96: 144 gives 1.5, which is used as 2.0, and 120 gives 1.25, used
    // as 1.0. Unequal axes give 1.0.
    for (const Case& c : {Case{144, 144, 1.5, 2.0}, Case{120, 120, 1.25, 1.0}, Case{192, 144, 1.0, 1.0}}) {
        GlobalScaleFactorImpl global(ScaleMode::kMeasured);
        global.AdoptResolution(c.dpiX, c.dpiY);
        EXPECT_EQ(global.GetScaleForMonitor(nullptr), c.used) << c.dpiX;
        // Setting the factor returns the one it replaces, which is how the measured value is read.
        EXPECT_EQ(global.SetActualUIScaleFactor(1.0), c.actual) << c.dpiX;
    }
    // The monitor's resolution outweighs the mode here, and 143 falls just short of the step to
    // 2.0.
    EXPECT_EQ(GlobalScaleFactorImpl(ScaleMode::kFixed200, MonitorsOf<143>()).GetScaleAtCursor(), 1.0);
    EXPECT_EQ(GlobalScaleFactorImpl(ScaleMode::kFixed100, MonitorsOf<144>()).GetScaleAtCursor(), 2.0);
}

TEST(ScaleStrategyTest, ThePerMonitorFactorKeepsItsFractionUpToALimit) {
    EXPECT_EQ(PerMonitorScaleFactorImpl(MonitorsOf<120>(), true).GetScaleForPoint({5, 5}), 1.25);
    EXPECT_EQ(PerMonitorScaleFactorImpl(MonitorsOf<864>(), false).GetScaleAtCursor(), 2.0);

    PerMonitorScaleFactorImpl dense(MonitorsOf<864>(), true);
    // 864 is nine times 96. The factor for a rectangle keeps the 9.0, the one for a monitor stops
    // at 8.0, and a null window counts as 1.0.
    EXPECT_EQ(dense.GetScaleForRect(nullptr), 9.0);
    EXPECT_EQ(dense.GetScaleForMonitor(nullptr), 8.0);
    EXPECT_EQ(dense.GetScaleForWindow(nullptr), 1.0);
    // It keeps no factor of its own, so one set on it is refused, in the words that the framework gives the refusal,
    // and changes nothing.
    const auto refusal = [](const auto& set) {
        try {
            set();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("none");
    };
    EXPECT_EQ(refusal([&] { (void)dense.SetUIScaleFactor(2.0); }), "SetUIScaleFactor not implemented");
    EXPECT_EQ(refusal([&] { (void)dense.SetActualUIScaleFactor(2.0); }), "SetActualUIScaleFactor not implemented");
    EXPECT_EQ(dense.GetScaleForMonitor(nullptr), 8.0);

    const ScopedScale recordedByTheDesktop(1.75);
    EXPECT_EQ(dense.GetScaleForWindow(MakeBareWindow(10, 10).Get()), 1.75);
}

TEST(WinSDKWrapperTest, TheFirstCallFixesTheMode) {
    // Settles the mode whichever tests ran before, so the kFixed200 asked for next comes too late.
    GetSDKWrapper();
    EXPECT_EQ(GetSDKWrapper(ScaleMode::kFixed200).GetScaleForWindow(nullptr), 1.0);
}

TEST(WinSDKWrapperTest, DeviceContextsCarryTheScaleAndAnUnreadableOneCountsAsOne) {
    const ScopedScale scale(2.0);
    const WinSDKWrapper& sdk = GetSDKWrapper();
    EXPECT_EQ(sdk.GetScaleForDC(nullptr), 1.0);
    EXPECT_EQ(sdk.GetScaleForDC(reinterpret_cast<HDC>(0x1234)), 1.0);

    const UniqueWindow window = MakeBareWindow(10, 10);
    const HDC windowDc = sdk.GetDC(window.Get());
    const UniqueDC dc(sdk.CreateCompatibleDC(windowDc));
    ::ReleaseDC(window.Get(), windowDc);
    EXPECT_EQ(sdk.GetScaleForDC(dc.Get()), 2.0);
    {
        const stSetTemporaryGDIMatrix pixels(dc.Get(), 1.0);
        EXPECT_EQ(sdk.GetScaleForDC(dc.Get()), 1.0);
    }
    EXPECT_EQ(sdk.GetScaleForDC(dc.Get()), 2.0);

    CDoublePoint origin;
    // 10.7 units are 21.4 pixels; the origin keeps 21 of them, which read back as 10.5.
    sdk.SetWindowOrgEx(dc.Get(), 10.7, -3);
    EXPECT_TRUE(sdk.GetWindowOrgEx(dc.Get(), origin));
    EXPECT_EQ(origin, CDoublePoint(10.5, -3));
}

TEST(WinSDKWrapperTest, StretchBltRoundsEachEdgeByItself) {
    const GdiCanvas target;
    const GdiCanvas source;
    ::PatBlt(source.Dc(), 0, 0, 4, 4, BLACKNESS);
    SetDCScale(target.Dc(), 1.5);
    SetDCScale(source.Dc(), 3.0);
    // The left edge, 1 * 1.5 = 1.5, rounds to 2 and the right edge, 4 * 1.5, is 6, so columns 2 to
    // 5 are painted. Scaling the width instead would give 4.5 pixels.
    ASSERT_TRUE(GetSDKWrapper().StretchBlt(target.Dc(), 1, 0, 3, 2, source.Dc(), 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(GetSDKWrapper().GetScaleForDC(target.Dc()), 1.5);

    SetDCScale(target.Dc(), 1.0);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(target.At(x, 1), x >= 2 && x <= 5 ? kBlackColor : kWhiteColor) << x;
    }
}

TEST(WinSDKWrapperTest, AnOddClientSizeIsMadeEvenUnlessAFactorIsGiven) {
    const ScopedScale scale(1.5);
    const UniqueWindow window = MakeBareWindow(101, 51);
    CDoubleRect client;
    ASSERT_TRUE(GetSDKWrapper().GetClientRect(window.Get(), client));
    // 101 by 51 pixels count as 102 by 52, and 102 / 1.5 = 68. With a factor given, the true 101
    // and 51 are divided.
    EXPECT_EQ(client, CDoubleRect(0, 0, 68, 52 / 1.5));
    ASSERT_TRUE(GetSDKWrapper().GetClientRect(window.Get(), client, 1.5));
    EXPECT_EQ(client, CDoubleRect(0, 0, 101 / 1.5, 34));
    EXPECT_FALSE(GetSDKWrapper().GetWindowRect(nullptr, client));
    EXPECT_EQ(client.bottom, 34);
}

TEST(WinSDKWrapperTest, WindowsAreMadeAndMovedInViewUnits) {
    const ScopedScale scale(2.0);
    const WinSDKWrapper& sdk = GetSDKWrapper();
    const UniqueWindow window(
        sdk.CreateWindowEx(0, L"STATIC", L"", WS_POPUP, 10, 20, 30.5, 40, nullptr, nullptr, nullptr, nullptr));
    const auto pixels = [&] {
        RECT rect{};
        ::GetWindowRect(window.Get(), &rect);
        return FromRECT(rect);
    };
    EXPECT_EQ(pixels(), CIntRect(20, 40, 81, 120));
    sdk.MoveWindow(window.Get(), 10, 20, 30, 40, false, 1.0);
    EXPECT_EQ(pixels(), CIntRect(10, 20, 40, 60));
    sdk.SetWindowPos(window.Get(), nullptr, 5, 6, 70, 80, SWP_NOZORDER);
    EXPECT_EQ(pixels(), CIntRect(10, 12, 150, 172));

    CDoublePoint point(15.5, 16);
    EXPECT_TRUE(sdk.ScreenToClient(window.Get(), point));
    // Screen pixel (31, 32) less the window's corner (10, 12) is (21, 20), which is then halved.
    EXPECT_EQ(point, CDoublePoint(10.5, 10));
    // Each edge is halved and rounded down: 0.5, 1, 3.5 and 4.5.
    EXPECT_EQ(sdk.UnscaleWindowRect(window.Get(), {1, 2, 7, 9}), CDoubleRect(0, 1, 3, 4));
}

TEST(WinSDKWrapperTest, OnlyTheTrackPositionOfAScrollBarIsScaled) {
    const ScopedScale scale(2.0);
    const WinSDKWrapper& sdk = GetSDKWrapper();
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 10, 30, 41};
    EXPECT_EQ(sdk.ScrollInfoToDevice(nullptr, info).nTrackPos, 82);
    EXPECT_EQ(sdk.ScrollInfoFromDevice(nullptr, info).nTrackPos, 20);
    EXPECT_EQ(sdk.ScrollInfoFromDevice(nullptr, info).nPos, 30);
    // Without SIF_TRACKPOS the track position comes out as 0, not as 82.
    info.fMask = SIF_POS;
    EXPECT_EQ(sdk.ScrollInfoToDevice(nullptr, info).nTrackPos, 0);
    EXPECT_THROW(sdk.GetScrollInfo(nullptr, SB_CTL, nullptr), std::logic_error);

    const UniqueWindow parent = MakeBareWindow(50, 50);
    // A child window is destroyed with its parent, so a bare handle is enough.
    const HWND bar = sdk.CreateWindowEx(0, L"SCROLLBAR", L"", WS_CHILD, 0, 0, 8, 8, parent.Get(), {}, {}, {});
    // Returns the WPARAM so that SendScrollMessage hands back what the parent received: the
    // request in the low word and the position, 21 * 2 = 42, in the high one.
    const WNDPROC echoVerticalScroll = [](HWND, UINT message, WPARAM request, LPARAM) -> LRESULT {
        return message == WM_VSCROLL ? static_cast<LRESULT>(request) : 0;
    };
    ::SetWindowLongPtrW(parent.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(echoVerticalScroll));
    EXPECT_EQ(sdk.SendScrollMessage(bar, false, SB_THUMBTRACK, 21), MAKELONG(SB_THUMBTRACK, 42));
}

TEST(ScalingTest, ConvertsTheCornerOrTheSizeAndKeepsTheOther) {
    const CDoubleRect rect(10, 20, 15, 27);
    EXPECT_EQ(ScaleRectSize(rect, 1.5), CDoubleRect(10, 20, 17.5, 30.5));
    EXPECT_EQ(ScaleRectSizeToInt(rect, 1.5), CIntRect(10, 20, 17, 30));
    EXPECT_EQ(UnscaleRectSize({10, 20, 15, 27}, 2), CDoubleRect(10, 20, 12.5, 23.5));
    EXPECT_EQ(ScaleRectOrigin(rect, 2), CDoubleRect(20, 40, 25, 47));
    EXPECT_EQ(UnscaleRectOrigin(rect, 2), CDoubleRect(5, 10, 10, 17));
    // A factor of 0 leaves the rectangle as it is instead of dividing by it.
    EXPECT_EQ(UnscaleRectOrigin(rect, 0), rect);
    // Halves go up, -1.5 to -1 and 4.5 to 5. The right edge at 0.495 still counts as a half and
    // gives 1, while the top at 0.48 gives 0.
    EXPECT_EQ(ScaleRectRounded({-1, 0.32, 0.33, 3}, 1.5f), CDoubleRect(-1, 0, 1, 5));
}

}  // namespace
}  // namespace Welkin
