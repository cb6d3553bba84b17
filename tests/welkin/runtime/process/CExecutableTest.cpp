/*
 * Checks the life cycle of a tree of executables: opening, closing, suspending, quitting and
 * deletion. Part writes a line to a shared log from its hooks and its destructor, so a test can
 * compare the exact order in which a tree is walked. The fixture hangs parent_ below the process
 * and child_ below parent_, and both start closed.
 */
#include "welkin/runtime/process/CExecutable.h"

#include <gmock/gmock.h>

#include "tests/support/ProcessFixture.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/process/CMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using Log = std::vector<std::string>;

class Part : public CExecutable {
public:
    // Passing options replaces the default as a whole, so a caller that sets just deleteOnClose
    // gets a part that does not open with its parent.
    Part(std::string name, CExecutable* parent, Log& log, ExecutableOptions options = {.openWithParent = true})
        : CExecutable(parent, {.id = CObjID(name.c_str())}, options), name_(std::move(name)), log_(log) {}
    ~Part() override { Note("deleted"); }

    // Stands for a part that refuses to close, for instance over unsaved work.
    bool CanClose() override { return !refuses; }

    bool refuses = false;
    std::function<void()> onOpen = [] {};

private:
    void OnOpen() override {
        // Logged before the callback, so an opening that throws still leaves its line.
        Note("opened");
        onOpen();
    }
    void OnClose() override { Note("closed"); }
    void OnSuspend() override { Note("suspended"); }
    void OnResume() override { Note("resumed"); }
    void Note(const char* what) { log_.push_back(name_ + " " + what); }

    std::string name_;
    Log& log_;
};

class CExecutableTest : public Testing::ProcessFixture {
protected:
    // Declared before the parts because their destructors write to it. Likewise child_ comes after
    // parent_ and is destroyed first.
    Log log_;
    Part parent_{"parent", process_.get(), log_};
    Part child_{"child", &parent_, log_};
};

TEST_F(CExecutableTest, ParentOpensAndClosesItsChildrenAndDeletesThoseItOwns) {
    // Never opened, since openWithParent is not set here; the log therefore shows it deleted but
    // neither opened nor closed.
    new Part("owned", &parent_, log_, {.deleteOnClose = true});
    Part last("last", &parent_, log_);
    EXPECT_EQ(process_->FindByID(CObjID("last")), &last);

    parent_.Open();
    parent_.Close();
    // Children open in order of creation after their parent, and close in reverse order before it.
    EXPECT_THAT(log_, ElementsAre("parent opened", "child opened", "last opened", "last closed", "owned deleted",
                                  "child closed", "parent closed"));
    EXPECT_THAT(parent_.GetChildExecutables(), ElementsAre(&child_, &last));
}

TEST_F(CExecutableTest, OpeningAgainOnlyWithdrawsTheCloseRequest) {
    child_.Open();
    // Open on something already open clears the pending request and does not run OnOpen again.
    child_.SetCloseRequested(true);
    child_.Open();
    EXPECT_FALSE(child_.IsClosing());
    EXPECT_THAT(log_, ElementsAre("child opened"));
}

TEST_F(CExecutableTest, FailedOpeningLeavesItClosed) {
    // The child fails while the parent is part way through opening. The exception leaves Execute,
    // and the parent's own opening has to be undone as well.
    child_.onOpen = [] { throw CError("no window"); };
    EXPECT_THROW(parent_.Execute(), CError);
    EXPECT_FALSE(parent_.IsOpen());
    EXPECT_FALSE(child_.IsOpen());
}

TEST_F(CExecutableTest, ChildThatCannotCloseKeepsItsParentOpen) {
    parent_.Open();
    child_.refuses = true;
    parent_.SetCloseRequested(true);
    // Starts as true so that the test can see ProcessQuit take it back when the child refuses. The
    // parent's close request is withdrawn along with it.
    bool quit = true;

    EXPECT_TRUE(parent_.ProcessQuit(quit));
    EXPECT_FALSE(quit);
    EXPECT_TRUE(child_.IsOpen());
    EXPECT_FALSE(parent_.IsClosing());
}

TEST_F(CExecutableTest, CloseRequestOfAnOwnedChildDeletesItAlone) {
    auto* owned = new Part("owned", &parent_, log_, {.openWithParent = true, .deleteOnClose = true});
    parent_.Open();
    // The pointer must not be used after ProcessQuit, which deletes the part.
    owned->SetCloseRequested(true);
    log_.clear();
    bool quit = false;

    EXPECT_TRUE(parent_.ProcessQuit(quit));
    EXPECT_THAT(log_, ElementsAre("owned closed", "owned deleted"));
}

TEST_F(CExecutableTest, QuitCommandEndsTheModalLoop) {
    // Posted before the loop starts and addressed to the child, yet it ends the loop of the parent
    // above it and closes both.
    PostMessageEvent(CCommandMessage(kCommandQuit), &child_);
    parent_.Execute();

    EXPECT_THAT(log_, ElementsAre("parent opened", "child opened", "child closed", "parent closed"));
    EXPECT_EQ(GetCurrentExecutable(), nullptr);
}

TEST_F(CExecutableTest, SuspendAndResumeReachTheTreeOncePerChange) {
    // Neither part has been opened, so the hooks reach closed ones too. Children suspend before
    // their parent and resume after it, and a repeated call changes nothing.
    process_->Suspend();
    process_->Suspend();
    EXPECT_FALSE(process_->IsActive());
    process_->Resume();
    process_->Resume();
    EXPECT_THAT(log_, ElementsAre("child suspended", "parent suspended", "parent resumed", "child resumed"));
}

TEST_F(CExecutableTest, ChildOutlivesItsParent) {
    auto parent = std::make_unique<Part>("brief", &parent_, log_);
    const Part orphan("orphan", parent.get(), log_);
    parent->Open();
    // Reset by hand because the usual reverse order of destruction would remove the orphan first.
    // The dying parent has to close it and clear its links.
    parent.reset();

    EXPECT_FALSE(orphan.IsOpen());
    EXPECT_EQ(orphan.GetParentExecutable(), nullptr);
    EXPECT_EQ(orphan.GetSupervisor(), nullptr);
}

}  // namespace
}  // namespace Welkin
