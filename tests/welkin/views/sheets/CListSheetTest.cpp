/*
 * Drives a list of nested rows by clicks, keys, menu commands and direct calls. Tree supplies
 * three top rows, and Row makes its own children when they are loaded, so the shown lines depend
 * on which rows are open. The fixture addresses rows by their line in the window and identifies
 * them by name, by color or by pointer. Several tests remove or reload rows while the sheet still
 * refers to them as selected, hot or owning the menu.
 */
#include "welkin/views/sheets/CListSheet.h"

#include <gmock/gmock.h>

#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/interaction/CTextItem.h"

namespace Welkin {
namespace {

constexpr double kRowHeight = 20;
constexpr CColor kSelectedColor = 0x3060C0;
constexpr CColor kDepthColors[] = {0xC0C0C0, 0xE0E0E0, 0xF0F0F0};
const CObjID kDeleteCommand("Test/List/Delete");

// Wider than the sheet. Its children are named after it: "b" has "b0", "b1" and so on.
class Row : public CListSheetNode {
public:
    Row(CListSheetNode* parent, std::string rowName, int children = 0)
        : CListSheetNode(parent), name(std::move(rowName)), children_(children) {}

    void DrawRow(ListDrawing& drawing, const CDoubleRect& rect, int depth) override {
        // The color shows selection first and depth second. Children made by LoadChildren have no
        // children of their own, so depths 0 and 1 are what occurs here.
        drawing.port.FillRect(rect, CPaintState(IsSelected() ? kSelectedColor : kDepthColors[depth]));
    }
    bool HandleCommandMessage(const CCommandMessage& message) override {
        // Kept in a local, because RemoveChild may destroy this row before the return.
        const bool deletes = message.GetID() == kDeleteCommand;
        if (deletes) {
            GetParent()->RemoveChild(this);
        }
        return deletes;
    }

    std::string name;
    double height = kRowHeight;
    bool failsToLoad = false;

protected:
    CDoublePoint MeasureRow() override { return {500, height}; }
    void LoadChildren(SlotList& children) override {
        if (failsToLoad) {
            // Thrown before a child is added, so a failed load leaves the list as it was handed
            // in.
            throw std::runtime_error("unreadable");
        }
        for (int index = 0; index < children_; ++index) {
            children.push_back(std::make_unique<Row>(this, name + std::to_string(index)));
        }
    }

private:
    int children_;
};

class Tree : public CListSheet {
public:
    using CListSheet::CListSheet;

    void LoadRootChildren(SlotList& children) override {
        // With b and c closed the lines are a, b, c; with b open they are a, b, b0, b1, c.
        for (const auto& [name, count] : {std::pair{"a", 0}, {"b", 2}, {"c", 6}}) {
            children.push_back(std::make_unique<Row>(&GetRoot(), name, count));
        }
    }
};

std::string NameOf(const CListSheetSlot* slot) {
    // The cast holds because the rows of a Tree are made as Row; the root is not one and must not
    // be passed.
    return slot != nullptr ? static_cast<const Row*>(slot)->name : "";
}

class CListSheetTest : public Testing::WindowFixture {
protected:
    CListSheetTest() {
        // At 20 a row, five lines and a half are in sight.
        OpenWindow(200, 110);
        sheet_ = &MakePane<Tree>(*window_, ViewSetup{.frame = {0, 0, 200, 110},
                                                     .options = kView_Target | kView_Bullseye | kView_ContextClick,
                                                     .binding = kBind_Scrollable | kBind_LimitTopLeft});
        sheet_->FinishCreateAll();
    }

    Row& Top(std::size_t index) { return static_cast<Row&>(*sheet_->GetRoot().GetChild(index)); }
    // Counts lines of the window, not of the list, so it matches a row's place only while the
    // sheet is not scrolled.
    POINT PixelOfLine(int line) { return PixelOf(*window_, {50, (line + 0.5) * kRowHeight}); }
    std::string Selected() {
        return input_.Ask([&] { return NameOf(sheet_->GetSelectedSlot()); });
    }
    std::uint32_t ColorOfLine(int line) {
        Testing::PumpPending();
        return Testing::Screenshot::OfDrawingIn(window_->GetWindowHandle()).At(50, line * 20 + 5);
    }

