// The set algebra of areas made of integer rectangles, on which CRegion is built.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "welkin/runtime/base/Memory.h"

namespace Welkin {

// Covers x1 <= x < x2 and y1 <= y < y2.
struct RegionBox {
    std::int32_t x1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y1 = 0;
    std::int32_t y2 = 0;

    [[nodiscard]] bool IsEmpty() const { return x1 >= x2 || y1 >= y2; }
    bool operator==(const RegionBox&) const = default;
};

using RegionBoxList = std::vector<RegionBox, FrameworkAllocator<RegionBox>>;

enum class RegionOverlap { kOutside, kInside, kPartly };

// An area in minimal banded form: boxes are sorted by y1, then x1; those of one band share y1 and y2 and never touch;
// two bands that touch differ in their spans. An area has exactly one such form, so equal areas compare equal.
// Operations that allocate throw CSystemError when memory runs out, and then change nothing.
class RegionEngineRegion {
public:
    RegionEngineRegion() = default;
    // An empty or inverted box gives the empty region.
    explicit RegionEngineRegion(const RegionBox& box);

    [[nodiscard]] std::span<const RegionBox> Boxes() const { return boxes_; }
    // All zeros when the region is empty.
    [[nodiscard]] const RegionBox& Extents() const { return extents_; }
    [[nodiscard]] bool IsEmpty() const { return boxes_.empty(); }
    [[nodiscard]] bool ContainsPoint(std::int32_t x, std::int32_t y) const;
    [[nodiscard]] RegionOverlap ContainsRect(const RegionBox& rect) const;
    bool operator==(const RegionEngineRegion&) const = default;

    void Offset(std::int32_t dx, std::int32_t dy);
    // Moves every edge inwards; negative amounts move it outwards.
    void Shrink(std::int32_t dx, std::int32_t dy);

    friend RegionEngineRegion RegionUnion(const RegionEngineRegion& a, const RegionEngineRegion& b);
    friend RegionEngineRegion RegionIntersect(const RegionEngineRegion& a, const RegionEngineRegion& b);
    friend RegionEngineRegion RegionSubtract(const RegionEngineRegion& a, const RegionEngineRegion& b);
    friend RegionEngineRegion RegionXor(const RegionEngineRegion& a, const RegionEngineRegion& b);

private:
    // The boxes must be in minimal banded form.
    explicit RegionEngineRegion(RegionBoxList boxes);

    RegionBoxList boxes_;
    RegionBox extents_;
};

}  // namespace Welkin
