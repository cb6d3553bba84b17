#include "deblur/filter/stages/ScaledStage.h"

#include "deblur/filter/stages/PImageHub.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {

ScaledStage::ScaledStage(PImageHub& hub, int planeCount, StageChange inputChange)
    : CPixScaler(ScaleDepthForBits(hub.GetFormat().bitsPerChannel)),
      hub_(hub),
      planeCount_(planeCount),
      inputChange_(inputChange) {}

void ScaledStage::SetMapping(const CIntRect& destination, const CIntRect& source) {
    const bool onlyMoves = pixmap_ && source == GetSourceRect() && destination.Size() == GetDestinationRect().Size();
    CPixScaler::SetMapping(destination, source);
    if (GetDestinationRect().IsEmpty()) {
        return;
    }
    if (onlyMoves) {
        pixmap_->SetOrigin(destination.TopLeft());
        SetOrigin(destination.left, destination.top);
        return;
    }

    ScopeExit resetOnFailure([this] { Reset(); });
    pixmap_.reset();
    pixmap_ = hub_.LayOutStage(*this, destination, hub_.GetFormat().bitsPerChannel, planeCount_);
    const CIntPoint subBlocks = CountSubBlocks();
    SetTarget(static_cast<uint32_t>(subBlocks.x * subBlocks.y));
    MakeInput();
    resetOnFailure.Dismiss();
}

void ScaledStage::Reset() {
    SetTarget(0);
    pixmap_.reset();
    CPixScaler::Reset();
}

uint32_t ScaledStage::StepTile(int column, int row, Upstream upstream) {
    const uint32_t level = GetTileLevel(column, row);
    if (level >= GetTarget()) {
        return 0;
    }
    uint32_t steps = 0;
    if (const CIntRect block = GetNextSubBlock(column, row); !block.IsEmpty()) {
        const StageInput input = GetInput();
        const CIntRect inputRect = DestToSourceRect(block);
        steps = input.Advance(inputRect, upstream);
        if (steps != 0 && upstream == Upstream::kStep) {
            return steps;
        }
        ResampleRect(*pixmap_, input.pixmap, block, inputRect);
    }
    SetTileLevel(column, row, level + 1);
    return steps + 1;
}

void ScaledStage::InvalidateRect(const CIntRect& rect) {
    const CIntRect changed = rect.Intersection(GetDestinationRect());
    if (!changed.IsEmpty()) {
        SetLevelsInRect(changed, 0);
        NotifyReaders(changed);
        hub_.RequestRebuild();
    }
}

void ScaledStage::OnSourceChanged(const CIntRect& rect, StageChange change) {
    if (change == inputChange_) {
        InvalidateRect(MapRectBetween(rect, GetSourceRect(), GetDestinationRect()).InsetBy(-1, -1));
    }
}

}  // namespace Project
