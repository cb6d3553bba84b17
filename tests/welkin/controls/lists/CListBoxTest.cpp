/*
 * Tests selection and item handling in a list box, whose items and cells are separate: items
 * change at once, while cells catch up at a reload. The fixture opens an empty multi-select list,
 * and each test fills it. Positions count from 1 throughout.
 */
#include "welkin/controls/lists/CListBox.h"

#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

class CListBoxTest : public Testing::ControlFixture {
protected:
    CListBoxTest() {
        OpenLayout(
            "CDialog() { CListBox(view_id: 'list', width: 120, height: 100, list_multi_select: true, "
            "view_bullseye: true); }");
        list_ = &Find<CListBox>("list");
    }

    void Insert(const char* text, int position) {
        list_->InsertItem(std::make_unique<CListBoxItem>(*list_, text), position);
    }
    // Joins the labels in list order, so that one string comparison checks both content and order.
    std::string Texts() const {
        std::string texts;
        for (int position = 1; position <= list_->CountItems(); ++position) {
            texts += list_->GetItem(position)->GetLabel().text.View();
        }
        return texts;
    }

    CListBox* list_ = nullptr;
};

TEST_F(CListBoxTest, ClicksAndKeysSelectAndReport) {
    // Each item goes in at position 1 and pushes the others down, so the list ends up as a, b, c,
    // d.
    for (const char* text : {"d", "c", "b", "a"}) {
        Insert(text, 1);
    }
    const double row = list_->GetCellLayout().cellSize.y;
    Play([&] {
        // 1.5 rows down is the middle of the second row. Shift with Down then extends the
        // selection to the third, which gives two reports.
        input_.Click(PixelOf(*list_, {100, 1.5 * row}));
        input_.Key(VK_DOWN, {VK_SHIFT});
    });
    EXPECT_EQ(list_->GetSelectionMask(), (SelectionMask{false, true, true, false}));
    EXPECT_EQ(list_->GetFirstSelected(), 2);
    EXPECT_EQ(messages_.TakeKinds(CObjID("list")).size(), 2U);
    // The sample lies well to the right of the one-letter label, so it hits the row's fill and not
    // its text.
    EXPECT_EQ(ColorAt(*list_, {100, 2.5 * row}), GetDrawTools()->GetSelectionColor());

    // Position 5 is past the four items, so this clears the selection.
    list_->SelectItem(5, /*notify=*/false);
    EXPECT_EQ(list_->GetFirstSelected(), 0);
    EXPECT_THAT(messages_.TakeKinds(CObjID("list")), testing::IsEmpty());
}

TEST_F(CListBoxTest, PositionsAreClampedAndCellsFollowTheItemsAtEachReload) {
    // Removing from an empty list is allowed. Position 9 then lands at the end and position 0 at
    // the front, which gives "ab".
    list_->RemoveItem(1);
    Insert("b", 9);
    Insert("a", 0);
    const CDoublePoint plain = list_->GetCellLayout().cellSize;
    const CStateIconSet icon = CStateIconSet::CStateIconSetNamed("IconTabBox.png");
    list_->AppendItem(std::make_unique<CListBoxItem>(*list_, "c", icon));
    EXPECT_EQ(Texts(), "abc");
    EXPECT_GT(list_->GetCellLayout().cellSize.x, plain.x + 10);
    EXPECT_EQ(list_->GetCellLayout().cellSize.y, icon.GetHeight() + 2);

    // Position 7 is clamped to the last item, the one with the icon, so the cells shrink back to
    // the plain size.
    list_->RemoveItem(7);
    EXPECT_EQ(Texts(), "ab");
    EXPECT_EQ(list_->GetCellLayout().cellSize, plain);
    list_->RemoveAllItems({.refresh = false});
    // The items are gone, but without a refresh the two old cells remain until Reload.
    EXPECT_EQ(list_->GetCellCount(), 2);
    list_->Reload(/*redraw=*/true);
    EXPECT_EQ(list_->GetCellCount(), 0);
}

}  // namespace
}  // namespace Welkin
