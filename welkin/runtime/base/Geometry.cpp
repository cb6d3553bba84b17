#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

CIntRect EnclosingIntRect(const CDoubleRect& rect) {
    return CIntRect::FromDoubleRect(
        {std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right), std::ceil(rect.bottom)});
}

CIntRect MapRectBetween(const CIntRect& rect, const CIntRect& from, const CIntRect& to, RoundingFunction round) {
    const auto scaleOf = [](double fromExtent, double toExtent) { return fromExtent == 0 ? 0 : toExtent / fromExtent; };
    const double scaleX = scaleOf(from.Width(), to.Width());
    const double scaleY = scaleOf(from.Height(), to.Height());

    const auto map = [round](double edge, double fromStart, double scale, double toStart) {
        const double mapped = (edge - fromStart) * scale + toStart;
        return static_cast<int32_t>(round ? round(mapped) : mapped);
    };
    return {map(rect.left, from.left, scaleX, to.left), map(rect.top, from.top, scaleY, to.top),
            map(rect.right, from.left, scaleX, to.left), map(rect.bottom, from.top, scaleY, to.top)};
}

}  // namespace Welkin
