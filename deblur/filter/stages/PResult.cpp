#include "deblur/filter/stages/PResult.h"

#include <utility>

#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PPreview.h"
#include "deblur/filter/stages/PSource.h"
#include "deblur/filter/stages/TileDeblurrer.h"
#include "deblur/filter/stages/TileLookAhead.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {
namespace {

// In the stage's pixels. Below this a blur is not worth undoing.
constexpr float kSmallestKernel = 5.0f;
constexpr int kMarginInKernelSizes = 2;

float Ratio(int numerator, int denominator) {
    return static_cast<float>(numerator) / static_cast<float>(denominator);
}

void NotifyFinePreviews(PImageHub& hub, const CIntRect& rect, StageChange change) {
    hub.GetFastPreview()->OnSourceChanged(rect, change);
    hub.GetAccuratePreview()->OnSourceChanged(rect, change);
}

}  // namespace

PResult::PResult(PImageHub& hub, Quality quality)
    : hub_(hub), format_(hub.GetFormat()), quality_(quality), deblurrer_(std::make_unique<TileDeblurrer>(format_)) {}

PResult::~PResult() = default;

void PResult::SetArea(const CIntRect& area) {
    if (area == GetBounds()) {
        return;
    }
    Reset();
    if (area.IsEmpty()) {
        return;
    }

    ScopeExit resetOnFailure([this] { Reset(); });
    pixmap_ = hub_.LayOutStage(*this, area, format_.bitsPerChannel, GetPlaneCount());
    SetTarget(1);
    reduced_ = area != hub_.GetFilterRect();
    scale_ = Ratio(area.Width(), hub_.GetFilterRect().Width());
    if (reduced_) {
        hub_.GetSourceScaled();
        hub_.GetDisplaySource();
    } else {
        hub_.GetSource();
    }
    resetOnFailure.Dismiss();
}

void PResult::Reset() {
    SetTarget(0);
    pixmap_.reset();
    reduced_ = false;
    MarkJobStale();
    CPixProcess::Reset();
}

bool PResult::SetAsynchronous(bool on) {
    lookAhead_.reset();
    return std::exchange(asynchronous_, on);
}

void PResult::MarkJobStale() {
    deblurrer_->MarkJobStale();
    lookAhead_.reset();
}

uint32_t PResult::StepTile(int column, int row, Upstream upstream) {
    if (GetTileLevel(column, row) >= GetTarget()) {
        return 0;
    }
    const TileRequest request = MakeRequest(GetTileRect(column, row));
    const uint32_t steps = GetInput().Advance(request.inputRect, upstream);
    if (steps != 0 && upstream == Upstream::kStep) {
        return steps;
    }

    if (GetMargin(request.tile) == 0) {
        CopyPixmapPlanes(*pixmap_, request.source, request.tile, request.tile);
    } else if (!asynchronous_) {
        return steps + RenderTile(request.tile);
    } else if (upstream == Upstream::kFinish) {
        deblurrer_->ComputeTileSync(request);
    } else if (!deblurrer_->ComputeTileAsync(request)) {
        hub_.AddExternalWork(1);
        return 1;
    }
    return steps + MarkDone(request.tile);
}

TileRequest PResult::MakeRequest(const CIntRect& tile) const {
    const int margin = GetMargin(tile);
    return {.source = GetInput().pixmap,
            .result = *pixmap_,
            .tile = tile,
            .inputRect = tile.InsetBy(-margin, -margin).Intersection(GetBounds()),
            .scale = scale_,
            .rough = quality_ == Quality::kRough};
}

// When a job has the tile already, this thread deconvolves another one meanwhile.
uint32_t PResult::RenderTile(const CIntRect& tile) {
    if (!lookAhead_) {
        lookAhead_ = std::make_unique<TileLookAhead>(format_);
    }
    uint32_t steps = FeedLookAhead(tile);
    if (CountRemaining(GetTileRange(tile)) == 0) {
        return steps;
    }
    if (const std::optional<CIntRect> own = lookAhead_->Contains(tile) ? FindWaitingTile(tile) : tile) {
        const TileRequest request = MakeRequest(*own);
        steps += GetInput().Advance(request.inputRect, Upstream::kFinish);
        deblurrer_->ComputeTileSync(request);
        steps += MarkDone(*own);
    }
    if (lookAhead_->Contains(tile)) {
        lookAhead_->Deliver(tile);
        steps += MarkDone(tile);
    }
    return steps + FeedLookAhead(tile);
}

