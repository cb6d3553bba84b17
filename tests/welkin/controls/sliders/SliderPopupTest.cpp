#include "tests/welkin/controls/NumberControlFixture.h"
#include "welkin/controls/sliders/CEditPopupSlider.h"
#include "welkin/controls/sliders/CPopupSlider.h"
#include "welkin/runtime/base/Clock.h"

namespace Welkin {
namespace {

using enum EChangeKind;
using testing::ElementsAre;
using Testing::NumberReport;

class SliderPopupTest : public Testing::NumberControlFixture {
protected:
    // These three are for a script.
    RECT ClickOpen(const SliderPopupOpener& control, CDoublePoint point) {
        input_.Click(PixelIn(control, point));
        input_.WaitUntil([] { return CPopup::AnyPopupOpen(); });
        RECT frame{};
        input_.Ask([&] { ::GetWindowRect(control.GetPopup()->GetWindowHandle(), &frame); });
        return frame;
    }

    void WaitUntilClosed() {
        input_.WaitUntil([] { return !CPopup::AnyPopupOpen(); });
    }

    // Holds the press for longer than a double click lasts, and releases it on a point of the popup's slider.
    void DragIntoPopup(const SliderPopupOpener& control, CDoublePoint from, CDoublePoint to) {
        input_.MoveTo(PixelIn(control, from));
        input_.Press();
        const POINT pixel = input_.Ask([&] { return PixelIn(*control.GetPopup()->GetSlider(), to); });
        input_.MoveTo({pixel.x + 10, pixel.y});
        input_.MoveTo(pixel);
        SleepSeconds(GetDoubleClickSeconds() + 0.05);
        input_.Release();
        WaitUntilClosed();
    }
};

TEST_F(SliderPopupTest, ThePopupIsSizedForItsSlider) {
    auto& owner = Open<CPane>("CPane(view_id: 'it', width: 10, height: 10);");
    const auto sizeFor = [&](SliderShape shape) {
        return CSliderPopup(owner, {}, {.look = {.shape = shape}}, {}).GetPopupSize();
    };
    EXPECT_EQ(sizeFor({}), CDoublePoint(119, 21));
    EXPECT_EQ(sizeFor({.size = kControlSize_Large}), CDoublePoint(123, 25));
    EXPECT_EQ(sizeFor({.orient = kControlOrient_Right}), CDoublePoint(21, 119));
}

TEST_F(SliderPopupTest, AClickLeavesThePopupOpenForTheKeys) {
    auto& control =
        Open<CPopupSlider>("CPopupSlider(view_id: 'it', slider_maximum: 100, slider_value: 50, increment: 2);");
    const POINT corner = PixelIn(control, {0, control.GetHeight()});
    Play([&] {
        const RECT popup = ClickOpen(control, {10, 10});
        EXPECT_EQ(popup.left, corner.x);
        EXPECT_EQ(popup.top, corner.y);
        input_.Key(VK_RIGHT);
        input_.Key(VK_DOWN, {VK_SHIFT});
        input_.Ask([&] {
            EXPECT_TRUE(control.GetState().pressed);
            control.SetRange(0, 30);
            EXPECT_EQ(control.GetPopup()->GetSlider()->GetValue(), 30);
        });
        input_.Key(VK_ESCAPE);
        WaitUntilClosed();
    });
    EXPECT_THAT(TakeReports(), ElementsAre(NumberReport{kStepped, 52, 50, 50}, NumberReport{kStepped, 32, 52, 52}));
    EXPECT_FALSE(control.GetState().pressed);
    EXPECT_TRUE(window_->IsOpen());
}

TEST_F(SliderPopupTest, AHeldPressDragsTheSliderAndClosesOnRelease) {
    SetScale(2.0);
    auto& control = Open<CPopupSlider>("CPopupSlider(view_id: 'it', slider_maximum: 100);");
    Play([&] { DragIntoPopup(control, {10, 10}, {76, 6}); });

    EXPECT_EQ(control.GetValue(), 70);
    const auto reports = TakeReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), (NumberReport{kTrackingEnded, 70, 0, 0}));
}

TEST_F(SliderPopupTest, AnOpenPopupGoesWithItsControl) {
    auto& control = Open<CPopupSlider>("CPopupSlider(view_id: 'it', slider_maximum: 100);");
    Play([&] { ClickOpen(control, {10, 10}); });
    delete &control;
    EXPECT_FALSE(CPopup::AnyPopupOpen());
}

TEST_F(SliderPopupTest, FieldAndPopupStayInStep) {
    SetScale(2.0);
    auto& control = Open<CEditPopupSlider>("CEditPopupSlider(view_id: 'it', number_maximum: 100);");
    const CDoublePoint arrow = control.GetArrowRect().Center();
    Play([&] { DragIntoPopup(control, arrow, {46, 6}); });
    EXPECT_EQ(control.GetNumberField()->GetText(), "40");
    EXPECT_THAT(TakeReports(), testing::Contains(NumberReport{kTrackingEnded, 40, 0, 0}));

    // The keys have gone to the field.
    Play([&] {
        input_.Type(L"25");
        input_.Key(VK_UP, {VK_SHIFT});
    });
    EXPECT_EQ(TakeReports().back(), (NumberReport{kStepped, 35, 25, 25}));

    Play([&] {
        EXPECT_EQ(ClickOpen(control, arrow).right, PixelIn(control, {control.GetWidth(), 0}).x);
        EXPECT_EQ(input_.Ask([&] { return control.GetPopup()->GetSlider()->GetValue(); }), 35);
        input_.Click(PixelIn(control, arrow));
        WaitUntilClosed();
    });
    EXPECT_EQ(control.GetValue(), 35);
}

TEST_F(SliderPopupTest, TheFieldHasRoomForTheRangeAndItsSign) {
    const auto& control = Open<CEditPopupSlider>(R"(
        CEditPopupSlider(view_id: 'it', number_minimum: -50, number_maximum: 100);
        CEditPopupSlider(view_id: 'four', text_digits: 4);
        CEditPopupSlider(view_id: 'three', number_maximum: 100);)");
    EXPECT_EQ(control.GetWidth(), Find("four").GetWidth());
    EXPECT_GT(control.GetWidth(), Find("three").GetWidth());
}

}  // namespace
}  // namespace Welkin
