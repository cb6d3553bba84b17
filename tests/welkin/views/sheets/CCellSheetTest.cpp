/*
 * Exercises a sheet of cells from the outside: where cells lie, which cell a point hits, how
 * clicks and keys change the selection, and how a menu command reaches an item. OpenSheet puts a
 * TestSheet into a new window, and the sheet makes a TestItem for every entry of its lengths. The
 * tests play mouse and key input at pixels taken from the sheet's own cell places. They read the
 * outcome as digits of selected cells, as log entries, as change messages or as colors in a
 * screenshot.
 */
#include "welkin/views/sheets/CCellSheet.h"

#include <gmock/gmock.h>

#include "tests/support/ImagePixels.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/interaction/CTextItem.h"
#include "welkin/views/sheets/SheetBuilders.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const CObjID kSheetId{"sheet"};
const CObjID kClearCommand{"Test/Sheet/Clear"};
constexpr CColor kPlainColor = 0x808080;
constexpr CColor kSelectedColor = 0x2060C0;

class TestSheet : public CCellSheet {
public:
    using CCellSheet::CCellSheet;
    // Dispose runs while TestSheet is still whole; from the base destructor, a virtual call would
    // no longer reach ItemRemoved.
    ~TestSheet() override { Dispose(); }

    void ItemRemoved(CCellSheetItem&) override { ++removals; }

    std::vector<double> lengths;  // One for each item.
    std::vector<std::string> log;
    int removals = 0;

protected:
    std::int32_t CreateItems() override;
};

class TestItem : public CCellSheetItem {
public:
    TestItem(TestSheet& sheet, double length) : CCellSheetItem(sheet), sheet_(sheet), length_(length) {}

    void Draw(const CellPlace& cell, SheetDrawing& drawing) override {
        CCellSheetItem::Draw(cell, drawing);
        // Filled after the base class has drawn, so that one pixel of the cell tells whether its
        // item is selected.
        drawing.port.FillRect(cell.rect, CPaintState(IsSelected() ? kSelectedColor : kPlainColor));
    }
    CellMenu GetContextMenu(const CellHit&) override { return {.menu = sheet_.GetContextMenu(), .selectFirst = true}; }
    bool MultiClick(const CMouseEvent&, std::uint32_t, const CellHit& hit) override {
        sheet_.log.push_back("double " + std::to_string(hit.index));
        return true;
    }
    bool HandleCommandMessage(const CCommandMessage& message) override {
        if (message.GetID() != kClearCommand) {
            return false;
        }
        sheet_.log.push_back("clear " + std::to_string(GetIndex()));
        // This may destroy the item itself, so the log entry with its index comes first and no
        // member is touched afterwards.
        sheet_.ClearCells(true);
        return true;
    }

protected:
    // The same length on both axes, so that it serves cells in a column and in a row alike.
    CDoublePoint GetCellSize(CDoublePoint) override { return {length_, length_}; }

private:
    TestSheet& sheet_;
    double length_;
};

// Appends to items_ and returns its whole size, so anything still in the list would be counted as
// well.
std::int32_t TestSheet::CreateItems() {
    for (const double length : lengths) {
        items_.push_back(std::make_unique<TestItem>(*this, length));
    }
    return static_cast<std::int32_t>(items_.size());
}

class CCellSheetTest : public Testing::WindowFixture {
protected:
    // 100 by 60, with cells of 20 that are 5 apart: four columns, and two and a bit rows in sight.
    TestSheet& OpenSheet(std::uint32_t options, std::vector<double> lengths = std::vector(10, 20.0)) {
        // A second call in the same test points sheet_ at the new sheet, and the helpers below
        // follow it.
        sheet_ = &MakePane<TestSheet>(OpenWindow(),
                                      ViewSetup{.frame = {10, 10, 110, 70},
                                                .options = kView_Bullseye | kView_ContextClick,
                                                .binding = kBind_Scrollable | kBind_LimitTopLeft,
                                                .id = kSheetId},
                                      CellLayout{.options = options, .cellSize = {20, 20}, .spacing = {5, 5}});
        // Has to come before FinishCreateAll, because CreateItems reads the lengths and would
        // otherwise make no cells.
        sheet_->lengths = std::move(lengths);
        sheet_->FinishCreateAll();
        return *sheet_;
    }

