// An image computation that proceeds tile by tile, each tile one level at a time, until all have reached a target.
#pragma once

#include <functional>

#include "welkin/pixels/process/CPixState.h"

namespace Welkin {

// Two protocols drive the same levels. Run does everything at once under a progress callback; Step does the least
// work that makes progress anywhere in a chain of processes, so that idle time can be spent in slices. A step is one
// level gained by one tile. Tiles are visited in row order, and one whose work throws keeps its level.
class CPixProcess : public CPixState {
public:
    // Told of each unit of work; returns false to stop the run. May be empty.
    using ProgressProc = std::function<bool(uint32_t count)>;

    // What a tile does about input that is not ready: ask for one step of it and come back later, or complete it now.
    enum class Upstream { kStep, kFinish };

    // The synchronous protocol. These add their steps to `counter`, and return false when the callback stopped them;
    // the next run then goes on from there.
    virtual bool Run(uint32_t& counter, const ProgressProc& progress);
    virtual bool RunTiles(const TileRange& range, uint32_t& counter, const ProgressProc& progress);
    virtual bool RunTile(int column, int row, uint32_t& counter, const ProgressProc& progress);

    // The incremental protocol. These return the steps done, upstream ones included; 0 means that none were left.
    virtual uint32_t Step();
    uint32_t StepRect(const CIntRect& rect);
    virtual uint32_t StepTiles(const TileRange& range);
    // An override does nothing at the target. Below it, with Upstream::kStep it does one unit of work, upstream's if
    // the tile's input is not ready; with Upstream::kFinish it completes the input and must raise the tile's level.
    virtual uint32_t StepTile(int column, int row, Upstream upstream);

    virtual uint32_t Finish();
    uint32_t FinishRect(const CIntRect& rect);
    virtual uint32_t FinishTiles(const TileRange& range);
    virtual uint32_t FinishTile(int column, int row);

    // In steps, over the whole grid and everything upstream.
    [[nodiscard]] virtual uint32_t GetDoneCount() const;
    [[nodiscard]] virtual uint32_t GetRemainingCount() const;
    [[nodiscard]] virtual uint32_t GetTotalCount() const;

    // In steps, of this process alone.
    [[nodiscard]] virtual uint32_t CountDone(const TileRange& range) const;
    [[nodiscard]] virtual uint32_t CountRemaining(const TileRange& range) const;
    [[nodiscard]] virtual uint32_t CountTotal(const TileRange& range) const;
    [[nodiscard]] virtual uint32_t GetTileRemaining(int column, int row) const;
    [[nodiscard]] virtual uint32_t GetTargetLevel(int column, int row) const;

protected:
    // The level at which a tile is done; no level may exceed it. Reset leaves it as it is.
    [[nodiscard]] uint32_t GetTarget() const { return target_; }
    void SetTarget(uint32_t level) { target_ = level; }

    // One unit of work on a tile below the target. This one only raises the level, counts it and reports it.
    virtual bool AdvanceTile(int column, int row, uint32_t& counter, Upstream upstream, const ProgressProc& progress);
    virtual bool ReportProgress(uint32_t count, const ProgressProc& progress);
    virtual bool OnRunComplete(uint32_t& /*counter*/, const ProgressProc& /*progress*/) { return true; }

    // For a process that drives and counts the work of those it reads from.
    virtual uint32_t StepUpstream() { return 0; }
    virtual uint32_t FinishUpstream() { return 0; }
    [[nodiscard]] virtual uint32_t GetUpstreamDone() const { return 0; }
    [[nodiscard]] virtual uint32_t GetUpstreamRemaining() const { return 0; }
    [[nodiscard]] virtual uint32_t GetUpstreamTotal() const { return 0; }

private:
    uint32_t target_ = 0;
};

}  // namespace Welkin
