/*
 * Tests a popup built on a native combo box, whose own item list and value must stay in step with
 * the native one. Choices by key or mouse are reported, while changes made in code are silent.
 * Keys mean different things while the list is dropped, so the tests wait for it to open before
 * they go on. Positions start at 1.
 */
#include "welkin/controls/popups/CRadioPopup.h"

#include "tests/support/Errors.h"
#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RadioPopupTest : public Testing::ControlFixture {
protected:
    // One, a separator, Three, and a disabled Four. One is current.
    CRadioPopup& OpenPopup() {
        OpenLayout(R"(CDialog(placement: place_column, margin: 10, spacing: 80) {
            CRadioPopup(view_id: 'popup', width: 120, height: 20);
            CPushButton(view_id: 'cancel', button_label: 'Cancel', cancel_button: true);
        })");
        auto& popup = Find<CRadioPopup>("popup");
        popup.AppendItemText("One");
        popup.AppendItem(std::make_unique<CRadioPopupItem>(popup, "", RadioItemOptions{.separator = true}));
        popup.AppendItemText("Three");
        popup.AppendItemText("Four");
        popup.SetItemEnabled(4, false);
        popup.SelectItem(1, true);
        return popup;
    }

    // Returns the reported values in order and checks that each report is a finished change.
    std::vector<std::uint32_t> TakeChoices() {
        std::vector<std::uint32_t> choices;
        for (const auto& message : messages_.TakeValues<std::uint32_t>(CObjID("popup"))) {
            EXPECT_EQ(message.GetChangeKind(), EChangeKind::kChanged);
            choices.push_back(message.GetValue());
        }
        return choices;
    }

    void Drop(CRadioPopup& popup) {
        input_.Click(CenterOf(popup));
        // Keys sent too early would act on the closed popup instead of the open list.
        input_.WaitUntil([&] { return popup.IsDropped(); });
    }
};

// Down skips the separator and reaches 3. The second Down finds only the disabled 4 and stays,
// with no report, and Up returns to 1.
TEST_F(RadioPopupTest, ArrowKeysSkipWhatCannotBeChosen) {
    CRadioPopup& popup = OpenPopup();
    Play([&] {
        input_.Key(VK_DOWN);
        input_.Key(VK_DOWN);
        input_.Key(VK_UP);
    });
    EXPECT_THAT(TakeChoices(), ElementsAre(3, 1));
    EXPECT_EQ(popup.GetNativeSelection(), 1U);
}

TEST_F(RadioPopupTest, DroppedListReportsOnlyAConfirmedChoice) {
    CRadioPopup& popup = OpenPopup();
    const auto moveDownAnd = [&](WORD key) {
        Play([&] {
            Drop(popup);
            input_.Key(VK_DOWN);
            input_.Key(key);
        });
    };
    // Escape closes the list and restores the old choice. The dialog's cancel button does not see
    // it, unlike the Escape sent below with the list closed.
    moveDownAnd(VK_ESCAPE);
    EXPECT_THAT(TakeChoices(), IsEmpty());
    EXPECT_THAT(messages_.TakeCommands(), IsEmpty());
    EXPECT_EQ(popup.GetNativeSelection(), 1U);

    moveDownAnd(VK_RETURN);
    EXPECT_THAT(TakeChoices(), ElementsAre(3));

    Play([&] { input_.Key(VK_ESCAPE); });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("cancel")));
}

TEST_F(RadioPopupTest, ClickChoosesAnEntryAtAnyScale) {
    SetScale(1.5);
    CRadioPopup& popup = OpenPopup();
    constexpr int kItemHeight = 21;
    EXPECT_EQ(::SendMessageW(popup.GetNativeHandle(), CB_GETITEMHEIGHT, 0, 0), kItemHeight);
    Play([&] {
        Drop(popup);
        // Waits until the popup has been drawn in the colour expected while it is dropped.
        input_.WaitUntil([&] { return ColorAt(popup, {80, 10}) == GetDrawTools()->GetThemeColor45(); });
        const POINT below = PixelOf(popup, {popup.GetBounds().Center().x, popup.GetBounds().bottom});
        // Two and a half rows down is 21 * 5 / 2 = 52 pixels, inside the third row, which spans 42
        // to 62.
        input_.Click({below.x, below.y + kItemHeight * 5 / 2});
    });
    EXPECT_THAT(TakeChoices(), ElementsAre(3));
}

TEST_F(RadioPopupTest, ValueFollowsInsertionsAndRemovalsSilently) {
    CRadioPopup& popup = OpenPopup();
    popup.SelectItem(3);
    // The list becomes Zero, One, separator, Three, Four, so the value moves from 3 to 4 to stay
    // on "Three".
    popup.InsertItemText("Zero", 0);
    EXPECT_EQ(popup.GetItemText(popup.GetValue()), "Three");
    // Removes the separator, which moves the value back to 3.
    popup.RemoveItem(3);
    EXPECT_EQ(popup.GetItemText(popup.GetValue()), "Three");
    // Removing the current entry passes the choice to the one before it, "One".
    popup.RemoveItem(popup.GetValue());
    EXPECT_EQ(popup.GetItemText(popup.GetNativeSelection()), "One");
    // 99 is clamped to the last of the three remaining entries. That entry is disabled, but code
    // may still select it.
    popup.SelectItem(99);
    EXPECT_EQ(popup.GetValue(), 3U);
    Testing::PumpPending();
    EXPECT_THAT(TakeChoices(), IsEmpty());
}

TEST_F(RadioPopupTest, FailedInsertionChangesNothing) {
    CRadioPopup& popup = OpenPopup();
    // The native list refuses an index past its end.
    ::SendMessageW(popup.GetNativeHandle(), CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(Testing::SystemErrorOf([&] { popup.InsertItemText("Lost", 3); }), 14U);
    // The popup still holds its four items, so the refused insertion left no trace in its own
    // list.
    EXPECT_EQ(popup.GetItemCount(), 4U);
    EXPECT_EQ(popup.GetItemText(3), "Three");
}

}  // namespace
}  // namespace Welkin
