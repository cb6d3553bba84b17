// A frame pane with scroll bars, which it keeps in step with the scroll pane inside it. That pane is a direct child
// with an ID, laid out at kInterior_ScrollerPane. Page Up, Page Down, Home and End scroll it too.
#pragma once

#include <array>

#include "welkin/layout/constants/ControlConstants.h"
#include "welkin/views/panes/CFramePane.h"
#include "welkin/views/panes/CScrollPane.h"

namespace Welkin {

class CScrollbarControl;
class CSizeBox;

struct ScrollerSetup {
    std::uint32_t attributes = kScroller_AllControls;  // kScroller_ bits.
    FrameSetup frame{};                                // Without a style, kScroller_WellFrame chooses the well.
    EScrollbarStyle barStyle = kScrollbarStyle_Default;
    // Room for other controls: at the left and right of the horizontal bar, at the top and bottom of the vertical one.
    CDoubleRect gaps{};

    [[nodiscard]] bool Has(std::uint32_t attribute) const { return (attributes & attribute) != 0; }
};

class CScroller : public CFramePane, public ScrollBarHolder {
public:
    CScroller(CView* parent, UlxGeneratorContext& context);
    CScroller(CView* parent, const ViewSetup& setup, const ScrollerSetup& scroller);
    ~CScroller() override;

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // Each may be null. Between two bars there is always a size box, which is inert unless it was asked for.
    [[nodiscard]] CScrollPane* GetScrollPane() const;
    [[nodiscard]] CScrollbarControl* GetHorizontalBar() const;
    [[nodiscard]] CScrollbarControl* GetVerticalBar() const;
    [[nodiscard]] CSizeBox* GetSizeBox() const;

    void ScrollLineUp() { ScrollVertically(&ScrollSteps::line, -1); }
    void ScrollLineDown() { ScrollVertically(&ScrollSteps::line, 1); }
    void ScrollPageUp() { ScrollVertically(&ScrollSteps::page, -1); }
    void ScrollPageDown() { ScrollVertically(&ScrollSteps::page, 1); }
    // On both axes.
    void ScrollToStart();
    void ScrollToEnd();

    // ScrollBarHolder
    void SetScrollPaneId(CObjID id) override;
    void AdjustScrollBars() override;

    // CView
    void ResizeBy(const CDoubleRect& delta) override;
    [[nodiscard]] CDoubleRect GetLayoutRect(std::int32_t code) const override;
    bool HandleWheel(const CPointerEvent& event, WheelAxis axis, double amount) override;

    // CMessenger
    bool HandleKey(const CKeyboardMessage& message) override;
    bool HandleValue(const CValueMessage& message) override;
    bool HandleOther(const CMessage& message) override;

private:
    // The index of a bar is that of its axis in kViewAxes.
    static constexpr std::size_t kHorizontal = 0;
    static constexpr std::size_t kVertical = 1;

    struct BarState {
        bool hidden = false;
        bool hiding = false;  // The pane is growing into the bar's room, and may call back.
    };

    CScroller(CView* parent, UlxGeneratorContext& context, const ScrollerSetup& scroller);

    void CreateControls();
    void CreateBar(std::size_t bar);
    [[nodiscard]] CDoubleRect GetBarFrame(std::size_t bar) const;
    [[nodiscard]] CView* FindBarView(std::size_t bar) const;
    [[nodiscard]] CScrollbarControl* FindBar(std::size_t bar) const;

    void SyncBar(std::size_t bar);
    // Answers whether the bar came or went.
    bool ShowBarIfNeeded(std::size_t bar);
    void ScrollVertically(CDoublePoint ScrollSteps::*step, double direction);

    ScrollerSetup setup_;
    CDoubleRect paneInsets_;  // From the content rectangle to the pane, with all bars shown.
    std::array<BarState, 2> bars_;
    CObjID scrollPaneId_;
};

}  // namespace Welkin
