// A bar that fills from the left as work gets done, or shows moving stripes while the amount is not known.
#pragma once

#include "welkin/views/core/CPane.h"

namespace Welkin {

// The diagonal stripes after this many steps; they repeat after eight.
[[nodiscard]] BitPattern GetProgressStripes(std::uint32_t phase);

class CProgressBar : public CPane {
public:
    CProgressBar(CView* parent, UlxGeneratorContext& context);
    // With `autoHide` a full bar is not drawn.
    CProgressBar(CView* parent, const ViewSetup& setup, bool autoHide = false);
    ~CProgressBar() override { CProgressBar::Dispose(); }

    // At most 1. A negative value is indeterminate, and setting one again and again moves the stripes.
    [[nodiscard]] double GetValue() const { return value_; }
    virtual void SetValue(double value, bool redraw = true);
    // Nothing to do counts as all done.
    void SetFraction(double done, double total, bool redraw = true);

    // CView
    void DrawContent(const CDrawArea& area) override;

protected:
    virtual void OnValueChanged(double previous, double value, bool redraw);
    [[nodiscard]] virtual CDoubleRect GetBarRect() const { return GetContentRect(); }
    // For the part that is not done yet.
    [[nodiscard]] virtual CPaintState GetTrackPaint() const;
    virtual void DrawBar(const CDrawArea& area);
    virtual void DrawOutsideBar(const CDrawArea& area) { CPane::DrawContent(area); }

private:
    [[nodiscard]] bool IsHiddenAt(double value) const { return autoHide_ && value >= 1.0; }

    double value_ = 0.0;
    bool autoHide_;
    std::uint32_t phase_ = 0;
    double phaseTime_;
};

}  // namespace Welkin
