/*
 * Generates layouts from short texts and checks the resulting tree of fake views. The fixture
 * registers builders under the class names used in the texts, and generation then either completes
 * target_ or, through BuildFromUlxText, creates a window and hands it over. Sizes are measured
 * before the window is finished, and panes are created afterwards, which the calls logs make
 * visible. Other tests cover failures, lookup of builders by name and the translation of layout
 * attributes into a record and back.
 */
#include "welkin/layout/generator/LayoutGeneration.h"

#include <gmock/gmock.h>

#include "tests/welkin/layout/FakeViews.h"
#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/layout/generator/CWindowBuilder.h"
#include "welkin/layout/generator/LayoutConstants.h"
#include "welkin/layout/language/CExpressionScope.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using Testing::FakePane;
using Testing::FakeView;
using Testing::FakeWindow;

// Adds the optional static functions that a builder picks up from its pane class: one for
// constants and one for measuring.
struct SizedPane : FakePane {
    using FakePane::FakePane;

    static void DefineLayoutConstants(UlxGeneratorContext& context) { DefineUlxConstant(context, "kPos_Center", 77); }
    static void MeasureLayout(FakeView& container, UlxGeneratorContext& context) {
        container.calls.emplace_back("measure pane");
        // Fills in just the dimensions that the text left open. The fraction in 30.9 shows where
        // sizes are cut to whole numbers.
        context.record.FillUnsetSize(GetNumberAttribute(context, "natural_width", 30.9), 10);
    }
};

struct DoubledPane : SizedPane {
    using SizedPane::SizedPane;

    // Runs after measuring, so the width can be relied on to have a value.
    static void AdjustMeasuredLayout(UlxGeneratorContext& context) { *context.record.width *= 2; }
};

// Can be measured but not instantiated, because Draw is pure virtual.
struct AbstractPane : SizedPane {
    virtual void Draw() = 0;
};

// Does not inherit the constructor that takes an owner and a context, so its builder can complete
// an existing window but not create one.
struct AdoptOnlyWindow : FakeWindow {};

class LayoutGeneration : public testing::Test {
protected:
    // Repeated for each test, which is harmless because a later registration of a name replaces
    // the earlier one.
    LayoutGeneration() {
        RegisterViewBuilder<FakeView>("View");
        RegisterPaneBuilder<FakePane, FakeView>("Pane");
        RegisterPaneBuilder<SizedPane, FakeView>("Sized");
        RegisterPaneBuilder<DoubledPane, FakeView>("Doubled");
        RegisterPaneBuilder<AbstractPane, FakeView>("Abstract");
        RegisterWindowBuilder<FakeWindow>("Window");
        RegisterWindowBuilder<AdoptOnlyWindow>("AdoptOnly");
    }

    void Generate(const char* text) { GenerateUlxLayoutInto(context_, text, target_); }

    UlxGeneratorContext context_;
    // Owned by the fixture, so generation must not delete it, even on failure.
    FakeWindow target_;
};

TEST_F(LayoutGeneration, AdoptsTheTargetAndCompletesIt) {
    target_.content = {100, 200, 500, 500};
    Generate("Window(window_title: 'Blur', margin: 5) { Sized() { Pane(title: 'Zoom', width: 4, height: 4); } }");

    // A count of 1 proves that the target itself was used and no second window was created.
    EXPECT_EQ(FakeWindow::living, 1);
    EXPECT_THAT(target_.calls, ElementsAre("native window", "measure pane", "finish window", "add pane", "reset port",
                                           "place", "finish tree"));
    EXPECT_EQ(target_.title, "Blur");
    // The measured pane is 30 by 10 after its fraction is cut, and the margin of 5 on each side
    // makes 40 by 20.
    EXPECT_EQ(target_.frame, (CDoubleRect{0, 0, 40, 20}));
    const FakeView& pane = *target_.children.at(0);
    // The pane starts at the content's corner plus the margin, 100 + 5 and 200 + 5.
    EXPECT_EQ(pane.frame, (CDoubleRect{105, 205, 135, 215}));
    EXPECT_EQ(pane.children.at(0)->title, "Zoom");
}

