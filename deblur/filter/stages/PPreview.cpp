#include "deblur/filter/stages/PPreview.h"

#include <algorithm>
#include <utility>

#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/DisplayConversion.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PResult.h"
#include "deblur/filter/stages/PSource.h"
#include "deblur/filter/stages/PreviewView.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/process/CPixmapScaler.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {
namespace {

constexpr uint8_t kHighlightThreshold = 0;
// The least level of a tile that has pixels to show.
constexpr uint32_t kDrawableLevel = 1;

struct KindTraits {
    uint32_t targetLevel;
    uint32_t outdatedLevel;
    StageChange reducedResult;
    StageChange fullSizeResult;
};

const KindTraits& TraitsOf(PPreview::Kind kind) {
    static constexpr KindTraits kTraits[] = {
        {2, 1, StageChange::kRoughResult, StageChange::kRoughResult},
        {3, 2, StageChange::kPreviewResult, StageChange::kFullResult},
        {4, 2, StageChange::kScaledResult, StageChange::kFullResult},
    };
    return kTraits[static_cast<int>(kind)];
}

bool IsPreviewOn() {
    return GetFilter()->GetParameterSet()->preview;
}

// At least one pixel, and inside `bounds`.
CIntRect KeepOnePixel(CIntRect rect, const CIntRect& bounds) {
    rect.left = std::clamp(rect.left, bounds.left, bounds.right - 1);
    rect.top = std::clamp(rect.top, bounds.top, bounds.bottom - 1);
    rect.right = std::clamp(rect.right, rect.left + 1, bounds.right);
    rect.bottom = std::clamp(rect.bottom, rect.top + 1, bounds.bottom);
    return rect;
}

}  // namespace

PPreview::PPreview(PImageHub& hub, Kind kind) : hub_(hub), kind_(kind), format_(hub.GetFormat()) {
    EnableDirtyRects(true);
}

void PPreview::SetArea(const CIntRect& displayRect, const CIntRect& imageRect) {
    ScopeExit reset([this] { Reset(); });
    if (!displayRect.IsEmpty()) {
        LayOutTiles(displayRect, imageRect);
        LayOutInputs();
        reset.Dismiss();
    }
}

void PPreview::LayOutTiles(const CIntRect& displayRect, const CIntRect& imageRect) {
    if (pixmap_ && pixmap_->GetSize() == displayRect.Size()) {
        pixmap_->SetOrigin(displayRect.TopLeft());
        SetOrigin(displayRect.left, displayRect.top);
        if (imageRect != imageRect_) {
            LowerLevelsInTileRange(GetAllTiles(), kDrawableLevel);
        }
    } else {
        pixmap_.reset();
        pixmap_ = hub_.LayOutStage(*this, displayRect, CImage::kColorDepth, 1);
    }
    SetTileRangeDirty(GetAllTiles());
    imageRect_ = imageRect;
    reduced_ = displayRect.Size() != imageRect.Size();
    SetTarget(TraitsOf(kind_).targetLevel);
}

void PPreview::LayOutInputs() {
    const CIntRect displayRect = GetBounds();
    const CIntRect roughRect = GetRoughRect();
    // The rough result reads the scaled sources whenever its area is not the image's, even if only moved.
    if (ReadsReducedInput() || displayRect != imageRect_) {
        hub_.GetSourceScaled()->SetArea(roughRect, displayRect);
        hub_.GetDisplaySource()->SetArea(displayRect, imageRect_);
        hub_.GetScaledResult()->SetArea(displayRect, imageRect_);
        hub_.GetPreviewResult()->SetArea(roughRect);
    }
    hub_.GetFullResult();
    hub_.GetRoughResult()->SetArea(roughRect);
}

void PPreview::Reset() {
    SetTarget(0);
    imageRect_ = {};
    reduced_ = false;
    pixmap_.reset();
    CPixProcess::Reset();
}