    [[nodiscard]] POINT PixelOfCell(std::int32_t index) const {
        // Four units into the cell keeps the third row clickable, as it starts at 50 and the sheet
        // ends at 60. An index past the last cell gives the empty place where that cell would be:
        // 11 is column 3 of row 2.
        return PixelOf(*sheet_, sheet_->GetCellPlace(index).rect.TopLeft() + CDoublePoint(4, 4));
    }

    void ClickCell(std::int32_t index, std::vector<WORD> modifiers = {}) {
        Play([&, at = PixelOfCell(index)] {
            for (const WORD key : modifiers) {
                input_.KeyDown(key);
            }
            input_.Click(at);
        });
    }

    // One digit for each selected cell.
    [[nodiscard]] std::string Selection() const {
        // Unambiguous only while indexes stay below 10, since cells 1 and 2 would read like cell
        // 12.
        std::string digits;
        for (std::int32_t index = 0; index < sheet_->GetCellCount(); ++index) {
            digits += sheet_->GetItem(index)->IsSelected() ? std::to_string(index) : "";
        }
        return digits;
    }

    [[nodiscard]] std::int32_t IndexAt(double x, double y) const {
        // A point without a hit falls back to a default CellHit, whose index is expected to be
        // kNoCell.
        return sheet_->CellAtPoint({x, y}).value_or(CellHit()).index;
    }

    [[nodiscard]] CColor ColorAt(int x, int y) const {
        Testing::PumpPending();
        // The pane starts at 10, 10 in the window, so x and y count from the visible corner of the
        // sheet.
        return Testing::Screenshot::OfDrawingIn(window_->GetHWND()).At(10 + x, 10 + y);
    }

    TestSheet* sheet_ = nullptr;
};

TEST_F(CCellSheetTest, TheWidthFixesTheColumnsAndAGapBelongsToTheNearerCell) {
    TestSheet& sheet = OpenSheet(0);
    // A column takes 20 + 5, and the last needs no gap: (100 + 5) / 25 gives 4 columns, and 10
    // cells then need 3 rows.
    EXPECT_EQ(sheet.GetGridSize(), CIntPoint(4, 3));
    EXPECT_EQ(sheet.GridFromCellIndex(9), CIntPoint(1, 2));
    EXPECT_EQ(sheet.GetContentRect(), CDoubleRect(0, 0, 95, 70));
    // The gap runs from 20 to 25, so its middle at 22.5 already belongs to the right-hand cell.
    EXPECT_EQ(IndexAt(22.4, 30), 4);
    EXPECT_EQ(IndexAt(22.5, 30), 5);
    // This is column 2 of row 2, which would be cell 10, one past the last.
    EXPECT_EQ(IndexAt(60, 60), kNoCell);

    sheet.SetSize(70, 60);
    EXPECT_EQ(sheet.GetGridSize(), CIntPoint(3, 4));
    sheet.SetFlowRight(true);
    // Now the height fixes the rows: (60 + 5) / 25 gives 2, and 10 cells need 5 columns. Indexes
    // still run along a row, so the second column of the top row is cell 1.
    EXPECT_EQ(sheet.GetGridSize(), CIntPoint(5, 2));
    EXPECT_EQ(IndexAt(30, 0), 1);

    // A side of zero leaves nothing to hit or draw, and must not upset the division into columns.
    sheet.SetCellSize({0, 20});
    EXPECT_EQ(IndexAt(0, 0), kNoCell);
    EXPECT_EQ(ColorAt(5, 5), sheet.GetBackgroundPaint().paint.GetColor() & kWhiteColor);
}

TEST_F(CCellSheetTest, CellsStretchToFillEmptyRoomAndAcrossAStrip) {
    // Three gaps leave 85 of the 100 for four columns, 21.25 each, so column 3 starts at 3 * 26.25
    // = 78.75. The height stays 20.
    EXPECT_EQ(OpenSheet(kCellSheet_FillEmpty).GetCellPlace(3).rect, CDoubleRect(78.75, 0, 100, 20));
    EXPECT_EQ(sheet_->GetContentRect().Width(), 99);
    EXPECT_EQ(OpenSheet(kCellSheet_OneDimension).GetCellPlace(1).rect, CDoubleRect(0, 25, 100, 45));
    EXPECT_EQ(sheet_->GetScrollSteps().line, CDoublePoint(16, 20));
    EXPECT_EQ(OpenSheet(kCellSheet_OneDimension | kCellSheet_FlowRight).GetCellPlace(1).rect,
              CDoubleRect(25, 0, 45, 60));
}

