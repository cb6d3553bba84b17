// A container of equal cells. A child fills the cell whose number, counted row by row, is its "frame_interior".
#pragma once

#include "welkin/views/core/CPane.h"

namespace Welkin {

struct GridSetup {
    CIntPoint cellCount{1, 1};  // Columns and rows.
    CDoublePoint cellSize{1, 1};
    CDoublePoint cellSpacing{};
    CDoubleRect insets{};  // The room on each side of the grid.

    // Insets included.
    [[nodiscard]] CDoublePoint GetSize() const;
};

class CGridPane : public CPane {
public:
    CGridPane(CView* parent, UlxGeneratorContext& context);
    CGridPane(CView* parent, UlxGeneratorContext& context, const GridSetup& grid);

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] const GridSetup& GetGrid() const { return grid_; }
    // The column and the row may lie beyond the grid.
    [[nodiscard]] virtual CDoubleRect GetCellRect(CDoublePoint cell) const;

    // CView
    [[nodiscard]] CDoubleRect GetLayoutRect(std::int32_t code) const override;

private:
    GridSetup grid_;
};

}  // namespace Welkin
