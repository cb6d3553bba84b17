#include "welkin/controls/tools/CToolGrid.h"

#include <cmath>

#include "welkin/controls/buttons/IconSizes.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/views/core/CFrameGraphic.h"

namespace Welkin {
namespace {

struct ToolFrame {
    EToolFrame kind;
    const char* name;
    CDoubleRect insets;
    EFrameStyle divider;
};

constexpr ToolFrame kToolFrames[] = {
    {kToolFrame_Normal, "kToolFrame_Normal", {0, 0, 0, 0}, kFrameEmpty},
    {kToolFrame_LDiv, "kToolFrame_LDiv", {4, 1, 0, 1}, kDividerLeft},
    {kToolFrame_TDiv, "kToolFrame_TDiv", {1, 4, 1, 0}, kDividerTop},
    {kToolFrame_RDiv, "kToolFrame_RDiv", {0, 1, 3, 1}, kDividerRight},
    {kToolFrame_BDiv, "kToolFrame_BDiv", {1, 0, 1, 3}, kDividerBottom},
};

const ToolFrame& ReadFrame(const UlxGeneratorContext& context) {
    const auto* found =
        std::ranges::find(kToolFrames, static_cast<EToolFrame>(ReadToolFrame(context)), &ToolFrame::kind);
    return found != std::end(kToolFrames) ? *found : kToolFrames[0];
}

GridSetup ReadToolGrid(const UlxGeneratorContext& context) {
    return {.cellCount = ReadCellCount(context, {1, 1}),
            .cellSize = GetScaledIconCellSize(ReadNoScaleUIForFont(context)),
            .insets = ReadFrame(context).insets};
}

}  // namespace

CToolGrid::CToolGrid(CView* parent, UlxGeneratorContext& context)
    : CGridPane(parent, context, ReadToolGrid(context)), divider_(ReadFrame(context).divider) {}

void CToolGrid::DefineLayoutConstants(UlxGeneratorContext& context) {
    for (const ToolFrame& frame : kToolFrames) {
        DefineUlxConstant(context, frame.name, frame.kind);
    }
}

void CToolGrid::MeasureLayout(CView&, UlxGeneratorContext& context) {
    // The size allows for a unit between the cells, although they are placed without one.
    GridSetup grid = ReadToolGrid(context);
    grid.cellSpacing = {1, 1};
    context.record.FillUnsetSize(std::trunc(grid.GetSize().x), std::trunc(grid.GetSize().y));
}

void CToolGrid::DrawContent(const CDrawArea& area) {
    CFrameGraphic frame(GetContentRect(), divider_);
    frame.Draw(area.GetPort());
    DrawClipped(area, area.GetRegion() & CRegion(frame.GetInteriorRect()),
                [this](const CDrawArea& part) { DrawParentBehind(part); });
}

}  // namespace Welkin
