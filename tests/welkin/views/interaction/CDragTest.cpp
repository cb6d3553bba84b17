/*
 * Plays real drags with scripted input over panes in an open window, and checks what the source
 * learns and which targets are told. A press on SourcePane runs the drag inside its mouse handler
 * and stores the outcome once the drag is over, while the TargetPanes log enter, leave and drop.
 * DragWith puts a test's script between press and release and waits for that outcome, so a script
 * need only describe what happens with the button held. Options of 0 keep the drag inside the
 * framework; kOleMoveOrCopy sends it through OLE.
 */
#include "welkin/views/interaction/CDrag.h"

#include <gmock/gmock.h>

#include <string>

#include "tests/support/WindowFixture.h"
#include "tests/welkin/views/core/BareContext.h"
#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/views/interaction/CWinDragTarget.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

constexpr std::uint32_t kOleMoveOrCopy = kDrag_Ole | kDrag_AllowMove | kDrag_AllowCopy;

struct DragResult {
    bool started = false;
    bool dropped = false;
    DropKind kind = DropKind::kNone;
};

class SourcePane : public CPane {
public:
    using CPane::CPane;

    void LeftMouseDown(const CMouseEvent& press) override {
        CDrag drag(this, options);
        // This reference outlives the drag object, so a test can check afterwards that nobody else
        // still holds the data.
        data = &drag.GetDataObject();
        const bool started = drag.DoDrag(press, {5, 5});
        // Set after DoDrag has returned; until then the empty optional tells the script that the
        // drag is still running.
        result = {started, drag.WasDropped(), drag.GetDropKind()};
    }

    std::uint32_t options = 0;
    ComPtr<IDataObject> data;
    std::optional<DragResult> result;
};

class TargetPane : public CPane {
public:
    TargetPane(CView* parent, const ViewSetup& setup, std::string name, Testing::CallLog& log)
        : CPane(parent, setup), name_(std::move(name)), log_(log) {}

    CView* FindDropTarget(CDrop&) override { return this; }
    bool AcceptsDragFromOwnWindow(CDrop&) override { return !holdsDrag; }
    void DragEnter(CDrop&) override { log_.Add(name_ + ".Enter"); }
    void DragOver(CDrop&) override { ++overCount; }
    void DragLeave(CDrop&) override { log_.Add(name_ + ".Leave"); }
    void Drop(CDrop& drop) override {
        // A drop with no source drag behind it did not start from a CDrag and gets its own name in
        // the log.
        log_.Add(name_ + (drop.GetSourceDrag() != nullptr ? ".Drop" : ".ForeignDrop"));
        dropPixel = CIntPoint(drop.GetEvent().position);
        if (forcedKind) {
            drop.SetDropKind(*forcedKind);
        }
    }

    bool holdsDrag = false;
    std::optional<DropKind> forcedKind;
    int overCount = 0;
    CIntPoint dropPixel;

private:
    std::string name_;
    Testing::CallLog& log_;
};

class Drags : public Testing::WindowFixture {
protected:
    void Open(std::uint32_t options) {
        OpenWindow();
        source_ = &MakePane<SourcePane>(*window_, ViewSetup{.frame = {0, 0, 100, 100}});
        near_ = &MakePane<TargetPane>(*window_, ViewSetup{.frame = {100, 0, 200, 100}}, "near", log_);
        far_ = &MakePane<TargetPane>(*window_, ViewSetup{.frame = {200, 0, 300, 100}}, "far", log_);
        source_->options = options;
        Testing::PumpPending();
    }

    // Presses on the source and runs the script with the button held.
    DragResult DragWith(const std::function<void()>& script) {
        source_->result.reset();
        Play([&] {
            // A target left from the drag before would mix its calls into this one, so the script
            // first waits until there is none.
            input_.WaitUntil([] { return CView::GetDropTargetView() == nullptr; });
            // Every drag presses the same spot, and a press soon after the last could count as a
            // multiple click instead of a plain one.
            input_.Ask([] { CView::ResetClickHistory(); });
            input_.MoveTo(CenterOf(*source_));
            input_.Press();
            script();
            input_.Release();
            input_.WaitUntil([&] { return source_->result.has_value(); });
        });
        // If no outcome was stored, the result reads as not started and not dropped, and the test
        // fails on its expectations.
        return source_->result.value_or(DragResult{});
    }

    void MoveOver(TargetPane& target) {
        // Waits for a DragOver newer than this count, so the script goes on only after the target
        // has noticed the pointer. The stop at (40, 40) before the centre gives a second move
        // within the pane.
        const int before = input_.Ask([&] { return target.overCount; });
        input_.MoveTo(PixelOf(target, {40, 40}));
        input_.MoveTo(CenterOf(target));
        input_.WaitUntil([&] { return target.overCount > before; });
    }

    // The panes end at y = 100, so this point lies in the window but under none of them.
    POINT Nowhere() const { return PixelOf(*window_, {150, 150}); }

    Testing::CallLog log_;
    SourcePane* source_ = nullptr;
    TargetPane* near_ = nullptr;
    TargetPane* far_ = nullptr;
};

