/*
 * Feeds attribute readers with contexts built from argument text and compares the values they
 * return. Element parses the text into a scope on top of the layout constants, and the readers
 * look attributes up there or in the layout record made from it. The cases separate an absent
 * attribute, which yields the caller's default, from one that is present but unusable, which often
 * yields an empty or zero value instead. FakeView supplies the parent rectangle and collects the
 * tips.
 */
#include <gmock/gmock.h>

#include "tests/welkin/layout/FakeViews.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/layout/generator/LayoutConstants.h"
#include "welkin/layout/language/UlxExpressions.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using Testing::FakeView;

// The context of a layout element with the given arguments.
class Element : public UlxGeneratorContext {
public:
    // The constants are defined before parsing, so that arguments can name them, and the record is
    // read last, from the parsed arguments. Both scope pointers lead into this object, so an
    // Element should be used where it was made and not copied.
    explicit Element(const std::string& arguments) {
        rootScope = &constants_;
        viewScope = &arguments_;
        DefineUlxConstants(constants_);
        RegisterLayoutConstants(*this);
        const std::string list = "(" + arguments + ")";
        UlxCursor cursor(list);
        EXPECT_TRUE(ParseUlxNamedArgumentList(arguments_, cursor)) << list;
        record = ReadUlxLayoutAttributes(arguments_);
    }

private:
    CExpressionScope constants_;
    CExpressionScope arguments_{&constants_};
};

// A string is read up to the first character that does not fit, so ' +1e2x' gives 100 and '0,5'
// gives 0. Text without a number, an undefined name and values that are not finite also give 0.
// The default 9 appears only when the attribute is absent, even if the context has no scopes at
// all.
TEST(AttributeReader, NumbersAreIntegersOrDecimalStrings) {
    const std::pair<std::string, double> cases[] = {
        {"16", 16},     {"'0.001'", 0.001}, {"'0.01'", 0.01}, {"' +1e2x'", 100},  {"'-.5'", -0.5},
        {"'0,5'", 0.0}, {"'wide'", 0.0},    {"''", 0.0},      {"missing + 0", 0}, {"'+-5'", 0.0},
        {"'nan'", 0.0}, {"'-inf'", 0.0},    {"'1e999'", 0.0},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(ReadZoomMin(Element("zoom_min: " + value), 9), expected) << value;
    }
    EXPECT_EQ(ReadZoomMin(Element(""), 9), 9);
    EXPECT_EQ(ReadZoomMin(UlxGeneratorContext(), 9), 9);
}

// Each byte outside ASCII becomes a question mark, so the two bytes of the accented letter give
// two. A number is no title and gives an empty string, not the default. The string 'false' counts
// as true, and the whole-number readers do not parse strings.
TEST(AttributeReader, EachTypeTakesWhatItCanFromAValue) {
    const Element element("text: 'caf\xC3\xA9', title: 5, tri_state: 'false', max_items: '3', pad_width: '7.5'");
    EXPECT_EQ(ReadText(element), "caf??");
    EXPECT_EQ(ReadTitle(element, "default"), "");
    EXPECT_EQ(ReadButtonLabel(element, "default"), "default");
    EXPECT_TRUE(ReadTriState(element));
    EXPECT_EQ(ReadMaxItems(element), kUlxUndefined);
    EXPECT_EQ(ReadPadWidth(element, 2), 2);
}

TEST(AttributeReader, IdsAreNamesOrNumbers) {
    const CObjID fallback("Test/Fallback");
    EXPECT_EQ(ReadViewId(Element("view_id: 'Test/Preview'")), CObjID("Test/Preview"));
    EXPECT_EQ(ReadViewId(Element("view_id: 'Zoom'")), CObjID("Zoom"));
    EXPECT_EQ(ReadViewId(Element("view_id: 1234")).Value(), 1234u);
    // An empty name is still a value and gives the empty id; the fallback is kept for an absent
    // attribute.
    EXPECT_EQ(ReadViewId(Element("view_id: ''"), fallback), CObjID());
    EXPECT_EQ(ReadViewId(Element(""), fallback), fallback);
}

