// A frame pane that can be collapsed to the strip of its title, with a line in place of the frame.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/views/panes/CFramePane.h"

namespace Project {

class PDisclosableFramePane final : public CFramePane {
public:
    static constexpr double kCollapsedHeight = 15.0;

    PDisclosableFramePane(CView* parent, UlxGeneratorContext& context) : CFramePane(parent, context) {}

    // Expanding goes back to the height that the layout gave the pane.
    void SetDisclosed(bool disclosed);

    // CView
    void DrawContent(const CDrawArea& area) override;

private:
    // CView
    void FinishCreate() override { expandedHeight_ = GetHeight(); }

    bool disclosed_ = true;
    double expandedHeight_ = 0.0;
};

}  // namespace Project
