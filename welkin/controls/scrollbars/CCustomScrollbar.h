// A scroll bar that is a plain pane: two arrows, a track and a proportional thumb, all drawn by the framework.
#pragma once

#include "welkin/controls/scrollbars/ScrollbarSetup.h"

namespace Welkin {

// A bar that cannot scroll is all track.
struct ScrollbarLayout {
    CDoubleRect track{};
    CDoubleRect thumb{};
    CDoubleRect firstArrow{};
    CDoubleRect secondArrow{};
};

struct CustomScrollbarOptions {
    EScrollbarStyle style = kScrollbarStyle_Default;
    bool integral = true;  // Dragging the thumb gives whole numbers.
};

class CCustomScrollbar : public CPane, public CScrollbarControl {
public:
    // How far the two page areas reach.
    enum class PageReach { kThumbEdge, kThumbMiddle };

    CCustomScrollbar(CView* parent, UlxGeneratorContext& context);
    CCustomScrollbar(CView* parent, const ViewSetup& setup, const ScrollbarSetup& bar,
                     const CustomScrollbarOptions& options);
    ~CCustomScrollbar() override;

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] SliderAxis GetAxis() const { return axis_; }
    [[nodiscard]] bool IsVertical() const { return axis_.vertical; }
    [[nodiscard]] bool IsHorizontal() const { return !IsVertical(); }
    [[nodiscard]] bool IsScrollable() const { return maximum_ != minimum_; }

    // Offsets count from the start of the track to the start of the thumb.
    [[nodiscard]] double GetThumbOffset() const;
    [[nodiscard]] CNumber OffsetToValue(double offset) const;
    [[nodiscard]] ScrollbarLayout ComputeLayout(const SliderRange& range, CNumber page) const;
    [[nodiscard]] ScrollbarLayout GetPartRects() const;
    [[nodiscard]] CDoubleRect GetPartRect(ScrollbarPart part, PageReach reach) const;
    [[nodiscard]] ScrollbarPart HitTestPart(CDoublePoint point) const;

    // These invalidate what changes and, with `redraw`, draw it at once. None sends a message.
    void SetHotPart(ScrollbarPart part, bool redraw) { SetHotAndPressedParts(part, pressedPart_, redraw); }
    void SetPressedPart(ScrollbarPart part, bool redraw) { SetHotAndPressedParts(hotPart_, part, redraw); }
    void SetHotAndPressedParts(ScrollbarPart hot, ScrollbarPart pressed, bool redraw) {
        SetTrackedValue(value_, hot, pressed, redraw);
    }
    void SetTrackedValue(CNumber value, ScrollbarPart hot, ScrollbarPart pressed, bool redraw);
    void InvalidatePart(ScrollbarPart part, bool now);

    // CScrollbarControl
    void SetValueRangeAndPage(CNumber value, CNumber minimum, CNumber maximum, CNumber page) override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override { UpdateHotPart(event); }
    void MouseMove(const CPointerEvent& event) override { UpdateHotPart(event); }
    void MouseLeave() override { SetHotPart(ScrollbarPart::kNone, true); }
    void LeftMouseDown(const CMouseEvent& event) override;
    void RightMouseDown(const CMouseEvent& event) override { LeftMouseDown(event); }

private:
    CCustomScrollbar(CView* parent, UlxGeneratorContext& context, const ScrollbarSetup& bar);

    void UpdateHotPart(const CPointerEvent& event);
    void MoveHighlight(ScrollbarPart& highlighted, ScrollbarPart part);
    void DrawThemed(const CDrawArea& area) const;
    void DrawInSignalColors(CSystemPort& port) const;

    CustomScrollbarOptions barOptions_;
    SliderAxis axis_;
    ScrollbarPart hotPart_ = ScrollbarPart::kNone;
    ScrollbarPart pressedPart_ = ScrollbarPart::kNone;
};

}  // namespace Welkin
