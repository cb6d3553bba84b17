/*
 * Checks how state, targets, tips and tab order work across a tree of views, and how a scroll bar
 * limits and reports its value. The tree tests hang panes under the fixture's root, and each
 * StatePane logs its hooks under its own name, so both the number and the order of the calls are
 * compared. Taking the log empties it for the next step. The scroll bar test needs no tree: a
 * listener set as the bar's supervisor collects the changes it is sent.
 */
#include <gmock/gmock.h>

#include "tests/welkin/views/core/BareContext.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CScrollbarControl.h"
#include "welkin/views/interaction/CTip.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Nested panes use the same box, counted from their parent's corner, so a child of a pane at (10,
// 10) starts at (20, 20) in the root.
constexpr CDoubleRect kBox{10, 10, 50, 30};

class StatePane : public CPane {
public:
    StatePane(CView* parent, std::string name, Testing::CallLog& log, std::uint32_t options = 0)
        : CPane(parent, {.frame = kBox, .options = options}), name_(std::move(name)), log_(log) {}
    // Disposes while the object is still a StatePane. From a base destructor, virtual calls would
    // no longer reach the hooks below, and the name they log would be gone.
    ~StatePane() override { Dispose(); }

    bool HandleCommand(const CCommandMessage& command) override {
        Note(command.GetID() == kMessageDisposePane ? "ChildDisposed" : "Command");
        return true;
    }
    bool CanResignTarget(bool) override { return !holdsOn; }

    bool holdsOn = false;

private:
    void FinishCreate() override { Note("FinishCreate"); }
    void DidShow() override { Note("DidShow"); }
    void DidHide() override { Note("DidHide"); }
    void DidEnable() override { Note("DidEnable"); }
    void DidDisable() override { Note("DidDisable"); }
    void Note(const char* hook) { log_.Add(name_ + "." + hook); }

    std::string name_;
    Testing::CallLog& log_;
};

class ViewTree : public Testing::ViewFixture {
protected:
    StatePane& Add(CView& parent, const char* name, std::uint32_t options = 0) {
        return MakePane<StatePane>(parent, name, log_, options);
    }
    static bool PressTab(CModifierKeys modifiers = {}) {
        // The key starts at the current target, as real input would, and the result says whether
        // anyone on the route handled it.
        return GetCurrentTarget()->RouteKey(CKeyboardMessage(kMessageKeyChar, CKeyCode{VK_TAB, '\t'}, modifiers));
    }
};

TEST_F(ViewTree, StatePassesDownAndRunsEachHookOnlyOnARealChange) {
    StatePane& outer = Add(root_, "outer");
    StatePane& inner = Add(outer, "inner", kView_TabStop);
    // Has its own reasons to be hidden and disabled, so no change of its parent makes a difference
    // to it and its show and enable hooks stay silent.
    Add(outer, "hidden", kView_Invisible | kView_Disabled);
    EXPECT_TRUE(inner.IsReady());

    outer.Hide();
    outer.Hide();
    // The second Hide changes nothing. Children are told before the parent when state is taken
    // away, and after it when state comes back.
    EXPECT_THAT(log_.Take(), ElementsAre("inner.DidHide", "outer.DidHide"));
    // IsShown answers for the view's own setting, which stays true under a hidden parent. For the
    // same reason the toggling below runs no hook.
    EXPECT_TRUE(inner.IsShown());
    EXPECT_FALSE(inner.IsTargetable());
    inner.Hide();
    inner.Show();
    EXPECT_THAT(log_.Take(), IsEmpty());
    outer.Show();
    EXPECT_THAT(log_.Take(), ElementsAre("outer.DidShow", "inner.DidShow"));

    outer.Disable();
    EXPECT_FALSE(inner.IsReady());
    outer.Enable();
    EXPECT_THAT(log_.Take(), ElementsAre("inner.DidDisable", "outer.DidDisable", "outer.DidEnable", "inner.DidEnable"));
    EXPECT_TRUE(inner.IsReady());

    root_.FinishCreateAll();
    root_.FinishCreateAll();
    // Children finish before their parent, and here the sibling added last goes first. The second
    // call finds nothing left to do.
    EXPECT_THAT(log_.Take(), ElementsAre("hidden.FinishCreate", "inner.FinishCreate", "outer.FinishCreate"));
}

