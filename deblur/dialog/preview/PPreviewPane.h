// The large zoomable preview. It shows the image tile by tile from the best preview stage that has pixels, draws the
// tools' overlays on top, and hands the mouse to the right tool. User-interface thread only.
//
// Image coordinates are the document's pixels; view coordinates are the pane's units; stage coordinates are the device
// pixels of the image at the current zoom, or at 100% while it is enlarged.
#pragma once

#include <memory>
#include <optional>

#include "deblur/dialog/preview/PreviewTip.h"
#include "deblur/filter/stages/PreviewView.h"
#include "welkin/assembled/CScroller.h"
#include "welkin/runtime/process/CTimer.h"
#include "welkin/views/panes/CZoomPane.h"

namespace Project {

class PImageHub;
class PKernelIndicator;
class PTool;

class PPreviewScroller final : public CScroller {
public:
    using CScroller::CScroller;
};

// kWhole includes what is scrolled out of sight.
enum class ImageExtent { kVisible, kWhole };
// kPreferred gives the region tool the events that miss the Blur Direction tool's stroke.
enum class RegionToolClaim { kOwnControls, kPreferred };

class PPreviewPane final : public CZoomPane, public PreviewView {
public:
    // Needs the running dialog. The hub works for this pane from now on.
    PPreviewPane(CView* parent, UlxGeneratorContext& context);
    ~PPreviewPane() override;

    // --- Between image and view coordinates; nothing is rounded --------------------------------------------------

    // View units per image pixel.
    [[nodiscard]] float GetViewZoom() const;
    [[nodiscard]] CDoublePoint ImageToViewPoint(CDoublePoint point) const;
    [[nodiscard]] CDoublePoint ImageToViewPoint(CFloatPoint point) const {
        return ImageToViewPoint(CDoublePoint(point));
    }
    [[nodiscard]] CDoubleRect ImageToViewRect(const CDoubleRect& rect) const;
    [[nodiscard]] CDoubleRect ImageToViewRect(const CFloatRect& rect) const {
        return ImageToViewRect(CDoubleRect(rect));
    }
    [[nodiscard]] CDoublePoint ViewToImagePoint(CDoublePoint point) const;
    [[nodiscard]] CDoubleRect ViewToImageRect(const CDoubleRect& rect) const;
    // In view coordinates.
    [[nodiscard]] CDoubleRect GetVisibleImageRect(ImageExtent extent = ImageExtent::kVisible) const;
    // All four edges count.
    [[nodiscard]] bool IsOverVisibleImage(CDoublePoint point) const;

    // --- Zooming and scrolling -----------------------------------------------------------------------------------

    // An empty rectangle fits the whole image.
    void ZoomToImageRect(const CFloatRect& rect);
    // Scrolls a part of the image into sight, or zooms to it when it is too large for that. True when the view changed.
    bool RevealImageRect(const CFloatRect& rect);
    // Tells the hub how large the image is shown, and how much coarser the rough preview may be.
    void UpdateRoughDownFactor();

    // --- Tools and indicators ------------------------------------------------------------------------------------

    void SetPaneTool(PTool* tool) { tool_ = tool; }
    // Takes the Command or Space that chose the tool out of the event.
    [[nodiscard]] PTool& GetToolForEvent(CPointerEvent& event, RegionToolClaim claim);
    // Never null; good until ResetIndicators.
    [[nodiscard]] PKernelIndicator* GetKernelIndicator() const { return kernelIndicator_.get(); }
    void ResetIndicators();
    // For a change of what lies under the pointer.
    void RefreshTipAtPointer();
    void HideTip();

    // --- Redrawing -----------------------------------------------------------------------------------------------

    // For something that has moved, in image coordinates, with room for the handles and labels around it.
    void InvalidateImageRects(const CFloatRect& previous, const CFloatRect& current);
    void InvalidateStageRect(const CIntRect& rect);
    // Both redraw after a twentieth of a second; requests that come meanwhile are dropped.
    void ScheduleRefreshRect(const CDoubleRect& viewRect);
    void ScheduleRefresh() { ScheduleRefreshRect({}); }

    // PreviewView
    uint32_t StepVisibleTiles(CPixProcess& stage) override;
    void OnPreviewTileDone(const CIntRect& rect) override { InvalidateStageRect(rect); }
    void OnPreviewStatusChanged() override { Invalidate(); }

    // CZoomPane
    void ZoomIn(Anchor anchor = {}) override;
    void ZoomOut(Anchor anchor = {}) override;
    void ApplyFitScale(FitLimit limit) override;

    // CView
    void UpdateScaleAll() override;
    void DrawContentMiddle(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override;
    void MouseMove(const CPointerEvent& event) override;
    void MouseLeave() override;
    void AdjustCursor(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    void RightMouseDown(const CMouseEvent& event) override;
    bool LeftMultiClick(const CMouseEvent& event, std::uint32_t count) override;
    void ShowTip(const CPointerEvent& event) override;
    void ShowHelp(const CPointerEvent& event) override;

private:
    // CZoomPane
    void ScaleChanged() override;
    void ZoomChanged() override;

    [[nodiscard]] CDoubleRect GetImageInContentUnits() const;
    [[nodiscard]] CIntRect GetStageBounds() const;
    // With a unit to spare all round.
    [[nodiscard]] CIntRect ViewToStageRect(const CDoubleRect& rect) const;

    // False when the area meets no tile.
    bool DrawTiles(const CDrawArea& area) const;
    void DrawOverlays();
    void FlushScheduledRefresh();
    [[nodiscard]] std::optional<PreviewTip> FindPreviewTip(CDoublePoint point) const;

    PImageHub& hub_;
    const CIntRect filterRect_;  // The host's, which is refined first; the hub's is the whole image.
    float uiScale_;              // The scale factor for which the content was laid out.
    PTool* tool_;
    std::unique_ptr<PKernelIndicator> kernelIndicator_;
    std::unique_ptr<CTip> tip_;
    CTimer refreshTimer_;
    CDoubleRect pendingRefresh_;  // Empty for the whole pane.
};

}  // namespace Project
