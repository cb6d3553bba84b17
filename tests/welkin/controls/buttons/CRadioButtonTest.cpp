#include "welkin/controls/buttons/CRadioButton.h"

#include "tests/welkin/controls/DrawnControlFixture.h"

namespace Welkin {
namespace {

using CRadioButtonTest = Testing::DrawnControlFixture;
using testing::ElementsAre;

TEST_F(CRadioButtonTest, AloneItOnlyReportsTheClick) {
    OpenRow("CRadioButton(view_id: 'one', button_label: 'One', button_value: 1);");
    auto& button = Find<CRadioButton>("one");
    ASSERT_TRUE(button.IsOn());
    const auto dot = PictureOf(button).At(8, 8);

    button.SetValue(EButtonValue::kNeutral);
    EXPECT_TRUE(button.IsOff());
    EXPECT_NE(PictureOf(button).At(8, 8), dot);

    Play([&] { input_.Click(CenterOf(button)); });
    EXPECT_THAT(messages_.TakeCommands(), ElementsAre(CObjID("one")));
    EXPECT_TRUE(button.IsOff());
}

TEST_F(CRadioButtonTest, InAGroupAClickMovesTheChoice) {
    OpenRow(R"(CGroupPane(view_id: 'group') {
        CRadioButton(view_id: 'one', button_label: 'One', button_value: 1);
        CRadioButton(view_id: 'two', button_label: 'Two'); })");
    Play([&] { input_.Click(CenterOf(Find("two"))); });

    EXPECT_TRUE(Find<CRadioButton>("one").IsOff());
    EXPECT_TRUE(Find<CRadioButton>("two").IsOn());
    const auto reports = messages_.TakeValues<CObjID>(CObjID("group"));
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].GetValue(), CObjID("two"));
}

}  // namespace
}  // namespace Welkin
