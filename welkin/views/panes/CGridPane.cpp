#include "welkin/views/panes/CGridPane.h"

#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

namespace {

GridSetup ReadGridSetup(const UlxGeneratorContext& context) {
    const GridSetup usual;
    return {.cellCount = ReadCellCount(context, usual.cellCount),
            .cellSize = ReadCellSize(context, usual.cellSize),
            .cellSpacing = ReadCellSpacing(context),
            .insets = ReadFrameSize(context)};
}

}  // namespace

CDoublePoint GridSetup::GetSize() const {
    return MultiplyAxes(cellSize + cellSpacing, CDoublePoint(cellCount)) - cellSpacing + SumOfSides(insets);
}

CGridPane::CGridPane(CView* parent, UlxGeneratorContext& context)
    : CGridPane(parent, context, ReadGridSetup(context)) {}

CGridPane::CGridPane(CView* parent, UlxGeneratorContext& context, const GridSetup& grid)
    : CPane(parent, context), grid_(grid) {}

void CGridPane::MeasureLayout(CView&, UlxGeneratorContext& context) {
    const CDoublePoint size = ReadGridSetup(context).GetSize();
    context.record.FillUnsetSize(size.x, size.y);
}

CDoubleRect CGridPane::GetCellRect(CDoublePoint cell) const {
    const CDoublePoint first = GetContentRect().TopLeft() + grid_.insets.TopLeft();
    return CDoubleRect::FromOriginAndSize(first + MultiplyAxes(grid_.cellSize + grid_.cellSpacing, cell),
                                          grid_.cellSize);
}

CDoubleRect CGridPane::GetLayoutRect(std::int32_t code) const {
    if (grid_.cellCount.x <= 0 || grid_.cellCount.y <= 0) {
        return CDoubleRect::FromOriginAndSize(GetContentRect().TopLeft() + grid_.insets.TopLeft(), {});
    }
    const auto number = static_cast<std::uint32_t>(code);
    const auto columns = static_cast<std::uint32_t>(grid_.cellCount.x);
    return GetCellRect(CDoublePoint(CPointT<std::uint32_t>(number % columns, number / columns)));
}

}  // namespace Welkin
