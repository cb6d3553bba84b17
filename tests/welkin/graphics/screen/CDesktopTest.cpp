/*
 * Runs a desktop on made-up monitor records instead of the real screens and checks its monitor
 * searches, scale choice, modal levels and topmost windows. The fixture supplies the records
 * through a callback that reads monitors_, so a test can change the list and have the desktop read
 * it again. Windows are looked up in a static map in the same way. Only the activation test needs
 * real windows, and only the last one reads the system's monitors.
 */
#include "welkin/graphics/screen/CDesktop.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedScale.h"
#include "tests/welkin/graphics/GdiCanvas.h"
#include "welkin/graphics/screen/CRegion.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/process/WindowSystem.h"

namespace Welkin {
namespace {

// The position stays in pixels and only the size is divided: 1920 to 5760 at scale 2 is stored as
// 1920 to 3840. The monitor at (0, 0) counts as primary.
MonitorRecord Monitor(const CIntRect& pixels, double scale, int depth) {
    const CDoubleRect bounds = UnscaleRectSize(pixels, scale);
    return {.bounds = bounds,
            .workArea = bounds.InsetBy(0, 10),
            .bitsPerPixel = depth,
            .isPrimary = pixels.TopLeft() == CIntPoint(),
            .actualScale = scale,
            .uiScale = scale};
}

// Writes each notification as a word into log, so a test can compare their number and order as one
// string.
class LoggingDesktop : public CDesktop {
public:
    using CDesktop::CDesktop;
    std::string log;

private:
    void ModalEntered() override { log += "entered "; }
    void ModalExited() override { log += "exited "; }
    void UpdateMenus(const MenuUpdateOptions& options) override { log += options.menusOnly ? "menus " : "all "; }
};

// A primary monitor at scale 1 between a smaller one and a larger one at scale 2.
class CDesktopTest : public testing::Test {
protected:
    static constexpr int kLeft = 0;
    static constexpr int kPrimary = 1;
    static constexpr int kRight = 2;

    CDesktopTest() {
        // The map is static and would otherwise carry windows over from the test before.
        windows.clear();
        SetDesktopWindowLookup([](HWND window) -> std::optional<DesktopWindowInfo> {
            return windows.contains(window) ? std::optional(windows[window]) : std::nullopt;
        });
    }
    // The lookup is shared by all desktops and must not outlive the fixture.
    ~CDesktopTest() override { SetDesktopWindowLookup(nullptr); }

    // Works only because the desktop returns references into one contiguous list; a copied record
    // would give a meaningless index.
    std::ptrdiff_t IndexOf(const MonitorRecord& monitor) const { return &monitor - &desktop_.GetMonitor(0); }

    static inline std::map<HWND, DesktopWindowInfo> windows;
    std::vector<MonitorRecord> monitors_{Monitor({-800, 0, 0, 600}, 1.0, 32), Monitor({0, 0, 1920, 1080}, 1.0, 16),
                                         Monitor({1920, 0, 5760, 2160}, 2.0, 16)};
    std::vector<double> scales_;
    // Declared last, since its constructor gets scales_ and a callback reading monitors_, which
    // must both exist by then.
    LoggingDesktop desktop_{[this] { return monitors_; }, scales_};
};

TEST_F(CDesktopTest, FindsTheMonitorOfARectangleAndLetsThePrimaryOneWinTies) {
    // 60 of the 100 pixels lie left of 0, so the left monitor wins; at 50 each the primary one
    // does.
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForRect({-60, 0, 40, 10})), kLeft);
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForRect({-50, 0, 50, 10})), kPrimary);
    // This rectangle only touches the left monitor's bottom edge at 600. Touching is no overlap,
    // so the primary monitor stands in.
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForRect({-50, 600, 0, 700})), kPrimary);
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForRect({4000, 0, 4100, 10})), kRight);
    // In stored units the right monitor ends at 3840, so 4000 lies on none of them.
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForViewRect({4000, 0, 4100, 10})), kPrimary);

    const CDoubleRect across(-10, 0, 1930, 10);
    EXPECT_EQ(desktop_.CountMonitorsInRect(across), 3u);
    EXPECT_EQ(desktop_.CountMonitorsInRect({0, 0, 1920, 10}), 1u);
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForRectAtScale(across, 2.0)), kRight);
    EXPECT_EQ(IndexOf(desktop_.GetLargestMonitorInRect(across)), kRight);
    EXPECT_EQ(IndexOf(desktop_.GetDeepestMonitorInRect(across)), kLeft);

    // For points the edges belong to the monitor. (0, 600) is on the left and the primary one, and
    // the first in the list is taken.
    EXPECT_EQ(IndexOf(desktop_.GetMonitorAtPoint({0, 600})), kLeft);
    EXPECT_EQ(IndexOf(desktop_.GetMonitorAtPoint({-1, 601})), kPrimary);
}

