/*
 * Checks where the solver puts views and how large it makes them. ExpectBoxes runs a layout text
 * and compares the left, top, width and height that the created views hold; positions are relative
 * to the parent. Body assignments such as width = 20 reach the children but not the view that
 * contains them, so they serve as defaults for a group. The last test checks the order of
 * measuring and creating instead.
 */
#include "welkin/layout/language/UlxSolver.h"

#include <gmock/gmock.h>

#include "tests/welkin/layout/language/RecordingGenerator.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using Testing::RecordingGenerator;
using Boxes = std::map<std::string, RecordingGenerator::Box>;

// Each box is left, top, width, height.
void ExpectBoxes(const std::string& text, const Boxes& expected) {
    RecordingGenerator layout;
    layout.Run(text);
    Boxes solved;
    // Only the views named in the expectation are compared, so a test can leave out those that do
    // not matter.
    for (const auto& [view, box] : expected) {
        solved[view] = layout.BoxOf(view);
    }
    EXPECT_EQ(solved, expected) << text;
}

TEST(UlxSolver, ColumnSharesSpareHeightAmongItsFlexibleChildren) {
    const auto column = [](const std::string& arguments, const std::string& middle) {
        return "P(spacing: 4, margin: 5" + arguments + ") { A(height: 20); B(height: 30" + middle +
               "); C(height: 10); }";
    };
    // The height is 20 + 30 + 10 for the children, 2 * 4 for spacing and 2 * 5 for margins.
    ExpectBoxes(column("", ""), {{"P", {0, 0, 10, 78}}, {"C", {5, 63, 0, 10}}});
    // Of the 22 spare, each child has a share of 7 and stands 3 into it, so the tops 5, 29 and 63
    // move by 3, 10 and 17.
    ExpectBoxes(column(", height: 100", ""), {{"A", {5, 8, 0, 20}}, {"B", {5, 39, 0, 30}}, {"C", {5, 80, 0, 10}}});
    // B takes all 22 spare and grows from 30 to 52.
    ExpectBoxes(column(", height: 100, child_vertical: align_top", ", vertical: align_fill"),
                {{"A", {5, 5, 0, 20}}, {"B", {5, 29, 0, 52}}, {"C", {5, 85, 0, 10}}});
    // The limit stops B at 40, C follows at 29 + 40 + 4, and the remaining 12 stay empty below.
    ExpectBoxes(column(", height: 100, child_vertical: align_top", ", vertical: align_fill, max_height: 40"),
                {{"B", {5, 29, 0, 40}}, {"C", {5, 73, 0, 10}}});
    // A limit below the needed 78 does not pull the children together or above the margin.
    ExpectBoxes(column(", max_height: 60", ""), {{"P", {0, 0, 10, 60}}, {"A", {5, 5, 0, 20}}});
}

TEST(UlxSolver, OnlyTheClosingRunOfBottomAlignedChildrenSinks) {
    // B is top-aligned and keeps A up with it. D ends at the bottom margin, 100 - 5 - 20 = 75, and
    // C stands above it at 75 - 2 - 10 = 63.
    ExpectBoxes(
        "P(height: 100, spacing: 2, margin_height: 5, child_vertical: align_bottom) {"
        "  A(height: 10); B(height: 10, vertical: align_top); C(height: 10); D(height: 20); }",
        {{"A", {0, 5, 0, 10}}, {"B", {0, 17, 0, 10}}, {"C", {0, 63, 0, 10}}, {"D", {0, 75, 0, 20}}});
}

TEST(UlxSolver, ColumnAlignsAcrossByItsLeftMargin) {
    // The right-aligned A keeps the left margin from the right edge, 100 - 5 - 20 = 75, and B is
    // centered in the full width. Only the filling C uses both margins: 100 - 5 - 10 = 85.
    ExpectBoxes(
        "P(width: 100, margin_left: 5, margin_right: 10) { width = 20;"
        "  A(horizontal: align_right); B(horizontal: align_center); C(horizontal: align_fill);"
        "  D(inset: 7, left_offset: 1, top_offset: 3); }",
        {{"A", {75, 0, 20, 0}}, {"B", {40, 0, 20, 0}}, {"C", {5, 0, 85, 0}}, {"D", {13, 3, 20, 0}}});
    // An inset widens the parent only for A, which is placed from the left: 20 + 7 = 27.
    ExpectBoxes("P() { A(width: 20, inset: 7); B(width: 20, inset: 50, horizontal: align_right); }",
                {{"P", {0, 0, 27, 0}}});
}

TEST(UlxSolver, RowGivesSpareWidthToTheFillingChild) {
    // B gets 200 less margins 10, spacing 8 and its neighbors' 40. Its max_height has no effect,
    // because it does not fill vertically.
    ExpectBoxes(
        "P(placement: place_row, width: 200, margin: 5, spacing: 4) { width = 20; height = 10;"
        "  A(); B(horizontal: align_fill, max_height: 3); C(horizontal: align_right); }",
        {{"P", {0, 0, 200, 20}}, {"A", {5, 5, 20, 10}}, {"B", {29, 5, 142, 10}}, {"C", {175, 5, 20, 10}}});
}

