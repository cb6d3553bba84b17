// A status strip: a zoom panel, and beside it a progress bar that takes the rest of the width.
#pragma once

#include "welkin/controls/zoom/CZoomPanel.h"

namespace Welkin {

class CSystemProgress;

// In a scroller's gap.
inline constexpr std::int32_t kZoomCombo_DefaultWidth = kZoomPanel_DefaultWidth + 120;

class CZoomProgressCombo : public CPane {
public:
    CZoomProgressCombo(CView* parent, UlxGeneratorContext& context);
    ~CZoomProgressCombo() override { CZoomProgressCombo::Dispose(); }

    static void DefineLayoutConstants(UlxGeneratorContext& context);
    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] CZoomPanel* GetZoomPanel() const;
    [[nodiscard]] CSystemProgress* GetProgressBar() const;
    // What the background covers.
    [[nodiscard]] virtual CDoubleRect GetInnerRect() const;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawContent(const CDrawArea& area) override;

private:
    bool inScrollGap_;
};

}  // namespace Welkin
