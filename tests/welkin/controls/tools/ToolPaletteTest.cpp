/*
 * Shows a palette of tool buttons bound by id to a set of tools, and checks that buttons and set
 * agree on the current tool. A press on a button changes the set, and the buttons then show on or
 * off according to it. A button named after a group stands for the tool last used in that group.
 * The tools must exist before the palette opens and may be destroyed before it.
 */
#include "tests/welkin/controls/DrawnControlFixture.h"
#include "welkin/controls/tools/CToolButton.h"
#include "welkin/views/interaction/CTool.h"

namespace Welkin {
namespace {

struct CountingTool : CTool {
    using CTool::CTool;

    // Keeps the count of the latest call and does not add them up, so a double click ends at 2.
    bool ToolButtonClicked(std::uint32_t count) override {
        clicks = count;
        return true;
    }

    std::uint32_t clicks = 0;
};

// Tools a and b share a group, and c has its own.
struct Tools {
    // The order of the members matters: groups point to the set and tools to their group, so each
    // must be built after what it points to. Destruction runs the other way.
    CToolSet set{CObjID("set")};
    CToolGroup pair{&set, CObjID("pair")};
    CToolGroup single{&set, CObjID("single")};
    CountingTool a{&pair, "ZoomPlus.png", CObjID("a")};
    CountingTool b{&pair, "ZoomMinus.png", CObjID("b")};
    CountingTool c{&single, "ZoomPlus.png", CObjID("c")};
};

class ToolPaletteTest : public Testing::DrawnControlFixture {
protected:
    void OpenPalette() {
        // Cells are numbered row by row from 0. With three columns, cell 3 starts the second row.
        // The last button names a set that does not exist and has to stay without a tool.
        OpenRow(R"(CToolGrid(view_id: 'grid', cell_count_x: 3, cell_count_y: 2, tool_frame: kToolFrame_BDiv) {
                       CToolButton(view_id: 'a', tool_set: 'set', frame_interior: 0);
                       CToolButton(view_id: 'b', tool_set: 'set', frame_interior: 1);
                       CToolButton(view_id: 'c', tool_set: 'set', frame_interior: 2);
                       CToolButton(view_id: 'pair', tool_set: 'set', frame_interior: 3);
                       CToolButton(view_id: 'stray', tool_set: 'nowhere', frame_interior: 4);
                   })");
    }

    std::string ButtonsOn() const {
        std::string on;
        for (const char* id : {"a", "b", "c", "pair", "stray"}) {
            on += Find<CToolButton>(id).IsOn() ? std::string(id) + " " : "";
        }
        return on;
    }

    // Built together with the fixture, so the set is there when the buttons look for it. Being
    // optional, it can also be destroyed while they are still open.
    std::optional<Tools> tools_{std::in_place};
};

TEST_F(ToolPaletteTest, APressMakesAToolCurrentAndLeavesOnlyItsButtonsOn) {
    OpenPalette();
    EXPECT_EQ(Find("grid").GetWidth(), 92);
    EXPECT_EQ(Find("pair").GetFrame().TopLeft(), CDoublePoint(1, 25));
    EXPECT_EQ(ButtonsOn(), "a pair ");
    const Testing::Screenshot groupShowingA = PictureOf(Find("pair"));

    Play([&] {
        input_.MoveTo(CenterOf(Find("b")));
        input_.Press();
        // The button is still held down here, so the tool changes on the press and not on the
        // release.
        EXPECT_EQ(input_.Ask([&] { return ButtonsOn(); }), "b pair ");
    });
    EXPECT_NE(PictureOf(Find("pair")), groupShowingA);

    Play([&] {
        input_.DoubleClick(CenterOf(Find("c")));
        input_.Click(CenterOf(Find("stray")));
    });
    EXPECT_EQ(ButtonsOn(), "c ");
    EXPECT_EQ(tools_->c.clicks, 2U);

    Play([&] { input_.Click(CenterOf(Find("pair")), Testing::Button::kRight); });
    // The current tool was "c", from the other group. The group button brings back "b", which was
    // the last one used in its own group, and not the first tool "a".
    EXPECT_EQ(tools_->set.GetCurrentTool(), &tools_->b);
    EXPECT_THAT(messages_.TakeCommands(), testing::IsEmpty());
}

TEST_F(ToolPaletteTest, ButtonsThatOutliveTheirToolsGoBlankAndDoNothing) {
    OpenPalette();
    tools_.reset();
    EXPECT_EQ(Find<CToolButton>("a").GetTool(), nullptr);
    EXPECT_EQ(Find<CToolButton>("pair").GetToolGroup(), nullptr);
    Play([&] { input_.DoubleClick(CenterOf(Find("b"))); });
    EXPECT_EQ(ButtonsOn(), "");
    // The group's button lost its icon with the tools. At this point inside the icon it must look
    // like the button that never had one.
    EXPECT_EQ(PictureOf(Find("pair")).At(14, 12), PictureOf(Find("stray")).At(14, 12));
}

}  // namespace
}  // namespace Welkin