TEST_F(LayoutGeneration, CushionsLieAroundAMeasuredPane) {
    Generate(
        "AdoptOnly(margin_left: 10, margin_top: 20) {"
        "  Pane(width: 48, height: 15, cushion_left: 2, cushion_top: 3);"
        "  Doubled(natural_width: '10.5', cushion_x: 1); }");
    // The given width of 48 excludes the cushions: the pane starts at 10 + 2 and ends at 60.
    EXPECT_EQ(target_.children.at(0)->frame, (CDoubleRect{12, 23, 60, 38}));
    // Cushions are added before the doubling: (10.5 + 2) * 2 = 25, less the cushions again is 23,
    // from 11 to 34. The top is 38, where the first pane ends.
    EXPECT_EQ(target_.children.at(1)->frame, (CDoubleRect{11, 38, 34, 48}));
}

TEST_F(LayoutGeneration, ClassesThatCreateNothingLeaveAGap) {
    Generate("Window() { Unknown() { Sized(); } View(height: 5) { Pane(); } Abstract(); sized(); Pane(); }");
    ASSERT_EQ(target_.children.size(), 1u);
    // The space of the elements that created nothing is kept: 10 for the pane inside Unknown, 5
    // for View and 10 for Abstract. The name sized differs in case, matches no builder and takes
    // no space.
    EXPECT_EQ(target_.children[0]->frame.top, 25);
}

TEST_F(LayoutGeneration, AttributesComeFromBlocksButNotFromTheTopLevel) {
    Generate("title = 'top level'; Window() { Pane(); title = 'block'; Pane() { Pane(); } }");
    // The first pane sees neither the title at the top level nor the one assigned after it in its
    // own block.
    EXPECT_EQ(target_.children.at(0)->title, "");
    EXPECT_EQ(target_.children.at(1)->children.at(0)->title, "block");
}

TEST_F(LayoutGeneration, TextsSeeTheFrameworksAndTheBuildersConstants) {
    const std::pair<std::string, double> cases[] = {
        {"kWin_CanMove + kWin_CanSize + kWin_HasSizeBox + kWin_LiveResize + kWin_CanTarget + kWin_CanBullseye", 0x19E},
        {"kBind_FixedTop + kBind_XSizeable", 0x21},
        {"kBind_Sizeable + kBind_Scrollable", 0x303},
        {"kAlign_Left * 10 + align_left", 14},
        {"kFont_UIMedium", 10},
        {"kView_SupressSurrenders", 0x20000},
        {"kNeutral", 2},
        {"kPos_Center", 77},
    };
    // The expression is used as the window's width, which makes its value readable from the frame.
    for (const auto& [expression, value] : cases) {
        Generate(("Window(width: " + expression + ");").c_str());
        EXPECT_EQ(target_.frame.Width(), value) << expression;
    }

    CExpressionScope root;
    context_.rootScope = &root;
    RegisterLayoutConstants(context_);
    // Adding or removing a framework constant changes this number.
    EXPECT_EQ(root.GetSymbols().size(), 322u);
}

TEST_F(LayoutGeneration, ReadsStringsAndResources) {
    GenerateUlxLayoutInto(context_, CUtf8String("Window(window_title: 'string');"), target_);
    EXPECT_EQ(target_.title, "string");
    GenerateUlxLayoutInto(context_, UlxResourceName{"Named.ulx"}, target_);
    EXPECT_EQ(target_.title, "by name");
    GenerateUlxLayoutInto(context_, UlxResourceId{7}, target_);
    EXPECT_EQ(target_.title, "by number");
}

// A resource that is not found, a null text and a text without a window element must all stop
// before the first call on the target.
TEST_F(LayoutGeneration, AMissingSourceOrWindowElementLeavesTheTargetAlone) {
    GenerateUlxLayoutInto(context_, UlxResourceName{"Missing.ulx"}, target_);
    GenerateUlxLayoutInto(context_, UlxResourceId{8}, target_);
    Generate(nullptr);
    Generate("Sized() { Pane(); }");
    EXPECT_THAT(target_.calls, ElementsAre());
}

