// The last stage: it hands the full result to the host.
#pragma once

#include "deblur/filter/stages/Stage.h"
#include "welkin/pixels/process/CPixProcess.h"

namespace Project {

class PImageHub;

// Holds no pixels. Its counts take in all tiles of the full result and the source, also those outside its area.
class PFinal final : public CPixProcess {
public:
    explicit PFinal(PImageHub& hub);

    // An empty area resets the stage.
    void SetArea(const CIntRect& area);

    // Steps the first tile that is not done, in row order, as StepTiles over all tiles would, without looking again at
    // those that an earlier call saw done: nothing lowers a level of this stage but a new area. A search from the first
    // tile at each step would look at every tile for each tile, which a thin picture, of many tiles, pays dearly.
    // Answers 0 when every tile is done.
    uint32_t StepNextTile();

    // CPixProcess:
    void Reset() override;
    uint32_t StepTile(int column, int row, Upstream upstream) override;

private:
    // CPixProcess:
    uint32_t StepUpstream() override;
    uint32_t FinishUpstream() override;
    [[nodiscard]] uint32_t GetUpstreamDone() const override;
    [[nodiscard]] uint32_t GetUpstreamRemaining() const override;
    [[nodiscard]] uint32_t GetUpstreamTotal() const override;

    PImageHub& hub_;
    // Transparency is written only where the host lets it be edited.
    const int planeCount_;
    // Where StepNextTile looks first, in the order of GetAllTiles; the iterator points into the range.
    TileRange tiles_;
    TileRange::Iterator next_ = tiles_.begin();
};

}  // namespace Project
