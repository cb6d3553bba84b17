#include "welkin/graphics/screen/RegionEngine.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace Welkin {
namespace {

using BoxSpan = std::span<const RegionBox>;

// Says whether a point belongs to the result, given the operands that it lies in.
using Membership = bool (*)(bool inA, bool inB);

constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();

bool Overlap(const RegionBox& a, const RegionBox& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// True when `outer` is a single box around all of `inner`.
bool Swallows(const RegionEngineRegion& outer, const RegionEngineRegion& inner) {
    const RegionBox& a = outer.Extents();
    const RegionBox& b = inner.Extents();
    return outer.Boxes().size() == 1 && a.x1 <= b.x1 && a.x2 >= b.x2 && a.y1 <= b.y1 && a.y2 >= b.y2;
}

// One operand's boxes met in order along one axis: bands going down, or the boxes of a band going right.
template <std::int32_t RegionBox::*kStart, std::int32_t RegionBox::*kEnd>
class EdgeWalk {
public:
    explicit EdgeWalk(BoxSpan boxes) : ahead_(boxes) {}

    [[nodiscard]] bool IsDone() const { return ahead_.empty(); }
    [[nodiscard]] bool IsInside() const { return inside_; }
    [[nodiscard]] std::int32_t NextEdge() const {
        return IsDone() ? kNever : ahead_.front().*(inside_ ? kEnd : kStart);
    }

    // The boxes that the walk is inside of.
    [[nodiscard]] BoxSpan Current() const {
        std::size_t count = 0;
        while (inside_ && count < ahead_.size() && ahead_[count].*kStart == ahead_.front().*kStart) {
            ++count;
        }
        return ahead_.first(count);
    }

    void CrossEdgesAt(std::int32_t position) {
        while (!IsDone() && NextEdge() == position) {
            ahead_ = ahead_.subspan(Current().size());
            inside_ = !inside_;
        }
    }

private:
    BoxSpan ahead_;
    bool inside_ = false;
};

using BandWalk = EdgeWalk<&RegionBox::y1, &RegionBox::y2>;
using SpanWalk = EdgeWalk<&RegionBox::x1, &RegionBox::x2>;

// Calls visit(from, to) for each stretch between two neighbouring edges of either walk, with both walks within it.
template <typename Walk, typename Visit>
void ForEachStretch(Walk& a, Walk& b, Visit visit) {
    while (!a.IsDone() || !b.IsDone()) {
        const std::int32_t from = std::min(a.NextEdge(), b.NextEdge());
        a.CrossEdgesAt(from);
        b.CrossEdgesAt(from);
        if (!a.IsDone() || !b.IsDone()) {
            visit(from, std::min(a.NextEdge(), b.NextEdge()));
        }
    }
}

void AppendBand(RegionBoxList& boxes, BoxSpan bandA, BoxSpan bandB, std::int32_t y1, std::int32_t y2,
                Membership belongs) {
    const std::size_t start = boxes.size();
    SpanWalk a(bandA);
    SpanWalk b(bandB);
    ForEachStretch(a, b, [&](std::int32_t x1, std::int32_t x2) {
        if (!belongs(a.IsInside(), b.IsInside())) {
            return;
        }
        if (boxes.size() > start && boxes.back().x2 == x1) {
            boxes.back().x2 = x2;
        } else {
            boxes.push_back({x1, x2, y1, y2});
        }
    });
}

// Folds the last band into the one before when it only continues it. Returns where the last band starts afterwards.
std::size_t RegionCoalesce(RegionBoxList& boxes, std::size_t previousStart, std::size_t lastStart) {
    const auto previous = std::span(boxes).subspan(previousStart, lastStart - previousStart);
    const auto last = std::span(boxes).subspan(lastStart);
    if (last.empty()) {
        return previousStart;
    }
    const auto continues = [](const RegionBox& above, const RegionBox& below) {
        return above.y2 == below.y1 && above.x1 == below.x1 && above.x2 == below.x2;
    };
    if (!std::ranges::equal(previous, last, continues)) {
        return lastStart;
    }
    for (RegionBox& box : previous) {
        box.y2 = last.front().y2;
    }
    boxes.resize(lastStart);
    return previousStart;
}

RegionBoxList RegionOperate(BoxSpan boxesA, BoxSpan boxesB, Membership belongs) {
    RegionBoxList boxes;
    boxes.reserve(2 * std::max(boxesA.size(), boxesB.size()));
    std::size_t previousStart = 0;
    BandWalk a(boxesA);
    BandWalk b(boxesB);
    ForEachStretch(a, b, [&](std::int32_t y1, std::int32_t y2) {
        const std::size_t start = boxes.size();
        AppendBand(boxes, a.Current(), b.Current(), y1, y2, belongs);
        previousStart = RegionCoalesce(boxes, previousStart, start);
    });
    if (boxes.size() < boxes.capacity() / 2) {
        boxes.shrink_to_fit();
    }
    return boxes;
}

// Intersects (or, for a negative amount, unites) all copies of the region moved by up to |amount| either way along
// the unit vector. The reach doubles with each step, so the cost is logarithmic in the amount.
RegionEngineRegion RegionCompress(RegionEngineRegion region, std::int32_t amount, int unitX, int unitY) {
    const std::int32_t half = std::abs(amount);
    for (std::int32_t reach = 0; reach < 2 * half;) {
        const std::int32_t step = std::min(reach + 1, 2 * half - reach);
        RegionEngineRegion moved = region;
        moved.Offset(-step * unitX, -step * unitY);
        region = amount < 0 ? RegionUnion(region, moved) : RegionIntersect(region, moved);
        reach += step;
    }
    region.Offset(half * unitX, half * unitY);
    return region;
}

}  // namespace

RegionEngineRegion::RegionEngineRegion(const RegionBox& box) {
    if (!box.IsEmpty()) {
        boxes_.push_back(box);
        extents_ = box;
    }
}

RegionEngineRegion::RegionEngineRegion(RegionBoxList boxes) : boxes_(std::move(boxes)) {
    if (!boxes_.empty()) {
        extents_ = {std::ranges::min(boxes_, {}, &RegionBox::x1).x1, std::ranges::max(boxes_, {}, &RegionBox::x2).x2,
                    boxes_.front().y1, boxes_.back().y2};
    }
}

bool RegionEngineRegion::ContainsPoint(std::int32_t x, std::int32_t y) const {
    return std::ranges::any_of(
        boxes_, [=](const RegionBox& box) { return box.x1 <= x && x < box.x2 && box.y1 <= y && y < box.y2; });
}

RegionOverlap RegionEngineRegion::ContainsRect(const RegionBox& rect) const {
    if (rect.x1 > rect.x2 || rect.y1 > rect.y2 || !Overlap(extents_, rect)) {
        return RegionOverlap::kOutside;
    }
    bool touched = false;
    std::int32_t coveredTo = rect.y1;
    for (const RegionBox& box : boxes_) {
        if (!Overlap(box, rect)) {
            continue;
        }
        touched = true;
        if (box.y1 > coveredTo || box.x1 > rect.x1 || box.x2 < rect.x2) {
            return RegionOverlap::kPartly;
        }
        coveredTo = box.y2;
    }
    if (!touched) {
        return RegionOverlap::kOutside;
    }
    return coveredTo >= rect.y2 ? RegionOverlap::kInside : RegionOverlap::kPartly;
}

void RegionEngineRegion::Offset(std::int32_t dx, std::int32_t dy) {
    if (IsEmpty()) {
        return;
    }
    const auto move = [=](RegionBox& box) { box = {box.x1 + dx, box.x2 + dx, box.y1 + dy, box.y2 + dy}; };
    std::ranges::for_each(boxes_, move);
    move(extents_);
}

void RegionEngineRegion::Shrink(std::int32_t dx, std::int32_t dy) {
    *this = RegionCompress(RegionCompress(*this, dx, 1, 0), dy, 0, 1);
}

RegionEngineRegion RegionUnion(const RegionEngineRegion& a, const RegionEngineRegion& b) {
    if (b.IsEmpty() || Swallows(a, b)) {
        return a;
    }
    if (a.IsEmpty() || Swallows(b, a)) {
        return b;
    }
    return RegionEngineRegion(RegionOperate(a.boxes_, b.boxes_, [](bool inA, bool inB) { return inA || inB; }));
}

RegionEngineRegion RegionIntersect(const RegionEngineRegion& a, const RegionEngineRegion& b) {
    if (!Overlap(a.extents_, b.extents_)) {
        return {};
    }
    return RegionEngineRegion(RegionOperate(a.boxes_, b.boxes_, [](bool inA, bool inB) { return inA && inB; }));
}

RegionEngineRegion RegionSubtract(const RegionEngineRegion& a, const RegionEngineRegion& b) {
    if (!Overlap(a.extents_, b.extents_)) {
        return a;
    }
    return RegionEngineRegion(RegionOperate(a.boxes_, b.boxes_, [](bool inA, bool inB) { return inA && !inB; }));
}

RegionEngineRegion RegionXor(const RegionEngineRegion& a, const RegionEngineRegion& b) {
    return RegionEngineRegion(RegionOperate(a.boxes_, b.boxes_, [](bool inA, bool inB) { return inA != inB; }));
}

}  // namespace Welkin
