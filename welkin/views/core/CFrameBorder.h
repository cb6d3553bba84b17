// A border that draws one of the frame styles just outside the pane's bounds.
#pragma once

#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/views/core/CBorder.h"

namespace Welkin {

class CFrameBorder : public CBorder {
public:
    explicit CFrameBorder(EFrameStyle style) : style_(style) {}

    [[nodiscard]] EFrameStyle GetStyle() const { return style_; }

    // CBorder
    [[nodiscard]] CRegion GetInteriorRegion(const CDoubleRect& bounds) const override;
    [[nodiscard]] CRegion GetOuterRegion(const CDoubleRect& bounds) const override { return CRegion(bounds); }
    [[nodiscard]] CRegion GetFrameRegion(const CDoubleRect& bounds) const override;
    void Draw(const CDrawArea& area, const CDoubleRect& bounds) override;

private:
    EFrameStyle style_;
};

}  // namespace Welkin