TEST(AttributeReader, TheMostSpecificKeyWins) {
    const Element element(
        "frame_size: 1, frame_size_y: 2, frame_size_right: 3, cell_count_y: 4, resolution_x: 72, base_resolution: 96,"
        "number_value: 5, slider_minimum: 6, number_minimum: 7, default_button: false, ok_button: true");
    // The order is left, top, right, bottom. The right side has its own key, the two vertical
    // sides share frame_size_y, and the left falls back to frame_size.
    EXPECT_EQ(ReadFrameSize(element), (CDoubleRect{1, 2, 3, 2}));
    EXPECT_EQ(ReadWhiteSpace(element, {1, 2, 3, 4}), (CDoubleRect{1, 2, 3, 4}));
    EXPECT_EQ(ReadCellCount(element, {8, 9}), (CIntPoint{8, 4}));
    // A key for the base resolution without an axis outranks the general resolution with one, so
    // 96 is chosen over 72.
    EXPECT_EQ(ReadBaseResolutionX(element), 96);
    EXPECT_EQ(ReadLocalResolutionX(element), 72);
    EXPECT_EQ(ReadSliderValue(element), 5);
    EXPECT_EQ(ReadSliderMinimum(element), 6);
    EXPECT_FALSE(ReadDefaultButton(element, true));

    // Without major_increment the result is ten times increment, so 0.5 gives 5; with neither key
    // it is 10.
    EXPECT_EQ(ReadIncrements(Element("")), 10);
    EXPECT_EQ(ReadIncrements(Element("increment: '0.5'")), 5);
    EXPECT_EQ(ReadIncrements(Element("increment: '0.5', major_increment: 2")), 2);
}

TEST(AttributeReader, OptionWordsApplyWordThenBooleansThenMasks) {
    const Element view("view_options: kView_Target + kView_Bullseye, view_invisible: true");
    // The word given in the text replaces the default, and view_invisible then adds its bit.
    EXPECT_EQ(ReadViewOptions(view, kView_TabStop), 0xDu);
    // The clear mask is applied before the set mask: 0xD without 0x5 is 0x8, and adding 0x104
    // gives 0x10C. In the other order the bit 0x4, which is in both masks, would be lost.
    EXPECT_EQ(ReadViewOptions(view, 0, {.set = 0x104, .clear = 0x5}), 0x10Cu);
    // No word is given, so the default 0x13 is the starting point, and the false value removes
    // 0x2.
    EXPECT_EQ(ReadViewOptions(Element("view_disabled: false"), 0x13), 0x11u);
    // The attribute is the opposite of its flag: false sets kEdit_NoFrame and true removes it.
    EXPECT_EQ(ReadTextOptions(Element("text_framed: false")), kEdit_NoFrame);
    EXPECT_EQ(ReadTextOptions(Element("text_framed: true"), kEdit_NoFrame), 0u);
    // Both attributes govern the bit 0x20, and window_can_maximize prevails.
    EXPECT_EQ(ReadWindowFeatures(Element("window_can_maximize: false, window_can_zoom: true"), 0x21), 0x1u);
}

TEST(AttributeReader, ColourChannelsAreLimitedAndNotConverted) {
    // 300 is limited to 0xFF in the first channel, the middle one keeps 0x20 from the default, and
    // the last becomes 1.
    EXPECT_EQ(ReadColor1(Element("color1_c: 300, color1_v: 1"), 0x102030), 0xFF2001u);
    // The _r key outranks the _c key for the same channel and is limited to 0, while a key of
    // color1 does not affect color2.
    EXPECT_EQ(ReadColor2(Element("color2_r: -5, color2_c: 9, color1_g: 9"), 0x102030), 0x002030u);
}

