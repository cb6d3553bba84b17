/*
 * Exercises tile grids, per-tile levels and dirty rectangles, and the stepping of work built on
 * them. A level counts the units done in a tile, and a process is finished when its tiles reach
 * the target. Stage links two processes, so that a tile first asks its input for the same
 * rectangle, and both write to one log that shows the order of work.
 */
#include "welkin/pixels/process/CPixProcess.h"

#include <gmock/gmock.h>

namespace Welkin {
namespace {

using testing::ElementsAre;

// Besides collecting widths, this checks that a tile's rectangle maps back to that tile alone,
// that the last width is 0 unless there are several tiles, and that the right edge lies outside
// the grid.
std::vector<int> ColumnWidths(const CIntRect& bounds, const CIntRect& tile) {
    CPixGrid grid;
    grid.SetupGrid(bounds, tile);
    std::vector<int> widths;
    for (const auto [column, row] : grid.GetAllTiles()) {
        const CIntRect rect = grid.GetTileRect(column, row);
        EXPECT_EQ(grid.GetTileRange(rect), (TileRange{column, row, 1, 1}));
        widths.push_back(rect.Width());
    }
    EXPECT_EQ(grid.GetLastWidth(), widths.size() > 1 ? widths.back() : 0);
    EXPECT_FALSE(grid.GetTileAt(bounds.right, bounds.top));
    return widths;
}

TEST(CPixGrid, CutsAtTheEdgesOfTheTiling) {
    // Tile edges fall at -3, 7, 17 and so on to 87, so the bounds cut the first tile to 7 and the
    // last to 8.
    EXPECT_THAT(ColumnWidths({0, 0, 95, 10}, {-3, 0, 7, 10}), ElementsAre(7, 10, 10, 10, 10, 10, 10, 10, 10, 8));
    // The tile only sets size and phase and may lie outside the bounds: 33 repeats at 3 and 13,
    // giving widths 8, 10 and 2.
    EXPECT_THAT(ColumnWidths({-5, 0, 15, 10}, {33, 0, 43, 10}), ElementsAre(8, 10, 2));
    EXPECT_THAT(ColumnWidths({0, 0, 20, 10}, {0, 0, 10, 10}), ElementsAre(10, 10));
    EXPECT_THAT(ColumnWidths({0, 0, 7, 10}, {-3, 0, 7, 10}), ElementsAre(7));
    // An empty tile falls back to single pixels.
    EXPECT_THAT(ColumnWidths({0, 0, 2, 1}, {}), ElementsAre(1, 1));
    EXPECT_THAT(ColumnWidths({5, 0, 2, 10}, {0, 0, 10, 10}), ElementsAre());
}

TEST(CPixState, LevelsAndDirtyRectanglesFollowTheTilesThatARectangleMeets) {
    CPixState state(true);
    state.SetupWithTileSize({0, 0, 30, 10}, 10, 10);
    state.SetOrigin(100, 0);
    state.SetLevelsInRect({100, 0, 111, 1}, 5);
    // With the origin at 100 the tiles start at 100, 110 and 120. Raising to 2 leaves the middle
    // tile at 5 and lifts the last from 0; lowering to 3 then takes the middle one down and leaves
    // the last at 2. The final call ends at 100, which is exclusive, so it meets no tile.
    state.RaiseLevelsInRect({119, 0, 999, 1}, 2);
    state.LowerLevelsInRect({110, 0, 999, 1}, 3);
    state.LowerLevelsInRect({0, 0, 100, 10}, 0);
    EXPECT_THAT((std::array{state.GetTileLevel(0, 0), state.GetTileLevel(1, 0), state.GetTileLevel(2, 0)}),
                ElementsAre(5, 3, 2));

    state.AddDirtyRect({101, 1, 102, 2});
    // This rectangle is split at 110, and its left part is joined with the one before into a
    // single bounding rectangle.
    state.AddDirtyRect({108, 5, 112, 6});
    state.SetTileRangeDirty({2, 0, 1, 1});
    EXPECT_EQ(state.GetDirtyRect(0, 0), CIntRect(101, 1, 110, 6));
    EXPECT_EQ(state.GetDirtyRect(1, 0), CIntRect(110, 5, 112, 6));
    EXPECT_EQ(state.GetDirtyRect(2, 0), CIntRect(120, 0, 130, 10));

    // Switching off discards what was collected, and additions are ignored until it is on again.
    state.EnableDirtyRects(false);
    state.AddDirtyRect(state.GetBounds());
    state.EnableDirtyRects(true);
    EXPECT_EQ(state.GetDirtyRect(0, 0), CIntRect());
    state.SetupWithTileSize({0, 0, 30, 10}, 10, 10);
    EXPECT_EQ(state.GetTileLevel(0, 0), 0U);
}

class FourTiles : public CPixProcess {
public:
    explicit FourTiles(uint32_t target) {
        SetupWithTileSize({0, 0, 20, 20}, 10, 10);
        SetTarget(target);
    }
};

TEST(CPixProcess, AStoppedRunResumesWhereItEnded) {
    FourTiles process(3);
    uint32_t counter = 0;
    uint32_t calls = 0;
    // Returning false at the fifth unit stops the run with tile 0 at 3 and tile 1 at 2, leaving 7
    // of 12.
    const auto stopAtTheFifth = [&](uint32_t count) { return (calls += count) != 5; };

    EXPECT_FALSE(process.Run(counter, stopAtTheFifth));
    EXPECT_EQ(process.GetTileLevel(1, 0), 2U);
    EXPECT_EQ(process.GetRemainingCount(), 7U);
    EXPECT_TRUE(process.Run(counter, stopAtTheFifth));
    EXPECT_THAT((std::array{calls, counter, process.GetDoneCount(), process.GetTotalCount()}), testing::Each(12));
}

// Writes its name and the tile's number into the log for each unit of work.
class Stage : public FourTiles {
public:
    Stage(char name, std::string& log, Stage* input) : FourTiles(1), name_(name), log_(log), input_(input) {}

