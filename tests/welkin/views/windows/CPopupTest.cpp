/*
 * Opens popups over a window and checks which of them a press, a key or a loss of activation
 * closes, and whether the press still reaches the pane beneath. Two Anchor panes count the presses
 * that arrive; one of them serves as anchor of three Popup objects, whose flags say how they
 * answer an outside click. The order of opening matters, since closing starts with the popup
 * opened last.
 */
#include "welkin/views/windows/CPopup.h"

#include <gmock/gmock.h>

#include "tests/support/WindowFixture.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Popup : public CPopup {
public:
    explicit Popup(CView& anchor) : CPopup(anchor, kWin_CanBullseye, {}) {}
    // Runs before the Popup part is gone, so that virtual calls made on the way still find the
    // overrides below.
    ~Popup() override { TearDown(); }

    bool LetsOutsideClickThrough() const override { return letsThrough; }
    bool SurvivesOutsideClick() const override { return survives; }

    bool letsThrough = true;
    bool survives = false;
};

class Anchor : public CPane {
public:
    using CPane::CPane;

    void LeftMouseDown(const CMouseEvent& event) override {
        ++presses;
        if (popsUp != nullptr) {
            // The popup tracks the mouse on the screen, so the event is converted from the pane's
            // coordinates first. The result tells whether the held press counted as a choice.
            held = popsUp->PopUp(EventAt(event, LocalToScreen(event.position)), {600, 300});
        }
    }

    int presses = 0;
    CPopup* popsUp = nullptr;
    bool held = false;
};

class CPopupTest : public Testing::WindowFixture {
protected:
    void OpenPopups(std::initializer_list<CPopup*> popups) {
        double left = 500;
        for (CPopup* popup : popups) {
            // The step is added before use, so the popups open at 620, 740 and 860 and leave each
            // other uncovered for clicks.
            popup->OpenAt({left += 120, 300});
            WaitUntilReady(*popup);
        }
    }

    void ClickOn(const CView& view) {
        Play([&] { input_.Click(CenterOf(view)); });
    }

    // Members are built in this order: OpenWindow sets window_ for the next pane, and the popups,
    // which refer to the anchor, are destroyed before the panes.
    Anchor& anchor_ = MakePane<Anchor>(OpenWindow(), ViewSetup{.frame = {10, 10, 60, 30}, .options = kView_Target});
    Anchor& elsewhere_ = MakePane<Anchor>(*window_, ViewSetup{.frame = {10, 100, 60, 130}});
    Popup oldest_{anchor_};
    Popup middle_{anchor_};
    Popup newest_{anchor_};
};

TEST_F(CPopupTest, APressClosesThePopupsAboveItsWindowUnlessItIsOnAnAnchor) {
    OpenPopups({&oldest_, &middle_, &newest_});
    EXPECT_TRUE(window_->IsActive());
    ClickOn(newest_);
    ClickOn(anchor_);
    // Neither a press in the newest popup nor one on the anchor closes anything, yet the anchor
    // still gets its press.
    EXPECT_THAT(messages_.TakeCommands(), IsEmpty());
    EXPECT_EQ(anchor_.presses, 1);

    ClickOn(oldest_);
    // The two popups opened after the pressed one close, one message for each.
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(kMessagePopupClosed, kMessagePopupClosed));
    EXPECT_TRUE(oldest_.IsOpen());

    ClickOn(elsewhere_);
    EXPECT_FALSE(CPopup::AnyPopupOpen());
    EXPECT_EQ(elsewhere_.presses, 1);
    EXPECT_TRUE(window_->IsActive());
}

TEST_F(CPopupTest, APopupMaySwallowTheOutsidePressOrSurviveIt) {
    oldest_.survives = true;
    newest_.letsThrough = false;
    OpenPopups({&oldest_, &middle_, &newest_});
    ClickOn(elsewhere_);
    // The newest popup closes and swallows the press, so the older ones are not asked.
    EXPECT_TRUE(middle_.IsOpen() && !newest_.IsOpen());
    EXPECT_EQ(elsewhere_.presses, 0);

    ClickOn(elsewhere_);
    // Now the press closes the middle popup and passes through, while the oldest one survives it.
    EXPECT_TRUE(oldest_.IsOpen() && !middle_.IsOpen());
    EXPECT_EQ(elsewhere_.presses, 1);

    ::SendMessageW(window_->GetWindowHandle(), WM_ACTIVATEAPP, FALSE, 0);
    // Losing the application's activation closes even a popup that survives clicks.
    EXPECT_FALSE(CPopup::AnyPopupOpen());
}

TEST_F(CPopupTest, OpensAtAPixelInsideTheWorkAreaAndStaysThere) {
    SetScale(2.0);
    oldest_.OpenAt({700, 500}, {1, 0.5});
    oldest_.OpenAt({0, 0});
    // At scale 2 the popup is 200 pixels wide, so the fractions put its corner at 700 - 200 and
    // 500 - 100. The origin is in pixels but the size is not, and the second OpenAt leaves an open
    // popup in place.
    EXPECT_EQ(oldest_.GetClientFrame(), CDoubleRect(500, 400, 600, 500));

    const double right = oldest_.GetWorkArea().Width() * 2;
    newest_.OpenAt({right - 10, 500});
    // Only 10 pixels would be left, so the popup moves left until its 200 pixels fit.
    EXPECT_EQ(newest_.GetClientOrigin(), CDoublePoint(right - 200, 500));
}

TEST_F(CPopupTest, AHeldPressIsAChoiceAndEscapeCloses) {
    anchor_.popsUp = &newest_;
    Play([&] {
        input_.MoveTo(CenterOf(anchor_));
        input_.Press();
        // Longer than a double click may take, so the release ends a hold and not a mere click.
        SleepSeconds(GetDoubleClickSeconds() + 0.1);
        input_.Release();
        input_.WaitUntil([&] { return anchor_.held && newest_.IsCurrentTarget(); });
        input_.Key(VK_ESCAPE);
        input_.WaitUntil([&] { return !newest_.IsOpen(); });
    });
    EXPECT_TRUE(window_->IsOpen());

    // The button is up by now, so the tracking ends at once.
    EXPECT_FALSE(newest_.PopUp({{}, {}, GetTickSeconds() + 1, kMouseButtonPrimary, kMessageMouseDown}, {600, 300}));
    EXPECT_TRUE(newest_.IsOpen());
}

}  // namespace
}  // namespace Welkin