TEST_F(CDesktopTest, GivesAWindowTheScaleOfTheMonitorThatItsCentreLandsOn) {
    struct Case {
        // The result says whether the scale differs from the current one; a current scale of 0
        // means that there is none yet.
        double left, current, expected;
        bool decided;
    };
    // At 1700 the centre is on the primary monitor at scale 1 and on the right one at scale 2.
    for (const Case& c : {Case{1900, 1, 2, true}, Case{100, 2, 1, true}, Case{100, 1, 1, false},
                          Case{1700, 2, 2, false}, Case{1700, 0, 1, true}}) {
        // Starts at a value that no case expects, so the scale must be written even when the
        // answer is false.
        double scale = 0;
        EXPECT_EQ(desktop_.FindScaleForRect({c.left, 100, c.left + 300, 300}, c.current, scale), c.decided) << c.left;
        EXPECT_EQ(scale, c.expected) << c.left;
    }
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForPointAndSize({1900, 100}, {300, 200})), kRight);
}

TEST_F(CDesktopTest, UnitesTheStoredRectangles) {
    EXPECT_EQ(desktop_.GetBoundsRect(), CDoubleRect(-800, 0, 3840, 1080));
    EXPECT_EQ(desktop_.GetWorkAreaRect(), CDoubleRect(-800, 10, 3840, 1070));
    EXPECT_EQ(desktop_.GetUsableRect(), CDoubleRect());
    EXPECT_TRUE(desktop_.GetBoundsRegion().ContainsPoint({-1, 599}));
    // The left monitor ends at 600 but its work area at 590, so row 599 is only in the first
    // region.
    EXPECT_FALSE(desktop_.GetWorkAreaRegion().ContainsPoint({-1, 599}));
}

TEST_F(CDesktopTest, OnlyTheOwnerChoiceLeavesThePrimaryMonitor) {
    // The lookup uses the handle just as a key of the map, so no real window is needed.
    const auto owner = reinterpret_cast<HWND>(1);
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForWindow(kMonitorOfOwner, owner)), kPrimary);
    // The rectangle itself ends at 1900, short of the right monitor at 1920. With its 200 units
    // taken at scale 2 it reaches 2100.
    windows[owner] = {.screenBounds = {1700, 0, 1900, 200}, .scale = 2.0};
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForWindow(kMonitorOfOwner, owner)), kRight);
    EXPECT_EQ(IndexOf(desktop_.GetMonitorForWindow(1, owner)), kPrimary);
}

TEST_F(CDesktopTest, OnlyTheOutermostModalLevelIsAnnounced) {
    // An exit without an entry is ignored. Were it counted, the two entries and exits that follow
    // would no longer balance.
    desktop_.ExitModal();
    desktop_.EnterModal();
    desktop_.EnterModal();
    desktop_.ExitModal();
    EXPECT_TRUE(desktop_.IsModal());
    desktop_.ExitModal();
    EXPECT_FALSE(desktop_.IsModal());
    EXPECT_EQ(desktop_.log, "entered menus exited menus ");
}

TEST_F(CDesktopTest, TopmostWindowsShowWhileActiveAndHandActivationToAnOwner) {
    const UniqueWindow document = Testing::MakeBareWindow(50, 50);
    // Windows destroys owned windows along with their owner. The palette is declared second and so
    // goes first, while its handle is still valid.
    const UniqueWindow palette = Testing::MakeBareWindow(50, 50, 0, document.Get());
    windows[document.Get()] = {};
    windows[palette.Get()] = {.owner = document.Get(), .defersToOwner = true};

    desktop_.SetAppActive(false);
    // Adding a window while the application is inactive is remembered, and it shows on activation.
    desktop_.AddTopmostWindow(true);
    EXPECT_FALSE(desktop_.IsTopmostShown());
    desktop_.SetAppActive(true);
    EXPECT_TRUE(desktop_.IsTopmostShown());

    ::SetActiveWindow(palette.Get());
    ASSERT_EQ(::GetActiveWindow(), palette.Get());
    monitors_.pop_back();
    desktop_.RemoveTopmostWindow();
    EXPECT_FALSE(desktop_.IsTopmostShown());
    EXPECT_EQ(::GetActiveWindow(), document.Get());
    // UpdateMonitors is not called here, yet the shortened list has been read again by now.
    EXPECT_EQ(desktop_.GetMonitorCount(), 2u);
}

TEST_F(CDesktopTest, ThePrimaryScreenStandsInWhenNoMonitorCanBeRead) {
    const Testing::ScopedScale scale(2.0);
    const CDoubleRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const MonitorRecord real = ReadSystemMonitors().at(0);
    EXPECT_EQ(real.GetBounds(), screen);
    // The screen starts at 0, so halving the whole rectangle is the same as halving its size.
    EXPECT_EQ(real.bounds, screen / 2);
    EXPECT_TRUE(real.isPrimary && real.HasColor());

    monitors_.clear();
    desktop_.UpdateMonitors();
    ASSERT_EQ(desktop_.GetMonitorCount(), 1u);
    EXPECT_EQ(desktop_.GetPrimaryMonitor().bounds, screen);
    EXPECT_EQ(desktop_.GetPrimaryMonitor().GetScale(), 1.0);
    EXPECT_TRUE(desktop_.GetPrimaryMonitor().HasColor());
}

}  // namespace
}  // namespace Welkin
