#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/assembled/CProgressDialog.h"
#include "welkin/controls/progress/CSystemProgress.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

using ProgressTest = Testing::ControlFixture;

TEST_F(ProgressTest, BarFillsByItsFractionAndHidesWhenDone) {
    OpenLayout("CDialog(margin: 10) { CSystemProgress(view_id: 'bar', progress_auto_hide: true); }");
    auto& bar = Find<CSystemProgress>("bar");
    const auto isFilledAt = [&](double x) { return ColorAt(bar, {x, 7}) == GetDrawTools()->GetSelectionColor(); };
    bar.SetFraction(1, 2);
    EXPECT_FALSE(isFilledAt(1));
    EXPECT_TRUE(isFilledAt(49));
    EXPECT_FALSE(isFilledAt(50));

    bar.SetFraction(3, 0);
    EXPECT_EQ(bar.GetValue(), 1.0);
    EXPECT_FALSE(isFilledAt(49));
    bar.SetValue(0.5);
    EXPECT_TRUE(isFilledAt(49));
}

TEST_F(ProgressTest, IndeterminateStripesMoveByARowWithTime) {
    EXPECT_EQ(GetProgressStripes(9), (BitPattern{0xC3E1F078, 0x3C1E0F87}));
    OpenLayout("CDialog(margin: 10) { CProgressBar(view_id: 'bar', width: 100, height: 14); }");
    auto& bar = Find<CProgressBar>("bar");
    bar.SetValue(-1);
    const auto before = Testing::Screenshot::OfDrawingIn(window_->GetWindowHandle());
    SleepSeconds(0.1);
    bar.SetValue(-1);
    EXPECT_FALSE(Testing::Screenshot::OfDrawingIn(window_->GetWindowHandle()) == before);
}

TEST_F(ProgressTest, ShortWorkShowsNoWindow) {
    CProgressDialog dialog(&messages_, {.delay = 1000, .waitCursor = true});
    dialog.Start();
    dialog.SetProgress(1, 2);
    EXPECT_TRUE(dialog.ContinueAfterEvents());
    EXPECT_EQ(dialog.GetWindowHandle(), nullptr);
    dialog.Finish();
}

TEST_F(ProgressTest, CancelStopsTheWork) {
    CProgressDialog dialog(&messages_, {.title = "Progress", .message = "Rendering", .delay = 0.05});
    const auto work = [&] {
        dialog.Start();
        const double deadline = GetTickSeconds() + 30;
        do {
            ASSERT_LT(GetTickSeconds(), deadline);
            dialog.SetProgress(1, 3);
            SleepSeconds(0.01);
        } while (dialog.ContinueAfterEvents());
    };
    PlayDuring(work, [&] {
        input_.WaitUntil([&] { return dialog.IsActive(); });
        input_.Click(input_.Ask([&] { return CenterOf(*dialog.FindChildViewByID(kDefaultCancel)); }));
    });
    EXPECT_EQ(dialog.GetProgressBar()->GetValue(), 1.0 / 3);
    dialog.Finish();
    EXPECT_EQ(dialog.GetWindowHandle(), nullptr);
}

TEST_F(ProgressTest, BarTakesThePlaceOfAMissingCancelButton) {
    const auto barWidth = [&](bool canCancel) {
        CProgressDialog dialog(&messages_, {.canCancel = canCancel});
        dialog.Start();
        EXPECT_EQ(dialog.FindChildViewByID(kDefaultCancel)->IsVisible(), canCancel);
        return dialog.GetProgressBar()->GetWidth();
    };
    EXPECT_EQ(barWidth(true), 311);
    EXPECT_EQ(barWidth(false), 311 + 113);
}

}  // namespace
}  // namespace Welkin