void PPreview::SetPaused(bool on) {
    if (std::exchange(showSource_, on) != on && IsPreviewOn()) {
        Invalidate(Rebuild::kNow);
    }
}

void PPreview::SetMaskFade(bool on) {
    if (std::exchange(maskFade_, on) != on && pixmap_) {
        Invalidate(Rebuild::kNow);
        hub_.RunSlice();
    }
}

bool PPreview::IsRoughScaled() const {
    return kind_ != Kind::kAccurate && hub_.GetRoughDownFactor() > 1.0;
}

CIntRect PPreview::GetRoughRect() const {
    CIntRect rect(CDoubleRect(GetBounds()) / std::max(hub_.GetRoughDownFactor(), 1.0));
    rect.right = std::max(rect.right, rect.left + 1);
    rect.bottom = std::max(rect.bottom, rect.top + 1);
    return rect;
}

StageInput PPreview::GetSourceInput() const {
    return ReadsReducedInput() ? StageInput(*hub_.GetDisplaySource()) : StageInput(*hub_.GetSource());
}

StageInput PPreview::GetResultInput() const {
    if (kind_ == Kind::kRough) {
        return StageInput(*hub_.GetRoughResult());
    }
    if (!ReadsReducedInput()) {
        return StageInput(*hub_.GetFullResult());
    }
    return kind_ == Kind::kFast ? StageInput(*hub_.GetPreviewResult()) : StageInput(*hub_.GetScaledResult());
}

CIntRect PPreview::ToSourceRect(const CIntRect& rect) const {
    return ReadsReducedInput() ? rect : rect + (imageRect_.TopLeft() - GetBounds().TopLeft());
}

CIntRect PPreview::ToResultRect(const CIntRect& rect) const {
    if (IsRoughScaled()) {
        const CIntRect roughRect = GetRoughRect();
        return KeepOnePixel(MapRectBetween(rect, GetBounds(), roughRect), roughRect);
    }
    return kind_ == Kind::kRough ? rect : ToSourceRect(rect);
}

uint32_t PPreview::StepTile(int column, int row, Upstream upstream) {
    const uint32_t level = GetTileLevel(column, row);
    if (level >= GetTarget()) {
        return 0;
    }
    const CIntRect tile = GetTileRect(column, row);
    const CIntRect dirty = GetDirtyRect(column, row).Intersection(GetBounds());

    const bool finish = upstream == Upstream::kFinish;
    uint32_t steps = GetSourceInput().Advance(ToSourceRect(tile), upstream);
    if (IsPreviewOn() && (finish || steps == 0)) {
        steps += GetResultInput().Advance(ToResultRect(dirty.IsEmpty() ? tile : dirty), upstream);
    }
    if (steps != 0 && !finish) {
        return steps;
    }

    if (!dirty.IsEmpty()) {
        ConvertRect(dirty);
    }
    SetTileLevel(column, row, GetTarget());
    ClearDirtyRect(column, row);
    if (pane_) {
        pane_->OnPreviewTileDone(dirty);
    }
    return steps + GetTarget() - level;
}

void PPreview::ConvertRect(const CIntRect& rect) {
    const CIntRect imageRect = rect.MovedTo({});
    CImage& image = GetDrawTools()->GetBlendBufferImage(imageRect);
    if (!IsPreviewOn() || showSource_) {
        DrawForDisplay(GetSourceInput().pixmap, ToSourceRect(rect), image, maskFade_);
    } else if (IsRoughScaled()) {
        auto enlarged = CMemoryPixmap::CMemoryPixmapFromRect(rect, format_.bitsPerChannel, format_.GetPlaneCount());
        ScalePixmapRect(enlarged, GetResultInput().pixmap, rect, ToResultRect(rect),
                        ScaleDepthForBits(format_.bitsPerChannel));
        DrawForDisplay(enlarged, rect, image, maskFade_);
    } else {
        DrawForDisplay(GetResultInput().pixmap, ToResultRect(rect), image, maskFade_);
    }
    CopyPixmapPlanes(*pixmap_, image.GetPixmap(), rect, imageRect);

    // The pane falls back on the rough preview while the next change is being worked out.
    PPreview& rough = *hub_.GetRoughPreview();
    if (kind_ == Kind::kAccurate && GetFilter()->GetParameterSet()->artifactSuppression && rough.pixmap_) {
        CopyPixmapPlanes(*rough.pixmap_, *pixmap_, rect, rect);
        rough.RaiseLevelsInRect(rect, kDrawableLevel);
    }
}

