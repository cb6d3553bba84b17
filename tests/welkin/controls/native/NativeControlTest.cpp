/*
 * Checks that native child windows follow the panes that own them in position, clipping,
 * visibility, enabling and lifetime. Pane frames are in layout units relative to their parent,
 * whereas the windows are measured in pixels, so the expected rectangles include the scale. Other
 * tests cover how native controls share the keyboard target with drawn panes and how a window
 * looks up its control.
 */
#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/controls/buttons/CPushButton.h"
#include "welkin/controls/native/CSystemPane.h"
#include "welkin/controls/text/CEditString.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

using NativeControlTest = Testing::ControlFixture;

// Windows gives the rectangle in screen coordinates. It is mapped to the parent's client area as
// two points, which is how a RECT is laid out.
CIntRect PlaceInParent(HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return FromRECT(rect);
}

TEST_F(NativeControlTest, WindowFollowsItsPaneAndIsClippedToTheParent) {
    SetScale(2.0);
    OpenWindow();
    auto& holder = MakePane<CPane>(*window_, ViewSetup{.frame = {10, 10, 110, 60}});
    // Held as a pointer because the test deletes the pane itself at the end.
    auto* button = &MakePane<CPushButton>(holder, ViewSetup{.frame = {5, 5, 65, 25}}, CFontState(), "Go");
    const HWND native = button->GetNativeHandle();
    // The holder starts at 10 and the button at 5 inside it, so at scale 2 the left edge is (10 +
    // 5) * 2 = 30.
    EXPECT_EQ(PlaceInParent(native), CIntRect(30, 30, 150, 70));

    holder.OffsetFrame({20, 0, 20, 0});
    EXPECT_EQ(PlaceInParent(native), CIntRect(70, 30, 190, 70));

    button->SetFrame({70, 5, 130, 25});
    RECT clip{};
    ::GetWindowRgnBox(native, &clip);
    // The holder is 100 wide and the button starts at 70, so 30 units or 60 pixels remain visible.
    // The clip box is relative to the button's own window.
    EXPECT_EQ(FromRECT(clip), CIntRect(0, 0, 60, 40));
    EXPECT_TRUE(::IsWindowVisible(native));

    button->SetFrame({200, 5, 260, 25});
    // Wholly outside its holder, the window is hidden and parked at 8192, but it keeps its size of
    // 120 by 40.
    EXPECT_EQ(PlaceInParent(native), CIntRect(8192, 8192, 8312, 8232));
    EXPECT_FALSE(::IsWindowVisible(native));

    holder.Disable();
    EXPECT_FALSE(::IsWindowEnabled(native));
    delete button;
    EXPECT_FALSE(::IsWindow(native));
}

// The native window is held at its limit instead of overflowing the pixel conversion.
TEST_F(NativeControlTest, APaneOfHugeLayoutSizeStillHasANativeWindow) {
    OpenLayout("CDialog(margin: 10) { CSystemPane(view_id: 'pane', width: 2147483647, height: 40); }");
    auto& pane = Find<CSystemPane>("pane");
    pane.CreateNativeWindow();
    ASSERT_NE(pane.GetNativeHandle(), nullptr);
    EXPECT_GT(PlaceInParent(pane.GetNativeHandle()).Width(), 0);
    // Here both edges and the width exceed the range of a 32-bit integer.
    pane.SetFrame({-3e9, 0, 3e9, 20});
    EXPECT_GT(PlaceInParent(pane.GetNativeHandle()).Width(), 0);
}

TEST_F(NativeControlTest, PressIsDroppedWhileTheTargetRefusesToResign) {
    struct StubbornPane : CPane {
        using CPane::CPane;
        // Gives up the target only when forced, so an ordinary click on the button cannot take it
        // away.
        bool CanResignTarget(bool force) override { return force; }
    };
    OpenWindow();
    auto& button =
        MakePane<CPushButton>(*window_, ViewSetup{.frame = {5, 5, 65, 25}, .id = CObjID("go")}, CFontState(), "Go");
    ASSERT_TRUE(MakePane<StubbornPane>(*window_, ViewSetup{.options = kView_TabStop}).TakeTarget());
    Play([&] { input_.Click(CenterOf(button)); });
    EXPECT_THAT(messages_.TakeCommands(), testing::IsEmpty());
}

TEST_F(NativeControlTest, SystemPaneTakesPartInTabbingAndKeepsTheEditCommands) {
    OpenLayout(R"(CDialog(margin: 10) {
        CEditString(view_id: 'field', width: 80);
        CSystemPane(view_id: 'pane', width: 80, height: 40);
    })");
    auto& pane = Find<CSystemPane>("pane");
    std::vector<bool> arrivals;
    int departures = 0;
    pane.CreateNativeWindow();
    pane.SetTabStopHook([] { return true; });
    // emplace_back returns the stored flag, so the hook accepts the target when called with true
    // and refuses it when called with false.
    pane.SetTakeTargetHook([&](bool forward) { return arrivals.emplace_back(forward); });
    pane.SetResignHook([&] { ++departures; });

    Play([&] { input_.Key(VK_TAB); });
    EXPECT_EQ(::GetFocus(), pane.GetNativeHandle());
    EXPECT_THAT(arrivals, testing::ElementsAre(true));
    // The pane handles Copy itself, so no command reaches the message log.
    EXPECT_TRUE(pane.RouteCommand(CCommandMessage(kCommandCopy)));
    EXPECT_THAT(messages_.TakeCommands(), testing::IsEmpty());

    EXPECT_FALSE(pane.TargetFirstTabStop(true));
    EXPECT_TRUE(Find("field").IsCurrentTarget());
    EXPECT_EQ(departures, 0);
    // Once the pane has taken the target, handing it to the field runs the resign hook once.
    pane.TakeTarget();
    Find("field").TakeTarget();
    EXPECT_EQ(departures, 1);
}

TEST_F(NativeControlTest, ASystemPanesWindowAnswersOnlyForItsPane) {
    OpenLayout("CDialog(margin: 10) { CSystemPane(view_id: 'pane', width: 80, height: 40); }");
    auto& pane = Find<CSystemPane>("pane");
    pane.CreateNativeWindow();
    const HWND window = pane.GetNativeHandle();
    // Zero is HTNOWHERE, the answer expected when the window's registered control is not its pane.
    const auto hitTest = [&] { return ::SendMessageW(window, WM_NCHITTEST, 0, 0); };
    EXPECT_NE(hitTest(), 0);

    struct Stranger : NativeControl {
    } stranger;
    SetNativeControl(window, &stranger);
    EXPECT_EQ(hitTest(), 0);
    SetNativeControl(window, nullptr);
    EXPECT_EQ(hitTest(), 0);
    // Puts the pane back so that the window is torn down with its own control registered.
    SetNativeControl(window, &pane);
}

}  // namespace
}  // namespace Welkin
