// How the preview pane draws, and when.
#include "deblur/dialog/preview/PKernelIndicator.h"
#include "deblur/dialog/preview/PKernelRegionTool.h"
#include "deblur/dialog/preview/PManualKernelTool.h"
#include "deblur/dialog/preview/PPreviewIndicator.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PPreview.h"
#include "deblur/filter/stages/PResult.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/ports/PixelScope.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/Math.h"

namespace Project {

namespace {

// How far handles, knobs and labels may reach beyond the rectangle that they belong to, in view units.
constexpr double kOverlayReach = 50;

// Which preview has the best pixels for a tile.
class StageChoice {
public:
    // The switches are read once, so that all the tiles of one draw are chosen by the same rules.
    // The stages are held by reference, so a choice is made afresh for each draw and must not
    // outlive the hub's previews.
    explicit StageChoice(PImageHub& hub)
        : rough_(*hub.GetRoughPreview()),
          fast_(*hub.GetFastPreview()),
          accurate_(*hub.GetAccuratePreview()),
          deblurring_(Parameters().preview && Collection().HasUsableActiveKernel()),
          accurateWanted_(Parameters().accuratePreview),
          accurateDue_(hub.GetFullResult()->GetRemainingCount() == 0 || hub.IsPreviewReady()) {}

    [[nodiscard]] const PPreview& For(int column, int row) const {
        if (!deblurring_) {
            // Both show the source then, but the hub leaves the accurate one alone when it is not wanted.
            return accurateWanted_ ? accurate_ : rough_;
        }
        // Both comparisons are strict, so a tie goes to the cheaper stage. With rough and fast
        // both at level 2, rough is taken; accurate then replaces it at level 3 but not at level
        // 2.
        const auto level = [&](const PPreview& stage) { return stage.GetTileLevel(column, row); };
        const PPreview& coarse = level(fast_) > level(rough_) ? fast_ : rough_;
        // The accurate stage is held back, however good its tile, until the full result has
        // nothing remaining or the hub reports the preview ready.
        return accurateWanted_ && accurateDue_ && level(accurate_) > level(coarse) ? accurate_ : coarse;
    }

private:
    const PPreview& rough_;
    const PPreview& fast_;
    const PPreview& accurate_;
    const bool deblurring_;
    const bool accurateWanted_;
    const bool accurateDue_;
};

}  // namespace

void PPreviewPane::DrawContentMiddle(const CDrawArea& area) {
    // The dialog is tested first because the overlays dereference it. When the update touches no
    // tile, the base class draws instead, and neither overlays nor indicator appear.
    if (GetDialog() == nullptr || !DrawTiles(area)) {
        CZoomPane::DrawContentMiddle(area);
        return;
    }
    if (Parameters().AreRegionsShown()) {
        DrawOverlays();
    }
    // Comes last, so that it lies over tiles and overlays, and is drawn even while the regions are
    // hidden.
    PPreviewIndicator(*this).DrawPreviewIndicator();
}

// Answers whether the update touches any tile, not whether anything was painted: a tile without an
// image is skipped and still counts.
bool PPreviewPane::DrawTiles(const CDrawArea& area) const {
    const CIntRect update = ViewToStageRect(area.GetBounds());
    // The fast preview supplies the range for whichever stage is chosen later, so the stages must
    // share one tile grid.
    const TileRange tiles = hub_.GetFastPreview()->GetTileRange(update);
    const CIntRect stageBounds = GetStageBounds();
    const CIntRect devicePixels(ScaleRectRounded(GetContentRect(), GetScaleFactor()));
    const StageChoice choice(hub_);

    // The destinations below are in device pixels, so this scope has to last through the loop.
    const PixelScope inPixels(area.GetPort());
    for (const auto [column, row] : tiles) {
        if (const auto tile = choice.For(column, row).GetTileImage(column, row, update)) {
            // An edge shared by two tiles is rounded the same way for both, so that they meet
            // without a gap. With 100 stage pixels on 150 device pixels, an edge at 33 falls at
            // 49.5 and becomes 50 for either tile.
            const CIntRect destination = MapRectBetween(tile->stageRect, stageBounds, devicePixels, Ceiling);
            area.GetPort().CopyBits(*tile->image, CDoubleRect(tile->imageRect), CDoubleRect(destination));
        }
    }
    return !tiles.IsEmpty();
}

void PPreviewPane::DrawOverlays() {
    const PToolSet& tools = *GetDialog()->GetToolSet();
    tools.GetRegionTool().DrawOverlay(*this);
    if (tool_ == &tools.GetManualKernelTool()) {
        tool_->DrawOverlay(*this);
    }
    // Drawn over the tools' overlays, which matches the input side, where the indicator is asked
    // before the region and manual kernel tools.
    kernelIndicator_->Draw();
}

void PPreviewPane::InvalidateImageRects(const CFloatRect& previous, const CFloatRect& current) {
    // The margin is added after the conversion to view units, so it stays the same at any zoom: a
    // change that covers 100 to 200 in the view redraws at least 50 to 250.
    const CDoubleRect changed = ImageToViewRect(previous.Union(current)).InsetBy(-kOverlayReach, -kOverlayReach);
    InvalidateInteriorRegion(CRegion(CDoubleRect(EnclosingIntRect(changed))));
}

void PPreviewPane::InvalidateStageRect(const CIntRect& rect) {
    const CDoubleRect shown = MapRect(CDoubleRect(rect), CDoubleRect(GetStageBounds()), GetContentRect());
    // Rounds outwards, then adds one unit on each side: 10.4 to 20.2 becomes 10 to 21, then 9 to
    // 22. Only the part over the visible image is redrawn.
    const CDoubleRect changed =
        CDoubleRect(EnclosingIntRect(shown)).InsetBy(-1, -1).Intersection(GetVisibleImageRect());
    if (!changed.IsEmpty()) {
        InvalidateOwnRegion(CRegion(changed));
    }
}

void PPreviewPane::ScheduleRefreshRect(const CDoubleRect& viewRect) {
    if (!refreshTimer_.IsRunning()) {
        pendingRefresh_ = viewRect;
        refreshTimer_.Start();
    }
}

void PPreviewPane::FlushScheduledRefresh() {
    refreshTimer_.Stop();
    // An empty pending rectangle stands for the whole pane. With the timer stopped first, the next
    // ScheduleRefreshRect can start it again.
    RefreshRegion(CRegion(pendingRefresh_.IsEmpty() ? GetBounds() : pendingRefresh_), /*now=*/true);
}

}  // namespace Project
