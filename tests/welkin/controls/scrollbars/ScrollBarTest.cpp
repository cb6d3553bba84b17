#include "tests/welkin/controls/NumberControlFixture.h"
#include "welkin/controls/scrollbars/CCustomScrollbar.h"
#include "welkin/controls/scrollbars/CScrollBar.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

using enum EChangeKind;
using Testing::NumberReports;

NumberReports WholeGesture(double from, double to) {
    return {{kTrackingBegan, from, from, from},
            {kTrackingMoved, to, from, from},
            {kChanged, to, from, from},
            {kTrackingEnded, to, from, from}};
}

class NativeScrollBarTest : public Testing::NumberControlFixture {
protected:
    // Its track runs from 16 to 216, and its thumb is 18 long.
    CScrollBar& OpenBar() {
        return Open<CScrollBar>(R"(CScrollBar(view_id: 'it', width: 232, slider_maximum: 1000, slider_value: 10,
                                              scroll_page: 100, scroll_page_increment: 100);)");
    }
};

TEST_F(NativeScrollBarTest, EachStepIsAWholeGesture) {
    CScrollBar& bar = OpenBar();
    // The repeat may add steps on a slow machine.
    const auto firstGesture = [&] {
        NumberReports reports = TakeReports();
        reports.resize(std::min<std::size_t>(reports.size(), 4));
        return reports;
    };
    DragThrough(bar, {{225, 8}});
    EXPECT_EQ(firstGesture(), WholeGesture(10, 11));

    bar.SetValue(500);
    DragThrough(bar, {{30, 8}});
    EXPECT_EQ(firstGesture(), WholeGesture(500, 400));
}

TEST_F(NativeScrollBarTest, AHeldPageRepeatsUntilTheThumbArrivesOrTheCaptureIsLost) {
    CScrollBar& bar = OpenBar();
    Play([&] {
        input_.MoveTo(PixelIn(bar, {100, 8}));
        input_.Press();
        input_.WaitUntil([&] { return bar.GetValue() >= 410; });
        ::Sleep(300);
        input_.Ask([] { ::ReleaseCapture(); });
        input_.MoveTo(PixelIn(bar, {200, 8}));
        ::Sleep(300);
    });
    EXPECT_EQ(bar.GetValue(), 410);
}

TEST_F(NativeScrollBarTest, TheThumbReachesBothEndsAndSnapsBackAtEveryScale) {
    for (const double scale : {1.0, 1.5}) {
        SetScale(scale);
        CScrollBar& bar = OpenBar();
        DragThrough(bar, {{24, 8}, {120, 8}, {120, 166}});
        EXPECT_GT(TakeReports().size(), 4U);
        EXPECT_EQ(bar.GetValue(), 10);

        // Not where the last press was: a double click does nothing.
        DragThrough(bar, {{33, 8}, {120, 8}, {216, 8}});
        EXPECT_EQ(bar.GetValue(), 1000) << scale;
        EXPECT_EQ(bar.GetPartRects().GetRect(ScrollbarPart::kThumb).right, 216);
        EXPECT_EQ(ColorAt(bar, {208, 8}), GetDrawTools()->GetThemeColor63());
        EXPECT_EQ(ColorAt(bar, {24, 8}), GetDrawTools()->GetThemeColor61());

        DragThrough(bar, {{208, 8}, {-15, 8}});
        EXPECT_EQ(bar.GetValue(), 0) << scale;
        TakeReports();
    }
}

TEST_F(NativeScrollBarTest, ARunOfThumbTrackCodesIsOneGestureOverAWideRange) {
    CScrollBar& bar = OpenBar();
    bar.SetValueRangeAndPage(0, 0, 65534, 0);
    for (const WPARAM code : {MAKEWPARAM(SB_THUMBTRACK, 5), MAKEWPARAM(SB_THUMBPOSITION, 32767)}) {
        ::SendMessageW(window_->GetWindowHandle(), WM_HSCROLL, code, reinterpret_cast<LPARAM>(bar.GetNativeHandle()));
    }
    EXPECT_EQ(TakeReports(), (NumberReports{{kTrackingBegan, 0, 0, 0},
                                            {kTrackingMoved, 10, 0, 0},
                                            {kTrackingMoved, 65534, 10, 0},
                                            {kChanged, 65534, 0, 0},
                                            {kTrackingEnded, 65534, 10, 0}}));
}

