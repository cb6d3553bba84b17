// The progress bar of dialogs: a flat bar on the view's background, inside a band of that background.
#pragma once

#include "welkin/controls/progress/CProgressBar.h"

namespace Welkin {

[[nodiscard]] double SystemProgressDefaultHeight();

class CSystemProgress : public CProgressBar {
public:
    using CProgressBar::CProgressBar;
    ~CSystemProgress() override { CSystemProgress::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    [[nodiscard]] CDoublePoint GetPreferredSize() const override;

protected:
    // CProgressBar
    [[nodiscard]] CDoubleRect GetBarRect() const override;
    [[nodiscard]] CPaintState GetTrackPaint() const override { return GetBackgroundPaint().paint; }
    void DrawOutsideBar(const CDrawArea& area) override;
};

}  // namespace Welkin
