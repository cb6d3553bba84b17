/*
 * Builds rows of drawn buttons from layout text and compares their measured sizes and pictures.
 * Graphics are registered by name before the row opens, because the layout refers to those names.
 * Pictures are compared with another control or with an earlier picture of the same one, so no
 * stored images are needed. The drop-down test also collects the commands sent by clicks and menu
 * choices.
 */
#include "tests/welkin/controls/DrawnControlFixture.h"
#include "welkin/controls/buttons/CIconButtonDropDown.h"
#include "welkin/controls/buttons/StyledButtonGraphics.h"
#include "welkin/runtime/base/CService.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ButtonGraphicTest = Testing::DrawnControlFixture;
using IconButtonTest = Testing::DrawnControlFixture;

// 'custom' measures 17 by 16 although it also asks for the Tool style, which gives 27 by 23 in
// 'styled'. 'unknown' names a class that was unregistered, and it does not fall back to the Tool
// size either: it gets 26 by 23.
TEST_F(ButtonGraphicTest, AClassNameOutranksTheStyleAndOutlivesTheServices) {
    RegisterButtonGraphic("Custom", MakeButtonGraphic<CDisclosureButtonGraphic>);
    RegisterButtonGraphic("Custom", MakeButtonGraphic<CBevelButtonGraphic>);
    RegisterButtonGraphic("Gone", MakeButtonGraphic<CBevelButtonGraphic>);
    UnregisterButtonGraphic("Gone");
    DestroyAllServices();

    OpenRow(R"(CButton(view_id: 'custom', button_style_class: 'Custom', button_style: kButtonStyle_Tool);
               CButton(view_id: 'unknown', button_style_class: 'Gone', button_style: kButtonStyle_Tool);
               CButton(view_id: 'named', button_style_class: 'CEmptyButtonGraphic');
               CButton(view_id: 'styled', button_style: kButtonStyle_Tool);)");
    EXPECT_EQ(Find("custom").GetBounds().Size(), CDoublePoint(17, 16));
    EXPECT_EQ(Find("unknown").GetBounds().Size(), CDoublePoint(26, 23));
    EXPECT_EQ(Find("named").GetBounds().Size(), CDoublePoint(26, 22));
    EXPECT_EQ(Find("styled").GetBounds().Size(), CDoublePoint(27, 23));
}

TEST_F(ButtonGraphicTest, AToolFaceShowsOnlyUnderThePointerAndAChevronTurnsWhenClicked) {
    // The blank pane has the Tool button's size of 27 by 23, so equal pictures mean that the
    // button shows nothing of its own.
    OpenRow(R"(CButton(view_id: 'tool', button_style: kButtonStyle_Tool);
               CPane(view_id: 'blank', width: 27, height: 23);
               CButton(view_id: 'shut', button_style: kButtonStyle_Disclosure, button_kind: kCheckButton);
               CButton(view_id: 'open', button_style: kButtonStyle_Disclosure, button_value: 1);)");
    EXPECT_EQ(PictureOf(Find("tool")), PictureOf(Find("blank")));
    Play([&] { input_.MoveTo(CenterOf(Find("tool"))); });
    EXPECT_NE(PictureOf(Find("tool")), PictureOf(Find("blank")));

    EXPECT_NE(PictureOf(Find("shut")), PictureOf(Find("open")));
    Play([&] {
        input_.Click(CenterOf(Find("shut")));
        // The pointer leaves the chevron before the pictures are taken, so that both chevrons are
        // compared without it.
        input_.MoveTo(CenterOf(Find("blank")));
    });
    EXPECT_EQ(PictureOf(Find("shut")), PictureOf(Find("open")));
    EXPECT_EQ(PictureOf(Find("tool")), PictureOf(Find("blank")));
}

TEST_F(IconButtonTest, MeasuresItsIconAndDrawsItTheSameInParts) {
    OpenRow("CIconButton(view_id: 'plus', icon: 'ZoomPlus.png', button_style: kButtonStyle_None);");
    auto& button = Find<CIconButton>("plus");
    EXPECT_EQ(button.GetMinimumSize(), CDoublePoint(button.GetIcons().GetSize()) + CDoublePoint(4.5, 4.5));

    const Testing::Screenshot whole = PictureOf(button);
    // Redraws just a 12 by 10 corner, which must join the pixels already there without a seam.
    button.RefreshOwnRegion(CRegion(0, 0, 12, 10), true);
    EXPECT_EQ(PictureOf(button), whole);
    button.SetIconOffset({3, 0});
    EXPECT_NE(PictureOf(button), whole);
}

TEST_F(IconButtonTest, ADropDownOpensItsMenuOnTheLeftButtonAndClicksOnTheRight) {
    OpenRow("CIconButtonDropDown(view_id: 'drop', icon: 'ZoomPlus.png', width: 44);");
    auto& button = Find<CIconButtonDropDown>("drop");
    // With no menu set, a left click sends nothing, while a right click sends the button's own ID.
    Play([&] { input_.Click(CenterOf(button)); });
    EXPECT_THAT(messages_.TakeCommands(), IsEmpty());
    Play([&] { input_.Click(CenterOf(button), Testing::Button::kRight); });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("drop")));

    button.SetMenu(&menu_);
    Play([&] {
        const RECT menu = OpenMenuAt(CenterOf(button));
        // The menu's top edge meets the button's bottom edge, and the button stays pressed until
        // the menu closes.
        EXPECT_EQ(menu.top, PixelOf(button, button.GetBounds().BottomRight()).y);
        EXPECT_TRUE(input_.Ask([&] { return button.GetStateBits().pressed; }));
        ChooseFirstItem();
    });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("first")));
    EXPECT_FALSE(button.GetStateBits().pressed);
}

}  // namespace
}  // namespace Welkin
