/*
 * Drives hover tips with scripted pointer input over a window and reads the outcome from the Win32
 * tooltip control. The free helpers start from the active tip and query its tooltip window, so
 * their answers change with whichever tip is active. The fixture opens two panes, one whose tip
 * has a fixed text and one whose tip must ask its view, and RestOn moves the pointer until the
 * wanted tip shows. The helpers are passed to input_.Ask while a script plays.
 */
#include "welkin/views/interaction/CTip.h"

#include <gmock/gmock.h>

#include "tests/support/WindowFixture.h"
#include "welkin/assembled/ViewClassRegistrars.h"
#include "welkin/runtime/base/ScopeExit.h"

#include <commctrl.h>

namespace Welkin {
namespace {

class AskedPane : public CPane {
public:
    using CPane::CPane;

    void GetTipText(const CTip&, CUtf8String& text) override { text = "On demand"; }
};

HWND Tooltip() {
    const CTip* tip = CTip::GetActiveTip();
    return tip != nullptr ? tip->GetTooltipWindow() : nullptr;
}

bool TipShows() {
    // With no active tip the handle is null, for which IsWindowVisible returns FALSE, so this can
    // be polled before a tooltip exists.
    return ::IsWindowVisible(Tooltip()) != FALSE;
}

CUtf8String ShownText() {
    wchar_t text[100] = L"";
    // The first message fills in which tool is current, and the second looks up the text by that
    // identity, so the order matters and the buffer is attached only in between.
    TOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE};
    ::SendMessageW(Tooltip(), TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    tool.lpszText = text;
    ::SendMessageW(Tooltip(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return CUtf8String::FromUtf16(text);
}

LRESULT InitialDelay() {
    return ::SendMessageW(Tooltip(), TTM_GETDELAYTIME, TTDT_INITIAL, 0);
}

class Tips : public Testing::WindowFixture {
protected:
    void Open() {
        OpenWindow();
        plain_ = &MakePane<CPane>(*window_, ViewSetup{.frame = {0, 100, 100, 200}});
        asked_ = &MakePane<AskedPane>(*window_, ViewSetup{.frame = {200, 0, 300, 100}});
        plain_->AddTip("$$$/test/Tip=Fixed text", ETipKind::kTip);
        asked_->AddTip({}, ETipKind::kTip);
    }

    // The first move makes the tip active; only later ones reach its tooltip.
    void RestOn(const CView& view, CDoublePoint point = {80, 80}) {
        input_.MoveTo(PixelOf(view, point));
        input_.WaitUntil([&] { return CTip::GetActiveTip() == view.FindTip(ETipKind::kTip); });
        input_.MoveTo(PixelOf(view, point + CDoublePoint(1, 1)));
        input_.WaitUntil(TipShows);
    }

    CPane* plain_ = nullptr;
    CPane* asked_ = nullptr;
};

TEST_F(Tips, ShowOnHoverAfterTheirOwnDelayOrAtOnceAndHideOnAKey) {
    SetScale(2.0);
    Open();
    // Seconds here, milliseconds in the control: 0.3 must come back as 300.
    plain_->FindTip(ETipKind::kTip)->SetInitialDelay(0.3);
    Play([&] {
        RestOn(*plain_);
        EXPECT_EQ(input_.Ask(ShownText), "Fixed text");
        EXPECT_EQ(input_.Ask(InitialDelay), 300);

        input_.MoveTo(PixelOf(*plain_, {70, 70}));
        EXPECT_TRUE(input_.Ask(TipShows));
        input_.Key('A');
        EXPECT_FALSE(input_.Ask(TipShows));

        RestOn(*asked_);
        EXPECT_EQ(input_.Ask(InitialDelay), 0);
    });
}

TEST_F(Tips, TheNextTipFollowsAtOnceAndAsksItsViewForAMissingText) {
    Open();
    plain_->FindTip(ETipKind::kTip)->SetInitialDelay(0.3);
    Play([&] {
        RestOn(*asked_);
        RestOn(*plain_);
        // The same 0.3 second setting gives 300 when plain_ is the first tip shown, but 0 here
        // because it follows the tip of asked_.
        EXPECT_EQ(input_.Ask(InitialDelay), 0);
        RestOn(*asked_);
        EXPECT_EQ(input_.Ask(ShownText), "On demand");
    });
    // The handle is fetched before the delete, since Tooltip() finds nothing once no tip is
    // active.
    const HWND tooltip = Tooltip();
    delete asked_;
    EXPECT_EQ(CTip::GetActiveTip(), nullptr);
    EXPECT_FALSE(::IsWindow(tooltip));
}

TEST_F(Tips, ShowOverNativeControls) {
    ReferenceViewClassRegistrars();
    OpenLayout(R"(
        CDialog(placement: place_row, margin: 10, spacing: 40) {
            CPushButton(view_id: 'button', button_label: 'OK', view_tip: 'button');
            CEditString(view_id: 'field', width: 100, view_tip: 'field');
            CCheckButton(view_id: 'check', button_label: 'Check', view_tip: 'check');
        })");
    Play([&] {
        // Each control's tip text equals its view_id, so the id serves both to find the control
        // and as the expected text.
        for (const char* id : {"button", "field", "check"}) {
            const CPane& control = Find(id);
            RestOn(control, control.GetBounds().Center());
            EXPECT_EQ(input_.Ask(ShownText), id);
        }
    });
}

TEST_F(Tips, NoTooltipIsMadeWithoutAnAreaOrAWindowOrWhileTipsAreOff) {
    Open();
    const auto makesTooltip = [](CView& view) {
        CTip tip(&view, "Text", ETipKind::kTip);
        CTip::SetActiveTip(&tip);
        return tip.GetTooltipWindow() != nullptr;
    };
    CPane detached(nullptr, ViewSetup{.frame = {0, 0, 10, 10}});
    // The positive case comes first, so that the refusals below are due to the missing window, the
    // empty frame and the switch.
    EXPECT_TRUE(makesTooltip(*plain_));
    EXPECT_FALSE(makesTooltip(detached));
    EXPECT_FALSE(makesTooltip(MakePane<CPane>(*window_, ViewSetup{})));

    // The switch is static and would outlast this test, so the guard is in place before tips go
    // off.
    const ScopeExit restore([] { CTip::EnableTips(true); });
    CTip::EnableTips(false);
    EXPECT_FALSE(makesTooltip(*plain_));
}

}  // namespace
}  // namespace Welkin
