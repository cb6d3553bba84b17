// A pane that sits on an edge of its parent's frame, typically with the group's title. It widens that edge to its own
// size, and leaves a gap in the frame line around each of its children.
#pragma once

#include "welkin/controls/text/CStaticText.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

class CFrameInsert : public CPane, public GroupTitleHolder {
public:
    // The two share out the bounds.
    struct InsertRegions {
        CRegion outer;   // Shows the parent, frame line and all.
        CRegion around;  // Near the visible children; shows what lies behind the parent.
    };

    // The edge follows from the element's alignment; without one it is the top.
    CFrameInsert(CView* parent, UlxGeneratorContext& context);
    ~CFrameInsert() override { CFrameInsert::Dispose(); }

    [[nodiscard]] virtual InsertRegions GetInsertRegions() const;

    // CView
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawContent(const CDrawArea& area) override;

private:
    void DrawGrandparentBehind(const CDrawArea& area);
};

}  // namespace Welkin