TEST_F(CCellSheetTest, CellsOfVariableSizeMeetInTheMiddleOfTheirGap) {
    // The cells cover 0 to 10, 15 to 45 and 50 to 65, so the gaps are split at 12.5 and 47.5.
    TestSheet& sheet = OpenSheet(kCellSheet_OneDimension | kCellSheet_SizeVariable, {10, 30, 15});
    EXPECT_EQ(sheet.GetContentRect().Height(), 65);
    for (const auto& [y, index] : {std::pair(12, 0), {13, 1}, {15, 1}, {47, 1}, {48, 2}, {64, 2}, {65, kNoCell}}) {
        EXPECT_EQ(IndexAt(5, y), index) << y;
    }
    EXPECT_EQ(ColorAt(5, 44), kPlainColor);
    // Hit testing gives this point to cell 1, but no item paints the gap.
    EXPECT_EQ(ColorAt(5, 47), kBlackColor);
    EXPECT_EQ(ColorAt(5, 50), kPlainColor);

    sheet.lengths = {40, 40, 40};
    sheet.ReloadCells(false);
    EXPECT_EQ(sheet.GetContentRect().Height(), 130);
    EXPECT_EQ(sheet.removals, 6);
}

TEST_F(CCellSheetTest, ACellThatIsAppendedInSightIsDrawn) {
    TestSheet& sheet = OpenSheet(0, std::vector(8, 20.0));
    sheet.SetCellCount(4);
    EXPECT_NE(ColorAt(5, 35), kPlainColor);
    // Cell 4 is the first of the second row, which covers y 25 to 45 and so holds the pixel that
    // is read.
    sheet.ChangeCellCount(5, 4, false);
    EXPECT_EQ(ColorAt(5, 35), kPlainColor);
}

TEST_F(CCellSheetTest, ShiftAndControlClicksChangeTheSelectionWithOneMessageEach) {
    TestSheet& sheet = OpenSheet(kCellSheet_MultiSelect);
    // Every click starts from cells 3 to 5. Shift widens that range to take in the cell, so a
    // click on 1 gives 1 to 5 and not 1 to 3. Control toggles one cell, and with both keys down
    // Shift decides.
    const struct {
        std::int32_t cell;
        std::vector<WORD> keys;
        const char* selection;
    } clicks[] = {{1, {VK_SHIFT}, "12345"},
                  {8, {VK_SHIFT}, "345678"},
                  {4, {VK_CONTROL}, "35"},
                  {0, {VK_CONTROL}, "0345"},
                  {2, {}, "2"},
                  {7, {VK_SHIFT, VK_CONTROL}, "34567"}};
    for (const auto& click : clicks) {
        sheet.SelectCell(3);
        sheet.SelectCell(5, {.extend = true});
        // Discards the messages of the two calls above, so that those of the click remain.
        messages_.TakeKinds(kSheetId);
        ClickCell(click.cell, click.keys);
        EXPECT_EQ(Selection(), click.selection);
        EXPECT_THAT(messages_.TakeKinds(kSheetId), ElementsAre(EChangeKind::kChanged));
    }
    EXPECT_EQ(ColorAt(80, 5), kSelectedColor);
    EXPECT_EQ(ColorAt(55, 5), kPlainColor);

    // An index past the last cell clears the selection, and kNone as the reason keeps that silent.
    sheet.SelectCell(10, {}, {.reason = EChangeKind::kNone});
    EXPECT_EQ(Selection(), "");
    EXPECT_THAT(messages_.TakeKinds(kSheetId), IsEmpty());
}

TEST_F(CCellSheetTest, TheOptionsDecideWhatModifiersAndClicksOutsideDo) {
    for (const std::uint32_t options :
         {0u, kCellSheet_MultiSelect | kCellSheet_ContiguousSelect | kCellSheet_DeselectOutside}) {
        OpenSheet(options).SelectCell(0);
        // Without multiple selection, or with a contiguous one, a Control click selects like a
        // plain click.
        ClickCell(2, {VK_CONTROL});
        EXPECT_EQ(Selection(), "2");
        ClickCell(11);
        EXPECT_EQ(Selection(), options == 0 ? "2" : "");
    }
}

