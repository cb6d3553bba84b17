/*
 * Checks the undo history through tasks that each add one letter to a shared string, so that the
 * string itself shows which tasks are done. Letters go straight to the stack, while most undoing
 * and redoing is sent as commands through the process, which covers the routing as well. The
 * stack's limit can be changed in mid-test, and tasks can be told to throw at a chosen moment.
 */
#include "welkin/runtime/process/CTaskStack.h"

#include <gmock/gmock.h>

#include "tests/support/ProcessFixture.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

enum class Fails { kNever, kDoing, kUndoing, kAfterDoing };

// Types one letter. Small letters have a name.
class TypeLetter : public CTask {
public:
    TypeLetter(std::string& text, char letter, Fails fails)
        : CTask(false), text_(text), letter_(letter), fails_(fails) {}

    bool GetName(CUtf8String& name) const override {
        name = "$$$/Test/Typing=Typing";
        // A capital letter answers false although name has been filled in, so the caller has to go
        // by the result and not by the text.
        return letter_ >= 'a';
    }

private:
    void DoIt() override {
        FailIf(Fails::kDoing);
        text_ += letter_;
    }
    void UndoIt() override {
        FailIf(Fails::kUndoing);
        // Right only while the letter is the last one, so tasks must be undone in the reverse of
        // the order they were done.
        text_.pop_back();
    }
    void DidDo() override { FailIf(Fails::kAfterDoing); }
    void FailIf(Fails moment) const {
        if (fails_ == moment) {
            throw CError();
        }
    }

    std::string& text_;
    char letter_;
    Fails fails_;
};

struct LimitedStack : CTaskStack {
    // Changing limit trims nothing by itself; the stack has to ask again, in Do or TrimToLimit.
    std::optional<uint32_t> GetUndoLimit() const override { return limit; }
    uint32_t limit = 3;
};

class ProcessWithHistory : public CProcess {
    std::unique_ptr<CTaskStack> CreateTaskStack() override { return std::make_unique<LimitedStack>(); }
};

struct Item : MessagingMenuItem {
    // The record stays empty if nobody touches the item, which MenuState compares with the routing
    // result.
    void SetEnabled(bool on, CMenu*, uint32_t) override { state += on ? "+" : "-"; }
    void SetText(const CUtf8String& text, CMenu*, uint32_t) override { state += text.View(); }
    std::string state;
};

class CTaskStackTest : public Testing::ProcessFixtureOf<ProcessWithHistory> {
protected:
    void Type(std::string_view letters, Fails fails = Fails::kNever) {
        for (const char letter : letters) {
            stack_.Do(std::make_unique<TypeLetter>(text_, letter, fails));
        }
    }
    const std::string& After(CObjID command) {
        process_->RouteCommand(CCommandMessage(command));
        return text_;
    }
    std::string MenuState(CObjID command) {
        Item item;
        const bool handled = process_->RouteMenu(CMenuMessage(command, &item, nullptr, 0, false));
        EXPECT_EQ(handled, !item.state.empty());
        return item.state;
    }

    std::string text_;
    // The cast holds because ProcessWithHistory creates a LimitedStack. process_ must already
    // exist when this member is initialized.
    LimitedStack& stack_ = static_cast<LimitedStack&>(*process_->GetTaskStack());
};

// With a limit of 3, typing d drops the task for a, so that letter can no longer be undone.
// Undoing d and typing e leaves b, c and e: three steps back give "a", and a fourth changes
// nothing.
TEST_F(CTaskStackTest, KeepsTheNewestTasksAndDropsRedoOnANewChange) {
    Type("abcd");
    stack_.Undo();
    Type("e");
    EXPECT_FALSE(stack_.CanRedo());
    for (const char* expected : {"abc", "ab", "a", "a"}) {
        EXPECT_EQ(After(kCommandStepBackward), expected);
    }
    for (const char* expected : {"ab", "abc", "abce", "abce"}) {
        EXPECT_EQ(After(kCommandStepForward), expected);
    }
}

TEST_F(CTaskStackTest, TrimmingTakesTheFarthestRedoFirstAndAlwaysKeepsOneTask) {
    Type("abc");
    stack_.Undo();
    stack_.Undo();
    stack_.limit = 2;
    // A null task adds nothing and keeps the redo tasks, but the stack is still trimmed. With a
    // done and b and c undone, a limit of 2 drops c, so redo reaches "ab" and no further.
    stack_.Do(nullptr);
    EXPECT_EQ(After(kCommandRedo), "ab");
    EXPECT_FALSE(stack_.CanRedo());

    // Even a limit of 0 leaves the newest done task, b; undoing it gives "a", and a itself is
    // gone.
    stack_.limit = 0;
    stack_.TrimToLimit();
    EXPECT_EQ(After(kCommandUndo), "a");
    EXPECT_FALSE(stack_.CanUndo());
}

TEST_F(CTaskStackTest, ToggleTakesBackTheLastUndoOrElseUndoes) {
    Type("ab");
    for (const char* expected : {"a", "ab", "a"}) {
        EXPECT_EQ(After(kCommandUndoRedo), expected);
    }
    // The new letter gives "ac" and discards the redo of b, so the toggle has no undo to take back
    // and removes c.
    Type("c");
    EXPECT_EQ(After(kCommandUndoRedo), "a");
}

TEST_F(CTaskStackTest, FailingTasksLeaveTheHistorySound) {
    Type("a", Fails::kUndoing);
    const CTask* stubborn = stack_.GetUndoTask();
    Type("b");
    stack_.Undo();

    // DoIt throws before the text changes, and the undone b must stay available for redo.
    EXPECT_THROW(Type("x", Fails::kDoing), CError);
    EXPECT_TRUE(stack_.CanRedo());
    // Here the letter has already been added when DidDo throws, yet the task must not become the
    // one to undo.
    EXPECT_THROW(Type("y", Fails::kAfterDoing), CError);
    EXPECT_EQ(stack_.GetUndoTask(), stubborn);
    EXPECT_THROW(stack_.Undo(), CError);
    EXPECT_EQ(stack_.GetUndoTask(), stubborn);
    EXPECT_TRUE(stubborn->IsDone());
}

TEST_F(CTaskStackTest, MenuItemsNameTheTaskWhileTheProcessIsInFront) {
    CUtf8String text;
    EXPECT_FALSE(stack_.GetUndoText(text));
    EXPECT_EQ(text, "Cannot Undo");
    EXPECT_EQ(MenuState(kCommandUndo), "");

    Type("Ab");
    EXPECT_EQ(MenuState(kCommandUndoRedo), "+Undo Typing");
    EXPECT_EQ(MenuState(kCommandStepForward), "");
    stack_.Undo();
    // The top task is now the capital A, which gives no name, so the item shows the bare verb.
    EXPECT_EQ(MenuState(kCommandUndo), "+Undo");
    EXPECT_EQ(MenuState(kCommandRedo), "+Redo Typing");
    EXPECT_EQ(MenuState(kCommandUndoRedo), "+Redo Typing");
    EXPECT_EQ(MenuState(kCommandStepForward), "+");

    process_->Suspend();
    EXPECT_EQ(MenuState(kCommandUndo), "");
}

}  // namespace
}  // namespace Welkin
