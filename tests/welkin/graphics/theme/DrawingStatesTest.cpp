/*
 * Checks how paints, pens and fonts turn into GDI objects when they are selected into a device
 * context. The tests select a state, then either paint on the fixture's canvas and read pixels
 * back, or ask the context which object it now holds and examine that. Several of them change or
 * destroy a copy, a source object or a scale in between, to show that a state keeps its own record
 * and its own handles.
 */
#include <gmock/gmock.h>

#include "tests/welkin/graphics/GdiCanvas.h"
#include "welkin/graphics/theme/BitmapHandle.h"
#include "welkin/graphics/theme/CFontState.h"
#include "welkin/graphics/theme/CPaintState.h"
#include "welkin/graphics/theme/CPenState.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {
namespace {

constexpr CColor kOrange = 0xFF8010;

class DrawingStatesTest : public testing::Test {
protected:
    // Returns the description of the font that SelectInto leaves in the context, not the one the
    // state claims. In the result a negative lfHeight is a character height, so size 12 at scale 2
    // reads as -24.
    LOGFONTW SelectedFont(const CFontState& font, double scale) {
        LOGFONTW description{};
        ::GetObjectW(::GetCurrentObject(font.SelectInto(dc_, scale), OBJ_FONT), sizeof description, &description);
        return description;
    }

    // A plain pen describes itself with a LOGPEN and a geometric one with an EXTLOGPEN, so the
    // object's type must be asked before its width can be read.
    int SelectedPenWidth() {
        const HGDIOBJ pen = ::GetCurrentObject(dc_, OBJ_PEN);
        if (LOGPEN plain{}; ::GetObjectType(pen) == OBJ_PEN && ::GetObjectW(pen, sizeof plain, &plain)) {
            return plain.lopnWidth.x;
        }
        EXTLOGPEN geometric{};
        ::GetObjectW(pen, sizeof geometric, &geometric);
        return static_cast<int>(geometric.elpWidth);
    }