TEST_F(ViewTree, ADeletedPaneTellsItsParentOnceAndLeavesNothingPointingAtIt) {
    StatePane& outer = Add(root_, "outer", kView_Target);
    StatePane& inner = Add(outer, "inner", kView_Bullseye);
    inner.AddTip("tip", ETipKind::kTip);
    inner.BecomeTarget();
    CView::SetRolloverView(&inner, {});
    CView::SetDropTargetView(&inner);
    inner.ShowTip({});
    ASSERT_NE(CTip::GetActiveTip(), nullptr);
    // Clears what is waiting to be redrawn, so that the region checked at the end comes from the
    // deletion alone.
    root_.Update();

    delete &inner;

    EXPECT_THAT(log_.Take(), ElementsAre("outer.ChildDisposed"));
    EXPECT_FALSE(outer.HasChildren());
    // The target falls back to the root, although the parent has the kView_Target option.
    EXPECT_EQ(GetCurrentTarget(), &root_);
    EXPECT_EQ(CView::GetRolloverView(), nullptr);
    EXPECT_EQ(CView::GetDropTargetView(), nullptr);
    EXPECT_EQ(CTip::GetActiveTip(), nullptr);
    // The pane covered (20, 20) to (60, 40) in the root, cut off at its parent's edges 50 and 30.
    EXPECT_EQ(root_.GetUpdateRegion(), CRegion(20, 20, 50, 30));
}

TEST_F(ViewTree, APaneMovedToAnotherTreeTakesItsChildrenAlong) {
    CPane& outer = AddPane({.frame = kBox});
    const CPane& inner = MakePane<CPane>(outer, ViewSetup{.frame = kBox, .id = CObjID("Test/Inner")});
    // With false the search stays among direct children, and the pane is one level deeper.
    EXPECT_EQ(root_.FindChildViewByID(CObjID("Test/Inner"), false), nullptr);
    EXPECT_EQ(root_.FindChildViewByID(CObjID("Test/Inner")), &inner);

    Testing::BareContext other;
    // An index past the end is accepted, and the insertion also takes the pane out of its old
    // parent.
    other.InsertChild(99, &outer);
    EXPECT_FALSE(root_.HasChildren());
    EXPECT_EQ(inner.GetContext(), &other);

    other.RemoveChild(&outer);
    // A removed pane belongs to the caller, so it needs an owner here to be deleted at the end of
    // the test.
    const std::unique_ptr<CPane> detached(&outer);
    EXPECT_EQ(inner.GetContext(), nullptr);
    EXPECT_FALSE(inner.IsVisible());
}

TEST_F(ViewTree, AViewShowsTheTipThatSuitsItsStateElseItsParents) {
    CPane& outer = AddPane({.frame = kBox});
    CPane& inner = MakePane<CPane>(outer, ViewSetup{.frame = kBox});
    const auto shownTip = [&inner] {
        inner.ShowTip({});
        return CTip::GetActiveTip()->GetText();
    };
    outer.AddTip("outer", ETipKind::kTip);
    EXPECT_EQ(shownTip(), "outer");
    inner.AddTip("older", ETipKind::kTip);
    inner.AddTip("newer", ETipKind::kTip);
    EXPECT_EQ(shownTip(), "newer");
    // There is no help tip, so the second kind is used. FindTip gives the tip added first, whereas
    // showing picks the one added last.
    EXPECT_EQ(inner.FindTip(ETipKind::kHelp, ETipKind::kTip)->GetText(), "older");
    inner.AddTip("enabled", ETipKind::kTipEnabled);
    EXPECT_EQ(shownTip(), "enabled");
    inner.Disable();
    // Once the view is disabled, its plain and enabled tips are both passed over in favour of the
    // parent's.
    EXPECT_EQ(shownTip(), "outer");
    inner.AddTip("disabled", ETipKind::kTipDisabled);
    EXPECT_EQ(shownTip(), "disabled");
}

