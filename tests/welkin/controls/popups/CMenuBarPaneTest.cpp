/*
 * Checks the layout of menu titles in a menu bar pane and how a press opens the menu below its
 * title. The fixture ties together a menu bar, two menus and the pane, and the tests then use the
 * frames from that layout. Title indices start at 0.
 */
#include "welkin/controls/popups/CMenuBarPane.h"

#include "tests/welkin/controls/DrawnControlFixture.h"
#include "welkin/views/interaction/CMenuBar.h"

namespace Welkin {
namespace {

class CMenuBarPaneTest : public Testing::DrawnControlFixture {
protected:
    CMenuBarPaneTest() {
        OpenRow("CMenuBarPane(view_id: 'bar', width: 200);");
        MakeMenu<CMenu>(bar_, "&File", CObjID("file"));
        menu_.SetText("&Edit");
        bar_.AppendMenu(&menu_);
        bar_.SetTarget(window_);
        pane_ = &Find<CMenuBarPane>("bar");
        pane_->SetMenuBar(&bar_);
        // Laid out again once the bar is attached, because the tests read the title frames
        // straight away.
        pane_->Layout();
    }

    // The bar is a member here and is destroyed before the base fixture's menu and window. Both
    // links to it are cut first, so neither is left pointing at a dead bar.
    ~CMenuBarPaneTest() override {
        pane_->SetMenuBar(nullptr);
        bar_.RemoveMenu(&menu_);
    }

    CMenuBar bar_;
    CMenuBarPane* pane_;
};

TEST_F(CMenuBarPaneTest, FramesTouchAndEndWithTheLastTitle) {
    const CDoubleRect first = pane_->GetTitleFrame(0);
    const CDoubleRect second = pane_->GetTitleFrame(1);
    EXPECT_GT(first.left, 0);
    // The text starts as far inside its frame as the frame starts inside the pane.
    EXPECT_EQ(pane_->GetTitleRect(0).left, 2 * first.left);
    EXPECT_EQ(first.right, second.left);
    EXPECT_EQ(pane_->TitleAtPoint({first.right - 1, 5}), 0);
    // A frame's right edge already belongs to the next title, so neighbouring frames leave no gap
    // and no overlap.
    EXPECT_EQ(pane_->TitleAtPoint({first.right, 5}), 1);
    EXPECT_EQ(pane_->TitleAtPoint({second.right, 5}), CMenuBarPane::kNoTitle);
    // There are two titles, so index 2 yields an empty rectangle.
    EXPECT_EQ(pane_->GetTitleRect(2).Width(), 0);
}

TEST_F(CMenuBarPaneTest, APressOpensTheMenuBelowItsTitle) {
    const CDoubleRect title = pane_->GetTitleFrame(1);
    const POINT below = PixelOf(*pane_, {title.left, title.bottom + 1});
    const auto state = [&] { return input_.Ask([&] { return pane_->GetHotState(); }); };
    Play([&] {
        input_.MoveTo(PixelOf(*pane_, pane_->GetTitleFrame(0).Center()));
        EXPECT_EQ(state().hot, 0);
        // This point lies to the right of the last title, so the click opens nothing and clears
        // the hot title.
        input_.Click(PixelOf(*pane_, {190, 10}));
        EXPECT_EQ(state().hot, CMenuBarPane::kNoTitle);

        const RECT menu = OpenMenuAt(PixelOf(*pane_, title.Center()));
        EXPECT_EQ(menu.left, below.x);
        // The menu lines up with the left of the title's frame and starts one unit below its
        // bottom.
        EXPECT_EQ(menu.top, below.y);
        EXPECT_EQ(state().open, 1);
        ChooseFirstItem();
    });
    EXPECT_THAT(messages_.TakeCommands(), testing::ElementsAre(CObjID("first")));
    EXPECT_EQ(pane_->GetHotState().open, CMenuBarPane::kNoTitle);
}

}  // namespace
}  // namespace Welkin