TEST(AttributeReader, FrameIsTheCushionedBoxOrARectangleOfTheParent) {
    FakeView parent;
    parent.content = {20, 30, 220, 130};
    const Element placed("left: 10, top: 5, width: 100, height: 20, cushion: 4, cushion_y: 1, cushion_bottom: 2");
    // Left is 20 + 10 + 4 = 34 and top is 30 + 5 + 1 = 36; right is 20 + 10 + 100 - 4 = 126 and
    // bottom is 30 + 5 + 20 - 2 = 53.
    EXPECT_EQ(ReadFrameInterior(placed, &parent), (CDoubleRect{34, 36, 126, 53}));
    EXPECT_EQ(ReadFrameInteriorHeight(placed, &parent), 17);

    const Element unplaced("width: 100, cushion: 4, frame_interior: kInterior_ScrollerGapLeft");
    // Without a parent the box starts at zero, less 4 on either side. The height is unset and
    // stays 0 instead of turning negative.
    EXPECT_EQ(ReadFrameInterior(unplaced, nullptr), (CDoubleRect{0, 0, 92, 0}));
    // With a parent and no position, the rectangle named by frame_interior is used and the width
    // and cushion are ignored.
    EXPECT_EQ(ReadFrameInterior(unplaced, &parent), (CDoubleRect{25, 30, 225, 130}));
    EXPECT_EQ(ReadFrameInteriorWidth(unplaced, &parent), 200);
}

TEST(AttributeReader, TipsPreferTheirWindowsFormAndStayUnlocalized) {
    FakeView view;
    ApplyViewTips(Element("view_help_disabled: '$$$/Test/Help=Help', view_tip: 'Option', view_tip_win: 'Alt',"
                          "tip_placement: kTip_PlaceBelow"),
                  view);
    // The tip comes before the help text whatever their order in the source, and both share one
    // placement. The localization key is passed on unresolved.
    EXPECT_THAT(view.tips, ElementsAre(FakeView::Tip{"Alt", kTip_PlaceBelow, ETipKind::kTip},
                                       FakeView::Tip{"$$$/Test/Help=Help", kTip_PlaceBelow, ETipKind::kHelpDisabled}));
}

TEST(AttributeReader, IconsAreResourcesByNameOrNumber) {
    EXPECT_EQ(ReadIcon(Element("icon: 'Wide.png'")).GetSize(), (CIntPoint{6, 4}));
    EXPECT_EQ(ReadIcon(Element("icon: 65536 + 12")).GetSize(), (CIntPoint{3, 5}));
    // An empty name gives an icon of no size, while an absent attribute gives no value.
    EXPECT_EQ(FindIconAttribute(Element("icon: ''"), "icon").value().GetSize(), CIntPoint{});
    EXPECT_FALSE(FindIconAttribute(Element(""), "icon"));
}

TEST(AttributeReader, FontsAreTheThemes) {
    const Element element("text_font: kFont_UIMedium, control_font: kFont_UISmall");
    EXPECT_EQ(ReadTextFont(element).GetHFONT(), CDrawTools::GetFont(kFont_UIMedium).GetHFONT());
    // The menu font falls back to control_font, but the label fonts below do not and use the
    // theme's defaults.
    EXPECT_EQ(ReadMenuFont(element).GetHFONT(), CDrawTools::GetFont(kFont_UISmall).GetHFONT());
    EXPECT_EQ(ReadLabelFont(element).GetHFONT(), CDrawTools::GetFont(kFont_UI).GetHFONT());
    EXPECT_EQ(ReadBoldLabelFont(element).GetHFONT(), CDrawTools::GetFont(kFont_UIBold).GetHFONT());
    // Guards the two comparisons above, which would prove little if both fonts had the same
    // handle.
    EXPECT_NE(ReadBoldLabelFont(element).GetHFONT(), ReadLabelFont(element).GetHFONT());
}

}  // namespace
}  // namespace Welkin
