#include "tests/welkin/controls/NumberControlFixture.h"
#include "welkin/controls/sliders/CAngleSlider.h"
#include "welkin/controls/sliders/CEditSlider.h"
#include "welkin/controls/sliders/SliderSizes.h"
#include "welkin/controls/text/CStaticText.h"

namespace Welkin {
namespace {

using enum EChangeKind;
using Testing::Button;
using Testing::NumberReports;

class SliderTest : public Testing::NumberControlFixture {
protected:
    // Its thumb is at 6 + value.
    CZanthSlider& OpenPercentSlider(const std::string& more = "") {
        return Open<CZanthSlider>("CZanthSlider(view_id: 'it', slider_maximum: 100, slider_value: 20" + more + ");");
    }
};

TEST_F(SliderTest, MeasuresFromItsRangeStyleAndOrientation) {
    const CZanthSlider& slider = Open<CZanthSlider>(R"(
        CZanthSlider(view_id: 'it', slider_maximum: 100);
        CZanthSlider(view_id: 'short', slider_maximum: 10);
        CZanthSlider(view_id: 'long', slider_maximum: 1000);
        CZanthSlider(view_id: 'large', slider_maximum: 100, control_size: kControlSize_Large);
        CZanthSlider(view_id: 'block', slider_positions: 51, slider_style: kSlider_Block,
                     control_orient: kControlOrient_Left);)");
    const std::pair<const char*, CDoublePoint> sizes[] = {
        {"it", {113, 12}}, {"short", {45, 12}}, {"long", {315, 12}}, {"large", {117, 16}}, {"block", {16, 59}}};
    for (const auto& [id, size] : sizes) {
        EXPECT_EQ(Find(id).GetBounds().Size(), size) << id;
    }
    EXPECT_EQ(slider.GetTrackRange().first, 6);
    EXPECT_EQ(slider.GetTrackRange().last, 106);
    EXPECT_DOUBLE_EQ(Find<CZanthSlider>("short").PositionToValue(7), 10.0 / 32);
}

TEST_F(SliderTest, ADragKeepsItsGripAndSnapsBackFarFromTheSlider) {
    for (const Button button : {Button::kLeft, Button::kRight}) {
        CZanthSlider& slider = OpenPercentSlider();
        DragThrough(slider, {{28, 8}, {58, -50}, {58, -51}, {78, 8}}, button);
        EXPECT_EQ(TakeReports(), (NumberReports{{kTrackingBegan, 20, 20, 20},
                                                {kTrackingMoved, 50, 20, 20},
                                                {kTrackingMoved, 20, 50, 20},
                                                {kTrackingMoved, 70, 20, 20},
                                                {kChanged, 70, 20, 20},
                                                {kTrackingEnded, 70, 20, 20}}));
        EXPECT_EQ(ColorAt(slider, {26, 10}), ColorAt(slider, {100, 10})) << "the old thumb is still there";
        EXPECT_NE(ColorAt(slider, {76, 10}), ColorAt(slider, {100, 10})) << "the new thumb is missing";
    }
}

TEST_F(SliderTest, ADragBeginsOnTheTrackAndACancelledOneIsUndone) {
    CZanthSlider& slider = OpenPercentSlider(", height: 40");
    DragThrough(slider, {{60, 5}, {70, 10}});
    EXPECT_EQ(TakeReports(), NumberReports());

    Play([&] {
        input_.MoveTo(PixelIn(slider, {60, 5}));
        input_.Press();
        input_.MoveTo(PixelIn(slider, {66, 35}));
        input_.Ask([&] { ::SendMessageW(window_->GetWindowHandle(), WM_CANCELMODE, 0, 0); });
    });
    EXPECT_EQ(TakeReports(), (NumberReports{{kTrackingBegan, 20, 20, 20},
                                            {kTrackingMoved, 60, 20, 20},
                                            {kTrackingMoved, 20, 60, 20},
                                            {kTrackingEnded, 20, 20, 20}}));
}

TEST_F(SliderTest, ArrowKeysStepByAHundredthOfTheRangeOrByOne) {
    CZanthSlider& slider = OpenPercentSlider(", view_options: kView_TabStop, control_orient: kControlOrient_Vertical");
    slider.TakeTarget();
    for (const auto& [maximum, step] : {std::pair{3.0, 0.03}, {50.0, 1.0}, {1000.0, 10.0}}) {
        slider.SetValueAndRange(0, 0, maximum);
        Play([&] {
            for (const WORD key : {VK_UP, VK_LEFT, VK_DOWN}) {
                input_.Key(key);
            }
        });
        EXPECT_EQ(TakeReports(), (NumberReports{{kStepped, step, 0, 0}, {kStepped, 0, step, step}}));
    }
}

TEST_F(SliderTest, ADoubleClickOnTheThumbRestoresTheDefaultUnlessDisabled) {
    CZanthSlider& slider = OpenPercentSlider(", slider_default: 80");
    Play([&] { input_.DoubleClick(PixelIn(slider, {56, 8})); });
    EXPECT_EQ(slider.GetValue(), 50) << "the first click was beside the thumb";

    slider.SetValue(20);
    Play([&] { input_.DoubleClick(PixelIn(slider, {26, 8})); });
    EXPECT_THAT(TakeReports(), testing::Contains(Testing::NumberReport{kCommitted, 80, 20, 20}));

    slider.SetValue(40);
    slider.Disable();
    Play([&] { input_.DoubleClick(PixelIn(slider, {46, 8})); });
    EXPECT_EQ(slider.GetValue(), 40);
}

TEST_F(SliderTest, AMapperBendsTheScaleBothWays) {
    CZanthSlider& slider = OpenPercentSlider();
    slider.SetValueMapper([](std::int32_t& offset, CNumber& value, SliderMapping direction, auto&, std::int32_t span) {
        if (direction == SliderMapping::kPositionToValue) {
            value = 2.0 * offset;
        } else {
            offset = static_cast<std::int32_t>(value) * span / 200;
        }
    });
    EXPECT_EQ(slider.GetThumbPosition(), 16);
    DragThrough(slider, {{16, 8}, {36, 8}});
    EXPECT_EQ(slider.GetValue(), 60);
    EXPECT_EQ(slider.PositionToValue(106), 100);
}

TEST_F(SliderTest, TheFillColoursTheTrackOfAnEnabledSlider) {
    CZanthSlider& slider =
        OpenPercentSlider(", slider_fill: kSliderFill_SolidCMY, color1_c: 16, color1_m: 32, color1_y: 48");
    EXPECT_EQ(ColorAt(slider, {80, 7}), 0xEFDFCFU);
    slider.SetFill({kSliderFill_GradientRGB, 0xFF0000, 0x0000FF}, true);
    EXPECT_EQ(ColorAt(slider, {6, 7}), 0xFF0000U);
    EXPECT_EQ(ColorAt(slider, {56, 7}), 0x800080U);
    slider.Disable();
    EXPECT_NE(ColorAt(slider, {56, 7}), 0x800080U);
    EXPECT_EQ(MixFillColor({kSliderFill_SolidHSV, 0x500090}, 0.5), (SliderColor{0x90, 0x90, 0x90}));
}

TEST(EaseBetween, SlowsDownAndStaysAtTheEnd) {
    EXPECT_EQ(EaseBetween(10, 110, 0.5), 81);
    EXPECT_EQ(EaseBetween(10, 110, 1.7), 110);
    EXPECT_EQ(EaseBetween(10, 0, 0.5), 10);
}

using DialTest = Testing::NumberControlFixture;

TEST_F(DialTest, WrapsOrPinsItsValueAndPointsAtIt) {
    CAngleSlider& dial = Open<CAngleSlider>(R"(
        width = 40; height = 40;
        CAngleSlider(view_id: 'it', slider_maximum: 360, slider_value: 450);
        CAngleSlider(view_id: 'pinned', slider_minimum: 180, angle_slider_pin_value: true, angle_range: 270);
        CAngleSlider(view_id: 'clockwise', slider_maximum: 360, slider_value: 90, angle_slider_clockwise: true);)");
    EXPECT_NEAR(dial.GetDotPoint().x, 20, 1e-9);
    EXPECT_NEAR(dial.GetDotPoint().y, 20 - 11.4, 1e-9);
    EXPECT_NE(ColorAt(dial, {19, 8}), ColorAt(dial, {19, 31}));
    EXPECT_NEAR(Find<CAngleSlider>("clockwise").GetDotPoint().y, 20 + 11.4, 1e-9);
    for (const auto& [set, kept] : {std::pair{370.0, 10.0}, {-30.0, 330.0}, {360.0, 360.0}}) {
        dial.SetValue(set);
        EXPECT_EQ(dial.GetValue(), kept);
    }
    const CAngleSlider& pinned = Find<CAngleSlider>("pinned");
    EXPECT_EQ(pinned.NormalizeValue(200), 180);
    EXPECT_EQ(pinned.NormalizeValue(-5), 0);
    EXPECT_EQ(pinned.ClampAngleToRange(300), 270);
    EXPECT_EQ(pinned.ClampAngleToRange(330), 0);
}

TEST_F(DialTest, FollowsThePointerHoweverFarItGoes) {
    CAngleSlider& dial = Open<CAngleSlider>(
        "CAngleSlider(view_id: 'it', width: 40, height: 40, slider_maximum: 360, angle_offset: 30);");
    DragThrough(dial, {{20, 5}, {20, 220}});
    EXPECT_EQ(TakeReports(), (NumberReports{{kTrackingBegan, 0, 0, 0},
                                            {kTrackingMoved, 60, 0, 0},
                                            {kTrackingMoved, 240, 60, 0},
                                            {kChanged, 240, 0, 0},
                                            {kTrackingEnded, 240, 0, 0}}));
}

class EditSliderTest : public Testing::NumberControlFixture {
protected:
    void ExpectInStep(CNumber value, const char* text) const {
        EXPECT_EQ(control_.GetValue(), value);
        EXPECT_EQ(slider_.GetValue(), value);
        EXPECT_EQ(field_.GetText(), text);
    }