TEST_F(ViewTree, TabWrapsAndSkipsStopsThatAreHiddenDisabledOrInAClosedContainer) {
    StatePane& first = Add(root_, "first", kView_TabStop);
    Add(root_, "hidden", kView_TabStop | kView_Invisible);
    StatePane& group = Add(root_, "group", kView_Target);
    Add(group, "disabled", kView_TabStop | kView_Disabled);
    StatePane& nested = Add(group, "nested", kView_TabStop);
    // The container lacks kView_Target, which "group" has, so Tab does not enter it and its stop
    // is left out of both rounds.
    Add(Add(root_, "closed"), "unreached", kView_TabStop);
    StatePane& last = Add(root_, "last", kView_TabStop);
    root_.TargetFirstTabStop(true);

    for (const CMessenger* expected : {&nested, &last, &first}) {
        EXPECT_TRUE(PressTab());
        EXPECT_EQ(GetCurrentTarget(), expected);
    }
    for (const CMessenger* expected : {&last, &nested, &first}) {
        EXPECT_TRUE(PressTab(CModifierKeys::kShift));
        EXPECT_EQ(GetCurrentTarget(), expected);
    }

    EXPECT_FALSE(PressTab(CModifierKeys::kControl));
    first.holdsOn = true;
    // The key counts as handled even though the target refuses to give way and keeps its place.
    EXPECT_TRUE(PressTab());
    EXPECT_TRUE(first.IsCurrentTarget());
}

class BareScrollbar : public CScrollbarControl {
public:
    BareScrollbar(CNumber value, CNumber minimum, CNumber maximum) : CScrollbarControl(value, minimum, maximum, {}) {}

    void SetValueRangeAndPage(CNumber value, CNumber minimum, CNumber maximum, CNumber page) override {
        // The new limits are stored together with the value before it is constrained, so it is
        // held against the new range and not the old one.
        std::tie(value_, minimum_, maximum_, steps_.page) = std::tie(value, minimum, maximum, page);
        ConstrainValue();
    }
};

TEST(SliderControl, OnlyAUsersChangeIsReportedAndItIsConstrainedFirst) {
    struct Listener : CMessenger {
        bool HandleValue(const CValueMessage& message) override {
            const auto& change = dynamic_cast<const CValMsg<CNumber>&>(message);
            changes.emplace_back(change.GetPreviousValue(), change.GetValue());
            return true;
        }
        std::vector<std::pair<CNumber, CNumber>> changes;
    } listener;
    BareScrollbar bar(0, 10, 5);
    bar.SetSupervisor(&listener);
    // A maximum of 5 below the minimum of 10 is raised to 10, and the value 0 is then lifted to 10
    // as well.
    EXPECT_EQ(bar.GetValue(), 10);
    EXPECT_EQ(bar.GetMaximum(), 10);

    bar.SetPage(20);
    bar.SetRange(0, 100);
    // 250 is cut to 100 and reported as a change from 10. 300 is also cut to 100, which is no
    // change, so it is reported only when true asks for it, as 100 to 100.
    bar.ChangeValue(250);
    bar.ChangeValue(300);
    bar.ChangeValue(300, true);
    EXPECT_THAT(listener.changes, ElementsAre(std::pair(10.0, 100.0), std::pair(100.0, 100.0)));
    EXPECT_EQ(bar.GetPage(), 20);
}

}  // namespace
}  // namespace Welkin
