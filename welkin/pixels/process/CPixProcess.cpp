/*
 * Brings the tiles of a grid up to their target level, one level at a time. Run reports progress
 * and can be stopped, Step does the next piece of work it finds, and Finish does all that is left.
 * They all come down to AdvanceTile, which raises the level and adds to the caller's counter. The
 * levels themselves record what is done, so the ways of working can be mixed and the counts are
 * summed from them.
 */
#include "welkin/pixels/process/CPixProcess.h"

namespace Welkin {
namespace {

// Calling FinishTile through this does the work, while the counting methods only read. An empty
// range gives 0.
template <class Process, class Operation>
uint32_t SumOverTiles(Process& process, Operation operation, const TileRange& range) {
    uint32_t sum = 0;
    for (const auto [column, row] : range) {
        sum += (process.*operation)(column, row);
    }
    return sum;
}

}  // namespace

bool CPixProcess::Run(uint32_t& counter, const ProgressProc& progress) {
    // A run that was stopped doesn't reach OnRunComplete.
    return RunTiles(GetAllTiles(), counter, progress) && OnRunComplete(counter, progress);
}

bool CPixProcess::RunTiles(const TileRange& range, uint32_t& counter, const ProgressProc& progress) {
    for (const auto [column, row] : range) {
        if (!RunTile(column, row, counter, progress)) {
            return false;
        }
    }
    return true;
}

bool CPixProcess::RunTile(int column, int row, uint32_t& counter, const ProgressProc& progress) {
    const uint32_t target = GetTargetLevel(column, row);
    // The target is read once, and the loop relies on a successful AdvanceTile raising the level;
    // an override that returns true without doing so would never let it end.
    while (GetTileLevel(column, row) < target) {
        if (!AdvanceTile(column, row, counter, Upstream::kFinish, progress)) {
            return false;
        }
    }
    return true;
}

uint32_t CPixProcess::Step() {
    const uint32_t steps = StepTiles(GetAllTiles());
    // Upstream gets its turn only when no tile here had anything to do.
    return steps != 0 ? steps : StepUpstream();
}

uint32_t CPixProcess::StepRect(const CIntRect& rect) {
    const TileRange range = GetTileRange(rect);
    return range.IsEmpty() ? 0 : StepTiles(range);
}

uint32_t CPixProcess::StepTiles(const TileRange& range) {
    for (const auto [column, row] : range) {
        // Stops at the first tile that did something. With levels 2, 1 and 0 and a target of 2,
        // the second tile advances and the result is 1.
        if (const uint32_t steps = StepTile(column, row, Upstream::kStep); steps != 0) {
            return steps;
        }
    }
    return 0;
}

uint32_t CPixProcess::StepTile(int column, int row, Upstream upstream) {
    uint32_t steps = 0;
    // The counter starts at 0 and so becomes the result. The returned bool isn't needed, because
    // an empty callback never asks to stop.
    AdvanceTile(column, row, steps, upstream, {});
    return steps;
}

uint32_t CPixProcess::Finish() {
    // A separate statement, so that the tiles are finished before upstream; the operands of one
    // sum could be evaluated in either order.
    const uint32_t steps = FinishTiles(GetAllTiles());
    return steps + FinishUpstream();
}

uint32_t CPixProcess::FinishRect(const CIntRect& rect) {
    const TileRange range = GetTileRange(rect);
    return range.IsEmpty() ? 0 : FinishTiles(range);
}

uint32_t CPixProcess::FinishTiles(const TileRange& range) {
    return SumOverTiles(*this, &CPixProcess::FinishTile, range);
}

uint32_t CPixProcess::FinishTile(int column, int row) {
    const uint32_t target = GetTargetLevel(column, row);
    uint32_t steps = 0;
    while (GetTileLevel(column, row) < target) {
        steps += StepTile(column, row, Upstream::kFinish);
    }
    return steps;
}

uint32_t CPixProcess::GetDoneCount() const {
    return CountDone(GetAllTiles()) + GetUpstreamDone();
}

uint32_t CPixProcess::GetRemainingCount() const {
    return CountRemaining(GetAllTiles()) + GetUpstreamRemaining();
}

uint32_t CPixProcess::GetTotalCount() const {
    return CountTotal(GetAllTiles()) + GetUpstreamTotal();
}

uint32_t CPixProcess::CountDone(const TileRange& range) const {
    return SumOverTiles(*this, &CPixProcess::GetTileLevel, range);
}

uint32_t CPixProcess::CountRemaining(const TileRange& range) const {
    return SumOverTiles(*this, &CPixProcess::GetTileRemaining, range);
}

uint32_t CPixProcess::CountTotal(const TileRange& range) const {
    return SumOverTiles(*this, &CPixProcess::GetTargetLevel, range);
}

uint32_t CPixProcess::GetTileRemaining(int column, int row) const {
    // Needs a level no higher than the target, since an unsigned difference would wrap.
    return GetTargetLevel(column, row) - GetTileLevel(column, row);
}

uint32_t CPixProcess::GetTargetLevel(int /*column*/, int /*row*/) const {
    return target_;
}

bool CPixProcess::AdvanceTile(int column, int row, uint32_t& counter, Upstream /*upstream*/,
                              const ProgressProc& progress) {
    // The qualified name reads the level kept by CPixState, past any override of GetTileLevel.
    const uint32_t level = CPixState::GetTileLevel(column, row);
    if (level >= target_) {
        return true;
    }
    // Level and counter change before progress is reported, so a step at which the callback stops
    // the run still counts and a later run goes on after it.
    SetTileLevel(column, row, level + 1);
    ++counter;
    return ReportProgress(1, progress);
}

bool CPixProcess::ReportProgress(uint32_t count, const ProgressProc& progress) {
    // No callback means carry on; otherwise its false ends the run.
    return !progress || progress(count);
}

}  // namespace Welkin
