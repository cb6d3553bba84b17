/*
 * Checks the zoom panel and the combination of it with a progress bar: how a zoom factor is
 * written and redrawn, which commands reach the window, and how width is shared. Pictures taken
 * before and after a change reveal leftovers of old drawing.
 */
#include "tests/welkin/controls/DrawnControlFixture.h"
#include "welkin/controls/buttons/CIconButton.h"
#include "welkin/controls/progress/CSystemProgress.h"
#include "welkin/controls/zoom/CZoomProgressCombo.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using ZoomPanelTest = Testing::DrawnControlFixture;

TEST_F(ZoomPanelTest, ShowsTenthsOfAPercentAndLeavesNothingOfTheOldText) {
    OpenRow("CZoomPanel(view_id: 'zoom');");
    auto& panel = Find<CZoomPanel>("zoom");
    const Testing::Screenshot atFirst = PictureOf(panel);
    // One decimal is shown and dropped when it is zero, so 16 reads "1600%". The factor 0.0625 is
    // 6.25% and rounds up to "6.3%".
    for (const auto& [zoom, text] : {std::pair{2.0 / 3, "66.7%"}, {16.0, "1600%"}, {0.001, "0.1%"}, {0.0625, "6.3%"}}) {
        panel.SetZoom(zoom);
        EXPECT_EQ(panel.GetZoomText(), text);
        EXPECT_NE(PictureOf(panel), atFirst);
    }

    // This redraws the text without touching the arrow.
    panel.SetZoom(1.0);
    // Takes the arrow out of the area waiting to be redrawn. The picture can then match the first
    // one just when the text part wipes out the longer text by itself and leaves the arrow alone.
    panel.ValidateRect(panel.GetArrowRect());
    EXPECT_EQ(PictureOf(panel), atFirst);
}

TEST_F(ZoomPanelTest, PassesUpTheCommandsOfItsButtonsAndOfItsMenu) {
    OpenRow("CZoomPanel(view_id: 'zoom');");
    auto& panel = Find<CZoomPanel>("zoom");
    panel.SetMenu(&menu_);
    Play([&] {
        input_.Click(CenterOf(*panel.GetDecButton()));
        input_.Click(CenterOf(*panel.GetIncButton()));
        const RECT menu = OpenMenuAt(PixelOf(panel, panel.GetTextRect().Center()));
        // The menu opens upwards: its bottom left corner meets the top left corner of the text.
        const POINT corner = PixelOf(panel, panel.GetTextRect().TopLeft());
        EXPECT_EQ(menu.left, corner.x);
        EXPECT_EQ(menu.bottom, corner.y);
        ChooseFirstItem();
    });
    // The buttons send their own fixed ids and the menu sends the id of the chosen item, in the
    // order of the clicks.
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(kZoomPanelDecButton, kZoomPanelIncButton, CObjID("first")));
}

TEST_F(ZoomPanelTest, TheComboFitsAScrollGapAndGivesSpareWidthToItsBar) {
    OpenRow(R"(CZoomProgressCombo(view_id: 'gap', in_scroll_gap: true);
               CZoomProgressCombo(view_id: 'free');
               CPane(view_id: 'named', width: kZoomCombo_DefaultWidth, height: kZoomPanel_DefaultWidth);)");
    auto& combo = Find<CZoomProgressCombo>("gap");
    // In a scroll gap the combo is 16 high, against 18 when it stands free, and one pixel
    // narrower. The third view shows that layout text can use the width constants by name.
    EXPECT_EQ(combo.GetBounds().Size(), CDoublePoint(232, 16));
    EXPECT_EQ(Find("free").GetBounds().Size(), CDoublePoint(233, 18));
    EXPECT_EQ(Find("named").GetBounds().Size(), CDoublePoint(232, 112));

    combo.SetSize(300, 16);
    // The zoom panel stays at 112 wide while the bar takes 186 of the 300, from 113 to 299. That
    // leaves one pixel free on either side of the bar.
    EXPECT_EQ(combo.GetZoomPanel()->GetFrame(), CDoubleRect(0, 0, 112, 16));
    EXPECT_EQ(combo.GetProgressBar()->GetFrame(), CDoubleRect(113, 2, 299, 16));
}

}  // namespace
}  // namespace Welkin
