#include "tests/welkin/controls/DrawnControlFixture.h"
#include "welkin/controls/popups/CFlyoutPopup.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using MenuPopupTest = Testing::DrawnControlFixture;

TEST_F(MenuPopupTest, AFlyoutLinesItsMenuUpAsTheLayoutSaysAndPassesTheChoiceUp) {
    OpenRow("CPane(width: 200, height: 9); CFlyoutPopup(view_id: 'flyout', popup_pos_x: 1, menu_pos_x: 1);");
    auto& flyout = Find<CFlyoutPopup>("flyout");
    EXPECT_EQ(flyout.GetBounds().Size(), CDoublePoint(18, 13));
    const Testing::Screenshot withoutMenu = PictureOf(flyout);
    flyout.SetMenu(&menu_);
    EXPECT_NE(PictureOf(flyout), withoutMenu);

    Play([&] {
        const RECT menu = OpenMenuAt(CenterOf(flyout), Testing::Button::kRight);
        const POINT corner = PixelOf(flyout, flyout.GetBounds().BottomRight());
        EXPECT_EQ(menu.right, corner.x);
        EXPECT_EQ(menu.top, corner.y);
        ChooseFirstItem();
    });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("first")));
    EXPECT_FALSE(flyout.GetState().pressed);
}

TEST_F(MenuPopupTest, ThePressThatClosesTheMenuDoesNotOpenItAgain) {
    OpenRow("CMenuPopup(view_id: 'popup', width: 40, height: 20);");
    auto& popup = Find<CMenuPopup>("popup");
    popup.SetMenu(&menu_);
    Play([&] {
        OpenMenuAt(CenterOf(popup));
        input_.Click(CenterOf(popup));
        const bool reopened = input_.Ask([] { return CMenu::GetCurrentPopup() != nullptr; });
        EXPECT_FALSE(reopened);
        if (reopened) {
            input_.Key(VK_ESCAPE);
        }
    });
}

}  // namespace
}  // namespace Welkin