    CEditSlider& control_ = Open<CEditSlider>(R"(
        CEditNumber(view_id: 'other', text_digits: 4);
        CEditSlider(view_id: 'it', width: 213, text_digits: 6, slider_maximum: 100, slider_value: 20,
                    decimal_number: true, decimal_fixed: true, decimal_digits: 1, minor_increment: '0.5') {
            CStaticText(view_id: 'label', text: 'S&moothing', frame_interior: 0);
        })");
    CEditNumber& field_ = *control_.GetNumberField();
    CZanthSlider& slider_ = *control_.GetSlider();
};

TEST_F(EditSliderTest, ADragFillsTheFieldAndGivesItTheKeyboard) {
    EXPECT_EQ(Find("label").GetFrame().right, std::floor(field_.GetFrame().left - 4));
    const double y = slider_.GetHeight() - 4;
    DragThrough(slider_, {{46, y}, {77, y}});
    EXPECT_EQ(TakeReports(), (NumberReports{{kTrackingBegan, 20, 20, 20},
                                            {kTrackingMoved, 35.5, 20, 20},
                                            {kChanged, 35.5, 20, 20},
                                            {kTrackingEnded, 35.5, 20, 20}}));
    ExpectInStep(35.5, "35.5");

    Play([&] {
        input_.Key(VK_UP, {VK_SHIFT});
        input_.Key(VK_DOWN);
    });
    EXPECT_EQ(TakeReports(), (NumberReports{{kStepped, 40.5, 35.5, 35.5}, {kStepped, 40, 40.5, 40.5}}));
    ExpectInStep(40, "40.0");
}

TEST_F(EditSliderTest, TheMnemonicLeadsToTheFieldAndTabCommitsWhatIsTyped) {
    Play([&] {
        input_.Key('M', {VK_MENU});
        input_.Type(L"35.5");
        input_.Key(VK_TAB);
    });
    EXPECT_EQ(TakeReports(),
              (NumberReports{
                  {kTyped, 3, 20, 20}, {kTyped, 35, 3, 3}, {kTyped, 35.5, 35, 35}, {kCommitted, 35.5, 35.5, 35.5}}));
    ExpectInStep(35.5, "35.5");
    EXPECT_TRUE(Find("other").IsCurrentTarget());
}

TEST_F(EditSliderTest, DraggingTheLabelScrubs) {
    DragThrough(Find("label"), {{10, 5}, {20, 5}, {16, 5}});
    EXPECT_EQ(TakeReports(), (NumberReports{{kTrackingBegan, 20, 20, 20},
                                            {kTrackingMoved, 25, 20, 20},
                                            {kTrackingMoved, 23, 25, 20},
                                            {kTrackingEnded, 23, 20, 20},
                                            {kChanged, 23, 20, 20}}));
    ExpectInStep(23, "23.0");
}

// So a field that wraps round wraps round, where the slider would stop at its end.
TEST_F(SliderTest, TheArrowsOfAnEditSlidersFieldStepTheField) {
    auto& control = Open<CEditSlider>(R"(
        CEditSlider(view_id: 'it', width: 213, text_digits: 6, slider_maximum: 360, slider_value: '359.5',
                    decimal_number: true, decimal_fixed: true, decimal_digits: 1, wrap_around: true);)");
    CEditNumber& field = *control.GetNumberField();
    Play([&] {
        input_.Click(CenterOf(field));
        input_.Key(VK_UP);
    });
    EXPECT_EQ(TakeReports(), (NumberReports{{kStepped, 0.5, 359.5, 359.5}}));
    EXPECT_EQ(control.GetSlider()->GetValue(), 0.5);
    EXPECT_EQ(field.GetText(), "0.5");

    Play([&] { input_.Key(VK_DOWN, {VK_SHIFT}); });
    EXPECT_EQ(TakeReports(), (NumberReports{{kStepped, 350.5, 0.5, 0.5}}));
    EXPECT_EQ(control.GetValue(), 350.5);
    EXPECT_EQ(control.GetSlider()->GetValue(), 350.5);
}

TEST_F(EditSliderTest, SettingFromCodeIsSilentAndOutlivesAPart) {
    control_.SetValueAndRange(500, 10, 199);
    ExpectInStep(199, "199.0");
    delete control_.GetSlider();
    control_.SetValue(30);
    EXPECT_EQ(field_.GetText(), "30.0");
    EXPECT_EQ(control_.GetPreferredSize(), CDoublePoint());
    EXPECT_EQ(TakeReports(), NumberReports());
}

}  // namespace
}  // namespace Welkin
