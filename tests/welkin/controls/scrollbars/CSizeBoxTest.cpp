#include "welkin/controls/scrollbars/CSizeBox.h"

#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/windows/CDialog.h"

namespace Welkin {
namespace {

using SizeBoxTest = Testing::ControlFixture;

struct LimitedDialog : CDialog {
    using CDialog::CDialog;
    [[nodiscard]] CDoublePoint GetMinimumSize() const override { return {180, 120}; }
};

TEST_F(SizeBoxTest, ResizesItsWindowLiveDownToTheMinimum) {
    SetScale(2.0);
    window_ = &MakeWindow<LimitedDialog>(kUsualFeatures, PlacementOfSize(300, 200));
    window_->Open();
    WaitUntilReady(*window_);
    auto& box =
        MakePane<CSizeBox>(*window_, ViewSetup{.frame = {284, 184, 300, 200}, .binding = kBind_FixedBottomRight});
    const POINT start = CenterOf(box);
    Play([&] {
        input_.MoveTo(start);
        input_.Press();
        input_.MoveTo({start.x + 80, start.y + 40});
        input_.WaitUntil([&] { return window_->GetClientSize() == CDoublePoint(340, 220); });
        input_.MoveTo({start.x - 400, start.y - 300});
        // The window manager sizes the window, and follows the pointer when it can.
        input_.WaitUntil([&] { return window_->GetClientSize() == CDoublePoint(180, 120); });
        input_.Release();
    });
    EXPECT_EQ(window_->GetClientSize(), CDoublePoint(180, 120));
    EXPECT_THAT(messages_.TakeCommands(), testing::ElementsAre(kMessageSizeBoxBegin, kMessageSizeBoxEnd));

    box.SetFiller(true);
    Play([&] { input_.Drag(CenterOf(box), start); });
    EXPECT_EQ(window_->GetClientSize(), CDoublePoint(180, 120));
    EXPECT_THAT(messages_.TakeCommands(), testing::IsEmpty());
}

}  // namespace
}  // namespace Welkin
