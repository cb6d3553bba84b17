// Where the parts of the native scroll bar lie, and how they are painted.
#pragma once

#include "welkin/controls/scrollbars/ScrollbarSetup.h"

namespace Welkin {

class CSystemPort;

// In native units, as a SCROLLINFO holds them: with a page, the maximum is the end of the last page.
struct NativeScrollState {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t page = 0;
    std::int32_t position = 0;

    [[nodiscard]] std::int32_t GetLastPosition() const { return maximum - std::max(page - 1, 0); }
    bool operator==(const NativeScrollState&) const = default;
};

// The parts follow the bar's shape, whatever its orientation.
class NativeBarLayout {
public:
    NativeBarLayout(const CDoubleRect& bar, const NativeScrollState& state);

    [[nodiscard]] SliderAxis GetAxis() const { return axis_; }
    [[nodiscard]] CDoubleRect GetRect(ScrollbarPart part) const;
    [[nodiscard]] bool HasThumb() const { return thumb_.Length() > 0; }
    // All four edges belong to a part.
    [[nodiscard]] bool PartContains(ScrollbarPart part, CDoublePoint point) const;
    [[nodiscard]] ScrollbarPart HitTest(CDoublePoint point) const;

    // Where a drag can put the thumb's start.
    [[nodiscard]] Span GetThumbTravel() const { return {track_.low + 1, track_.high - 1 - thumb_.Length()}; }
    // The minimum when the thumb cannot travel.
    [[nodiscard]] std::int32_t ThumbToPosition(double thumbStart) const;

    // The arrows point along `pointing`.
    void Draw(CSystemPort& port, SliderAxis pointing) const;

private:
    CDoubleRect bar_;
    NativeScrollState state_;
    SliderAxis axis_;
    Span track_;
    Span thumb_;
};

}  // namespace Welkin
