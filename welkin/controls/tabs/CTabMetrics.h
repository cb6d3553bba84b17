// The measures of a tabbed frame's bar, and how its tabs share the bar's width.
#pragma once

#include <vector>

#include "welkin/layout/constants/ControlConstants.h"
#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

class CFontState;
class CSystemPort;

// In whole view units.
struct CTabMetrics {
    double barHeight = 0.0;
    double rowHeight = 0.0;  // The part of the bar that the tabs take.
    double sideMargin = 0.0;
    double topOffset = 0.0;
    double minimumStep = 0.0;  // What stays in sight of a tab that is squeezed.
    double titleAllowance = 0.0;
    double minimumWidth = 0.0;
    double gap = 0.0;  // Between tabs that have enough room.
};

[[nodiscard]] CTabMetrics ComputeTabMetrics(ETabStyle style, const CFontState& boldFont, CSystemPort& port);

// Lines tabs up along a bar, given the widths of their titles. When they do not fit they overlap, their left edges
// keeping their proportions.
[[nodiscard]] std::vector<Span> ArrangeTabs(const std::vector<double>& titleWidths, Span bar,
                                            const CTabMetrics& metrics);

}  // namespace Welkin
