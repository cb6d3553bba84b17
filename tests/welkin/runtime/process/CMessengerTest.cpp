/*
 * Checks which messenger is the current target, how that role moves through the tree, and how
 * messages climb it. Node logs its target hooks and its handlers, so tests can compare both the
 * route and the order. The fixture puts siblings a_ and b_ below group_, which hangs below the
 * process. Hooks and messages share one log, so tests empty it between steps.
 */
#include "welkin/runtime/process/CMessenger.h"

#include <gmock/gmock.h>

#include "tests/support/ProcessFixture.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/CValueMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

class Node : public CMessenger {
public:
    Node(std::string name, CMessenger* supervisor, Log& log) : name_(std::move(name)), log_(log) {
        SetSupervisor(supervisor);
        InitTargeting(true, true);
    }

    // Ignores the argument and refuses forced requests as well, so it is up to the caller to
    // override the answer.
    bool CanResignTarget(bool) override { return !refuses; }
    bool HandleCommand(const CCommandMessage&) override { return Note("command"); }
    bool HandleValue(const CValueMessage&) override { return Note("value"); }
    bool HandleKey(const CKeyboardMessage&) override { return Note("key"); }
    bool HandleMenu(const CMenuMessage&) override { return Note("menu"); }
    bool HandleOther(const CMessage&) override { return Note("other"); }

    bool refuses = false;
    // False lets a message climb on to the supervisor; true ends its way here.
    bool handles = false;

private:
    void EnteredTargetChain() override { Note("entered"); }
    void LeftTargetChain() override { Note("left"); }
    void BecameTarget() override { Note("became"); }
    void ResignedTarget() override { Note("resigned"); }

    // The target hooks discard the result; the handlers return it as their answer.
    bool Note(const char* what) {
        log_.push_back(name_ + " " + what);
        return handles;
    }

    std::string name_;
    Log& log_;
};

class CMessengerTest : public Testing::ProcessFixture {
protected:
    Log TakeLog() { return std::exchange(log_, {}); }

    Log log_;
    // Declared before its two children, so it is destroyed after them.
    Node group_{"group", process_.get(), log_};
    Node a_{"a", &group_, log_};
    Node b_{"b", &group_, log_};
};

TEST_F(CMessengerTest, TargetMovesBetweenSiblingsWithEveryHook) {
    ASSERT_TRUE(a_.TakeTarget());
    EXPECT_THAT(TakeLog(), ElementsAre("group entered", "a entered", "a became"));
    EXPECT_FALSE(process_->IsCurrentTarget());

    ASSERT_TRUE(b_.TakeTarget());
    // The group stays in the chain of both siblings, so it is neither left nor entered again. The
    // old branch is logged from the bottom up, and the new one from the top down.
    EXPECT_THAT(TakeLog(), ElementsAre("a resigned", "a left", "b entered", "b became"));
    EXPECT_FALSE(a_.IsCurrentTarget());

    ASSERT_TRUE(a_.TakeTarget());
    EXPECT_THAT(TakeLog(), ElementsAre("b resigned", "b left", "a entered", "a became"));
    EXPECT_EQ(GetCurrentTarget(), &a_);
}

TEST_F(CMessengerTest, RefusalKeepsTheTargetUnlessForced) {
    a_.TakeTarget();
    a_.refuses = true;
    TakeLog();

    EXPECT_FALSE(b_.TakeTarget());
    // Even a supervisor of the target has to ask it first. A refusal comes before any hook runs,
    // so the log stays empty.
    EXPECT_FALSE(group_.TakeTarget());
    EXPECT_FALSE(CanCurrentTargetResign(false));
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(GetCurrentTarget(), &a_);

    EXPECT_TRUE(b_.TakeTarget(/*force=*/true));
    EXPECT_EQ(GetCurrentTarget(), &b_);
}

