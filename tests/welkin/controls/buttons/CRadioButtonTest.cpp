/*
 * Checks radio buttons alone, in two theme brightnesses and inside a group. A lone button leaves
 * its value unchanged when clicked, and it is the group that moves the choice and reports it.
 * Colours are read from pictures of the drawn button and compared with those the draw tools
 * supply.
 */
#include "welkin/controls/buttons/CRadioButton.h"

#include "tests/welkin/controls/DrawnControlFixture.h"
#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

using CRadioButtonTest = Testing::DrawnControlFixture;
using testing::ElementsAre;

TEST_F(CRadioButtonTest, AloneItOnlyReportsTheClick) {
    OpenRow("CRadioButton(view_id: 'one', button_label: 'One', button_value: 1);");
    auto& button = Find<CRadioButton>("one");
    ASSERT_TRUE(button.IsOn());
    // Samples a pixel inside the circle while the button is on, to be compared once it is off.
    const auto dot = PictureOf(button).At(8, 8);

    // A radio button has no mixed state: neutral ends up as off.
    button.SetValue(EButtonValue::kNeutral);
    EXPECT_TRUE(button.IsOff());
    EXPECT_NE(PictureOf(button).At(8, 8), dot);

    Play([&] { input_.Click(CenterOf(button)); });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("one")));
    EXPECT_TRUE(button.IsOff());
}

// Check boxes take the high-contrast colour; radio buttons do not.
TEST_F(CRadioButtonTest, TheLabelIsInTheThemesTextColour) {
    for (const std::uint32_t brightness : {0U, 2U}) {
        // Set before the row opens, so the button is built and drawn under this brightness.
        process_->brightness = brightness;
        OpenRow("CRadioButton(view_id: 'one', button_label: 'MWMW', button_value: 1);");
        auto& button = Find<CRadioButton>("one");
        const auto labelPixelsOf = [&](CColor color) {
            const Testing::Screenshot picture = PictureOf(button);
            int count = 0;
            for (int y = 0; y < picture.Height(); ++y) {
                // Counting starts at the label offset, which leaves the circle out of the result.
                for (int x = static_cast<int>(CCheckButton::kLabelOffset); x < picture.Width(); ++x) {
                    count += picture.At(x, y) == color ? 1 : 0;
                }
            }
            return count;
        };
        CDrawTools& tools = *GetDrawTools();
        EXPECT_GT(labelPixelsOf(tools.GetTextColor()), 20) << brightness;
        // This also requires the two colours to differ, since the text colour was just found in
        // more than 20 pixels.
        EXPECT_EQ(labelPixelsOf(tools.GetHighContrastTextColor()), 0) << brightness;
        button.Disable();
        EXPECT_GT(labelPixelsOf(tools.GetDisabledTextColor()), 20) << brightness;
        EXPECT_EQ(labelPixelsOf(tools.GetTextColor()), 0) << brightness;
    }
}

TEST_F(CRadioButtonTest, InAGroupAClickMovesTheChoice) {
    OpenRow(R"(CGroupPane(view_id: 'group') {
        CRadioButton(view_id: 'one', button_label: 'One', button_value: 1);
        CRadioButton(view_id: 'two', button_label: 'Two'); })");
    Play([&] { input_.Click(CenterOf(Find("two"))); });

    EXPECT_TRUE(Find<CRadioButton>("one").IsOff());
    EXPECT_TRUE(Find<CRadioButton>("two").IsOn());
    const auto reports = messages_.TakeValues<CObjID>(CObjID("group"));
    // One click turns one button off and another on, yet the group sends a single report that
    // carries the newly chosen ID.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].GetValue(), CObjID("two"));
}

}  // namespace
}  // namespace Welkin
