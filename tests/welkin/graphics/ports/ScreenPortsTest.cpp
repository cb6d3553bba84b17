/*
 * Checks the ports that draw on something they do not own as an image: a window, the whole desktop
 * and a device context lent by a caller. The window tests use a real, visible window and convert
 * between screen pixels, local units and port units, which add the origin. The wrapper tests
 * borrow the fixture's device context and look at it again once the port is gone. They compare its
 * state before and after, and check that the port's own GDI objects no longer exist.
 */
#include <tuple>
#include <vector>

#include "tests/welkin/graphics/ports/PortTest.h"
#include "welkin/graphics/ports/CDesktopPort.h"
#include "welkin/graphics/ports/CSavedPortState.h"
#include "welkin/graphics/ports/CWindowPort.h"
#include "welkin/graphics/ports/CWrapperPort.h"
#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {
namespace {

// A client area of 400 by 300 pixels at (100, 60) on the screen.
class TestWindow final : public CWindowPort {
public:
    // UpdateWindow gets the pending first paint done now, so that it does not later cover what a
    // test has drawn.
    explicit TestWindow(double scale) {
        ::UpdateWindow(window_.Get());
        SetDCScale(dc_.Get(), scale);
    }

    HWND GetHWND() const override { return window_.Get(); }
    HDC GetHDC() const override { return dc_.Get(); }

private:
    // Topmost keeps ordinary windows from covering the pixels that a test reads back. The window
    // is declared before dc_, which is opened on it and must be released first.
    UniqueWindow window_{::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100,
                                           60, 400, 300, nullptr, nullptr, nullptr, nullptr)};
    ScopedWindowDC dc_{window_.Get()};
};

TEST(WindowPort, ConvertsBetweenScreenPixelsAndItsOwnUnits) {
    TestWindow port(2);
    port.SetOrigin({10, 20});
    EXPECT_EQ(port.GetLocalBounds(), CDoubleRect(0, 0, 200, 150));
    EXPECT_EQ(port.GetGlobalBounds(), CDoubleRect(10, 20, 210, 170));
    // Screen bounds start at a screen pixel but have their size in units: 100 + 400 / 2 = 300. A
    // local point of 5 therefore lies at pixel 100 + 5 * 2 = 110.
    EXPECT_EQ(port.GetScreenBounds(), CDoubleRect(100, 60, 300, 210));
    EXPECT_EQ(port.ScreenToLocalRect(port.GetScreenBounds()), port.GetLocalBounds());
    EXPECT_EQ(port.LocalToScreenPoint({5, 5}), CDoublePoint(110, 70));
    EXPECT_EQ(port.ScreenToPortPoint({110, 70}), CDoublePoint(15, 25));
}

TEST(WindowPort, ItsVisibleRegionIsLimitedToTheWindowsShape) {
    const TestWindow port(1);
    EXPECT_EQ(port.GetVisibleRegion(), CRegion(0, 0, 400, 300));
    ::SetWindowRgn(port.GetHWND(), ::CreateRectRgn(10, 20, 900, 50), FALSE);
    // The window region reaches to 900, but the client area ends at 400. The system owns the
    // region after SetWindowRgn, so the test does not delete it.
    EXPECT_EQ(port.GetVisibleRegion(), CRegion(10, 20, 400, 50));
}

TEST(WindowPort, ScrollsByPixelsAndReportsTheUncoveredStripInItsOwnUnits) {
    TestWindow port(2);
    port.SetOrigin({10, 20});
    port.FillRect(kEverywhere, CPaintState(kBlackColor));
    port.FillRect({30, 40, 32, 42}, CPaintState(kRed));
    // Five units up are ten pixels: the red square starts at pixel (40, 40) and ends up at (40,
    // 30).
    EXPECT_EQ(port.ScrollRect({20, 30, 120, 100}, 0, -5), CRegion(20, 95, 120, 100));

    CImage copy(400, 300);
    // 200 by 150 units at scale 2 are the 400 by 300 pixels of the copy, so nothing is stretched.
    copy.CopyBits(port, port.GetGlobalBounds(), copy.GetGlobalBounds());
    EXPECT_EQ(PaintedBounds(copy), CIntRect(40, 30, 44, 34));
}

