/*
 * Checks the colours, paints, pens, fonts and icons that the drawing tools hand out against a
 * process whose brightness, font mode, language and highlight the tests change. Most tests use the
 * fixture's shared tools and alter process_ or the string table before asking, because the answers
 * depend on the state at that moment. Objects taken earlier are kept and compared afterwards,
 * which shows whether a change reaches them or only those fetched later.
 */
#include "welkin/graphics/theme/CDrawTools.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/ThemedProcess.h"
#include "tests/welkin/graphics/GdiCanvas.h"
#include "welkin/runtime/storage/CStringTable.h"

namespace Welkin {
namespace {

class CDrawToolsTest : public testing::Test {
protected:
    // Puts a translated font setting under the prefix shared by the font keys, replacing an entry
    // already there. The test calls it before it first asks for the font concerned.
    static void Translate(const std::string& key, const char* text) {
        GetStringTable(true)->Insert("/private/Welkin/Font/Win/" + key, text, CStringTable::Existing::Replace);
    }

    // Declared before tools_, so the themed process is in place when the tools are fetched.
    Testing::ThemedProcess process_;
    CDrawTools* tools_ = GetDrawTools();
};

TEST_F(CDrawToolsTest, ColoursAndPaintsFollowTheBrightnessButFontsDoNot) {
    const CFontState font = tools_->GetUIFont();
    const CPaintState paint = tools_->GetFacePaint();
    EXPECT_EQ(tools_->GetFaceColor(), 0x535353u);
    EXPECT_TRUE(paint.SharesRecordWith(tools_->GetBackgroundPaint()));

    process_.brightness = 0;
    EXPECT_EQ(tools_->GetFaceColor(), 0xF0F0F0u);
    EXPECT_EQ(tools_->GetBackgroundPaint().GetColor(), 0xF0F0F0u);
    EXPECT_EQ(tools_->GetTextPen().GetColor(), 0x545454u);
    EXPECT_EQ(tools_->GetThemePaint57().GetColor(), 0xD9D9D9u);
    // The paint fetched at the old brightness keeps its colour; only a newly fetched one has
    // 0xF0F0F0.
    EXPECT_EQ(paint.GetColor(), 0x535353u);
    EXPECT_TRUE(font.SharesRecordWith(tools_->GetUIFont()));

    ResetDrawTools();
    EXPECT_FALSE(font.SharesRecordWith(GetDrawTools(false)->GetUIFont()));
}

TEST_F(CDrawToolsTest, TheHostCanAskForABlueHighlight) {
    process_.brightness = 3;
    EXPECT_EQ(tools_->GetLightColor(), 0x474747u);
    process_.blueHighlight = true;
    // Fresh tools at the same brightness: the highlight alone turns 0x474747 into 0x314960.
    EXPECT_EQ(CDrawTools().GetLightColor(), 0x314960u);
}

TEST_F(CDrawToolsTest, EveryColourIsOpaqueAtEveryLevel) {
    for (process_.brightness = 0; process_.brightness <= 4; ++process_.brightness) {
        for (int index = 0; index < kThemeColors.count; ++index) {
            EXPECT_EQ(tools_->GetColor(kThemeColors.first + index) & kTransparencyMask, 0u) << index;
        }
        // ColorToColorRef may set the top byte, which GetSysColor leaves zero, so only the three
        // colour bytes are compared.
        EXPECT_EQ(ColorToColorRef(tools_->GetThemeColor15()) & 0xFFFFFF, ::GetSysColor(COLOR_BTNSHADOW));
    }
    EXPECT_EQ(ColorToColorRef(tools_->GetSelectionColor()) & 0xFFFFFF, ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(tools_->GetThemeColor43(), 0xFF0000u);
    EXPECT_THROW(tools_->GetColor(0), std::out_of_range);
}

TEST_F(CDrawToolsTest, RecolouringACopyLeavesTheThemesPaint) {
    CPaintState copy = tools_->GetFacePaint();
    copy.SetColor(0x00FF00);
    const Testing::GdiCanvas canvas;
    // The theme's paint is fetched again after its copy was recoloured, so 0x535353 shows that the
    // change stayed in the copy.
    for (const auto& [paint, color] :
         {std::pair{tools_->GetFacePaint(), 0x535353u}, {copy, 0x00FF00u}, {tools_->GetPaint(84), kBlackColor}}) {
        paint.SelectInto(canvas.Dc());
        canvas.Fill();
        EXPECT_EQ(canvas.At(1, 0), color);
    }
}

TEST_F(CDrawToolsTest, FontKindsHaveTheirSizesAndStyles) {
    struct Case {
        int kind, size;
        // The styles add up as bits: 3 is bold (1) plus italic (2).
        FontStyle style;
    };
    for (const Case& c : {Case{kFont_UIBold, 11, 1}, Case{kFont_UILargeItalic, 12, 2}, Case{kFont_UIMedium, 11, 0},
                          Case{kFont_UISmallBold, 10, 1}, Case{kFont_UIMicroBoldItalic, 9, 3}}) {
        const CFontState& font = CDrawTools::GetFont(c.kind);
        EXPECT_EQ(font.GetFaceName(), "Tahoma");
        EXPECT_EQ(std::pair(font.GetSize(), font.GetStyle()), std::pair(c.size, c.style)) << c.kind;
    }
    // The addresses are compared: these kinds give the system font object itself, not an equal
    // one.
    EXPECT_EQ(&CDrawTools::GetFont(22), &tools_->GetSystemFont());
    EXPECT_EQ(&CDrawTools::GetFont(-1), &tools_->GetSystemFont());
}

TEST_F(CDrawToolsTest, APlainProcessDerivesAllButTheMicroFontsFromTheSystems) {
    process_.fontMode = 0;
    EXPECT_EQ(tools_->GetUILargeBoldFont().GetSize(), tools_->GetApplicationFont().GetSize());
    EXPECT_EQ(tools_->GetUILargeBoldFont().GetStyle(), kFontStyleBold);
    EXPECT_EQ(tools_->GetUIMicroFont().GetSize(), 9);
}

TEST_F(CDrawToolsTest, LanguagesAndTranslationsChangeTheFonts) {
    Translate("UI/Size", "-4");
    Translate("UILarge/Name", "Courier New");
    // The bold font follows the entry of the plain one, and a size of -4 comes out as 1.
    EXPECT_EQ(tools_->GetUIBoldFont().GetSize(), 1);
    EXPECT_EQ(tools_->GetUIBoldFont().GetStyle(), kFontStyleBold);
    EXPECT_EQ(tools_->GetUILargeFont().GetFaceName(), "Courier New");
    // A translated name alone leaves the size as it was.
    EXPECT_EQ(tools_->GetUILargeFont().GetSize(), 12);

    process_.language = "zh_CN";
    EXPECT_EQ(tools_->GetUISmallFont().GetFaceName(), "NSimSun-18030");
    EXPECT_EQ(tools_->GetUISmallFont().GetSize(), 12);
}

TEST(ThemeFontsTest, TheProcessMayReplaceANewFont) {
    struct EnlargingProcess : Testing::ThemedProcess {
        // Puts the kind into the size, so 33 shows that the bold font was passed in as kind 3 and
        // that the change was kept.
        void CustomizeThemeFont(uint32_t kind, CFontState& font) override { font.SetSize(30 + static_cast<int>(kind)); }
    } process;
    EXPECT_EQ(GetDrawTools()->GetUIBoldFont().GetSize(), 33);
}

}  // namespace
}  // namespace Welkin
