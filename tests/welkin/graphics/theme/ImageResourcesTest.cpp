/*
 * Checks how images are loaded in two resolutions, how a set of icons chooses one for each state,
 * and how the interface scale enlarges icon cells. Artwork is loaded by id or name, and the first
 * pixel of the result tells which ink was used and whether it was faded. Brightness is set before
 * an icon set is loaded or fetched, since that is when the light or dark artwork is chosen.
 */
#include <gtest/gtest.h>

#include "tests/support/ThemedProcess.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

// See the artwork beside this file. The inks are those that "currentColor" is given.
constexpr std::uint16_t kPlainId = 1;
constexpr std::uint16_t kCompleteId = 2;
constexpr std::uint16_t kDamagedId = 3;
constexpr int kInkOnLight = 0x2E;
constexpr int kInkOnDark = 0xE0;

using RedAndAlpha = std::pair<int, int>;

// Reads red from plane 0 and alpha from plane 3. An image without a fourth plane counts as opaque,
// 255. The pair must have a pixmap for the resolution, as the pointer is not checked.
RedAndAlpha FirstPixel(const CPixmapPair& pair, int resolution = CPixmapPair::kNormalResolution) {
    PixelPlaneLayout layout;
    pair.GetPixmap(resolution)->LayoutAllPlanes(layout);
    return {*layout.GetRow(0, 0), layout.planeCount == 4 ? *layout.GetRow(3, 0) : 255};
}

class ImageResourcesTest : public testing::Test {
protected:
    Testing::ThemedProcess process_;
    CStateIconSet icons_;
};

TEST_F(ImageResourcesTest, APairLoadsBothResolutionsAndKeepsTheHotSpotToItself) {
    const CPixmapPair pair = CPixmapPair::CPixmapPairFromId(kPlainId);
    EXPECT_EQ(pair.GetSize(), CIntPoint(6, 4));
    EXPECT_EQ(pair.GetPixmap(CPixmapPair::kDoubleResolution)->GetSize(), CIntPoint(12, 8));
    EXPECT_EQ(pair.GetHotSpot(), CIntPoint(5, 3));

    CPixmapPair copy = pair;
    // The copy shares the pixmaps themselves, as the equal pointers show, but starts with a hot
    // spot of zero.
    EXPECT_EQ(copy.GetPixmap(0), pair.GetPixmap(0));
    EXPECT_EQ(copy.GetHotSpot(), CIntPoint());
    EXPECT_TRUE(copy.ReloadByName("HNGf", "1.png"));
    EXPECT_EQ(copy.GetBounds(), CIntRect(0, 0, 6, 4));
}

TEST_F(ImageResourcesTest, OneImageStandsInForTheOther) {
    const auto image = std::make_shared<CMemoryPixmap>(8, 9, 6, 3);
    const CPixmapPair onlyDouble(nullptr, image);
    // An image given only for double resolution is measured at half its size.
    EXPECT_EQ(onlyDouble.GetSize(), CIntPoint(4, 3));
    EXPECT_EQ(onlyDouble.GetBounds(), CIntRect(0, 0, 4, 3));
    // The substitution for GetPixmap goes one way: the normal image answers for the double one,
    // but the double one is not handed out as normal.
    EXPECT_EQ(onlyDouble.GetPixmap(CPixmapPair::kNormalResolution), nullptr);
    EXPECT_EQ(CPixmapPair(image, nullptr).GetPixmap(CPixmapPair::kDoubleResolution), image.get());
}

TEST_F(ImageResourcesTest, AMissingImageIsEmptyAndADamagedOneThrows) {
    EXPECT_TRUE(CPixmapPair::CPixmapPairFromName("Nothing.png").IsEmpty());
    EXPECT_EQ(GetDrawTools()->GetIconSet(191).GetWidth(), 0);
    // A missing file is an ordinary case and leaves the pair empty; one that exists but cannot be
    // read throws while loading.
    EXPECT_THROW(CPixmapPair::CPixmapPairFromId(kDamagedId), CException);
}

