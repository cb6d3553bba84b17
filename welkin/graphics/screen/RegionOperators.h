// Region arithmetic as expressions: & intersects, | unites, - subtracts, ^ is the exclusive or, and adding or
// subtracting a point moves the region.
#pragma once

#include "welkin/graphics/screen/CRegion.h"

namespace Welkin {

[[nodiscard]] inline CRegion operator&(CRegion a, const CRegion& b) {
    CRegion::Intersect(a, b, a);
    return a;
}

[[nodiscard]] inline CRegion operator|(CRegion a, const CRegion& b) {
    CRegion::Union(a, b, a);
    return a;
}

[[nodiscard]] inline CRegion operator-(CRegion a, const CRegion& b) {
    CRegion::Subtract(a, b, a);
    return a;
}

[[nodiscard]] inline CRegion operator^(CRegion a, const CRegion& b) {
    CRegion::Xor(a, b, a);
    return a;
}

[[nodiscard]] inline CRegion operator+(CRegion region, const CDoublePoint& by) {
    region.Offset(by.x, by.y);
    return region;
}

[[nodiscard]] inline CRegion operator-(CRegion region, const CDoublePoint& by) {
    region.Offset(-by.x, -by.y);
    return region;
}

}  // namespace Welkin
