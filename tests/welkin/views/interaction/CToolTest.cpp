/*
 * Checks how a tool set, its groups and its tools keep track of the current tool, and who is told
 * when it changes. Tools, views and the set itself write to one shared log, so a single list of
 * strings shows both what happened and in which order. Log.Take() hands over the entries so far,
 * and each expectation therefore covers just the steps since the previous Take. The fixture has
 * two groups in one set, with hand and zoom in the first and pen in the second.
 */
#include "welkin/views/interaction/CTool.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "tests/welkin/views/core/BareContext.h"
#include "welkin/views/interaction/CToolSet.h"

namespace Welkin {
namespace {

using Testing::CallLog;
using testing::ElementsAre;
using testing::IsEmpty;

class LoggingTool : public CTool {
public:
    LoggingTool(CToolGroup* group, const char* name, CallLog& log)
        : CTool(group, nullptr, CObjID(name)), name(name), log_(log) {}

    CTool* GetSubstituteTool(CPointerEvent& event) override {
        // Without the key the event stays untouched and there is no substitute.
        if (!event.modifiers.HasAny(substituteKey)) {
            return nullptr;
        }
        // Strips the key that led to the substitute, so the next tool sees the remaining modifiers
        // only. With keys 6 and a substituteKey of 2, it sees 4.
        event.modifiers = event.modifiers.GetBits() & ~substituteKey;
        return substitute;
    }

    bool MultiClick(CView&, const CMouseEvent& event, std::uint32_t count) override {
        log_.Add(name + " keys " + std::to_string(event.modifiers.GetBits()) + " count " + std::to_string(count));
        return true;
    }

    std::string name;
    CTool* substitute = nullptr;
    std::uint32_t substituteKey = 0;

private:
    CallLog& log_;
};

std::string NameOf(CTool* tool) {
    // The cast is unchecked: a tool in these sets must be a LoggingTool, and null is not allowed.
    return static_cast<LoggingTool*>(tool)->name;
}

class LoggingSet : public CToolSet {
public:
    explicit LoggingSet(CallLog& log) : CToolSet(CObjID("test/tools")), log_(log) {}

private:
    void CurrentToolChanged(CToolGroup*, CTool* tool, CToolGroup*, CTool* oldTool) override {
        log_.Add(NameOf(oldTool) + " to " + NameOf(tool));
    }

    CallLog& log_;
};

class LoggingButton : public ToolSetView {
public:
    explicit LoggingButton(CallLog& log, std::string name = "button") : log_(log), name_(std::move(name)) {}

    void UpdateForCurrentTool(CToolGroup*, CTool* tool, bool) override { log_.Add(name_ + " shows " + NameOf(tool)); }
    void ForgetToolSet(const CToolSet*) override { log_.Add(name_ + " forgets"); }

private:
    CallLog& log_;
    std::string name_;
};

// Leaves the set when it is told, and takes another view with it.
class LeavingButton : public ToolSetView {
public:
    LeavingButton(CToolSet& set, ToolSetView* companion, CallLog& log) : set_(set), companion_(companion), log_(log) {}

    void UpdateForCurrentTool(CToolGroup*, CTool* tool, bool) override {
        log_.Add("leaving shows " + NameOf(tool));
        // Both removals happen while the set is still going through its views, which is the
        // situation under test. The companion is the next view in line at that moment.
        set_.RemoveView(this);
        set_.RemoveView(companion_);
    }
    void ForgetToolSet(const CToolSet*) override {}

private:
    CToolSet& set_;
    ToolSetView* companion_;
    CallLog& log_;
};

class Tools : public Testing::ViewFixture {
protected:
    Tools() { set_->AddView(&button_); }

