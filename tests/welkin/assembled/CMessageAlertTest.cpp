#include "welkin/assembled/CMessageAlert.h"

#include <map>

#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/controls/buttons/CPushButton.h"
#include "welkin/controls/text/CStaticText.h"

namespace Welkin {
namespace {

using enum EAlertButtons;

class MessageAlertTest : public Testing::ControlFixture {
protected:
    CObjID RunAlert(CMessageAlert& alert, const std::function<void()>& script, bool* checkBoxOn = nullptr) {
        CObjID result;
        PlayDuring([&] { alert.Run(result, checkBoxOn); },
                   [&] {
                       input_.WaitUntil([&] { return ::GetForegroundWindow() == alert.GetWindowHandle(); });
                       script();
                   });
        return result;
    }

    void ClickIn(const CMessageAlert& alert, CObjID id) {
        input_.Click(input_.Ask([&] { return CenterOf(*alert.FindChildViewByID(id)); }));
    }

    static void ExpectAllFits(const CMessageAlert& alert) {
        for (const CPane* child : alert.GetChildren()) {
            EXPECT_TRUE(alert.GetBounds().Contains(child->GetFrame()));
            if (dynamic_cast<const CStaticText*>(child) != nullptr) {
                EXPECT_GE(child->GetHeight(), child->GetMinimumSize().y);
            }
            for (const CPane* other : alert.GetChildren()) {
                EXPECT_TRUE(other == child || !other->GetFrame().Intersects(child->GetFrame()));
            }
        }
    }
};

TEST_F(MessageAlertTest, SaveAlertReadsFromLeftToRightAndLeavesItsOwnerOpen) {
    CWindow& owner = OpenWindow();
    CMessageAlert alert(&owner, {.buttons = kSaveDontSaveCancel,
                                 .icon = EAlertIcon::kWarning,
                                 .message = "Do you want to save the changes you made in the image?",
                                 .explanation = "Your changes will be lost if you do not save them.",
                                 .title = "Quellor"});
    std::map<double, std::pair<CUtf8String, CObjID>> row;
    const CObjID result = RunAlert(alert, [&] {
        input_.Ask([&] {
            ExpectAllFits(alert);
            for (CPane* child : alert.GetChildren()) {
                if (const auto* button = dynamic_cast<CPushButton*>(child)) {
                    row[button->GetFrame().left] = {button->GetText(), button->GetID()};
                }
            }
            Testing::Screenshot::OfDrawingIn(alert.GetWindowHandle()).Save("alert-save");
        });
        ClickIn(alert, kAlertOther);
    });
    using testing::_, testing::Pair;
    EXPECT_THAT(row,
                testing::ElementsAre(Pair(_, Pair("Save", kAlertOk)), Pair(_, Pair("Don\u2019t Save", kAlertOther)),
                                     Pair(_, Pair("Cancel", kAlertCancel))));
    EXPECT_EQ(result, kAlertOther);
    EXPECT_TRUE(owner.IsOpen());
}

TEST_F(MessageAlertTest, ReturnAndEscapeGiveTheirAnswers) {
    struct Case {
        EAlertButtons buttons;
        CObjID defaultButton;
        std::vector<WORD> keys;
        CObjID answer;
    };
    // Where Escape is to do nothing, the Return after it shows that the alert is still there.
    for (const Case& each : std::vector<Case>{{kOkCancel, kAlertCancel, {VK_RETURN}, kAlertCancel},
                                              {kOkCancel, kAlertOk, {VK_ESCAPE}, kAlertCancel},
                                              {kYesNo, kAlertOk, {VK_ESCAPE}, kAlertOther},
                                              {kYesNo, kAlertOther, {VK_ESCAPE, VK_TAB, VK_RETURN}, kAlertOk},
                                              {kOk, kAlertOk, {VK_ESCAPE, VK_RETURN}, kAlertOk}}) {
        CMessageAlert alert(&messages_, {.buttons = each.buttons, .message = "?", .defaultButton = each.defaultButton});
        const CObjID answer = RunAlert(alert, [&] {
            for (const WORD key : each.keys) {
                EXPECT_TRUE(input_.Ask([&] { return alert.IsOpen(); }));
                input_.Key(key);
            }
        });
        EXPECT_EQ(answer, each.answer) << static_cast<int>(each.buttons);
    }
}

class AlertButton : public CPushButton {
public:
    AlertButton(CView* parent, CMessageAlert* alert)
        : CPushButton(parent, {.frame = {10, 10, 90, 30}}, parent->GetControlFont(), "Ask", {.isDefault = true}),
          alert_(*alert) {}

    CObjID answer;

private:
    void Clicked(CModifierKeys, double) override { alert_.Run(answer); }

    CMessageAlert& alert_;
};

TEST_F(MessageAlertTest, APromptOpenedByAKeyIgnoresThatKeyButNotTheNextReturn) {
    CMessageAlert alert(&OpenWindow(), {.buttons = kOkCancel, .message = "Name?", .hasPrompt = true});
    auto& button = MakePane<AlertButton>(*window_, &alert);
    button.BecomeTarget();
    Play([&] {
        input_.KeyDown(VK_RETURN);
        input_.WaitUntil([&] { return ::GetForegroundWindow() == alert.GetWindowHandle(); });
        input_.KeyUp(VK_RETURN);
        input_.Type(L"new");
        input_.Key(VK_RETURN);
        input_.WaitUntil([&] { return !alert.IsOpen(); });
    });
    EXPECT_EQ(button.answer, kAlertOk);
    EXPECT_EQ(alert.GetPromptText(), "new");
}

TEST_F(MessageAlertTest, GrowsToFitAndReturnsThePromptAndTheCheckBox) {
    CUtf8String longText;
    for (int count = 0; count < 30; ++count) {
        longText += "Many more words. ";
    }
    CMessageAlert alert(&messages_, {.buttons = kYesYesToAllNoCancel,
                                     .message = longText,
                                     .explanation = longText,
                                     .showCheckBox = true,
                                     .hasPrompt = true});
    alert.SetPromptText("old");
    bool checkBoxOn = true;
    const auto script = [&] {
        input_.Type(L"new");
        input_.Ask([&] {
            ExpectAllFits(alert);
            Testing::Screenshot::OfDrawingIn(alert.GetWindowHandle()).Save("alert-full");
        });
        ClickIn(alert, kAlertDNSA);
        ClickIn(alert, kAlertOther2);
    };
    EXPECT_EQ(RunAlert(alert, script, &checkBoxOn), kAlertOther2);
    EXPECT_EQ(alert.GetPromptText(), "new");
    EXPECT_FALSE(checkBoxOn);
}

}  // namespace
}  // namespace Welkin
