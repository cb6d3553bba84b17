/*
 * Sends synthetic mouse events through a bare root view and compares the hooks that run with an
 * expected list. The panes write "name.Hook" into a call log shared through the fixture. Click and
 * Move dispatch at the root and then take the log, so an expectation sees just what has happened
 * since the last take. The fixture also keeps the event clock, so the clicks of one test follow
 * one another in time and their spacing decides whether they are counted together.
 */
#include <gmock/gmock.h>

#include "tests/welkin/views/core/BareContext.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CFrameBorder.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MousePane : public CPane {
public:
    MousePane(CView* parent, const ViewSetup& setup, std::string name, Testing::CallLog& log)
        : CPane(parent, setup), name_(std::move(name)), log_(log) {}

    void LeftMouseDown(const CMouseEvent& event) override {
        Note("Down");
        // Position and clip are copied while the hook runs, because the test looks at them after
        // the press has been dispatched.
        position = event.position;
        clip = GetPort()->GetClip();
    }
    void RightMouseDown(const CMouseEvent&) override { Note("RightDown"); }
    bool LeftMultiClick(const CMouseEvent&, std::uint32_t count) override {
        Note("Multi" + std::to_string(count));
        return true;
    }
    void MouseEnter(const CPointerEvent&) override { Note("Enter"); }
    void MouseLeave() override { Note("Leave"); }
    void MouseDownOutside(const CMouseEvent&) override { Note("DownOutside"); }
    // Returning true ends the wheel's climb here; the stored position shows which coordinates the
    // event had on arrival.
    bool HandleWheel(const CPointerEvent& event, WheelAxis, double) override {
        position = event.position;
        return true;
    }
    bool CanResignTarget(bool) override { return !holdsOn; }

    CDoublePoint position;
    CRegion clip;
    bool holdsOn = false;

private:
    void Note(const std::string& hook) { log_.Add(name_ + "." + hook); }

    std::string name_;
    Testing::CallLog& log_;
};

class ViewMouse : public Testing::ViewFixture {
protected:
    MousePane& Add(CView& parent, const char* name, const CDoubleRect& frame, std::uint32_t options = 0) {
        return MakePane<MousePane>(parent, ViewSetup{.frame = frame, .options = options}, name, log_);
    }
    // A tenth of a second after the one before, unless `pause` says otherwise.
    std::vector<std::string> Click(CDoublePoint point, double pause = 0.1, CObjID button = kMouseButtonPrimary) {
        // The clock moves before the press, and press and release share one time, so the pause is
        // the gap between two presses.
        time_ += pause;
        root_.Send({point, {}, time_, button, kMessageMouseDown});
        root_.Send({point, {}, time_, button, kMessageMouseUp});
        return log_.Take();
    }
    std::vector<std::string> Move(CDoublePoint point) {
        root_.DispatchMouseMove({point, {}, time_});
        return log_.Take();
    }

private:
    double time_ = 0.0;
};

TEST_F(ViewMouse, PressesCountOnlyWhenCloseInPlaceAndTimeAndOfOneButton) {
    Add(root_, "a", {0, 0, 100, 100});
    EXPECT_THAT(Click({10, 10}), ElementsAre("a.Down"));
    // Distance is measured from the previous press, not the first: 12.9 to 13 is 0.1, although 13
    // lies 3 from the start at 10. The next click is 3 further down and starts a new count.
    EXPECT_THAT(Click({12.9, 10}), ElementsAre("a.Multi2"));
    EXPECT_THAT(Click({13, 10}), ElementsAre("a.Multi3"));
    EXPECT_THAT(Click({13, 13}), ElementsAre("a.Down"));
    EXPECT_THAT(Click({13, 13}, GetDoubleClickSeconds() + 0.01), ElementsAre("a.Down"));
    EXPECT_THAT(Click({13, 13}, 0.1, kMouseButtonContext), ElementsAre("a.RightDown"));
    // Place and time would allow a double click, but the press before came from the other button.
    EXPECT_THAT(Click({13, 13}), ElementsAre("a.Down"));
}

TEST_F(ViewMouse, AViewCanCountClicksAtTheRelease) {
    Add(root_, "a", {0, 0, 100, 100}, kView_MultiOnMouseUp);
    EXPECT_THAT(Click({10, 10}), ElementsAre("a.Down"));
    // With this option every press is still delivered as a plain one, and the count follows when
    // the button is released.
    EXPECT_THAT(Click({10, 10}), ElementsAre("a.Down", "a.Multi2"));
    EXPECT_THAT(Click({10, 10}), ElementsAre("a.Down", "a.Multi3"));
}