// Takes the finished tiles and starts jobs in their place. Answers the steps done.
uint32_t PResult::FeedLookAhead(const CIntRect& wanted) {
    uint32_t steps = 0;
    while (const std::optional<CIntRect> finished = lookAhead_->FindFinished()) {
        lookAhead_->Deliver(*finished);
        steps += MarkDone(*finished);
    }
    while (lookAhead_->HasRoom(hub_.GetTileSize() + 2 * GetMargin(wanted))) {
        const std::optional<CIntRect> next = FindWaitingTile(wanted);
        if (!next) {
            break;
        }
        const TileRequest request = MakeRequest(*next);
        steps += GetInput().Advance(request.inputRect, Upstream::kFinish);
        lookAhead_->Start(request);
    }
    return steps;
}

// From where the last search ended, and round to it: tiles are taken mostly in row order, and a search from the first
// tile each time would look at every tile for each tile, which a thin picture, of many tiles, pays dearly.
std::optional<CIntRect> PResult::FindWaitingTile(const CIntRect& except) {
    const TileRange range = GetTileRange(GetHostFilterRect());
    const int count = range.IsEmpty() ? 0 : range.columnCount * range.rowCount;
    for (int looked = 0; looked < count; ++looked) {
        const int position = (searchStart_ + looked) % count;
        const auto [column, row] = *TileRange::Iterator{&range, position};
        if (GetTileLevel(column, row) >= GetTarget()) {
            continue;
        }
        if (const CIntRect tile = GetTileRect(column, row); tile != except && !lookAhead_->Contains(tile)) {
            searchStart_ = position + 1;
            return tile;
        }
    }
    return std::nullopt;
}

// That is one step.
uint32_t PResult::MarkDone(const CIntRect& tile) {
    SetLevelsInRect(tile, GetTarget());
    return 1;
}

StageInput PResult::GetInput() const {
    return reduced_ ? StageInput(*hub_.GetSourceScaled()) : StageInput(*hub_.GetSource());
}

int PResult::GetMargin(const CIntRect& tile) const {
    if (!tile.Intersects(GetHostFilterRect())) {
        return 0;
    }
    const int kernelSize = GetFilter()->GetKernelCollection()->GetLargestActiveKernelSize();
    return static_cast<float>(kernelSize) * scale_ >= kSmallestKernel ? kMarginInKernelSizes * kernelSize : 0;
}

CIntRect PResult::GetHostFilterRect() const {
    const float verticalScale = Ratio(GetBounds().Height(), hub_.GetFilterRect().Height());
    const CFloatRect rect(GetFilter()->GetFilterRect());
    return EnclosingIntRect(
        {rect.left * scale_, rect.top * verticalScale, rect.right * scale_, rect.bottom * verticalScale});
}

void PResult::InvalidateRect(const CIntRect& rect, Rebuild rebuild) {
    const CIntRect changed = rect.Intersection(GetBounds());
    if (changed.IsEmpty()) {
        return;
    }
    SetLevelsInRect(changed, 0);
    MarkJobStale();
    NotifyReaders(changed);
    hub_.RequestRebuild();
    if (rebuild == Rebuild::kNow) {
        hub_.RebuildIfRequested();
    }
}

void PResult::NotifyReaders(const CIntRect& rect) {
    const CIntRect displayRect((CDoubleRect(rect) * hub_.GetRoughDownFactor()).InsetBy(-0.5, -0.5));
    if (quality_ == Quality::kRough) {
        hub_.GetRoughPreview()->OnSourceChanged(displayRect, StageChange::kRoughResult);
    } else if (reduced_) {
        NotifyFinePreviews(hub_, displayRect, StageChange::kPreviewResult);
    } else {
        NotifyFinePreviews(hub_, rect, StageChange::kFullResult);
    }
    // With artifact suppression off the full result counts as rough, and is still what the scaled result reads.
    if (!reduced_ && (quality_ == Quality::kFine || !GetFilter()->GetParameterSet()->artifactSuppression)) {
        hub_.GetScaledResult()->OnSourceChanged(rect, StageChange::kFullResult);
    }
}

void PResult::OnSourceChanged(const CIntRect& rect, StageChange change) {
    if (change == (reduced_ ? StageChange::kScaledSource : StageChange::kSource)) {
        InvalidateRect(rect);
    }
}

PResultScaled::PResultScaled(PImageHub& hub)
    : ScaledStage(hub, hub.GetFormat().GetPlaneCount(), StageChange::kFullResult) {}

void PResultScaled::MakeInput() {
    GetHub().GetFullResult();
}

StageInput PResultScaled::GetInput() const {
    return StageInput(*GetHub().GetFullResult());
}

void PResultScaled::NotifyReaders(const CIntRect& rect) {
    NotifyFinePreviews(GetHub(), rect, StageChange::kScaledResult);
}

}  // namespace Project
