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
};

}  // namespace Project
