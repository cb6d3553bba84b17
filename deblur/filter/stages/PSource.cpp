#include "deblur/filter/stages/PSource.h"

#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PPreview.h"
#include "deblur/filter/stages/PResult.h"
#include "welkin/host/HostChannels.h"
#include "welkin/pixels/pixmap/SampleOperations.h"

namespace Project {
namespace {

void NotifyPreviews(PImageHub& hub, const CIntRect& rect, StageChange change) {
    for (PPreview* preview : hub.GetPreviews()) {
        preview->OnSourceChanged(rect, change);
    }
}

}  // namespace

PSource::PSource(PImageHub& hub) : hub_(hub), format_(hub.GetFormat()) {}

void PSource::SetArea(const CIntRect& area) {
    if (area == GetBounds()) {
        return;
    }
    Reset();
    if (!area.IsEmpty()) {
        pixmap_ = hub_.LayOutStage(*this, area, format_.bitsPerChannel, GetPlaneCount());
        SetTarget(1);
    }
}

void PSource::Reset() {
    SetTarget(0);
    pixmap_.reset();
    CPixProcess::Reset();
}

uint32_t PSource::StepTile(int column, int row, Upstream /*upstream*/) {
    if (GetTileLevel(column, row) >= GetTarget()) {
        return 0;
    }
    ReadFromHost(GetTileRect(column, row));
    SetTileLevel(column, row, GetTarget());
    return 1;
}

void PSource::ReadFromHost(const CIntRect& rect) {
    tileBuffer_.SetBounds(rect);
    ReadDocumentPlanes(tileBuffer_, LayerSelector::Target);
    CopyPixmapPlanes(*pixmap_, tileBuffer_, rect, rect);

    if (format_.hasSelection) {
        ReadChannelIntoPixmap(tileBuffer_, LayerSelector::Selection);
        CopyPixmapPlanes(*pixmap_, tileBuffer_, rect, rect, format_.GetPlaneCount(), 1);
    }
}

void PSource::InvalidateRect(const CIntRect& rect) {
    const CIntRect changed = rect.Intersection(GetBounds());
    if (changed.IsEmpty()) {
        return;
    }
    SetLevelsInRect(changed, 0);
    hub_.GetSourceScaled()->OnSourceChanged(changed, StageChange::kSource);
    hub_.GetDisplaySource()->OnSourceChanged(changed, StageChange::kSource);
    hub_.GetFullResult()->OnSourceChanged(changed, StageChange::kSource);
    NotifyPreviews(hub_, changed, StageChange::kSource);
    hub_.RequestRebuild();
}

PSourceScaled::PSourceScaled(PImageHub& hub, Kind kind)
    : ScaledStage(hub, hub.GetFormat().GetSourcePlaneCount(), StageChange::kSource), kind_(kind) {}

void PSourceScaled::MakeInput() {
    GetHub().GetSource();
}

StageInput PSourceScaled::GetInput() const {
    return kind_ == Kind::kFromSource ? StageInput(*GetHub().GetSource()) : StageInput(*GetHub().GetDisplaySource());
}

void PSourceScaled::NotifyReaders(const CIntRect& rect) {
    NotifyPreviews(GetHub(), rect, StageChange::kScaledSource);
}

}  // namespace Project