TEST_F(LayoutGeneration, AFailureKeepsTheTargetAndClearsTheContext) {
    EXPECT_THROW(Generate("Window() { Pane(); Pane(broken: true); }"), std::runtime_error);
    // The first pane remains, and the steps that complete a window are not reached.
    EXPECT_THAT(target_.calls, ElementsAre("native window", "finish window", "add pane"));
    // The context outlives the generation, so it must not keep pointers to the target or to scopes
    // that are gone.
    EXPECT_FALSE(context_.target || context_.rootScope || context_.viewScope);
}

TEST_F(LayoutGeneration, WithoutATargetTheWindowIsHandedOverOrDeleted) {
    // The returned pointer is owned by the caller. The nested Window creates nothing, which leaves
    // one child.
    const std::unique_ptr<LayoutWindow> window(BuildFromUlxText(context_, "Window() { Pane(); Window(); }"));
    ASSERT_TRUE(window);
    EXPECT_EQ(static_cast<FakeWindow&>(*window).children.size(), 1u);

    EXPECT_THROW(BuildFromUlxText(context_, "Window() { Pane(broken: true); }"), std::runtime_error);
    EXPECT_THROW(BuildFromUlxText(context_, "Window() { ? }"), std::logic_error);
    EXPECT_EQ(BuildFromUlxText(context_, "Unknown() { Window(); }"), nullptr);
    EXPECT_EQ(BuildFromUlxText(context_, "AdoptOnly() { Pane(); }"), nullptr);
    // The fixture's target and the window still held above; the windows begun by the failed builds
    // have been deleted.
    EXPECT_EQ(FakeWindow::living, 2);
}

TEST(ViewBuilderTable, TheLastRegistrationOfANameWins) {
    // Static because the table refers to the builders themselves, which therefore have to outlive
    // this test. Constructing one registers it.
    static CViewBuilderBase first("Twice");
    static CViewBuilderBase second("Twice");
    // With kKeep an existing entry stays, and false reports that nothing was inserted.
    EXPECT_FALSE(GetViewBuilderTable().Insert("Twice", first, EIfRegistered::kKeep));
    EXPECT_EQ(FindViewBuilder("Twice"), &second);
    EXPECT_EQ(FindViewBuilder("twice"), nullptr);
}

// Reads numeric codes into a record and writes them back. Unset values are not written, and
// neither is the vertical code 9, which stands for no alignment.
TEST(UlxLayoutRecord, TranslatesCodesAndResolvesOutsets) {
    CExpressionScope text;
    for (const auto& [name, value] : {std::pair{"horizontal", 5},
                                      {"vertical", 9},
                                      {"placement", 0},
                                      {"outset", 1},
                                      {"width_outset", 2},
                                      {"outset_left", 3},
                                      {"left_outset", 4},
                                      {"width", kUlxUndefined}}) {
        DefineUlxIntVariable(text, name, value);
    }

    UlxLayoutRecord record = ReadUlxLayoutAttributes(text);
    EXPECT_EQ(record.horizontal, ELayoutAlignment::kEnd);
    EXPECT_EQ(record.placement, ELayoutPlacement::kColumn);
    // Fractions are cut towards zero when written, so -7.9 becomes -7.
    record.height = -7.9;

    CExpressionScope written;
    WriteUlxLayoutAttributes(record, written);
    std::map<std::string, int32_t> values;
    for (const auto& [name, value] : written.GetSymbols()) {
        values[name] = value.integer;
    }
    // The narrowest outset wins: outset_left gives 3 and overrides left_outset, width_outset gives
    // the right side 2, and the top and bottom take the general 1.
    EXPECT_EQ(values, (std::map<std::string, int32_t>{{"horizontal", 5},
                                                      {"placement", 0},
                                                      {"height", -7},
                                                      {"outset", 1},
                                                      {"left_outset", 3},
                                                      {"right_outset", 2},
                                                      {"top_outset", 1},
                                                      {"bottom_outset", 1}}));
}

}  // namespace
}  // namespace Welkin