TEST_F(NativeScrollBarTest, WithoutARangeItIsDisabledAndBlank) {
    process_->brightness = 2;
    CScrollBar& bar = OpenBar();
    bar.SetRange(0, 0);
    bar.Disable();
    bar.Enable();
    EXPECT_FALSE(::IsWindowEnabled(bar.GetNativeHandle()));
    EXPECT_EQ(ColorAt(bar, {8, 8}), GetDrawTools()->GetThemeColor62());
}

TEST_F(NativeScrollBarTest, OutsideAWindowItKeepsItsValueWithoutANativeBar) {
    CPane detached(nullptr, ViewSetup{.frame = {0, 0, 300, 100}});
    auto& bar = MakePane<CScrollBar>(detached, ViewSetup{.frame = {0, 0, 232, 16}, .id = CObjID("it")},
                                     ScrollbarSetup{.range = {.value = 10, .maximum = 1000}});
    EXPECT_EQ(bar.GetNativeHandle(), nullptr);
    bar.SetValueAndRange(1500, 0, 2000);
    bar.Disable();
    bar.Enable();
    EXPECT_EQ(bar.GetValue(), 1500);
    EXPECT_EQ(TakeReports(), NumberReports());
}

TEST_F(NativeScrollBarTest, TheContextMenuScrolls) {
    CScrollBar& bar = OpenBar();
    Play([&] {
        input_.Click(PixelIn(bar, {100, 8}), Testing::Button::kRight);
        input_.WaitUntil([] { return ::FindWindowW(L"#32768", nullptr) != nullptr; });
        for (const WORD key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
            input_.Key(key);
        }
    });
    EXPECT_EQ(TakeReports(), WholeGesture(10, 1000));
}

class CustomScrollbarTest : public Testing::NumberControlFixture {
protected:
    CCustomScrollbar& bar_ = Open<CCustomScrollbar>(R"(
        CCustomScrollbar(view_id: 'it', width: 200, scrollbar_style: kScrollbarStyle_Halvek,
                         slider_maximum: 100, slider_value: 50, scroll_page: 25);)");
};

TEST_F(CustomScrollbarTest, TheThumbIsProportionalAndDragsToWholeValues) {
    const CDoubleRect thumb = bar_.GetPartRects().thumb;
    EXPECT_NEAR(thumb.left, 82.8, 1e-9);
    EXPECT_NEAR(thumb.Width(), 34.4, 1e-9);
    EXPECT_EQ(thumb.Height(), 15);
    EXPECT_NEAR(bar_.ComputeLayout({0, 0, 100}, 1).thumb.Width(), 15, 1e-9);

    DragThrough(bar_, {{100, 8}, {141, 8}});
    EXPECT_EQ(TakeReports(), WholeGesture(50, 80));
    EXPECT_EQ(ColorAt(bar_, {141, 8}), GetDrawTools()->GetThemeColor63());
    EXPECT_EQ(ColorAt(bar_, {100, 8}), GetDrawTools()->GetThemeColor61());
}

TEST_F(CustomScrollbarTest, AHeldArrowRepeatsWithinOneGesture) {
    Play([&] {
        input_.MoveTo(PixelIn(bar_, {6, 8}));
        input_.Press();
        input_.WaitUntil([&] { return bar_.GetValue() == 0; });
        input_.Release();
    });
    const NumberReports reports = TakeReports();
    ASSERT_EQ(reports.size(), 53U);
    EXPECT_EQ(reports[1], (Testing::NumberReport{kTrackingMoved, 49, 50, 50}));
    EXPECT_EQ(reports[51], (Testing::NumberReport{kChanged, 0, 50, 50}));
}

TEST_F(CustomScrollbarTest, AHeldPageStopsUnderThePointerAndCancellingGoesBack) {
    Play([&] {
        input_.MoveTo(PixelIn(bar_, {140, 8}));
        input_.Press();
        input_.WaitUntil([&] { return bar_.GetValue() >= 70; });
        ::Sleep(300);
        input_.Ask([&] { ::SendMessageW(window_->GetWindowHandle(), WM_CANCELMODE, 0, 0); });
    });
    EXPECT_EQ(TakeReports(), (NumberReports{{kTrackingBegan, 50, 50, 50},
                                            {kTrackingMoved, 60, 50, 50},
                                            {kTrackingMoved, 70, 60, 50},
                                            {kTrackingMoved, 50, 70, 50},
                                            {kTrackingEnded, 50, 50, 50}}));
}

}  // namespace
}  // namespace Welkin
