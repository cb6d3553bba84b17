/*
 * Measures, shortens, places, colours and wraps text, comparing measured widths with each other
 * and with the painted pixels. Few widths are fixed numbers, since they depend on how the font is
 * rendered; placements allow a pixel or two for the blank margin beside a glyph. The letters HH
 * are used for placing because they have no descender, so the bottom of their ink lies on the
 * baseline.
 */
#include "tests/welkin/graphics/ports/PortTest.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {
namespace {

class PortText : public PortTest {
protected:
    // The text has to be white to be found on the black image by TakePainted.
    PortText() {
        CFontState font("Tahoma", 16);
        font.SetColor(kWhiteColor);
        image_.SetFont(font);
    }
};

TEST_F(PortText, PlainTextIsMeasuredWithItsLastCharacterTwice) {
    const double exact = image_.MeasureText("abc", kText_Mnemonic);
    EXPECT_GT(exact, 10);
    // In plain mode the last character is counted once more; with mnemonics the width is exact and
    // the ampersand takes no room.
    EXPECT_EQ(image_.MeasureText("abc"), exact + image_.MeasureText("c", kText_Mnemonic));
    EXPECT_EQ(image_.MeasureText("a&bc", kText_Mnemonic), exact);
    EXPECT_EQ(image_.MeasureText(""), 0);
    SetScale(2);
    EXPECT_NEAR(image_.MeasureText("abc", kText_Mnemonic), exact, 2);
}

TEST_F(PortText, TruncationKeepsTheMostWholeCharactersThatFit) {
    const char* const kText = "größer als üblich";
    const std::pair<ETextTrim, const char*> cases[] = {
        {kTrim_End, "g..."},        {kTrim_End, "größ..."},     {kTrim_End, "größer als ü..."},
        {kTrim_Start, "...üblich"}, {kTrim_Middle, "grö...ch"}, {kTrim_End, kText}};
    // Two units above the measured width are room enough for the expected result. The umlauts take
    // two bytes in UTF-8, and a cut must not fall between them.
    for (const auto& [trim, expected] : cases) {
        CUtf8String text = kText;
        image_.TruncateText(text, image_.MeasureText(expected) + 2, trim);
        EXPECT_EQ(text, expected);
    }
    CUtf8String text = kText;
    image_.TruncateText(text, 3, kTrim_None);
    EXPECT_EQ(text, kText);
    // One unit of room is not enough for even the shortest form, and then the text becomes empty,
    // without the dots.
    image_.TruncateText(text, image_.MeasureText("g...") + 1, kTrim_End);
    EXPECT_EQ(text, "");
}

TEST_F(PortText, ALineIsPlacedAlikeWithAndWithoutMnemonics) {
    const FontMetrics font = image_.GetFontMetrics();
    image_.SetOrigin({-10, -10});
    for (const TextOptions options : {kText_Plain, kText_Mnemonic}) {
        // With the origin at -10 the point lands on pixel (60, 40), so the ink ends at row 40 and
        // starts shortly after column 60.
        image_.DrawText("HH", {50, 30}, kAlign_Left, TextReference::kBaseline, options);
        const CIntRect left = TakePainted();
        EXPECT_EQ(left.bottom, 40);
        EXPECT_NEAR(left.left, 62, 2);
        image_.DrawText("HH", {50, 30}, kAlign_Right, TextReference::kTextTop, options);
        const CIntRect right = TakePainted();
        // Here the point marks the top of the text, which puts the baseline one ascent lower.
        EXPECT_EQ(right.bottom, 40 + font.ascent);
        EXPECT_NEAR(right.right, 58, 2);
        // Smaller than the text, which it must not clip.
        image_.DrawTextInRect("HH", {48, 28, 52, 32}, kAlign_Center, kAlign_Center, options);
        const CIntRect centred = TakePainted();
        EXPECT_EQ(centred.Size(), left.Size());
        EXPECT_NEAR(centred.Center().x, 60, 1);
        EXPECT_NEAR(centred.Center().y, 40, 2);
    }
}

TEST_F(PortText, TheLowestColourBitDecides) {
    image_.SetPaintAndPen(red_, bluePen_);
    // Disabled goes before the paint colour and that before the pen colour; with none of them the
    // font's own colour is used.
    const std::pair<TextOptions, CColor> cases[] = {
        {kText_Plain, kWhiteColor},
        {kText_PenColor, kBlue},
        {kText_PaintColor | kText_PenColor, kRed},
        {kText_Disabled | kText_PaintColor, GetDrawTools()->GetDisabledTextColor()}};
    // Large letters have enough pixels in the full colour, apart from those blended at the edges.
    SetScale(3);
    for (const auto& [options, color] : cases) {
        ClearImage(image_);
        image_.DrawText("HH", {}, kAlign_Left, TextReference::kLineTop, options);
        EXPECT_GT(CountPixels(image_, color), 100) << options;
    }
}

TEST_F(PortText, AWrappedTextIsDrawnInsideItsMeasuredBox) {
    const char* const kText = "one two three";
    // One unwrapped line is wider than 50, so wrapping is needed, and its height is the unit for
    // the wrapped box.
    const CDoublePoint line = image_.MeasureTextBox(kText, CFontState("Tahoma", 16), 50);
    CFontState font("Tahoma", 16);
    font.SetColor(kWhiteColor);
    const CDoublePoint box = image_.MeasureTextBox(kText, font, 50, kText_Wrap);
    EXPECT_GT(line.x, 50);
    EXPECT_LE(box.x, 50);
    EXPECT_EQ(box.y, 3 * line.y);

    image_.DrawTextBox(kText, {10, 10, 60, 90}, kAlign_Right);
    const CIntRect painted = TakePainted();
    EXPECT_NEAR(painted.right, 60, 2);
    // Ink below the second line shows that three lines were drawn, though no wrap option was
    // passed.
    EXPECT_GT(painted.bottom, 10 + 2 * line.y);
    EXPECT_LE(painted.bottom, 10 + box.y);
}

}  // namespace
}  // namespace Welkin
