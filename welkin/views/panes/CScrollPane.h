// A pane whose content may be larger than its bounds. It scrolls with the wheel, reports every scroll to its
// supervisor as a CScrollMessage, and keeps the scroller around it, if there is one, informed.
#pragma once

#include "welkin/views/core/CPane.h"

namespace Welkin {

// A scroller, as the pane inside it sees it.
class ScrollBarHolder {
public:
    virtual ~ScrollBarHolder() = default;

    // Names the child that the bars scroll.
    virtual void SetScrollPaneId(CObjID id) = 0;
    // Brings the bars in line with that child's position and extent.
    virtual void AdjustScrollBars() = 0;
};

struct ScrollSteps {
    CDoublePoint line;
    CDoublePoint page;
};

enum class ScrollAxes { kHorizontal = 1, kVertical = 2, kBoth = 3 };

class CScrollPane : public CPane {
public:
    // Each attaches the pane to the nearest scroller, which finds it by its ID.
    CScrollPane(CView* parent, UlxGeneratorContext& context);
    CScrollPane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup);
    CScrollPane(CView* parent, const ViewSetup& setup);

    // Without `walkUp` only the parent is considered.
    [[nodiscard]] ScrollBarHolder* FindScroller(bool walkUp = true) const;
    void AttachToScroller();

    [[nodiscard]] virtual ScrollSteps GetScrollSteps() const;
    [[nodiscard]] virtual CDoublePoint GetMinScrollPosition() const { return {}; }
    [[nodiscard]] virtual CDoublePoint GetMaxScrollPosition() const { return GetScrollRange(); }

    // CView
    void SetContentRectAndPosition(const CDoubleRect& rect, const ContentAnchor& anchor,
                                   bool invalidate = true) override;
    // Unlike other panes, it paints its own background.
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawContent(const CDrawArea& area) override { CView::DrawContent(area); }
    bool HandleWheel(const CPointerEvent& event, WheelAxis axis, double amount) override;
    bool HandleScrollDelta(const CPointerEvent& event, CDoublePoint delta) override;

protected:
    static constexpr double kLineStep = 16.0;

    // A page is the bounds less one line, and at least a line.
    [[nodiscard]] ScrollSteps StepsForLine(CDoublePoint line) const;
    [[nodiscard]] bool RespondsToUser() const { return IsEnabled() && IsActive(); }

    // May change a step of the wheel or the touchpad before it is taken.
    virtual void AdjustScrollStep(CDoublePoint& /*step*/, ScrollAxes&, double /*amount*/, CModifierKeys) {}

    // CView
    void DidScroll(const ScrollReport& report) override;

private:
    void ScrollBySteps(CDoublePoint count, ScrollAxes axes, double amount, CModifierKeys modifiers);
};

}  // namespace Welkin