TEST_F(CMessengerTest, UntargetableMessengerHandsTheTargetToTheNearestReadyOneAbove) {
    a_.TakeTarget();
    a_.refuses = true;
    // Losing targetability moves the target away even though a_ refuses to resign.
    a_.SetTargetable(false);
    EXPECT_EQ(GetCurrentTarget(), &group_);
    EXPECT_FALSE(a_.TakeTarget());

    b_.TakeTarget();
    // The target is b_ at this point, so nothing moves yet. The next line then has to skip the
    // group and climb to the process.
    group_.SetAcceptsTarget(false);
    b_.SetTargetable(false);
    EXPECT_EQ(GetCurrentTarget(), process_.get());
}

TEST_F(CMessengerTest, GroupGivesTheTargetBackToTheChildThatLastHadIt) {
    Node other("other", process_.get(), log_);
    // The group no longer accepts the target for itself, so taking it succeeds by passing it down
    // to b_, the child remembered from before.
    group_.SetAcceptsTarget(false);
    b_.TakeTarget();
    other.TakeTarget();

    EXPECT_TRUE(group_.TakeTarget());
    EXPECT_EQ(GetCurrentTarget(), &b_);
}

TEST_F(CMessengerTest, TargetReturnsFromAMessengerOutsideTheProcessTree) {
    // Without a supervisor its chain shares nothing with that of a_. Links left in the process
    // tree must not make a_ look like the current target, or the second TakeTarget would do
    // nothing.
    Node stray("stray", nullptr, log_);
    a_.TakeTarget();
    stray.TakeTarget();
    EXPECT_FALSE(a_.IsCurrentTarget());

    a_.TakeTarget();
    EXPECT_EQ(GetCurrentTarget(), &a_);
}

TEST_F(CMessengerTest, DestroyedTargetLeavesNoLinkBehind) {
    // The temporary is destroyed at the end of the statement while it holds the target. The target
    // goes to the process, not to the group, and the group forgets its sub-target.
    Node("brief", &group_, log_).TakeTarget();

    EXPECT_EQ(GetCurrentTarget(), process_.get());
    EXPECT_EQ(group_.GetSubTarget(), nullptr);
}

TEST_F(CMessengerTest, EachKindOfMessageClimbsItsOwnRouteUntilHandled) {
    const CObjID id("Test/Message");
    const std::pair<std::unique_ptr<CMessage>, std::string> cases[] = {
        {CMenuMessage(id, nullptr, nullptr, 0, false).Clone(), "menu"},
        {CKeyboardMessage(WM_CHAR, 'x', 1).Clone(), "key"},
        {CMenuCommand(id, nullptr).Clone(), "command"},
        {CValMsg<CNumber>(&a_, id, EChangeKind::kChanged, 3, 2, 1).Clone(), "value"},
        {CScrollMessage(&a_, id, {}, {}, {}, {}).Clone(), "other"},
    };
    for (const auto& [message, route] : cases) {
        group_.handles = false;
        EXPECT_FALSE(a_.DispatchMessage(*message));
        EXPECT_THAT(TakeLog(), ElementsAre("a " + route, "group " + route));

        group_.handles = true;
        // PassMessageUp starts at the supervisor and skips a_, while DispatchMessage starts at the
        // messenger itself. Together they log the group twice.
        EXPECT_TRUE(a_.PassMessageUp(*message));
        EXPECT_TRUE(group_.DispatchMessage(*message));
        EXPECT_THAT(TakeLog(), ElementsAre("group " + route, "group " + route));
    }
}

TEST_F(CMessengerTest, BroadcastGoesToTheTargetAtTheTimeOfDelivery) {
    a_.TakeTarget();
    // The receiver is looked up at delivery, so the message posted while a_ was the target reaches
    // b_.
    PostMessageEvent(CCommandMessage(kCommandCopy), nullptr, EBroadcast::kCurrentTarget);
    b_.TakeTarget();
    // Handling it here keeps the group out of the log.
    b_.handles = true;
    TakeLog();

    process_->RunNextEvent();
    EXPECT_THAT(TakeLog(), ElementsAre("b command"));
}

}  // namespace
}  // namespace Welkin
