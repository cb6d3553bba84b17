/*
 * Intersects rectangles as half-open spans, so ones that merely touch share nothing.
 */
#include "deblur/engine/image/geometry.h"

#include <algorithm>
#include <cstdint>

namespace ZanthDeblur {

pixelRect intersection(const pixelRect& a, const pixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    // The far edges are 64-bit because x + width can exceed int; the final differences fit, being
    // no larger than either input's side.
    const std::int64_t right = std::min(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
    const std::int64_t bottom = std::min(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

}  // namespace ZanthDeblur
