// A transparent grid of tool-sized cells, with an optional divider line along one edge.
#pragma once

#include "welkin/views/panes/CGridPane.h"

namespace Welkin {

// The edge that has the divider. Any other value has none.
enum EToolFrame : std::int32_t {
    kToolFrame_Normal = 0,
    kToolFrame_LDiv = 1,
    kToolFrame_TDiv = 2,
    kToolFrame_RDiv = 3,
    kToolFrame_BDiv = 4,
};

class CToolGrid : public CGridPane {
public:
    CToolGrid(CView* parent, UlxGeneratorContext& context);
    ~CToolGrid() override { CToolGrid::Dispose(); }

    static void DefineLayoutConstants(UlxGeneratorContext& context);
    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // CView
    [[nodiscard]] bool IsIconContainer() const override { return true; }
    void DrawContent(const CDrawArea& area) override;

private:
    EFrameStyle divider_;
};

}  // namespace Welkin