TEST_F(Drags, ThroughTheSystemMoveCopyAndCancelAndLeaveNothingBehind) {
    Open(kOleMoveOrCopy);
    EXPECT_THAT(DragWith([&] { MoveOver(*near_); }), FieldsAre(true, true, DropKind::kMove));
    EXPECT_THAT(log_.Take(), ElementsAre("near.Enter", "near.Drop"));
    // Detach hands over the test's own reference without releasing it. A count of 0 after Release
    // means it was the last one, so the drag has let go of its data.
    EXPECT_EQ(source_->data.Detach()->Release(), 0U);
    EXPECT_EQ(GetDesktop()->GetDragWindow(), nullptr);

    const auto withControl = [&] {
        MoveOver(*near_);
        // The key stays down until the button is released, which is what turns the move into a
        // copy.
        input_.KeyDown(VK_CONTROL);
        MoveOver(*far_);
    };
    EXPECT_THAT(DragWith(withControl), FieldsAre(true, true, DropKind::kCopy));
    EXPECT_THAT(log_.Take(), ElementsAre("near.Enter", "near.Leave", "far.Enter", "far.Drop"));

    const auto withEscape = [&] {
        MoveOver(*far_);
        // DragWith still releases the button over the pane afterwards, and that must not become a
        // drop.
        input_.Key(VK_ESCAPE);
    };
    EXPECT_THAT(DragWith(withEscape), FieldsAre(true, false, DropKind::kNone));
    EXPECT_THAT(log_.Take(), ElementsAre("far.Enter", "far.Leave"));
    EXPECT_EQ(source_->data.Detach()->Release(), 0U);
}

TEST_F(Drags, OutsideEveryTargetNothingIsDroppedUnlessTheLastOneHoldsOn) {
    Open(kOleMoveOrCopy);
    const auto pastTheTarget = [&] {
        MoveOver(*near_);
        input_.MoveTo(Nowhere());
    };
    EXPECT_THAT(DragWith(pastTheTarget), FieldsAre(true, false, DropKind::kNone));
    EXPECT_THAT(log_.Take(), ElementsAre("near.Enter", "near.Leave"));

    // The target now keeps the drag while the pointer is outside it, so leaving and returning logs
    // a single Enter and no Leave.
    near_->holdsDrag = true;
    DragWith([&] {
        pastTheTarget();
        MoveOver(*near_);
    });
    EXPECT_THAT(log_.Take(), ElementsAre("near.Enter", "near.Drop"));
}

TEST_F(Drags, ARevokedTargetRefusesEverything) {
    Open(0);
    const auto target = MakeComObject<CWinDragTarget>(*window_);
    const POINT pixel = CenterOf(*near_);
    const auto drop = [&] {
        // Goes in as the effects the source allows and comes back as the one chosen: from copy and
        // link the target takes copy. After Revoke it comes back as none, the call still succeeds,
        // and the pane hears nothing.
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
        EXPECT_EQ(target->Drop(nullptr, 0, {pixel.x, pixel.y}, &effect), S_OK);
        return effect;
    };
    EXPECT_EQ(drop(), DWORD{DROPEFFECT_COPY});
    target->Revoke();
    EXPECT_EQ(drop(), DWORD{DROPEFFECT_NONE});
    EXPECT_THAT(log_.Take(), ElementsAre("near.ForeignDrop"));
}

class DragsAtScale : public Drags, public testing::WithParamInterface<double> {};

TEST_P(DragsAtScale, InsideTheFrameworkStartAtTheThresholdAndReportTheirDrop) {
    SetScale(GetParam());
    Open(0);
    // The press is at (50, 50) with a threshold of 5 each way. A move of 4 in both directions does
    // not start a drag; a move of 5 in one direction is enough.
    EXPECT_FALSE(DragWith([&] { input_.MoveTo(PixelOf(*source_, {54, 54})); }).started);
    EXPECT_THAT(DragWith([&] { input_.MoveTo(PixelOf(*source_, {50, 55})); }), FieldsAre(true, false, DropKind::kNone));
    EXPECT_THAT(log_.Take(), IsEmpty());

    // The kind set by the target during the drop is what the source reads back when the drag ends.
    far_->forcedKind = DropKind::kLink;
    const auto acrossBoth = [&] {
        MoveOver(*near_);
        MoveOver(*far_);
    };
    EXPECT_THAT(DragWith(acrossBoth), FieldsAre(true, true, DropKind::kLink));
    EXPECT_THAT(log_.Take(), ElementsAre("near.Enter", "near.Leave", "far.Enter", "far.Drop"));
    EXPECT_EQ(far_->dropPixel, CIntPoint(CenterOf(*far_).x, CenterOf(*far_).y));
}

TEST_P(DragsAtScale, TheOutlineRingsThePointerAndLeavesNoTrace) {
    SetScale(GetParam());
    Open(0);
    const auto capture = [&] { return Testing::Screenshot::OfClientArea(window_->GetHWND()); };
    const auto ringShows = [&] {
        const Testing::Screenshot picture = capture();
        // Looks for the upper edge of the ring 16 units above the pointer: row 134 at scale 1, row
        // 268 at scale 2. Neighbouring pixels must differ on that row and match on the row above
        // it.
        const auto x = static_cast<int>(150 * GetParam());
        const auto top = static_cast<int>((150 - 16) * GetParam());
        return picture.At(x, top) != picture.At(x + 1, top) && picture.At(x, top - 1) == picture.At(x + 1, top - 1);
    };
    // The picture to compare with is taken only when the screen shows what the window itself
    // draws.
    Play([&] { input_.WaitUntil([&] { return capture() == Testing::Screenshot::OfDrawingIn(window_->GetHWND()); }); });
    const Testing::Screenshot before = capture();
    DragWith([&] {
        MoveOver(*near_);
        input_.MoveTo(Nowhere());
        // Without seeing the ring first, an unchanged picture at the end would prove nothing.
        input_.WaitUntil(ringShows);
    });
    EXPECT_TRUE(capture() == before);
}

// At scale 1 view units and pixels are equal, so a mix-up of the two can only show at scale 2.
INSTANTIATE_TEST_SUITE_P(Scales, DragsAtScale, testing::Values(1.0, 2.0));

}  // namespace
}  // namespace Welkin
