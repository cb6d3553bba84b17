// A menu bar inside a window: a row of titles, each of which pops its menu up when it is pressed.
#pragma once

#include <vector>

#include "welkin/views/core/CPane.h"
#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

class CMenuBar;

class CMenuBarPane : public CPane {
public:
    // Titles count from 0.
    static constexpr int kNoTitle = -1;

    struct HotState {
        int hot = kNoTitle;   // Under the pointer.
        int open = kNoTitle;  // Its menu shows.
    };

    CMenuBarPane(CView* parent, UlxGeneratorContext& context);
    ~CMenuBarPane() override { CMenuBarPane::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // Not owned; may be null.
    virtual void SetMenuBar(CMenuBar* bar);
    [[nodiscard]] const CFontState& GetMenuFont() const { return menuFont_; }
    // Who gets the commands. Null leaves it to each menu.
    [[nodiscard]] virtual CMessenger* GetMenuTarget() { return nullptr; }

    // For when the bar's menus or their titles have changed.
    virtual void InvalidateLayout(bool now);
    virtual void Layout(bool force = false);

    // As of the last layout. The rectangle is that of the text, and has no width for an index that names no title.
    [[nodiscard]] virtual CDoubleRect GetTitleRect(int index) const;
    [[nodiscard]] virtual CDoubleRect GetTitleFrame(int index) const;
    [[nodiscard]] virtual int TitleAtPoint(CDoublePoint point) const;
    virtual void RefreshTitle(int index, bool now);

    [[nodiscard]] virtual HotState GetHotState() const { return state_; }
    virtual void SetHotState(HotState state, bool now);
    virtual void ClearHot() { SetHotState({.open = state_.open}, true); }
    virtual void UpdateHotAt(CDoublePoint point);

    // CView
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override { MouseMove(event); }
    void MouseMove(const CPointerEvent& event) override;
    void MouseInside(const CPointerEvent& event) override { MouseMove(event); }
    void MouseLeave() override;
    void AdjustCursor(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    void RightMouseDown(const CMouseEvent& event) override { LeftMouseDown(event); }

private:
    [[nodiscard]] int CountTitles() const { return static_cast<int>(slots_.size()); }
    [[nodiscard]] CMenu* GetMenuAt(int index) const;
    void DrawTitle(const CDrawArea& area, int index, const CMenu& menu) const;

    CMenuBar* bar_ = nullptr;
    CFontState titleFont_;
    CFontState menuFont_;
    HotState state_;

    bool layoutValid_ = false;
    std::vector<Span> slots_;  // From the content's left edge.
    double textHeight_ = 0.0;
    double gap_ = 0.0;  // Between a title and its frame.
};

}  // namespace Welkin