    // Members are destroyed in reverse order, so tools go before their groups, groups before the
    // set, and the set before button_, which must still be alive to receive ForgetToolSet.
    LoggingButton button_{log_};
    std::unique_ptr<CToolSet> set_ = std::make_unique<LoggingSet>(log_);
    CToolGroup viewing_{set_.get(), CObjID("viewing")};
    std::unique_ptr<CToolGroup> drawing_ = std::make_unique<CToolGroup>(set_.get(), CObjID("drawing"));
    LoggingTool hand_{&viewing_, "hand", log_};
    LoggingTool zoom_{&viewing_, "zoom", log_};
    LoggingTool pen_{drawing_.get(), "pen", log_};
};

TEST_F(Tools, OnlyARealChangeOfToolIsAnnouncedAndTheViewsHearFirst) {
    // Nothing has been selected yet: the first tool of the first group is current by default. The
    // empty log below shows that this was not announced either.
    EXPECT_EQ(set_->GetCurrentTool(), &hand_);
    set_->SetCurrentTool(&hand_);
    set_->SelectToolById(CObjID("no such tool"));
    EXPECT_THAT(log_.Take(), IsEmpty());

    set_->SelectToolById(CObjID("zoom"));
    set_->SelectToolById(CObjID("pen"));
    EXPECT_THAT(log_.Take(), ElementsAre("button shows zoom", "hand to zoom", "button shows pen", "zoom to pen"));
    EXPECT_EQ(set_->GetCurrentGroup(), drawing_.get());
    // The first group keeps zoom as its own current tool although the set has moved on to a tool
    // of the other group.
    EXPECT_EQ(viewing_.GetCurrentTool(), &zoom_);
}

TEST_F(Tools, AViewThatLeavesWhileItIsToldLeavesTheOthersToBeTold) {
    LoggingButton companion(log_, "companion");
    LeavingButton leaving(*set_, &companion, log_);
    LoggingButton last(log_, "last");
    // Taking the button out and adding it again puts it last, so the order becomes leaving,
    // companion, last, button.
    set_->RemoveView(&button_);
    for (ToolSetView* view : std::initializer_list<ToolSetView*>{&leaving, &companion, &last, &button_}) {
        set_->AddView(view);
    }
    set_->SelectToolById(CObjID("zoom"));
    // The companion is removed before its turn and hears nothing, while the two views behind it
    // are neither skipped nor told twice.
    EXPECT_THAT(log_.Take(), ElementsAre("leaving shows zoom", "last shows zoom", "button shows zoom", "hand to zoom"));
    set_->SelectToolById(CObjID("pen"));
    EXPECT_THAT(log_.Take(), ElementsAre("last shows pen", "button shows pen", "zoom to pen"));
}

TEST_F(Tools, GroupsToolsAndSetsAreFoundById) {
    // The result pairs a group with a tool: a group's id gives no tool, a tool's id gives its
    // group as well, and an unknown id gives two nulls.
    EXPECT_THAT(set_->FindTool(CObjID("drawing")), testing::FieldsAre(drawing_.get(), nullptr));
    EXPECT_THAT(set_->FindTool(CObjID("pen")), testing::FieldsAre(drawing_.get(), &pen_));
    EXPECT_THAT(set_->FindTool(CObjID("no such tool")), testing::FieldsAre(nullptr, nullptr));

    // Both sets carry the same id, so the lookup has to choose: the older one wins until it is
    // destroyed, then the younger one is found.
    const LoggingSet younger(log_);
    EXPECT_EQ(FindToolSet(younger.GetID()), set_.get());
    set_.reset();
    EXPECT_EQ(FindToolSet(younger.GetID()), &younger);
}

TEST_F(Tools, ASubstituteGetsTheChangedEventButTheToolItselfTheOriginal) {
    const auto doubleClick = [&](std::uint32_t keys) {
        EXPECT_TRUE(hand_.DispatchMultiClick(root_, CMouseEvent({}, keys, 0.0, {}, {}), 2));
        return log_.Take();
    };
    hand_.substituteKey = CModifierKeys::kAlt;
    hand_.substitute = &zoom_;
    zoom_.substituteKey = CModifierKeys::kCommand;
    zoom_.substitute = &pen_;
    // The hand reacts to Alt (2), so Command (4) alone stays with it. Alt with Shift is 10; the
    // hand strips 2 and zoom receives 8. Alt with Command is 6; the hand strips 2, zoom strips 4,
    // and the pen at the end of the chain receives 0.
    EXPECT_THAT(doubleClick(CModifierKeys::kCommand), ElementsAre("hand keys 4 count 2"));
    EXPECT_THAT(doubleClick(CModifierKeys::kAlt | CModifierKeys::kShift), ElementsAre("zoom keys 8 count 2"));
    EXPECT_THAT(doubleClick(CModifierKeys::kAlt | CModifierKeys::kCommand), ElementsAre("pen keys 0 count 2"));

    // A tool that names itself as substitute ends the chain, and it handles the event with Alt
    // still set: keys 2, not 0.
    hand_.substitute = &hand_;
    EXPECT_THAT(doubleClick(CModifierKeys::kAlt), ElementsAre("hand keys 2 count 2"));
}

TEST_F(Tools, DestructionInAnyOrderLeavesNoLinks) {
    {
        LoggingTool passing(drawing_.get(), "passing", log_);
        set_->SetCurrentTool(&passing);
    }
    // The destroyed tool was current, so the choice falls back to the tool left in the same group.
    EXPECT_EQ(set_->GetCurrentTool(), &pen_);

    drawing_.reset();
    EXPECT_EQ(pen_.GetGroup(), nullptr);
    // Drops the announcements caused by the destructions, so that the last check sees only what
    // follows.
    log_.Take();
    // Without a group the pen belongs to no set, and selecting it changes nothing and logs
    // nothing.
    set_->SetCurrentTool(&pen_);
    EXPECT_EQ(set_->GetCurrentTool(), &hand_);

    set_.reset();
    EXPECT_EQ(hand_.GetToolSet(), nullptr);
    EXPECT_THAT(log_.Take(), ElementsAre("button forgets"));
}

}  // namespace
}  // namespace Welkin
