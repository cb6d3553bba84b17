/*
 * Checks the region operations against a brute-force model, and CRegion against worked examples.
 * The fixture applies each random operation both to region_ and to model_, a set of unit cells,
 * and the boxes, extents and hit tests must then agree. The boxes there are in whole numbers,
 * while the CRegion tests use view units with two decimals, and go on to failed allocations and to
 * conversion to and from GDI regions at various scales.
 */
#include "welkin/graphics/screen/CRegion.h"

#include <gmock/gmock.h>

#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/ScopedScale.h"
#include "tests/support/SystemFaults.h"
#include "tests/welkin/graphics/GdiCanvas.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Win32Geometry.h"

namespace Welkin {
namespace {

using testing::ElementsAre;

// The plain model of a region: the set of its cells.
using Cell = std::pair<int, int>;  // y, x
using Cells = std::set<Cell>;

// Boxes are half-open, so one without width or height gives no cells. The set hides overlaps; the
// comparison with MinimalBoxes is what shows them.
Cells CellsOf(std::span<const RegionBox> boxes) {
    Cells cells;
    for (const RegionBox& box : boxes) {
        for (int y = box.y1; y < box.y2; ++y) {
            for (int x = box.x1; x < box.x2; ++x) {
                cells.emplace(y, x);
            }
        }
    }
    return cells;
}

// The one minimal banded form of the cells: runs in each row, and equal neighbouring rows joined.
std::vector<RegionBox> MinimalBoxes(const Cells& cells) {
    std::map<int, std::vector<std::pair<int, int>>> rows;
    for (const auto& [y, x] : cells) {
        auto& runs = rows[y];
        // A run's second is the x after its last cell. Cells come sorted by row and then x, so
        // looking at the last run is enough: x of 3, 4 and 6 grow {3, 3} to {3, 5}, and 6 then
        // starts {6, 6}, which becomes {6, 7}.
        if (runs.empty() || runs.back().second != x) {
            runs.emplace_back(x, x);
        }
        ++runs.back().second;
    }
    std::vector<RegionBox> boxes;
    for (auto row = rows.begin(); row != rows.end();) {
        const auto& [top, runs] = *row;
        int bottom = top;
        // Comparing the row number with bottom ends a band at a missing row; without it, equal
        // runs on both sides of a gap would join.
        for (; row != rows.end() && row->first == bottom && row->second == runs; ++row) {
            ++bottom;
        }
        for (const auto& [left, right] : runs) {
            boxes.push_back({left, right, top, bottom});
        }
    }
    return boxes;
}

// Positive amounts shrink and negative ones grow. Each cell adds a hit to the cells within the
// amount along unit, itself included, so shrinking keeps a cell only if it has 2 * amount + 1
// hits. For x 0 to 4 and amount 1, cell 0 gets two hits and goes while cell 1 gets three and
// stays, leaving 1 to 3; amount -1 gives -1 to 5.
Cells ShrinkAlong(const Cells& cells, int amount, Cell unit) {
    std::map<Cell, int> hits;
    for (const auto& [y, x] : cells) {
        for (int step = -std::abs(amount); step <= std::abs(amount); ++step) {
            ++hits[{y + step * unit.first, x + step * unit.second}];
        }
    }
    Cells result;
    for (const auto& [cell, count] : hits) {
        if (amount < 0 || count == 2 * amount + 1) {
            result.insert(cell);
        }
    }
    return result;
}

class RegionEngineTest : public testing::Test {
protected:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    RegionBox RandomBox() {
        const int x = Between(-10, 10);
        const int y = Between(-10, 10);
        return {x, x + Between(1, 12), y, y + Between(1, 12)};
    }

    void ApplyRandomOperation() {
        const RegionEngineRegion other = RegionXor(RegionEngineRegion(RandomBox()), RegionEngineRegion(RandomBox()));
        const Cells otherCells = CellsOf(other.Boxes());
        Cells result;
        // A separate set takes the result because the algorithms still read model_ while they
        // write. They need sorted input, which a std::set gives.
        const auto into = std::inserter(result, result.end());
        switch (Between(0, 4)) {
            case 0:
                region_ = RegionUnion(region_, other);
                std::ranges::set_union(model_, otherCells, into);
                break;
            case 1:
                region_ = RegionIntersect(region_, other);
                std::ranges::set_intersection(model_, otherCells, into);
                break;
            case 2:
                region_ = RegionSubtract(region_, other);
                std::ranges::set_difference(model_, otherCells, into);
                break;
            case 3:
                region_ = RegionXor(region_, other);
                std::ranges::set_symmetric_difference(model_, otherCells, into);
                break;
            default:
                const int dx = Between(-3, 3);
                const int dy = Between(-3, 3);
                region_.Shrink(dx, dy);
                // The axes go one after the other, x first. With one growing and the other
                // shrinking, the order can change the shape.
                result = ShrinkAlong(ShrinkAlong(model_, dx, {0, 1}), dy, {1, 0});
        }
        model_ = result;
    }