    Tree* sheet_ = nullptr;
};

TEST_F(CListSheetTest, ClicksSelectAndADoubleClickOpensANode) {
    Play([&] {
        input_.Click(PixelOfLine(0));
        EXPECT_EQ(Selected(), "a");
        // Three rows end at y 60, so this click at 90 lands below them and clears the selection.
        input_.Click(PixelOfLine(4));
        EXPECT_EQ(Selected(), "");
        input_.DoubleClick(PixelOfLine(1));
        input_.Click(PixelOfLine(3));
    });
    EXPECT_EQ(NameOf(sheet_->GetSelectedSlot()), "b1");
    EXPECT_EQ(NameOf(sheet_->GetHotSlot()), "b1");
    const CColor expected[] = {kDepthColors[0], kDepthColors[0], kDepthColors[1], kSelectedColor, kDepthColors[0]};
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(ColorOfLine(line), expected[line]) << line;
    }
    // Five rows end at 100, and the pixel at 105 shows bare background.
    EXPECT_EQ(ColorOfLine(5), sheet_->GetBackgroundPaint().paint.GetColor());
}

TEST_F(CListSheetTest, KeysWalkTheShownRowsAndScrollOnlyVertically) {
    sheet_->TakeTarget();
    Play([&] {
        const auto press = [&](WORD key, int times = 1) {
            while (times-- > 0) {
                input_.Key(key);
            }
            return Selected();
        };
        // With nothing selected, Up starts from the last row.
        EXPECT_EQ(press(VK_UP), "c");
        input_.Key(VK_RIGHT, {VK_CONTROL});
        // Six presses reach c5, and the seventh has nowhere to go.
        EXPECT_EQ(press(VK_DOWN, 7), "c5");
        // Nine rows take 180 and 110 are in sight, which leaves 70. The horizontal position stays
        // 0 although the rows are 500 wide.
        EXPECT_EQ(input_.Ask([&] { return sheet_->GetScrollPosition(); }), CDoublePoint(0, 70));
        EXPECT_EQ(press(VK_UP, 7), "b");
        input_.Key(VK_RIGHT, {VK_CONTROL});
        EXPECT_EQ(press(VK_DOWN, 3), "c");
        input_.Key(VK_LEFT, {VK_CONTROL});
        // With c closed again it is the last row, so Down stays there.
        EXPECT_EQ(press(VK_DOWN), "c");
        EXPECT_EQ(press(VK_UP), "b1");
        // The steps are b0, b and a, and the fourth press stays on a.
        EXPECT_EQ(press(VK_UP, 4), "a");
    });
}

TEST_F(CListSheetTest, DeletingANodeFromItsOwnMenuLeavesNoRowDangling) {
    CMenu menu(CObjID("Test/List/Menu"));
    MakeMenuItem<CCommandItem>(menu, "Delete", kDeleteCommand, kMenu_Enabled | kMenu_DefaultEnabled);
    sheet_->SetContextMenu(&menu);
    // Opens b and selects its child b1, so that the deletion below also takes away the selected
    // row.
    sheet_->RevealSlot(*Top(1).GetChild(1), {.select = true});
    Play([&, at = PixelOfLine(1)] {
        input_.Click(at, Testing::Button::kRight);
        input_.WaitUntil([&] { return ::FindWindowW(L"#32768", nullptr) != nullptr; });
        // Makes another child of b the hot row, with a part, while the menu for b is open.
        // Removing b must clear this reference as well.
        input_.Ask([&] { sheet_->SetHotSlot(Top(1).GetChild(0), 3, false); });
        input_.Key(VK_DOWN);
        input_.Key(VK_RETURN);
        input_.WaitUntil([&] { return sheet_->GetRoot().CountChildren() == 2; });
    });
    EXPECT_EQ(sheet_->GetSelectedSlot(), nullptr);
    EXPECT_EQ(sheet_->GetMenuSlot(), nullptr);
    EXPECT_THAT(sheet_->GetHotSlot(), testing::AnyOf(nullptr, &Top(1)));
    EXPECT_EQ(sheet_->GetHotPart(), 0U);
}

TEST_F(CListSheetTest, ARowThatIsNoChildIsNeitherFoundNorMovedNorRemoved) {
    CListSheetRoot& root = sheet_->GetRoot();
    const CListSheetSlot* grandchild = Top(1).GetChild(0);
    // A row that is not a child yields the number of children, 3, much like an end position.
    EXPECT_EQ(root.IndexOfChild(grandchild), 3U);
    EXPECT_EQ(root.IndexOfChild(nullptr), 3U);
    root.RemoveChild(grandchild);
    root.MoveChild(grandchild, 1);
    // The index counts after the row has been taken out: a goes behind b and c, not between them.
    root.MoveChild(&Top(0), 2);
    EXPECT_EQ(Top(0).name + Top(1).name + Top(2).name, "bca");
}

TEST_F(CListSheetTest, GeometryFollowsSizesAndLoading) {
    Top(0).height = 0.9;
    Top(0).InvalidateSize();
    sheet_->SetChildrenExpanded(sheet_->GetRoot(), true, false);
    EXPECT_FALSE(Top(0).IsExpanded());
    // A height of 0.9 counts as 0, so ten rows of 20 remain: b with two children and c with six.
    EXPECT_EQ(sheet_->GetContentRect(), CDoubleRect(0, 0, 500, 200));
    // The row a has no height left, so the point at the top hits b.
    EXPECT_EQ(NameOf(sheet_->SlotAtPoint({1, 0})->slot), "b");
    // Above c1 lie b, b0, b1, c and c0, five rows of 20.
    EXPECT_EQ(Top(2).GetChild(1)->GetRowRect(*sheet_), CDoubleRect(0, 100, 500, 120));

    sheet_->SelectSlot(Top(1).GetChild(0), false);
    sheet_->SetExpanded(Top(1), false, false);
    // Closing a row hides its children but does not deselect them.
    EXPECT_EQ(NameOf(sheet_->GetSelectedSlot()), "b0");
    Top(1).failsToLoad = true;
    // The old children are gone by the time loading fails, so the selected b0 must not survive as
    // a pointer, and the row counts as not loaded.
    EXPECT_THROW(sheet_->ReloadSlot(Top(1), false), std::runtime_error);
    EXPECT_EQ(sheet_->GetSelectedSlot(), nullptr);
    EXPECT_FALSE(Top(1).IsLoaded());
}

}  // namespace
}  // namespace Welkin