TEST_F(CCellSheetTest, KeysMoveAndExtendTheSelectionAndKeepItInSight) {
    TestSheet& sheet = OpenSheet(kCellSheet_MultiSelect);
    ClickCell(2);
    // Shift moves one end of the range while cell 5 stays fixed: up from 6 leads to 2 and gives 2
    // to 5, down again leads to 6 and gives 5 to 6. Down from 6 would reach the missing cell 10
    // and stops at 9.
    const struct {
        WORD key;
        bool shift;
        const char* selection;
    } steps[] = {{VK_DOWN, false, "6"},   {VK_DOWN, false, "9"},  {VK_DOWN, false, "9"}, {VK_RIGHT, false, "9"},
                 {VK_UP, false, "5"},     {VK_RIGHT, true, "56"}, {VK_UP, true, "2345"}, {VK_RIGHT, true, "345"},
                 {VK_LEFT, true, "2345"}, {VK_DOWN, true, "56"},  {VK_LEFT, true, "5"},  {VK_HOME, false, "0"},
                 {VK_LEFT, false, "0"},   {VK_END, false, "9"}};
    for (const auto& step : steps) {
        Play([&] { step.shift ? input_.Key(step.key, {VK_SHIFT}) : input_.Key(step.key); });
        EXPECT_EQ(Selection(), step.selection) << "step " << &step - steps;
    }
    // Cell 9 ends at 70 in a sheet 60 high, so 10 is the least scrolling that shows it whole.
    EXPECT_EQ(sheet.GetScrollPosition(), CDoublePoint(0, 10));
}

TEST_F(CCellSheetTest, TheCellUnderThePointerIsHotAndOnlyPressesOnOneCellDoubleClick) {
    TestSheet& sheet = OpenSheet(0);
    // The first two clicks are one unit apart, but on either side of 22.5, hence on cells 0 and 1.
    // Close as they are, they must not count as a double click.
    Play([&, left = PixelOf(sheet, {22, 5}), right = PixelOf(sheet, {23, 5}), other = PixelOfCell(6)] {
        input_.Click(left);
        input_.Click(right);
        input_.DoubleClick(other);
    });
    EXPECT_THAT(sheet.log, ElementsAre("double 6"));
    EXPECT_EQ(sheet.GetHotCell(), 6);
    Play([&, outside = PixelOf(sheet, {150, 100})] { input_.MoveTo(outside); });
    EXPECT_EQ(sheet.GetHotCell(), kNoCell);
}

TEST_F(CCellSheetTest, AContextCommandGoesToItsItemWhichMayDeleteItself) {
    TestSheet& sheet = OpenSheet(0);
    CMenu menu(CObjID("Test/Sheet/Menu"));
    MakeMenuItem<CCommandItem>(menu, "Clear", kClearCommand, kMenu_Enabled | kMenu_DefaultEnabled);
    sheet.SetContextMenu(&menu);
    Play([&, at = PixelOfCell(5)] {
        input_.Click(at, Testing::Button::kRight);
        // #32768 is the window class of system menus; clicking earlier would miss the menu.
        input_.WaitUntil([] { return ::FindWindowW(L"#32768", nullptr) != nullptr; });
        EXPECT_EQ(input_.Ask([&] { return Selection(); }), "5");
        input_.Click({at.x + 30, at.y + 10});
        input_.WaitUntil([&] { return sheet.GetMenuCell() == kNoCell; });
    });
    EXPECT_THAT(sheet.log, ElementsAre("clear 5"));
    EXPECT_EQ(sheet.GetCellCount(), 0);
}

TEST_F(CCellSheetTest, APlainSheetFromALayoutHasItsForcedOptionsAndNoCells) {
    RegisterSheetBuilders();
    OpenLayout(
        "CDialog() { CCellSheet(view_id: 'sheet', width: 200, height: 60, view_draw_parts: true, "
        "cell_size: 20, cell_count: 7, cell_multi_select: true); }");
    const auto& sheet = Find<CCellSheet>("sheet");
    // The single cell_size of 20 stands for both sides.
    EXPECT_EQ(sheet.GetCellLayout(), (CellLayout{.options = kCellSheet_MultiSelect, .cellSize = {20, 20}}));
    EXPECT_TRUE(sheet.HasOption(kView_ContextClick) && sheet.HasOption(kView_InvalidOnActivate));
    // The layout asks for view_draw_parts, yet the sheet turns it off, just as it turns on the two
    // options above unasked.
    EXPECT_FALSE(sheet.HasOption(kView_DrawParts));
}

}  // namespace
}  // namespace Welkin