TEST(UlxSolver, RowAlignsItsChildrenOnOneLine) {
    // The line of tops is at 2 + 6 = 8, since B's top_inset lets B begin 6 above it. A's 30 reach
    // down to 38, and the bottom margin makes 40. E is centered between 8 and 38, while G ignores
    // the line and the margin.
    ExpectBoxes(
        "P(placement: place_row, margin_height: 2) { height = 10;"
        "  A(height: 30); B(vertical: align_top, top_inset: 6); C(vertical: align_top); D(vertical: align_bottom);"
        "  E(); F(vertical: align_fill); G(vertical: align_proportional); H(vertical: align_fill, max_height: 12); }",
        {{"P", {0, 0, 0, 40}},
         {"B", {0, 2, 0, 10}},
         {"C", {0, 8, 0, 10}},
         {"D", {0, 28, 0, 10}},
         {"E", {0, 18, 0, 10}},
         {"F", {0, 8, 0, 30}},
         {"G", {0, 0, 0, 10}},
         {"H", {0, 8, 0, 12}}});
}

TEST(UlxSolver, ProportionalChildrenSpreadFromEdgeToEdge) {
    // The spare 69 makes two gaps of 34.5; B's left of 44.5 is rounded up, and C still ends
    // exactly at 99.
    ExpectBoxes(
        "P(placement: place_row, width: 99, child_horizontal: align_proportional) { width = 10; A(); B(); C(); }",
        {{"A", {0, 0, 10, 0}}, {"B", {45, 0, 10, 0}}, {"C", {89, 0, 10, 0}}});
    // A single child has no gap to spread over and stays at the top margin.
    ExpectBoxes("P(height: 100, margin: 5) { Only(height: 10, vertical: align_proportional); }",
                {{"Only", {5, 5, 0, 10}}});
}

TEST(UlxSolver, LabelsOfStackedRowsLineUp) {
    // A grows to the widest label in the stack, 60, so B and D start in the same place and R
    // becomes 60 + 50 wide.
    ExpectBoxes(
        "P(margin_left: 3) { placement = place_row;"
        "  R() { A(width: 40, label_width: 40); B(width: 50); }"
        "  S(horizontal: align_fill) { C(width: 60, label_width: 60); D(width: 10); } }",
        {{"P", {0, 0, 113, 0}},
         {"R", {3, 0, 110, 0}},
         {"A", {0, 0, 60, 0}},
         {"B", {60, 0, 50, 0}},
         {"D", {60, 0, 10, 0}}});
}

TEST(UlxSolver, OverlayChildrenFillTheInterior) {
    // B is widened to the widest child, and the height is the interior's 190 unless limited. An
    // explicit alignment lets C keep its own width.
    ExpectBoxes(
        "P(placement: place_offscreen, height: 200, margin: 5) {"
        "  A(width: 30, max_height: 50); B(width: 10); C(width: 10, horizontal: align_left); }",
        {{"A", {5, 5, 30, 50}}, {"B", {5, 5, 30, 190}}, {"C", {5, 5, 10, 190}}});
}

TEST(UlxSolver, ParentsAbsorbOutsetsBeyondTheirMargins) {
    // The child moves in by its whole outset of 4, but the parent's size counts only the margins.
    ExpectBoxes("P(margin: 1) { A(outset: 4); }", {{"P", {0, 0, 2, 2}}, {"A", {4, 4, 0, 0}}});
    ExpectBoxes("P(left_outset: 2) { A(outset: 7); }", {{"A", {7, 7, 0, 0}}});
    // In a row the parent's own left outset is taken off, 7 - 2 = 5; in the column above it is
    // not.
    ExpectBoxes("P(left_outset: 2, placement: place_row) { A(outset: 7); }", {{"A", {5, 7, 0, 0}}});
}

TEST(UlxSolver, SpacingDefaultsToGSpace) {
    // R starts below Q's inner gap of 6 and P's own gap of 6, and its own spacing overrides the
    // default.
    ExpectBoxes("gSpace = 6; P() { Q() { A(); B(); } R(spacing: 1) { C(); D(); } }",
                {{"B", {0, 6, 0, 0}}, {"R", {0, 12, 0, 1}}});
}

TEST(UlxSolver, UndefinedGeometryCountsAsAbsent) {
    // Strings that are not four characters long have no integer, so gSpace and A's width count as
    // 0. The undefined margin_left falls back to margin, and A's undefined alignment to
    // child_horizontal, which gives 50 - 2 = 48.
    ExpectBoxes(
        "gSpace = 'wide gap';"
        "P(margin: 2, margin_left: missing + 1, width: 50, child_horizontal: align_right) {"
        "  A(width: '7.5', height: 10, label_width: '', horizontal: -missing); B(height: missing + 1); }",
        {{"P", {0, 0, 50, 14}}, {"A", {48, 2, 0, 10}}, {"B", {48, 12, 0, 0}}});
}

TEST(UlxSolver, MeasuresInTextOrderAndCreatesInPlacedOrder) {
    RecordingGenerator layout;
    layout.Run("P(placement: place_row, reverse: true) { A(width: 10) { C(); } B(width: 20); }");
    // Reversal shows only in creation, where B comes first; a parent is still created before its
    // children.
    EXPECT_THAT(layout.calls, ElementsAre("measure P", "measure A", "measure C", "measure B", "create P",
                                          "create B in P", "create A in P", "create C in A"));
    EXPECT_EQ(layout.Integer("A", "left"), 20);
}

}  // namespace
}  // namespace Welkin
