/*
 * Checks where a static image draws its icon and how large it wants to be, by sampling single
 * pixels before and after an icon is set.
 */
#include "welkin/controls/images/CStaticImage.h"

#include "tests/welkin/controls/DrawnControlFixture.h"

namespace Welkin {
namespace {

using CStaticImageTest = Testing::DrawnControlFixture;

TEST_F(CStaticImageTest, CentresItsIconInsideTheInsets) {
    OpenRow("CStaticImage(view_id: 'image', frame_size_left: 40);");
    auto& image = Find<CStaticImage>("image");
    EXPECT_EQ(image.GetBounds().Size(), CDoublePoint(72, 32));
    const auto background = PictureOf(image).At(0, 0);
    // The left inset is 40 and the rest is 32 by 32, so its centre is at 40 + 16 = 56 across and
    // 16 down.
    EXPECT_EQ(PictureOf(image).At(56, 16), background);

    image.SetIcon(CStateIconSet::CStateIconSetNamed("IconTabFillBottom.png"), true);
    const auto enabled = PictureOf(image).At(56, 16);
    EXPECT_NE(enabled, background);
    // 36 is the middle of the full width of 72. It must stay empty, or the inset was ignored.
    EXPECT_EQ(PictureOf(image).At(36, 16), background);
    image.Disable();
    EXPECT_NE(PictureOf(image).At(56, 16), enabled);

    image.SetIcon(CStateIconSet::CStateIconSetNamed("IconTabBox.png"), false);
    // The preferred width is the 40 inset plus 23, while the height is 23 with no inset added.
    EXPECT_EQ(image.GetPreferredSize(), CDoublePoint(63, 23));
}

}  // namespace
}  // namespace Welkin