    RegionOverlap ModelOverlap(const RegionBox& box) const {
        const Cells cells = CellsOf({&box, 1});
        const auto inside = std::ranges::count_if(cells, [&](Cell cell) { return model_.contains(cell); });
        if (inside == 0) {
            return RegionOverlap::kOutside;
        }
        return inside == std::ssize(cells) ? RegionOverlap::kInside : RegionOverlap::kPartly;
    }

    RegionBox ModelExtents() const {
        CIntRect all;
        for (const auto& [y, x] : model_) {
            all = all.Union({x, y, x + 1, y + 1});
        }
        // RegionBox lists both x edges before the y edges, unlike CIntRect. With no cells the
        // default rectangle's edges are returned, and the extents of an empty region must equal
        // them.
        return {all.left, all.right, all.top, all.bottom};
    }

    // The fixed seed repeats the same sequence with a given standard library, so the step printed
    // by a failure can be reached again.
    std::mt19937 random_{7};
    RegionEngineRegion region_;
    Cells model_;
};

TEST_F(RegionEngineTest, RandomOperationsAgreeWithAModelAndStayMinimal) {
    for (int step = 0; step < 2000; ++step) {
        ApplyRandomOperation();
        ASSERT_TRUE(std::ranges::equal(region_.Boxes(), MinimalBoxes(model_))) << step;
        ASSERT_EQ(region_.Extents(), ModelExtents()) << step;
        const RegionBox probe = RandomBox();
        ASSERT_EQ(region_.ContainsRect(probe), ModelOverlap(probe)) << step;
        ASSERT_EQ(region_.ContainsPoint(probe.x1, probe.y1), model_.contains({probe.y1, probe.x1})) << step;
    }
}

TEST_F(RegionEngineTest, OverlappingSquaresMakeThreeBandsAndARingFourBoxes) {
    const RegionEngineRegion square({0, 10, 0, 10});
    EXPECT_THAT(RegionUnion(square, RegionEngineRegion({5, 15, 5, 15})).Boxes(),
                ElementsAre(RegionBox{0, 10, 0, 5}, RegionBox{0, 15, 5, 10}, RegionBox{5, 15, 10, 15}));
    EXPECT_EQ(RegionSubtract(square, RegionEngineRegion({2, 8, 2, 8})).Boxes().size(), 4u);
}

TEST(CRegionTest, RoundsTheCornerAndTheSizeApart) {
    // 0.004 rounds to 0 and the width of 0.002 to 0, so nothing is left; rounding the right edge
    // by itself would give 0.01. Below, the width of 0.012 becomes 0.01, where the edge 0.016
    // would have become 0.02.
    EXPECT_TRUE(CRegion(0.004, 0, 0.006, 1).IsEmpty());
    EXPECT_EQ(CRegion(0.004, 0, 0.016, 1).GetBoundsRect(), CDoubleRect(0, 0, 0.01, 1));
    EXPECT_TRUE(CRegion(10, 0, 0, 10).IsEmpty());
    EXPECT_TRUE(CRegion(-1e12, -1e12, 1e12, 1e12).ContainsPoint({50000, -50000}));
}

TEST(CRegionTest, OperatesInPlaceAndReportsWhetherAnythingIsLeft) {
    CRegion region(0, 0, 10, 10);
    EXPECT_TRUE(CRegion::Union(region, CRegion(10, 0, 20, 10), region));
    EXPECT_TRUE(region.IsRectangular());
    EXPECT_EQ(region.Inset(1, -2).Offset(0.5, 0).GetBoundsRect(), CDoubleRect(1.5, -2, 19.5, 12));
    // The right edge is exclusive: a rectangle that starts at 19.5 just touches it, and one
    // hundredth less overlaps.
    EXPECT_FALSE(region.IntersectsRect({19.5, 0, 30, 5}));
    EXPECT_TRUE(region.IntersectsRect({19.49, 0, 30, 5}));
    EXPECT_TRUE(CRegion::Subtract(CRegion(0, 0, 5, 5), region, region));
    EXPECT_EQ(region, CRegion(0, 0, 1.5, 5));
    EXPECT_FALSE(CRegion::Xor(region, region, region));
    EXPECT_EQ(region.Offset(3, 3).GetBoundsRect(), CDoubleRect());
}

TEST(CRegionTest, ALackOfMemoryIsASystemErrorAndLeavesTheRegionAsItWas) {
    const CRegion square(0, 0, 10, 10);
    const CRegion other(5, 5, 15, 15);
    const CRegion original(20, 20, 30, 40);
    const std::vector<std::function<void(CRegion&)>> operations{
        [&](CRegion& out) { CRegion::Union(square, other, out); },
        [&](CRegion& out) { CRegion::Intersect(square, other, out); },
        [&](CRegion& out) { CRegion::Subtract(square, other, out); },
        [&](CRegion& out) { CRegion::Xor(square, other, out); },
        [](CRegion& out) { out.Inset(-1, 2); },
    };
    for (const auto& operation : operations) {
        // Copied before the faults are set up, so that the refused allocation falls within the
        // operation.
        CRegion region = original;
        uint32_t code = 0;
        {
            // Only the first: throwing takes memory too.
            bool refused = false;
            const Testing::SystemFaults faults(::GetModuleHandleW(nullptr), [&](Testing::SystemCall call, size_t) {
                return call == Testing::SystemCall::kAllocate && !std::exchange(refused, true);
            });
            try {
                operation(region);
            } catch (const CSystemError& error) {
                code = error.GetCode();
            }
        }
        EXPECT_EQ(code, ERROR_OUTOFMEMORY);
        EXPECT_EQ(region, original);
    }
}

TEST(CRegionTest, RoundsHalfPixelsUpOnTheDevice) {
    RECT box{};
    ::GetRgnBox(UniqueRegion(CRegion(0, 0, 1, 1).ToHRGN(1.5f)).Get(), &box);
    EXPECT_EQ(FromRECT(box), CIntRect(0, 0, 2, 2));
    EXPECT_EQ(::GetRgnBox(UniqueRegion(CRegion().ToHRGN(1.5f)).Get(), &box), NULLREGION);
}

TEST(CRegionTest, ReadsAClipBackInViewUnits) {
    const Testing::GdiCanvas canvas;
    SetDCScale(canvas.Dc(), 2.0);
    CRegion ring;
    ring.SetRectDifference({1, 1, 12, 12}, {3.5, 3, 8, 8});
    CRegion read(0, 0, 1, 1);
    EXPECT_EQ(read.FromClipRgn(canvas.Dc()), ClipReadResult::kNoClip);
    EXPECT_EQ(read, CRegion(0, 0, 1, 1));

    ::SelectClipRgn(canvas.Dc(), UniqueRegion(ring.ToHRGN(2.0f)).Get());
    EXPECT_EQ(read.FromClipRgn(canvas.Dc()), ClipReadResult::kRead);
    EXPECT_EQ(read, ring);
}

TEST(CRegionTest, BandsThatMeetOnTheDeviceMeetAtAFractionalScale) {
    CRegion steps(0, 2, 9, 4);
    CRegion::Union(steps, CRegion(0, 4, 6, 7), steps);
    CRegion::Union(steps, CRegion(0, 7, 3, 8), steps);
    CRegion read;
    read.FromHRGN(UniqueRegion(steps.ToHRGN(1.0f)).Get(), 1.5);
    // Device rows 2, 4, 7 and 8 read as 1.33, 2.67, 4.67 and 5.33. Rounding a band's height apart
    // from its top would end the first at 1.33 + 1.33 = 2.66, a hundredth short of the next. The
    // cut keeps a column that crosses all three bands, which is a single rectangle only if no such
    // gap remains.
    CRegion::Intersect(read, CRegion(0, 0, 1, 10), read);
    EXPECT_EQ(read, CRegion(0, 1.33, 1, 5.33));
}

TEST(CRegionTest, ReadsAWindowsRegionsInViewUnits) {
    const Testing::ScopedScale scale(2.0);
    const UniqueWindow window = Testing::MakeBareWindow(100, 100, WS_VISIBLE);
    ::ValidateRect(window.Get(), nullptr);
    CRegion region(0, 0, 1, 1);
    // A window without a region gives ERROR and leaves the old value, whereas an empty update
    // region, ensured by the validation above, is a result and replaces it.
    EXPECT_EQ(region.ReadWindowRgn(window.Get()), ERROR);
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_EQ(region.FromUpdateRgn(window.Get(), false), NULLREGION);
    EXPECT_TRUE(region.IsEmpty());

    const CDoubleRect dirty(5, 6, 20, 30);
    GetSDKWrapper().InvalidateRect(window.Get(), &dirty, false);
    EXPECT_EQ(region.FromUpdateRgn(window.Get(), false), SIMPLEREGION);
    EXPECT_EQ(region, CRegion(dirty));

    ::SetWindowRgn(window.Get(), ::CreateRectRgn(0, 0, 50, 30), FALSE);
    // The window owns the handle given to SetWindowRgn, so no UniqueRegion holds it. Its 50 by 30
    // pixels read as 25 by 15 units.
    EXPECT_EQ(region.ReadWindowRgn(window.Get()), SIMPLEREGION);
    EXPECT_EQ(region, CRegion(0, 0, 25, 15));
}

}  // namespace
}  // namespace Welkin