    Testing::GdiCanvas canvas_;
    HDC dc_ = canvas_.Dc();
};

TEST_F(DrawingStatesTest, SetBitsOfAPatternTakeTheColourFromTheTopLeftOn) {
    // In a monochrome brush GDI draws zero bits in the text colour, so each row is stored
    // inverted: 0xFF becomes a low byte of 0x00, and 0 becomes 0xFF. The high byte pads the row to
    // the 16 bits that CreateBitmap expects.
    EXPECT_THAT(MakePatternRows({0xFFFFFFFF, 0}),
                testing::ElementsAre(0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF));
    // The middle pattern has no symmetry (its set bits are 0, 1, 31, 35, 61, 62 and 63), so a
    // mirrored row or swapped halves would show.
    for (const BitPattern pattern : {kGreyPattern, BitPattern{0xC0000001, 0x10000007}, kSolidPattern}) {
        CPaintState paint = CPaintState::CPaintStateFromPattern(pattern);
        paint.SetColor(kOrange);
        EXPECT_EQ(paint.HasBitPattern(), pattern != kSolidPattern);
        paint.SelectInto(dc_);
        canvas_.Fill();
        for (int bit = 0; bit < 64; ++bit) {
            // Bit 0 is the highest bit of upperRows. Bit 35 is found in lowerRows after a shift by
            // 31 - 3 = 28, and belongs to column 3 of row 4.
            const bool set = ((bit < 32 ? pattern.upperRows : pattern.lowerRows) >> (31 - bit % 32) & 1) != 0;
            // The offset of 8 reads the second tile, which also shows that the pattern repeats
            // every eight pixels.
            ASSERT_EQ(canvas_.At(8 + bit % 8, bit / 8), set ? kOrange : kWhiteColor) << bit;
        }
    }
}

TEST_F(DrawingStatesTest, AnImagePaintOutlivesItsImageAndItsCopies) {
    const std::array<CColor, 3> pixels{kOrange, kBlackColor, 0x0000FF};
    BitmapHandle image(UniqueBitmap(::CreateBitmap(3, 1, 1, 32, pixels.data())));
    const CPaintState paint = CPaintState::CPaintStateFromImage(image);
    // From here on the paint has to live on what it holds itself; the next line also recolours a
    // temporary copy, which must not reach it.
    image.Release();
    CPaintState(paint).SetColor(kWhiteColor);

    EXPECT_EQ(paint.GetPatternCellSize(), CIntPoint(3, 1));
    paint.SelectInto(dc_);
    canvas_.Fill();
    // The three pixels repeat along x: column 3 is 3 mod 3 = 0, the orange one, and column 5 is 5
    // mod 3 = 2, the blue one. With a height of 1 the row does not matter.
    EXPECT_EQ(canvas_.At(3, 5), kOrange);
    EXPECT_EQ(canvas_.At(5, 5), 0x0000FFu);
}

TEST_F(DrawingStatesTest, TheInvertingModeInvertsAndUnknownModesCopy) {
    ::SetPixel(dc_, 2, 2, ColorToColorRef(kOrange));
    const CPaintState invert = CPaintState::CPaintStateFromMode(TransferMode::kInvert);
    ::PaintRgn(invert.SelectInto(dc_), UniqueRegion(::CreateRectRgn(0, 0, 4, 4)).Get());
    // Each byte of 0xFF8010 is inverted: FF to 00, 80 to 7F, 10 to EF.
    EXPECT_EQ(canvas_.At(2, 2), 0x007FEFu);
    EXPECT_EQ(TransferModeToRop2(static_cast<TransferMode>(8)).rop2, R2_COPYPEN);
}

TEST_F(DrawingStatesTest, PensWidenAboveAScaleOfOnePointOne) {
    const CPenState thin(kOrange);
    thin.SelectInto(dc_, 2.0f);
    // With the null brush selected, a shape drawn with this pen gets an outline but no filling.
    EXPECT_EQ(::GetCurrentObject(dc_, OBJ_BRUSH), ::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(::GetObjectType(::GetCurrentObject(dc_, OBJ_PEN)), DWORD{OBJ_PEN});
    EXPECT_EQ(SelectedPenWidth(), 2);

    const CPenState wide(kOrange, 30);
    EXPECT_EQ(wide.GetHeight(), 30);
    // 1.09 is still below the threshold and leaves 30. 1.25 gives 37.5, cut to 37. The last entry
    // goes back to 1, to show that the widened pen does not stick.
    for (const auto& [scale, width] : {std::pair{1.09f, 30}, {1.25f, 37}, {2.0f, 60}, {1.0f, 30}}) {
        wide.SelectInto(dc_, scale);
        EXPECT_EQ(SelectedPenWidth(), width) << scale;
        EXPECT_EQ(::GetCurrentObject(dc_, OBJ_BRUSH), wide.GetBrush());
    }
}

TEST_F(DrawingStatesTest, APatternedPenBringsItsColoursToASolidPaint) {
    const CPaintState paint(kOrange, TransferMode::kXor);
    const CPenState dotted = CPenState::CPenStateFromPattern(kGreyPattern, 3);
    const CPenState solid;
    paint.SelectWithPen(dc_, &dotted);
    // The paint is solid orange, but the pattern of the pen needs its own text colour, so black
    // wins here.
    EXPECT_EQ(::GetTextColor(dc_), ColorToColorRef(kBlackColor));
    EXPECT_EQ(::GetROP2(dc_), R2_XORPEN);
    EXPECT_EQ(SelectedPenWidth(), 3);
    paint.SelectWithPen(dc_, &solid);
    // With a solid pen the paint's colour returns: 0xFF8010 in the byte order of a COLORREF is
    // 0x1080FF, and the top byte 0x02 marks it as palette-relative.
    EXPECT_EQ(::GetTextColor(dc_), 0x021080FFu);
}

TEST_F(DrawingStatesTest, ChangingAFontLeavesItsCopiesAndRemakesTheScaledFont) {
    const CFontState original("Tahoma", 12, kFontStyleItalic);
    CFontState font = original;
    EXPECT_EQ(SelectedFont(font, 2.0).lfHeight, -24);
    // Making the scaled font must not split the shared record; only a change of size or style does
    // that.
    EXPECT_TRUE(font.SharesRecordWith(original));

    font.SetSize(10);
    // A font kept for scale 2 from before SetSize would still give -24.
    EXPECT_EQ(SelectedFont(font, 2.0).lfHeight, -20);
    // 1.05 is too small a step to scale by, so the height is 10 as at scale 1.
    EXPECT_EQ(SelectedFont(font, 1.05).lfHeight, -10);
    EXPECT_TRUE(SelectedFont(font, 1.0).lfItalic);
    font.SetStyle(kFontStyleBold);
    EXPECT_EQ(SelectedFont(font, 1.05).lfWeight, FW_BOLD);
    EXPECT_EQ(font.GetSize(), 10);
    EXPECT_EQ(SelectedFont(original, 2.0).lfHeight, -24);
    EXPECT_EQ(SelectedFont(original, 2.0).lfWeight, FW_NORMAL);
}

// A window's own device context keeps the pen and the font of its last paint selected, so those of one scale must
// outlive drawing at another.
TEST_F(DrawingStatesTest, EachScaleKeepsItsPenAndFontWhileTheyMayBeSelected) {
    const Testing::GdiCanvas otherCanvas;
    const HDC other = otherCanvas.Dc();
    const CPenState pen(kOrange, 3);
    const CFontState font("Tahoma", 12);
    const auto select = [&](HDC dc, float scale) {
        pen.SelectInto(dc, scale);
        font.SelectInto(dc, scale);
        return std::pair(::GetCurrentObject(dc, OBJ_PEN), ::GetCurrentObject(dc, OBJ_FONT));
    };
    const auto atOneAndAHalf = select(dc_, 1.5f);
    const auto atTwo = select(other, 2.0f);
    // Selecting the same scale again must find the same handles, although another scale was used
    // in between.
    EXPECT_EQ(select(dc_, 1.5f), atOneAndAHalf);
    EXPECT_EQ(select(other, 2.0f), atTwo);

    // Stock objects take the place of the pens and fonts, so that no device context holds them
    // when their existence is checked.
    for (const HDC dc : {dc_, other}) {
        ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
        ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
    }
    for (const HGDIOBJ object : {atOneAndAHalf.first, atOneAndAHalf.second, atTwo.first, atTwo.second}) {
        // GetObjectType returns 0 for a handle that no longer exists.
        EXPECT_NE(::GetObjectType(object), 0U);
    }
    EXPECT_EQ(SelectedFont(font, 2.0).lfHeight, -24);
}

TEST_F(DrawingStatesTest, ACopiedFontScalesFromItsOwnSize) {
    for (const LONG height : {-20, 16}) {
        const LOGFONTW description{.lfHeight = height, .lfWidth = 7};
        // The source font is deleted at the end of this statement, so the state must have taken a
        // copy.
        const CFontState font = CFontState::CFontStateFromHandle(UniqueFont(::CreateFontIndirectW(&description)).Get());
        // The sign is kept: lfHeight 16, a cell height, becomes size -16, while -20, a character
        // height, becomes size 20.
        EXPECT_EQ(font.GetSize(), -height);
        EXPECT_EQ(SelectedFont(font, 2.0).lfHeight, 2 * height);
        EXPECT_EQ(SelectedFont(font, 2.0).lfWidth, 14);
    }
    EXPECT_THROW(CFontState::CFontStateFromHandle(reinterpret_cast<HFONT>(0x1234)), CSystemError);
}

TEST_F(DrawingStatesTest, OnlyAnOpaqueFontSetsTheBackground) {
    ::SetBkColor(dc_, 0x123456);
    const CFontState font(CUtf8String(std::string(40, 'x')), 12);
    // lfFaceName has room for 32 characters with the terminator, so 31 of the 40 remain.
    EXPECT_EQ(std::wstring(SelectedFont(font, 1.0).lfFaceName), std::wstring(31, L'x'));
    EXPECT_EQ(::GetBkMode(dc_), TRANSPARENT);
    EXPECT_EQ(::GetBkColor(dc_), 0x123456u);

    CFontState::CFontStateDerived(font, 9, kFontStylePlain, BackgroundMode::kOpaque).SelectInto(dc_);
    EXPECT_EQ(::GetBkMode(dc_), OPAQUE);
    EXPECT_EQ(::GetBkColor(dc_), ColorToColorRef(kWhiteColor));
}

}  // namespace
}  // namespace Welkin