    uint32_t StepTile(int column, int row, Upstream upstream) override {
        if (GetTileRemaining(column, row) == 0) {
            return 0;
        }
        uint32_t steps = 0;
        if (input_ != nullptr) {
            const CIntRect rect = GetTileRect(column, row);
            steps = upstream == Upstream::kFinish ? input_->FinishRect(rect) : input_->StepRect(rect);
        }
        // When stepping, a unit done upstream uses up the step and this tile waits for the next
        // call. When finishing, it carries on and adds its own unit.
        if (steps != 0 && upstream == Upstream::kStep) {
            return steps;
        }
        log_ += name_ + std::to_string(row * 2 + column) + ' ';
        return steps + FourTiles::StepTile(column, row, upstream);
    }

private:
    uint32_t StepUpstream() override { return input_ != nullptr ? input_->Step() : 0; }
    uint32_t FinishUpstream() override { return input_ != nullptr ? input_->Finish() : 0; }
    [[nodiscard]] uint32_t GetUpstreamRemaining() const override {
        return input_ != nullptr ? input_->GetRemainingCount() : 0;
    }

    char name_;
    std::string& log_;
    Stage* input_;
};

TEST(CPixProcess, AChainDoesOneUnitPerStepAndRedoesOnlyWhatWasInvalidated) {
    std::string log;
    Stage source('s', log, nullptr);
    Stage result('r', log, &source);
    for (uint32_t remaining = 8; remaining > 0; --remaining) {
        EXPECT_EQ(result.GetRemainingCount(), remaining);
        EXPECT_EQ(result.Step(), 1U);
    }
    EXPECT_EQ(result.Step(), 0U);
    EXPECT_EQ(std::exchange(log, ""), "s0 r0 s1 r1 s2 r2 s3 r3 ");

    // The source loses tiles 2 and 3, the result tiles 1 and 3. Thus r1 needs no new input, s3
    // comes just before r3, and s2, which no result tile asks for, is done last by FinishUpstream.
    source.LowerLevelsInRect({5, 12, 15, 13}, 0);
    result.LowerLevelsInRect({12, 5, 13, 15}, 0);
    EXPECT_EQ(result.FinishRect({20, 0, 30, 20}), 0U);
    EXPECT_EQ(result.Finish(), 4U);
    EXPECT_EQ(log, "r1 s3 r3 s2 ");
}

}  // namespace
}  // namespace Welkin
