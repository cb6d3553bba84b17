// The small arrow that opens a panel's menu.
#pragma once

#include "welkin/controls/popups/CMenuPopup.h"
#include "welkin/graphics/ports/CGraphic.h"
#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/layout/constants/ControlConstants.h"

namespace Welkin {

// The arrow, stretched over a rectangle. The small size is the one of icon tabs.
class CFlyoutGraphic : public CGraphic {
public:
    CFlyoutGraphic(const CDoubleRect& rect, IconState state, EControlSize size)
        : rect_(rect), state_(state), size_(size) {}

    // CGraphic
    void Draw(CSystemPort& port) override;

private:
    CDoubleRect rect_;
    IconState state_;
    EControlSize size_;
};

// Looks disabled until it has a menu.
class CFlyoutPopup : public CMenuPopup {
public:
    CFlyoutPopup(CView* parent, UlxGeneratorContext& context);
    ~CFlyoutPopup() override { CFlyoutPopup::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // CView
    [[nodiscard]] bool IsIconContainer() const override { return true; }
    [[nodiscard]] CDoublePoint GetPreferredSize() const override;
    void DrawContent(const CDrawArea& area) override;

private:
    EControlSize size_;
};

}  // namespace Welkin
