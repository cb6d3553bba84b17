// The hub's stages and their layout. Its idle work is in PImageHubIdle.cpp, the final render in PImageHubRender.cpp.
#include "deblur/filter/stages/PImageHub.h"

#include <bit>

#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/run/TimingLog.h"
#include "deblur/filter/stages/PPreview.h"
#include "deblur/filter/stages/PResult.h"
#include "deblur/filter/stages/PSource.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {
namespace {

constexpr double kDetachedRoughDownFactor = 100.0;

}  // namespace

PImageHub::PImageHub()
    : CIdler(0),
      imageRect_(GetFilter()->GetDocumentBounds()),
      format_{.bitsPerChannel = GetFilter()->GetBitsPerChannel(),
              .channelCount = GetFilter()->GetChannelCount(),
              .hasSelection = GetFilter()->HasSelection()} {}

PImageHub::~PImageHub() = default;

TileSize PImageHub::GetTileSizeCode() const {
    switch (tileSize_) {
        case 64: return TileSizeCode(0);
        case 256: return TileSizeCode(2);
        case 512: return TileSizeCode(3);
        case 1024: return TileSizeCode(4);
        default: return TileSizeCode(1);
    }
}

uint64_t PImageHub::CountFullSizeStageBytes() const {
    const int log2Depth = std::countr_zero(static_cast<unsigned>(format_.bitsPerChannel));
    const auto count = [&](int planes) {
        return CountVirtualPixmapBytes(log2Depth, imageRect_.Width(), imageRect_.Height(), planes, GetTileSizeCode());
    };
    uint64_t bytes = 0;
    return __builtin_add_overflow(count(format_.GetSourcePlaneCount()), count(format_.GetPlaneCount()), &bytes)
               ? UINT64_MAX
               : bytes;
}

std::unique_ptr<CVirtualPixmap> PImageHub::LayOutStage(CPixProcess& stage, const CIntRect& area, int bitsPerSample,
                                                       int planeCount) {
    RequestRebuild();
    const int log2Depth = std::countr_zero(static_cast<unsigned>(bitsPerSample));
    auto pixmap =
        std::make_unique<CVirtualPixmap>(log2Depth, area.Width(), area.Height(), planeCount, GetTileSizeCode());
    pixmap->SetOrigin(area.TopLeft());
    stage.SetupWithTileSize(area, tileSize_, tileSize_);
    return pixmap;
}

// The slot is filled first, because laying a stage out asks for its neighbours, and they may ask for it.
template <class Stage, class... Areas, class... Arguments>
Stage* PImageHub::GetStage(std::unique_ptr<Stage>& slot, const std::tuple<Areas...>& areas, Arguments... arguments) {
    if (!slot) {
        slot = std::make_unique<Stage>(*this, arguments...);
        ScopeExit forgetOnFailure([&] { slot.reset(); });
        std::apply([&](const Areas&... rects) { slot->SetArea(rects...); }, areas);
        forgetOnFailure.Dismiss();
        RequestRebuild();
    }
    return slot.get();
}

PSource* PImageHub::GetSource() {
    return GetStage(source_, std::tuple(imageRect_));
}

PSourceScaled* PImageHub::GetDisplaySource() {
    return GetStage(displaySource_, std::tuple(displayRect_, imageRect_), PSourceScaled::Kind::kFromSource);
}

PSourceScaled* PImageHub::GetSourceScaled() {
    return GetStage(roughSource_, std::tuple(displayRect_, displayRect_), PSourceScaled::Kind::kFromDisplaySource);
}

PSourceScaled* PImageHub::GetSearchSource() {
    return GetStage(searchSource_, std::tuple(CIntRect(), CIntRect()), PSourceScaled::Kind::kFromSource);
}

PResult* PImageHub::GetRoughResult() {
    return GetStage(roughResult_, std::tuple(displayRect_), PResult::Quality::kRough);
}

PResult* PImageHub::GetPreviewResult() {
    return GetStage(previewResult_, std::tuple(displayRect_), PResult::Quality::kFine);
}

PResult* PImageHub::GetFullResult() {
    return GetStage(fullResult_, std::tuple(imageRect_), PResult::Quality::kFine);
}

PResultScaled* PImageHub::GetScaledResult() {
    return GetStage(scaledResult_, std::tuple(displayRect_, imageRect_));
}

PPreview* PImageHub::GetRoughPreview() {
    return GetStage(roughPreview_, std::tuple(displayRect_, imageRect_), PPreview::Kind::kRough);
}

PPreview* PImageHub::GetFastPreview() {
    return GetStage(fastPreview_, std::tuple(displayRect_, imageRect_), PPreview::Kind::kFast);
}

PPreview* PImageHub::GetAccuratePreview() {
    return GetStage(accuratePreview_, std::tuple(displayRect_, imageRect_), PPreview::Kind::kAccurate);
}

void PImageHub::DropSearchSource() {
    searchSource_.reset();
    RequestRebuild();
}

void PImageHub::AttachView(PreviewView* pane) {
    pane_ = pane;
    for (PPreview* preview : GetPreviews()) {
        preview->SetPane(pane);
    }
    if (!pane) {
        SetDisplayRect({}, kDetachedRoughDownFactor);
    }
}

void PImageHub::SetDisplayRect(const CIntRect& rect, double roughDownFactor) {
    if (rect == displayRect_ && roughDownFactor == roughDownFactor_) {
        return;
    }
    const auto previews = GetPreviews();
    displayRect_ = rect;
    roughDownFactor_ = roughDownFactor;
    roughRestart_ = RoughPreview::kRedo;
    RequestRebuild();

    // The previews share their inputs, so one that is left with the old layout would read stages that have gone.
    ScopeExit showNothingOnFailure([&] {
        displayRect_ = {};
        for (CPixProcess* stage : std::initializer_list<CPixProcess*>{previews[0], previews[1], previews[2],
                                                                      roughSource_.get(), displaySource_.get()}) {
            if (stage) {
                stage->Reset();
            }
        }
    });
    for (PPreview* preview : previews) {
        preview->SetArea(displayRect_, imageRect_);
    }
    showNothingOnFailure.Dismiss();
    RebuildPlan();
}

void PImageHub::RestartPreviews(RoughPreview rough) {
    roughRestart_ = rough;
    GetRoughPreview()->Invalidate();
    GetFastPreview()->Invalidate();
    if (GetFilter()->GetParameterSet()->accuratePreview) {
        GetAccuratePreview()->Invalidate();
    }
    RebuildIfRequested();
}

uint32_t PImageHub::EnsureSourceRect(const CDoubleRect& rect, SourceResolution resolution) {
    CPixProcess* stage = GetSource();
    if (resolution == SourceResolution::kRough) {
        stage = GetSourceScaled();
    }
    RebuildIfRequested();
    return AfterFinishing({stage->FinishRect(EnclosingIntRect(rect)), Shown::kYes});
}

uint32_t PImageHub::FinishSearchSources() {
    PSource& source = *GetSource();
    RebuildIfRequested();
    uint32_t steps = source.Finish();
    if (searchSource_) {
        steps += searchSource_->Finish();
    }
    return AfterFinishing({steps, Shown::kNo});
}

}  // namespace Project
