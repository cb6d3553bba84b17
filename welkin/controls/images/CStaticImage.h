// A frame pane that shows an icon in the middle of its interior, dimmed when the pane is inactive or disabled.
#pragma once

#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/views/panes/CFramePane.h"

namespace Welkin {

class CStaticImage : public CFramePane {
public:
    CStaticImage(CView* parent, UlxGeneratorContext& context);
    ~CStaticImage() override { CStaticImage::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // May be empty. Drawn at once with `now`, else at the next update.
    void SetIcon(const CStateIconSet& icon, bool now);

    // CFramePane
    void DrawFrameBackground(const CDrawArea& area) override;

    // CView
    [[nodiscard]] CDoublePoint GetPreferredSize() const override;
    [[nodiscard]] bool IsIconContainer() const override { return true; }

private:
    CStateIconSet icon_;
};

}  // namespace Welkin