TEST_F(ImageResourcesTest, MissingStatesShowTheNormalImageFadedWhenOutOfUse) {
    process_.brightness = 1;
    icons_.ReloadById(kPlainId);
    for (const int resolution : {CPixmapPair::kNormalResolution, CPixmapPair::kDoubleResolution}) {
        for (const IconState state : {IconState::kNormal, IconState::kPressed, IconState::kRollover}) {
            EXPECT_EQ(FirstPixel(icons_.GetPixmapForState(state), resolution), RedAndAlpha(kInkOnLight, 255));
        }
        for (const IconState state : {IconState::kInactive, IconState::kDisabled, IconState::kExtra}) {
            // 102 is 40 percent of 255. The states in use above show the same pixels at full
            // alpha.
            EXPECT_EQ(FirstPixel(icons_.GetPixmapForState(state), resolution), RedAndAlpha(kInkOnLight, 102));
        }
    }
}

TEST_F(ImageResourcesTest, ADarkThemeTakesItsOwnArtworkAlsoUnderThePointer) {
    icons_.ReloadById(kPlainId);
    EXPECT_EQ(FirstPixel(icons_.GetNormalPixmap()).first, kInkOnDark);
    EXPECT_EQ(FirstPixel(icons_.GetRolloverPixmap()).first, kInkOnDark);

    EXPECT_EQ(FirstPixel(GetDrawTools()->GetZEFFlyoutIcons().GetNormalPixmap()).first, kInkOnDark);
    process_.brightness = 0;
    // The tools give out the light artwork once the brightness has changed, without being reset.
    EXPECT_EQ(FirstPixel(GetDrawTools()->GetZEFFlyoutIcons().GetNormalPixmap()).first, kInkOnLight);
}

TEST_F(ImageResourcesTest, StatesWithArtworkShowItUnfadedInOrderOfPrecedence) {
    icons_.ReloadById(kCompleteId);
    const auto shown = [&](IconStateFlags flags) { return FirstPixel(icons_.GetStatePixmap(flags)); };
    // Default flags stand for an active, enabled icon that is neither pressed nor under the
    // pointer.
    EXPECT_EQ(shown({}), RedAndAlpha(0x10, 255));
    EXPECT_EQ(shown({.pressed = true, .rollover = true}), RedAndAlpha(0x20, 255));
    // Being inactive or disabled outweighs being pressed, and both show 0x30 here. The alpha stays
    // 255, since artwork made for the state is not faded.
    EXPECT_EQ(shown({.active = false, .pressed = true}), RedAndAlpha(0x30, 255));
    EXPECT_EQ(shown({.enabled = false, .pressed = true}), RedAndAlpha(0x30, 255));

    const CStateIconSet copy = icons_;
    // Emptying the original must not touch the copy made just before.
    icons_.MakeEmpty();
    EXPECT_EQ(icons_.GetSize(), CIntPoint());
    EXPECT_EQ(copy.GetSize(), CIntPoint(6, 4));
}

// The only test of this program that reads the interface scale, which is cached for the life of the module.
TEST(InterfaceScaleTest, IsReadOnceAndEnlargesIconCells) {
    struct EnlargedProcess : Testing::ThemedProcess {
        float GetUiScale() const override { return scale; }
        float scale = 1.5f;
    } process;
    EXPECT_EQ(GetScaledIconCellSize(false), CDoublePoint(44, 38));
    EXPECT_EQ(GetScaledIconCellSize(true), CDoublePoint(29, 25));
    process.scale = 3.0f;
    // 10 times the 1.5 read first, plus a half, is 15.5; the new scale of 3 would have given 30.5.
    // With true the factor is left out: 10.5.
    EXPECT_EQ(ScaleByUiFactor(10), 15.5);
    EXPECT_EQ(ScaleByUiFactor(10, true), 10.5);
}

}  // namespace
}  // namespace Welkin
