#include "deblur/filter/stages/PFinal.h"

#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PResult.h"
#include "deblur/filter/stages/PSource.h"
#include "welkin/host/HostOutput.h"

namespace Project {

PFinal::PFinal(PImageHub& hub)
    : hub_(hub), planeCount_(hub.GetFormat().channelCount + (GetFilter()->HasEditableTransparency() ? 1 : 0)) {}

void PFinal::SetArea(const CIntRect& area) {
    Reset();
    if (!area.IsEmpty()) {
        SetupWithTileSize(area, hub_.GetTileSize(), hub_.GetTileSize());
        SetTarget(1);
        tiles_ = GetAllTiles();
        next_ = tiles_.begin();
    }
}

void PFinal::Reset() {
    SetTarget(0);
    CPixProcess::Reset();
    tiles_ = {};
    next_ = tiles_.begin();
}

uint32_t PFinal::StepNextTile() {
    for (; next_ != tiles_.end(); ++next_) {
        const auto [column, row] = *next_;
        if (const uint32_t steps = StepTile(column, row, Upstream::kStep); steps != 0) {
            return steps;
        }
    }
    return 0;
}

uint32_t PFinal::StepTile(int column, int row, Upstream upstream) {
    if (GetTileLevel(column, row) >= GetTarget()) {
        return 0;
    }
    const CIntRect tile = GetTileRect(column, row);
    const StageInput result(*hub_.GetFullResult());
    const uint32_t steps = result.Advance(tile, upstream);
    if (steps != 0 && upstream == Upstream::kStep) {
        return steps;
    }
    WriteOutputViaAdvanceState(result.pixmap, tile.Intersection(result.pixmap.GetBounds()), planeCount_);
    SetTileLevel(column, row, GetTarget());
    return steps + 1;
}

uint32_t PFinal::StepUpstream() {
    const uint32_t steps = hub_.GetFullResult()->Step();
    return steps != 0 ? steps : hub_.GetSource()->Step();
}

uint32_t PFinal::FinishUpstream() {
    return hub_.GetFullResult()->Finish();
}

uint32_t PFinal::GetUpstreamDone() const {
    return hub_.GetFullResult()->GetDoneCount() + hub_.GetSource()->GetDoneCount();
}

uint32_t PFinal::GetUpstreamRemaining() const {
    return GetUpstreamTotal() - GetUpstreamDone();
}

uint32_t PFinal::GetUpstreamTotal() const {
    return hub_.GetFullResult()->GetTotalCount() + hub_.GetSource()->GetTotalCount();
}

}  // namespace Project