TEST(DesktopPort, CoversAllMonitorsAndReadsItsClipBackFromTheDisplay) {
    CDesktopPort port;
    const CDoubleRect desktop = GetDesktop()->GetBoundsRect();
    EXPECT_EQ(port.GetOrigin(), CDoublePoint());
    EXPECT_EQ(port.GetScreenBounds(), desktop);
    // Port coordinates start at the desktop's top left corner, which is negative when a monitor
    // lies left of or above the primary one.
    EXPECT_EQ(port.GetClip().GetBoundsRect() + desktop.TopLeft(), GetDesktop()->GetUsableRect());
    port.SetClip(CRegion(10, 10, 20, 20));
    port.OffsetOrigin({5, 0});
    // The clip stays on its pixels while the origin moves, so its coordinates grow by 5.
    EXPECT_EQ(port.GetClip(), CRegion(15, 10, 25, 20));
}

using WrapperPort = PortTest;

TEST_F(WrapperPort, DrawsOnAllThatItWasLentAfterItsClipIsResetOrRestored) {
    image_.SetClip(CRegion(10, 10, 60, 40));
    SetScale(2);
    CWrapperPort port(image_.GetHDC());
    // The bounds run from the device origin to the far corner of the lent clip: 60 / 2 = 30 by 40
    // / 2 = 20.
    EXPECT_EQ(port.GetLocalBounds(), CDoubleRect(0, 0, 30, 20));
    { const CSavedPortState saved(port); }
    port.FillRect(kEverywhere, red_);
    EXPECT_EQ(TakePainted(), CIntRect(10, 10, 60, 40));
    // Resetting drops the clip's left and top edges at 10 but keeps to the bounds, so it still
    // ends at 60 by 40.
    port.ResetClip();
    port.FillRect(kEverywhere, red_);
    EXPECT_EQ(TakePainted(), CIntRect(0, 0, 60, 40));
}

TEST_F(WrapperPort, GivesTheDeviceContextBackAsItCameAndOnlyThenLetsGoOfItsOwnStates) {
    const HDC dc = image_.GetHDC();
    const CFontState lenderFont("Tahoma", 9);
    image_.SetPaint(green_);
    image_.SetFont(lenderFont);
    // Collects what the lender could notice, the clip box and window origin included, so that one
    // comparison covers it all.
    const auto snapshot = [dc] {
        POINT origin{};
        ::GetWindowOrgEx(dc, &origin);
        RECT clip{};
        ::GetClipBox(dc, &clip);
        return std::tuple(::GetCurrentObject(dc, OBJ_BRUSH), ::GetCurrentObject(dc, OBJ_PEN),
                          ::GetCurrentObject(dc, OBJ_FONT), ::GetTextColor(dc), ::GetBkColor(dc), ::GetROP2(dc),
                          ::GetBkMode(dc), origin.x, origin.y, clip.left, clip.top, clip.right, clip.bottom);
    };
    const auto lent = snapshot();

    std::vector<HGDIOBJ> ownObjects;
    {
        CWrapperPort port(dc);
        port.SetOrigin({7, 3});
        port.SetClip(CRegion(0, 0, 20, 10));
        port.SetPen(CPenState(kBlue, 3, -1, TransferMode::kXor), 2.0F);
        port.SetFont(CFontState("Tahoma", 20), 2.0F);
        port.SetBackPaint(CPaintState(kRed));
        for (const UINT kind : {OBJ_BRUSH, OBJ_PEN, OBJ_FONT}) {
            // Only the handle values are kept, to be asked about after the port has gone.
            ownObjects.push_back(::GetCurrentObject(dc, kind));
        }
    }
    EXPECT_EQ(snapshot(), lent);
    for (const HGDIOBJ object : ownObjects) {
        // GetObjectType gives 0 for a deleted handle. GDI does not delete a pen, brush or font
        // properly while it is selected, so the port has to select the lender's objects back
        // before it lets go of its own.
        EXPECT_EQ(::GetObjectType(object), 0U);
    }
}

}  // namespace
}  // namespace Welkin
