// Placing, moving and sizing windows, and the record of their place.
#include <gmock/gmock.h>

#include "tests/support/WindowFixture.h"
#include "welkin/assembled/AssembledBuilders.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/PaneBuilders.h"
#include "welkin/views/windows/CDialog.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {
namespace {

using testing::ElementsAre;

constexpr std::uint32_t kSizeable = Testing::WindowBench::kUsualFeatures | kWin_CanSize | kWin_CanZoom;

class CWindowGeometryTest : public Testing::WindowFixture {
protected:
    // Only the system's own geometry is at stake while a window is hidden, not the window manager's.
    template <class Window = CDialog>
    Window& OpenHidden(const CWindowPlacement& placement) {
        // The window is still closed here and takes its place from the record when Open runs.
        auto& window = MakeWindow<Window>(kSizeable | kWin_OpenHidden, placement);
        window.Open();
        return window;
    }
};

TEST(CWindowPlacementTest, AnotherVersionIsSkippedAndADamagedRecordChangesNothing) {
    const CWindowPlacement original(kWinState_Normal, {1, 2, 30, 40});
    CWindowPlacement placement = original;

    CMemoryContainer newer;
    newer.WriteUInt32(3);
    newer.WriteUInt32(20);
    // More bytes than the 20 announced, so the position afterwards shows that the reader trusts
    // the stated length: 8 bytes of header and 20 skipped give 28, not 33.
    newer.SkipForWrite(25);
    newer.SetPosition(0);
    placement.ReadFrom(newer);
    EXPECT_EQ(newer.GetPosition(), 28U);

    CMemoryContainer damaged;
    CWindowPlacement(kWinState_Normal, {0, 0, std::nan(""), 5}).WriteTo(damaged);
    damaged.SetPosition(0);
    // A side that is not a number is rejected without an exception, and the placement keeps its
    // values.
    placement.ReadFrom(damaged);
    // Cutting the record short makes the reader throw, and even then nothing may have been taken
    // over.
    damaged.SetLength(100);
    damaged.SetPosition(0);
    EXPECT_THROW(placement.ReadFrom(damaged), CError);
    EXPECT_EQ(placement, original);
}

TEST_F(CWindowGeometryTest, AMovedAndResizedWindowReopensFromItsRecord) {
    for (const double scale : {1.0, 2.0}) {
        SetScale(scale);
        const CDoubleRect frame(231, 157, 231 + 411, 157 + 263);
        CWindow& first = OpenWindow(300, 200, kSizeable);
        first.SetClientFrame(frame);
        first.Close();

        CMemoryContainer record;
        // Swapped order puts the high byte first, which is what the byte comparison below relies
        // on. The same container is read back, so the order matches there.
        record.SetSwapped(true);
        first.GetPlacement().WriteTo(record);
        // Two numbers of 4 bytes lead the record, a version of 2 and a length of 108, and 8 + 108
        // is 116.
        EXPECT_EQ(record.GetLength(), 116U);
        EXPECT_THAT(record.Bytes().first(12), ElementsAre(0, 0, 0, 2, 0, 0, 0, 108, 0, 0, 0, 1));
        record.SetPosition(0);
        CWindowPlacement placement;
        placement.ReadFrom(record);

        auto& second = MakeWindow<CDialog>(kSizeable, placement);
        second.BuildFromLayoutText("CDialog() { CPane(width: 90, height: 40, view_binding: kBind_Sizeable); }");
        WaitUntilReady(second);
        EXPECT_EQ(second.GetClientFrame(), frame);
        // The pane is laid out as 90 by 40, and only its binding to the window makes it grow to
        // the restored size.
        EXPECT_EQ(second.GetChild(0)->GetBounds().Size(), frame.Size());
        second.Close();
    }
}

TEST_F(CWindowGeometryTest, NegativeSizesAndPositionsArePercentagesOfTheWorkArea) {
    CWindow& filling = OpenHidden({});
    const CDoubleRect work = filling.GetWorkArea();
    // An empty placement fills the work area, less 2 on every side.
    EXPECT_EQ(filling.GetWindowFrame(), work.InsetBy(2, 2));

    // The position of -50 percent puts half of the free room on either side. The odd height of 301
    // can leave the center half a unit off, hence the tolerance.
    const CDoublePoint center = OpenHidden({kMonitor_Main, {400, 301}, {-50, -50}}).GetWindowFrame().Center();
    EXPECT_NEAR(center.x, work.Center().x, 0.5);
    EXPECT_NEAR(center.y, work.Center().y, 0.5);
}

TEST_F(CWindowGeometryTest, SizeLimitsAreScaledTogetherWithTheFrame) {
    struct Limited : CDialog {
        using CDialog::CDialog;
        CDoublePoint GetMinimumSize() const override { return {200, 100}; }
        CDoublePoint GetMaximumSize() const override { return {400, kUnlimitedSide}; }
    };
    SetScale(2.0);
    CWindow& window = OpenHidden<Limited>(PlacementOfSize(300, 200));
    // Insets are in units and MINMAXINFO is in pixels, so the border is doubled like the limits: a
    // minimum of 200 becomes 400 plus the border.
    const CDoublePoint border = window.GetFrameInsets().Size() * 2.0;
    // Known starting values, so that a field the window leaves alone can be told from one it sets.
    MINMAXINFO info{.ptMaxSize = {1000, 1000}, .ptMaxTrackSize = {1000, 1000}};
    ::SendMessageW(window.GetWindowHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 400 + border.x);
    EXPECT_EQ(info.ptMinTrackSize.y, 200 + border.y);
    EXPECT_EQ(info.ptMaxTrackSize.x, 800 + border.x);
    EXPECT_EQ(info.ptMaxTrackSize.y, 1064);
    // A maximized window must not be wider than the limit; the unlimited height keeps the 1000
    // passed in.
    EXPECT_EQ(info.ptMaxSize.x, info.ptMaxTrackSize.x);
    EXPECT_EQ(info.ptMaxSize.y, 1000);

    window.SetClientSize(100, 50);
    // Raises 100 by 50 to the minimum of 200 by 100.
    window.FitSizeToLimits();
    EXPECT_EQ(window.GetClientSize(), CDoublePoint(200, 100));
    window.PlaceAtFraction(1.0, 1.0);
    // Frames carry their origin in pixels and their size in units. Scaling the size alone gives
    // corners that can be compared.
    EXPECT_EQ(ScaleRectSize(window.GetWindowFrame(), 2.0).BottomRight(),
              ScaleRectSize(window.GetWorkArea(), 2.0).BottomRight());
}

TEST_F(CWindowGeometryTest, KeepOnScreenFetchesALostWindowOnlyWhenItMayFitIt) {
    SetScale(2.0);
    const CDoubleRect lost(6000, 300, 6300, 500);
    CWindow& window = OpenHidden({kWinState_Normal, lost});
    const CDoubleRect work = ScaleRectSize(window.GetWorkArea(), 2.0);
    // Evaluated anew at every call, as the window moves between the checks.
    const auto pixels = [&] { return ScaleRectSize(window.GetWindowFrame(), 2.0); };

    // With its size kept, a window that lies wholly off the screen is left where it is.
    window.KeepOnScreen(SizeFit::kKeep);
    EXPECT_EQ(window.GetClientFrame(), lost);
    window.KeepOnScreen(SizeFit::kShrink);
    EXPECT_TRUE(work.Contains(pixels()));
    // Fetching it back did not need to shrink it.
    EXPECT_EQ(window.GetClientSize(), lost.Size());

    // Only 20 pixels of the frame are left in the area, but as part of it is in sight, even kKeep
    // pulls it back until the corners meet.
    window.MoveFrameTo(work.BottomRight() - CDoublePoint(20, 20));
    window.KeepOnScreen(SizeFit::kKeep);
    EXPECT_EQ(pixels().BottomRight(), work.BottomRight());

    // The width of the area is in pixels here but is taken as units, so at scale 2 the window
    // becomes about twice as wide as the area and has to shrink.
    window.SetClientSize(work.Width(), 100);
    window.KeepOnScreen(SizeFit::kShrink);
    EXPECT_EQ(pixels().Width(), work.Width());
}

TEST_F(CWindowGeometryTest, CenteringKeepsTheCaptionOfATallWindowInSight) {
    CWindow& window = OpenHidden(PlacementOfSize(400, 300));
    const CDoublePoint free = window.GetWorkArea().Size() - window.GetWindowSize();
    window.Center(CenterOn::kMainMonitor);
    EXPECT_EQ(window.GetClientOrigin(), CDoublePoint::RoundDoublePoint(free / 2.0));

    // With the client area as high as the work area, the frame is taller still, and true centering
    // would push its top out of sight.
    window.SetClientSize(400, window.GetWorkArea().Height());
    window.Center(CenterOn::kOwner);
    EXPECT_EQ(window.GetWindowFrame().top, 3.0);

    CDoubleRect constrained;
    // The first call reports that the frame breaks the constraint and fills in one that keeps it;
    // once that is applied, the second call agrees.
    EXPECT_FALSE(window.ConstrainFrame(constrained));
    window.SetClientFrame(constrained);
    EXPECT_EQ(window.GetWindowFrame(), window.GetMonitorBounds().InsetBy(2, 2));
    EXPECT_TRUE(window.ConstrainFrame(constrained));
}

TEST_F(CWindowGeometryTest, AResizeIsAnnouncedAsOneGesture) {
    using enum EChangeKind;
    CWindow& window = OpenWindow(300, 200, kSizeable);
    // Drops what opening the window has sent.
    messages_.TakeKinds(kMessageWindowResize);
    window.ResizeClientBy(10, 0);
    EXPECT_THAT(messages_.TakeKinds(kMessageWindowResize),
                ElementsAre(kTrackingBegan, kTrackingMoved, kTrackingEnded, kChanged));

    ::SendMessageW(window.GetWindowHandle(), WM_ENTERSIZEMOVE, 0, 0);
    window.ResizeClientBy(10, 0);
    window.ResizeClientBy(0, 10);
    ::SendMessageW(window.GetWindowHandle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_THAT(messages_.TakeKinds(kMessageWindowResize),
                ElementsAre(kTrackingBegan, kTrackingMoved, kTrackingMoved, kTrackingEnded, kChanged));
    // Three steps of 10, two in width and one in height, from 300 by 200.
    EXPECT_EQ(window.GetBounds(), CDoubleRect(0, 0, 320, 210));
}

TEST_F(CWindowGeometryTest, ToolWindowsOpenAtTheirFrameAndCloseAgain) {
    CWindow& owner = OpenWindow();
    const CDoubleRect frame(40, 50, 240, 150);
    for (const WindowType type :
         {kWin_LayeredTool, kWin_UnframedTool, kWin_TopmostPalette, kWin_ChildTool, kWin_UnframedPopup}) {
        CWindow tool(&owner, type, kWin_OpenHidden | kWin_CanSize, CWindowPlacement(kWinState_Normal, frame));
        tool.Open();
        // Read while the window is open, since the check after Close needs the old handle.
        const HWND handle = tool.GetWindowHandle();
        EXPECT_EQ(CWindow::FromHWND(handle), &tool) << type;
        EXPECT_EQ(tool.GetClientFrame(), frame) << type;
        tool.Close();
        EXPECT_FALSE(::IsWindow(handle)) << type;
    }
}

TEST_F(CWindowGeometryTest, FullScreenAndMaximizingRememberTheNormalFrame) {
    CWindow& window = OpenHidden(PlacementOfSize(300, 200));
    const CDoubleRect normal = window.GetClientFrame();
    window.EnterFullScreen();
    EXPECT_EQ(window.GetClientFrame(), window.GetMonitorBounds());
    window.ToggleFullScreen();
    // Leaving full screen has to bring back the frame from before, not the monitor's.
    EXPECT_EQ(window.GetClientFrame(), normal);

    window.Maximize();
    EXPECT_TRUE(window.IsMaximized());
    EXPECT_TRUE(window.GetWorkArea().Contains(window.GetClientFrame()));
    window.Close();
    EXPECT_EQ(window.GetPlacement().state, kWinState_Maximized);
    // The closed window records its maximized state together with the normal frame, so that a
    // later restore has a size to return to.
    EXPECT_EQ(window.GetPlacement().lastRect, normal);
}

TEST(NativeEdgesTest, EdgesHeldAtBothEndsStillSpanANativeSize) {
    // Both ends are far beyond an int. They must be held at limits whose difference still fits, or
    // the width would overflow and turn negative.
    const CIntRect native = ToNativeEdges({-1e12, -1e12, 1e12, 1e12});
    EXPECT_GT(native.Width(), 0);
    EXPECT_GT(native.Height(), 0);
    // Fractions are cut toward zero: -0.5 becomes 0 and not -1, and 2.9 becomes 2.
    EXPECT_EQ(ToNativeEdges({-0.5, 1.5, 2.9, 40}), CIntRect(0, 1, 2, 40));
}

// The native window holds such sizes at its limit instead of overflowing the pixel conversion.
TEST_F(CWindowGeometryTest, HugeLayoutSizesLeaveAWorkingWindow) {
    RegisterPaneBuilders();
    RegisterAssembledBuilders();
    // Every entry has one child at the top, which the count below relies on. 2147483647 is the
    // largest 32-bit int, so scaling or adding a border already passes it, and 65536 cells of
    // 65536 make 2 to the power of 32.
    const char* const layouts[] = {
        "CDialog(width: 2147483647) { CPane(width: 90, height: 40); }",
        "CDialog(height: 2147483647) { CPane(width: 90, height: 40); }",
        "CDialog() { CPane(width: 2147483647, height: 40); }",
        "CDialog() { CPane(width: 2147483647, height: 40, view_options: kView_DrawBuffer); }",
        "CDialog() { CFramePane(width: 2147483647, height: 40, frame_style: kFrameEtched); }",
        "CDialog() { CScroller(width: 2147483647, height: 2147483647); }",
        "CDialog() { CFramePane(frame_size: 2147483647); }",
        "CDialog() { CPane(width: 90, height: 40, label_width: -2147483647); }",
        "CDialog() { CGridPane(cell_count: 65536, cell_size: 65536); }",
    };
    for (const double scale : {1.0, 2.0}) {
        SetScale(scale);
        for (const char* layout : layouts) {
            auto& window = MakeWindow<CDialog>(kSizeable, PlacementOfSize(300, 200));
            window.BuildFromLayoutText(layout);
            WaitUntilReady(window);
            // Drawing is forced here, so that oversized buffers and frames are met before the
            // checks.
            window.Update();
            EXPECT_EQ(window.CountChildren(), 1U) << layout;
            EXPECT_GE(window.GetClientSize().x, 90.0) << layout;
            // An ordinary size must still take effect after the extreme one.
            window.SetClientSize(300, 200);
            EXPECT_EQ(window.GetClientSize(), CDoublePoint(300, 200)) << layout << " at " << scale;
            window.Close();
        }
    }
}

}  // namespace
}  // namespace Welkin
