/*
 * Picks the measures of a tab bar by its style, then places tabs with them. ArrangeTabs first
 * lines the tabs up at their wanted widths, even past the end of the bar, and Squeeze then moves
 * them over one another until the last one fits.
 */
#include "welkin/controls/tabs/CTabMetrics.h"

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/runtime/process/CProcess.h"

namespace Welkin {
namespace {

constexpr double kIconRowHeight = 25.0;
constexpr double kIconTabWidth = 22.0;
constexpr double kTitleRowPadding = 5.0;

void Squeeze(std::vector<Span>& tabs, Span room, double minimumStep) {
    const double lastLeft = tabs.back().low - room.low;
    const double excess = tabs.back().high - room.high;
    // A lone tab already starts where the room does and can't move left. Leaving here also keeps
    // the division by lastLeft below from dividing by zero.
    if (lastLeft <= 0.0 || excess <= 0.0) {
        return;
    }
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const Span tab = tabs[index];
        const double leastLeft = minimumStep * static_cast<double>(index);
        // Each following tab keeps a step free at the right: with three tabs and a step of 8, the
        // first must end 16 before the room does.
        const double mostRight = room.high - minimumStep * static_cast<double>(tabs.size() - 1 - index);
        // In a room of 0 to 100, tabs at 0 to 60 and 60 to 120 have an excess of 20. The second's
        // left edge becomes 60 * 40 / 60 + 0.5 = 40.5, and the limit on the right then puts the
        // tab at 40 to 100. Widths don't change.
        const double left = room.low + std::max((tab.low - room.low) * (lastLeft - excess) / lastLeft + 0.5, leastLeft);
        tabs[index] = tab.MovedBy(std::min(left + tab.Length(), mostRight) - tab.high);
    }
}

}  // namespace

CTabMetrics ComputeTabMetrics(ETabStyle style, const CFontState& boldFont, CSystemPort& port) {
    if (style == kTabStyle_IconBar) {
        const FontMetrics font = port.GetFontMetricsFor(boldFont);
        return {.barHeight = std::trunc(kIconRowHeight + font.ascent + font.descent + kTitleRowPadding),
                .rowHeight = kIconRowHeight,
                .sideMargin = 2.0,
                .topOffset = 1.0,
                .minimumStep = 10.0,
                .titleAllowance = kIconTabWidth,
                .minimumWidth = kIconTabWidth,
                .gap = 2.0};
    }
    const double height = GetProcess()->GetHostLGTB() ? 28.0 : 18.0;
    return {.barHeight = height,
            .rowHeight = height,
            .minimumStep = 8.0,
            .titleAllowance = height,
            .minimumWidth = height + 6.0};
}

std::vector<Span> ArrangeTabs(const std::vector<double>& titleWidths, Span bar, const CTabMetrics& metrics) {
    if (titleWidths.empty()) {
        return {};
    }
    const Span room{bar.low + metrics.sideMargin, bar.high - metrics.sideMargin};
    const double forOthers = metrics.minimumStep * static_cast<double>(titleWidths.size() - 1);
    // Keeps the limits of the clamp below in order when the bar is too narrow; with reversed
    // limits its behaviour would be undefined.
    const double widest = std::max(room.Length() - forOthers, metrics.minimumWidth);

    std::vector<Span> tabs;
    for (const double titleWidth : titleWidths) {
        const double left = tabs.empty() ? room.low : tabs.back().high + metrics.gap;
        tabs.push_back({left, left + std::clamp(titleWidth + metrics.titleAllowance, metrics.minimumWidth, widest)});
    }
    Squeeze(tabs, room, metrics.minimumStep);
    return tabs;
}

}  // namespace Welkin
