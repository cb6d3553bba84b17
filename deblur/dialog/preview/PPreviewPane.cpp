// The preview pane's coordinates and zoom, and its dealings with the hub.
#include "deblur/dialog/preview/PPreviewPane.h"

#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/PKernelIndicator.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/run/TimingLog.h"
#include "deblur/filter/stages/PImageHub.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/pixels/process/CPixProcess.h"
#include "welkin/views/interaction/CTip.h"

namespace Project {

namespace {

constexpr double kRefreshDelay = 0.05;
// Left free around a rectangle that is zoomed to, in fit cushions, and around one that is scrolled to, in view units.
constexpr double kZoomMargin = 4;
constexpr double kRevealMargin = 6;

// How far a span sticks out of the visible one: negative at the low end.
double Overhang(double low, double high, double visibleLow, double visibleHigh) {
    // With 0 to 100 visible, a span from 110 to 130 gives 30, one from -12.5 to 20 gives -12, and
    // one inside gives 0. The fraction is cut off, so scrolling goes by whole units. If both ends
    // stick out, the low end decides.
    return std::trunc(low < visibleLow ? low - visibleLow : std::max(high - visibleHigh, 0.0));
}

}  // namespace

PPreviewPane::PPreviewPane(CView* parent, UlxGeneratorContext& context)
    : CZoomPane(parent, context, {}, kScreenResolution, 1.0, ReadZoomLimits(context)),
      hub_(*GetFilter()->GetImageHub()),
      filterRect_(GetFilter()->GetFilterRect()),
      uiScale_(GetScaleFactor()),
      tool_(&GetDialog()->GetToolSet()->GetCurrentPTool()),
      kernelIndicator_(std::make_unique<PKernelIndicator>(*this)),
      refreshTimer_(kRefreshDelay) {
    refreshTimer_.SetCallback([this] { FlushScheduledRefresh(); });
    SetDrawBuffer(true);
    SetEntireScroll();  // The status indicator stays in its corner.

    // From here on the hub may call this pane through PreviewView, until the destructor detaches
    // it.
    hub_.AttachView(this);
    const CDoublePoint resolution(GetFilter()->GetHorizontalResolution(), GetFilter()->GetVerticalResolution());
    SetScaling({.content = GetImageInContentUnits(), .baseResolution = resolution, .localResolution = resolution});
    UpdateZoomLimits();
}

PPreviewPane::~PPreviewPane() {
    Dispose();
    // The hub was given a pointer to this pane; without this line it would go on calling a pane
    // that is gone.
    hub_.AttachView(nullptr);
}

void PPreviewPane::ResetIndicators() {
    kernelIndicator_ = std::make_unique<PKernelIndicator>(*this);
}

// At a zoom of 1, an image pixel takes one device pixel whatever the interface's scale.
CDoubleRect PPreviewPane::GetImageInContentUnits() const {
    // With an interface scale of 2, an image 1000 pixels wide takes 500 content units.
    return UnscaleRect(CDoubleRect(hub_.GetFilterRect()));
}

float PPreviewPane::GetViewZoom() const {
    // The zoom counts device pixels, so the interface scale is divided out: a zoom of 1 at a scale
    // of 2 is 0.5 view units per image pixel.
    return static_cast<float>(GetZoom() / GetScaleFactor());
}

CDoublePoint PPreviewPane::ImageToViewPoint(CDoublePoint point) const {
    // The image's own origin is subtracted first, as it need not be zero. With the origin at (100,
    // 0), a view zoom of 0.5 and the content at (10, 10), the image point (150, 40) lands at (35,
    // 30). ViewToImagePoint undoes these steps in reverse and must be changed along with them.
    return (point - CDoublePoint(hub_.GetFilterRect().TopLeft())) * GetViewZoom() + GetContentRect().TopLeft();
}

CDoubleRect PPreviewPane::ImageToViewRect(const CDoubleRect& rect) const {
    return CDoubleRect::FromOriginAndSize(ImageToViewPoint(rect.TopLeft()), rect.Size() * GetViewZoom());
}

CDoublePoint PPreviewPane::ViewToImagePoint(CDoublePoint point) const {
    return (point - GetContentRect().TopLeft()) / GetViewZoom() + CDoublePoint(hub_.GetFilterRect().TopLeft());
}

CDoubleRect PPreviewPane::ViewToImageRect(const CDoubleRect& rect) const {
    return CDoubleRect::FromOriginAndSize(ViewToImagePoint(rect.TopLeft()), rect.Size() / GetViewZoom());
}

CDoubleRect PPreviewPane::GetVisibleImageRect(ImageExtent extent) const {
    return extent == ImageExtent::kWhole ? GetContentRect() : GetContentRect().Intersection(GetBounds());
}

bool PPreviewPane::IsOverVisibleImage(CDoublePoint point) const {
    return Touches(GetVisibleImageRect(), point);
}

CIntRect PPreviewPane::GetStageBounds() const {
    return EnclosingIntRect(ScaleRectRounded(GetReferenceRect(), GetScaleFactor()));
}

CIntRect PPreviewPane::ViewToStageRect(const CDoubleRect& rect) const {
    return EnclosingIntRect(ScaleRectRounded(ViewRectToReferenceArea(rect).content, GetScaleFactor()));
}

// Called by the hub to advance a stage where the user can see it. The visible part of the filter's
// rectangle has priority, and the rest of the visible image gets a turn only when nothing was left
// to do there. Zero means that no visible part needed work.
uint32_t PPreviewPane::StepVisibleTiles(CPixProcess& stage) {
    const CDoubleRect visible = GetVisibleImageRect();
    // The negative inset widens the rectangle by one unit on each side, so that its border is
    // covered too.
    const CDoubleRect filtered = visible.Intersection(ImageToViewRect(CDoubleRect(filterRect_)).InsetBy(-1, -1));
    for (const CDoubleRect& rect : {filtered, visible}) {
        if (const uint32_t steps = rect.IsEmpty() ? 0 : stage.StepRect(ViewToStageRect(rect))) {
            return steps;
        }
    }
    return 0;
}

void PPreviewPane::UpdateRoughDownFactor() {
    const CIntPoint visible(ScaleRectRounded(ViewRectToReference(GetBounds()), GetScaleFactor()).Size());
    const CIntRect image = GetStageBounds();
    // The smaller of view and image counts, since neither pixels out of sight nor empty space
    // around a small image cost anything. For a view of 1600, an image of 4000 and a cap of 800,
    // the factor is 2; an image of 600 gives 1.
    const int longerSide = std::min(LargerExtent(visible), LargerExtent(image.Size()));
    // A cap of zero or less becomes 1, which keeps the division below defined.
    const int cap = std::max(Parameters().previewCap, 1);
    const double factor = longerSide > cap ? static_cast<double>(longerSide) / cap : 1.0;

    WriteLogLine("Visible View Area (Device): [%d, %d].", visible.x, visible.y);
    WriteLogLine("Image Dimesion: [%d, %d].", image.Width(), image.Height());
    WriteLogLine("Use rough down factor: %lf.", factor);
    hub_.SetDisplayRect(image, factor);
}

void PPreviewPane::ZoomToImageRect(const CFloatRect& rect) {
    // Also keeps an empty size out of the divisions below.
    if (rect.IsEmpty()) {
        ApplyFitScale(FitLimit::kShrinkOnly);
        return;
    }
    const CDoubleRect target = UnscaleRect(CDoubleRect(rect));
    const double margin = kZoomMargin * GetFitCushion();
    const CDoublePoint room = GetBounds().InsetBy(margin, margin).Size();
    // The smaller ratio makes both sides fit: room of 600 by 400 for a target of 300 by 100 allows
    // 2 and 4, so the zoom is 2.
    const double zoom = std::min(room.x / target.Width(), room.y / target.Height());
    // An unchanged zoom would not centre the anchor, hence the detour.
    SetZoom(zoom == 1.0 ? 0.5 : 1.0, target.Center());
    SetZoom(zoom, target.Center());
}

bool PPreviewPane::RevealImageRect(const CFloatRect& rect) {
    const CDoubleRect visible = GetVisibleImageRect();
    const CDoubleRect shown = ImageToViewRect(rect);
    // Being too large in one direction is enough, as scrolling could never show the whole
    // rectangle.
    if (shown.Width() > visible.Width() || shown.Height() > visible.Height()) {
        ZoomToImageRect(rect);
        return true;
    }
    // The margin is cut off at the image's edge. Otherwise a rectangle at the border would ask for
    // space beyond the image and never count as visible.
    const CDoubleRect wanted = ClampEdges(shown.InsetBy(-kRevealMargin, -kRevealMargin), GetContentRect());
    if (visible.Contains(wanted)) {
        return false;
    }
    ScrollBy({Overhang(wanted.left, wanted.right, visible.left, visible.right),
              Overhang(wanted.top, wanted.bottom, visible.top, visible.bottom)});
    return true;
}

void PPreviewPane::ZoomIn(Anchor anchor) {
    CZoomPane::ZoomIn(anchor);
    GetPreviewManager()->UpdateZoomAndClampCentre();
}

void PPreviewPane::ZoomOut(Anchor anchor) {
    CZoomPane::ZoomOut(anchor);
    GetPreviewManager()->UpdateZoomAndClampCentre();
}

void PPreviewPane::ApplyFitScale(FitLimit limit) {
    CZoomPane::ApplyFitScale(limit);
    // The rough factor depends on how much of the image is in view, so it is worked out again
    // whenever the fit or the scale changes.
    UpdateRoughDownFactor();
}

void PPreviewPane::ScaleChanged() {
    CZoomPane::ScaleChanged();
    UpdateRoughDownFactor();
}

void PPreviewPane::ZoomChanged() {
    if (PDialog* dialog = GetDialog()) {
        dialog->UpdateZoomControls(/*redrawNow=*/true);
        dialog->UpdateTitle();
    }
}

// The image keeps its apparent size.
void PPreviewPane::UpdateScaleAll() {
    CZoomPane::UpdateScaleAll();
    // Stores the new scale and yields the old one, which the next lines need for the ratio.
    const float previousScale = std::exchange(uiScale_, GetScaleFactor());
    const ZoomLimits limits = GetZoomLimits();
    // Going from a scale of 1 to 2 turns a zoom of 1 into 2, and GetViewZoom still gives 1. At the
    // zoom limits the clamp wins, and the apparent size does change.
    const double zoom = std::max(std::min(GetZoom() * uiScale_ / previousScale, limits.maximum), limits.minimum);
    SetScaling({.content = GetImageInContentUnits(), .scale = {zoom, zoom}});
    ZoomChanged();
    if (PPreviewManager* manager = GetPreviewManager()) {
        manager->DockFloatingLoupe(Animate::kNo);
    }
}

}  // namespace Project