TEST_F(ViewMouse, APressPassesAPaneThatIgnoresItButOnlyTheRestIsOpenForDrawing) {
    Add(root_, "ghost", {0, 0, 40, 100}, kView_IgnoreMouseEvents);
    const MousePane& behind = Add(root_, "behind", {20, 10, 80, 50});

    EXPECT_THAT(Click({25, 15}), ElementsAre("behind.Down"));
    // The press at (25, 15) less the pane's corner (20, 10) gives (5, 5). The ghost covers the
    // pane up to x = 40 in the root, which is 20 here, so the clip starts at 20 even though the
    // press itself lies outside it.
    EXPECT_EQ(behind.position, CDoublePoint(5, 5));
    EXPECT_EQ(behind.clip, CRegion(20, 0, 60, 40));
}

TEST_F(ViewMouse, ADisabledPaneGetsPressesButNoMoves) {
    MousePane& outer = Add(root_, "outer", {0, 0, 100, 100});
    Add(outer, "inner", {10, 10, 30, 30});
    const MousePane& disabled = Add(outer, "disabled", {50, 10, 70, 30}, kView_Disabled);

    EXPECT_THAT(Move({15, 15}), ElementsAre("inner.Enter"));
    EXPECT_THAT(Move({16, 16}), IsEmpty());
    // Moves over the disabled pane go to its parent, while a press at the same point still reaches
    // the pane itself.
    EXPECT_THAT(Move({55, 15}), ElementsAre("inner.Leave", "outer.Enter"));
    EXPECT_THAT(Click({55, 15}), ElementsAre("disabled.Down"));
    EXPECT_EQ(root_.FindViewAt({55, 15}), &disabled);
    outer.Hide();
    EXPECT_THAT(log_.Take(), ElementsAre("outer.Leave"));
}

TEST_F(ViewMouse, ATargetThatWillNotResignSwallowsPressesElsewhere) {
    MousePane& field = Add(root_, "field", {0, 0, 20, 20}, kView_Bullseye);
    Add(root_, "other", {20, 0, 40, 20}, kView_Bullseye);
    Add(root_, "plain", {40, 0, 60, 20});
    Add(root_, "cancel", {60, 0, 80, 20}, kView_SupressSurrenders);
    Click({5, 5});
    field.holdsOn = true;

    EXPECT_THAT(Click({25, 5}), IsEmpty());
    // The unwilling target blocks even a pane that has no target option. The next one is reached
    // because kView_SupressSurrenders leaves the field as target.
    EXPECT_THAT(Click({45, 5}), IsEmpty());
    EXPECT_THAT(Click({65, 5}), ElementsAre("cancel.Down"));
    EXPECT_TRUE(field.IsCurrentTarget());
}

TEST_F(ViewMouse, APressOnTheBorderReachesNoChild) {
    MousePane& framed = Add(root_, "framed", {20, 20, 60, 60});
    Add(framed, "child", {-10, -10, 30, 30});
    framed.SetFrameBorder(std::make_unique<CFrameBorder>(kFrameEtched), false);

    // In the root the child starts at 20 - 10 = 10 and so covers x = 19, but there the border of
    // its parent comes first.
    EXPECT_THAT(Click({19, 25}), ElementsAre("framed.DownOutside"));
    EXPECT_THAT(Click({20, 25}), ElementsAre("child.Down"));
}

TEST_F(ViewMouse, TheWheelClimbsToThePaneThatHandlesIt) {
    MousePane& outer = Add(root_, "outer", {10, 10, 100, 100});
    CPane& inner = MakePane<CPane>(outer, ViewSetup{.frame = {20, 30, 50, 50}});

    EXPECT_TRUE(inner.DispatchWheel({{1, 2}, {}, 0}, WheelAxis::kVertical, 3));
    // The point (1, 2) is moved by the inner pane's corner (20, 30) on its way up.
    EXPECT_EQ(outer.position, CDoublePoint(21, 32));
    outer.SetIgnoreMouseEvents(true);
    EXPECT_FALSE(inner.DispatchWheel({}, WheelAxis::kVertical, 3));
}

}  // namespace
}  // namespace Welkin