CPixProcess* PPreview::GetUpstreamStage() const {
    const bool hasOwnResult = kind_ == Kind::kRough || ReadsReducedInput();
    return pixmap_ && hasOwnResult && IsPreviewOn() ? &GetResultInput().process : nullptr;
}

uint32_t PPreview::StepUpstream() {
    CPixProcess* stage = GetUpstreamStage();
    return stage ? stage->Step() : 0;
}

uint32_t PPreview::FinishUpstream() {
    CPixProcess* stage = GetUpstreamStage();
    return stage ? stage->Finish() : 0;
}

uint32_t PPreview::GetUpstreamDone() const {
    const CPixProcess* stage = GetUpstreamStage();
    return stage ? stage->GetDoneCount() : 0;
}

uint32_t PPreview::GetUpstreamRemaining() const {
    return GetUpstreamTotal() - GetUpstreamDone();
}

uint32_t PPreview::GetUpstreamTotal() const {
    const CPixProcess* stage = GetUpstreamStage();
    return stage ? stage->GetTotalCount() : 0;
}

void PPreview::InvalidateRect(const CIntRect& rect) {
    const CIntRect changed = rect.Intersection(GetBounds());
    LowerLevelsInRect(changed, TraitsOf(kind_).outdatedLevel);
    AddDirtyRect(changed);
    hub_.RequestRebuild();
}

void PPreview::Invalidate(Rebuild rebuild) {
    InvalidateRect(GetBounds());
    if (rebuild == Rebuild::kNow) {
        hub_.RebuildIfRequested();
    }
}

bool PPreview::Accepts(StageChange change) const {
    const KindTraits& traits = TraitsOf(kind_);
    return reduced_ ? change == StageChange::kScaledSource || change == traits.reducedResult
                    : change == StageChange::kSource || change == traits.fullSizeResult;
}

void PPreview::OnSourceChanged(const CIntRect& rect, StageChange change) {
    if (Accepts(change)) {
        InvalidateRect(reduced_ ? rect : rect + (GetBounds().TopLeft() - imageRect_.TopLeft()));
    }
}

void PPreview::ResetLevels() {
    LowerLevelsInTileRange(GetAllTiles(), 0);
    SetTileRangeDirty(GetAllTiles());
}

std::optional<PreviewTileImage> PPreview::GetTileImage(int column, int row, const CIntRect& clip) const {
    const CIntRect tile = GetTileRect(column, row);
    const CIntRect part = tile.Intersection(clip);
    if (part.IsEmpty()) {
        return std::nullopt;
    }
    const bool made = pixmap_ && GetTileLevel(column, row) >= kDrawableLevel;
    // Before the shared image is taken: making the pattern draws too.
    const CPixmap& pixels = made ? *pixmap_ : GetFilter()->GetTransparencyPattern32(hub_.GetTileSize());

    const CIntRect imageRect = part.MovedTo({});
    CImage& image = GetDrawTools()->GetBlendBufferImage(imageRect);
    CopyPixmapPlanes(image.GetPixmap(), pixels, imageRect, made ? part : part - tile.TopLeft());
    if (made && showSource_) {
        HighlightPixels(image.GetPixmap(), imageRect, kHighlightThreshold,
                        GetFilter()->GetParameterSet()->markingColor);
    }
    return PreviewTileImage{&image, imageRect, part};
}

}  // namespace Project
