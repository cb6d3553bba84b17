// Tiles that the final render will ask for next, deconvolved in the background. User-interface thread only.
#pragma once

#include <list>
#include <optional>

#include "deblur/filter/stages/TileDeblurrer.h"

namespace Project {

// One tile gives work to about as many cores as it has planes, and to none while it travels from and to the host.
// These jobs use the others. Destroying the look-ahead waits for them and throws their tiles away.
class TileLookAhead {
public:
    explicit TileLookAhead(const StageFormat& format) : format_(format) {}

    // Whether another job fits the bounds on memory, for tiles that read this many pixels a side.
    [[nodiscard]] bool HasRoom(int inputSide) const;
    [[nodiscard]] bool Contains(const CIntRect& tile) const;
    // The request's pixmaps must last until the tile is delivered.
    void Start(const TileRequest& request);

    [[nodiscard]] std::optional<CIntRect> FindFinished() const;
    // Waits for the job of a tile that it contains, and stores the tile in its result. Throws what the job threw.
    void Deliver(const CIntRect& tile);

private:
    struct Lane {
        explicit Lane(const StageFormat& format) : deblurrer(format) {}

        [[nodiscard]] CIntRect GetTile() const { return request->tile; }

        std::optional<TileRequest> request;
        TileDeblurrer deblurrer;
    };

    const StageFormat format_;
    std::list<Lane> busy_;
    std::list<Lane> spare_;  // Kept for their buffers.
};

}  // namespace Project
