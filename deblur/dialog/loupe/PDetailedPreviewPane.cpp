/*
 * Draws the docked loupe and answers the mouse over it. FollowPoint moves the shared centre in the
 * preview manager and starts two timers: a short one that refreshes the visible views, and a
 * longer one that ends in Settle. Until then an unlocked pane draws source pixels; afterwards, or
 * when locked and not being dragged, it asks for deblurred ones. A press goes to the bar's
 * buttons, the zoom choices and the estimation buttons before it can begin a drag of the picture.
 * Drawing also writes the centre back, so the stored value matches what is on show.
 */
#include "deblur/dialog/loupe/PDetailedPreviewPane.h"

#include "deblur/dialog/loupe/LoupeGeometry.h"
#include "deblur/dialog/loupe/LoupeTrackers.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/filter/model/ImageArea.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"

namespace Project {
namespace {

// The first is how long the centre must stay put before a deblur is asked for; the second, about
// 67 milliseconds, is the wait between following the pointer and the refresh.
constexpr double kSettleSeconds = 0.3;
constexpr double kRefreshSeconds = 1.0 / 15;

constexpr double kLowWorkArea = 800;
constexpr double kHeightGivenUp = 29;

constexpr double kTopMargin = 3;
constexpr double kBarHeight = 22;
constexpr int kLabelFontSize = 10;

// From the pane's bottom-left corner.
constexpr CDoubleRect kZoomChoices{6, -21, 94, -1};
constexpr CDoubleRect kPreviewZoomChoice{94, -21, 130, -1};
// This button reaches from 30 to 58 above the pane's bottom and the bar is 22 high, so it lies
// over the picture's area, not in the bar.
constexpr CDoubleRect kEnhanceButton{8, -58, 36, -30};
constexpr CDoubleRect kFailureBadge{47, -51, 100, -34};
constexpr CDoublePoint kZoomLabels{8, -7};
constexpr CDoublePoint kPreviewZoomLabel{98, -7};
// From its bottom-right corner; the progress bar's left end counts from the left.
constexpr CDoubleRect kCancelButton{-48, -55, -31, -38};
constexpr CDoubleRect kProgressBar{40, -51, -57, -42};
// Each edge's distance from that corner, which grows with the interface.
constexpr CDoubleRect kLockButton{23, 18, 9, 4};
constexpr CDoubleRect kUndockButton{47, 17, 30, 4};

// The distances are made negative and added to the bottom-right corner. At a factor of 1 with that
// corner at 200, 300, the lock button's 23, 18, 9, 4 becomes 177, 282 to 191, 296. Truncating
// keeps the offsets whole.
CDoubleRect PlaceBarButton(const CView& pane, const CDoubleRect& distances) {
    const auto scaled = [&](double length) { return -std::trunc(ScaleByUiFactor(length, pane.GetNoScaleUIForFont())); };
    return CDoubleRect(scaled(distances.left), scaled(distances.top), scaled(distances.right),
                       scaled(distances.bottom)) +
           pane.GetBounds().BottomRight();
}

CDoublePoint GetBottomLeft(const CView& pane) {
    return {pane.GetBounds().left, pane.GetBounds().bottom};
}

// Integer halving gives a whole pixel: a span of 10..111 is 101 long, half of that is 50, and the
// centre is 60. FollowPoint and DrawContent both use this, so their centres can be compared
// exactly.
CDoublePoint GetWholeCentre(const CIntRect& rect) {
    return CDoublePoint(rect.TopLeft() + rect.Size() / 2);
}

}  // namespace

PDetailedPreviewPane::PDetailedPreviewPane(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context),
      manager_(*GetPreviewManager()),
      settleTimer_(kSettleSeconds, this),
      refreshTimer_(kRefreshSeconds, this),
      tip_(*this),
      canvas_(*this),
      unlockedIcons_(CStateIconSet::CStateIconSetNamed("Alpha_15006")),
      lockedIcons_(CStateIconSet::CStateIconSetNamed("Alpha_15007")),
      undockIcons_(CStateIconSet::CStateIconSetNamed("Alpha_15008")) {
    // Both callbacks stop their own timer, so each start leads to a single run.
    settleTimer_.SetCallback([this] { Settle(); });
    refreshTimer_.SetCallback([this] {
        refreshTimer_.Stop();
        RefreshVisible(true);
    });
}

PDetailedPreviewPane::~PDetailedPreviewPane() {
    // Called here, while the timers, the canvas and the other members still exist.
    Dispose();
}

void PDetailedPreviewPane::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    // A container without a window, or a record without a height, is left as it is.
    const CWindow* window = container.GetWindow();
    if (window && context.record.height && window->GetWorkArea().Height() <= kLowWorkArea) {
        *context.record.height -= kHeightGivenUp;
    }
}

bool PDetailedPreviewPane::IsKernelToolCurrent() {
    const PDialog* dialog = GetDialog();
    // Without a dialog or a current tool the answer is false.
    const CTool* tool = dialog ? dialog->GetToolSet()->GetCurrentTool() : nullptr;
    return tool && (tool->GetID() == kKernelRegionTool || tool->GetID() == kManualKernelTool);
}

// --- Geometry --------------------------------------------------------------------------------------------------------

CDoubleRect PDetailedPreviewPane::GetImageArea() const {
    const CDoubleRect bounds = GetBounds();
    // A pane of 200 by 220 at 0, 0 has its image area from 3 to 198 in height.
    return {bounds.left, bounds.top + kTopMargin, bounds.right, bounds.bottom - kBarHeight};
}

CDoubleRect PDetailedPreviewPane::GetImageRect() const {
    const CDoubleRect area = GetImageArea();
    // The whole image in view units: 100 by 80 pixels at zoom 1 and scale 2 take 50 by 40 units,
    // centred in the area. A larger image is cut to the area by the intersection.
    const CDoublePoint wholeImage =
        CDoublePoint(Project::GetImageRect().Size()) * (manager_.GetLoupeZoom() / GetScaleFactor());
    return RectAround(area.Center(), wholeImage).Intersection(area);
}

CDoubleRect PDetailedPreviewPane::GetLockButtonRect() const {
    return PlaceBarButton(*this, kLockButton);
}

CDoubleRect PDetailedPreviewPane::GetUndockButtonRect() const {
    return PlaceBarButton(*this, kUndockButton);
}

LoupeControls PDetailedPreviewPane::GetControls() const {
    const CDoublePoint left = GetBottomLeft(*this);
    const CDoublePoint right = GetBounds().BottomRight();
    // The two ends hang on different edges, so the bar grows with the pane: at a width of 200 from
    // 0 it runs from 40 to 143.
    CDoubleRect progressBar = kProgressBar + left;
    progressBar.right = right.x + kProgressBar.right;
    return {.manager = manager_,
            .zoomChoices = kZoomChoices + left,
            .previewZoomChoice = kPreviewZoomChoice + left,
            .enhanceButton = kEnhanceButton + left,
            .progressBar = progressBar,
            .cancelButton = kCancelButton + right};
}

// --- Drawing ---------------------------------------------------------------------------------------------------------

void PDetailedPreviewPane::DrawContent(const CDrawArea& area) {
    CImage& image = canvas_.GetImage();
    // The canvas keeps its old pixels and a small image does not cover the area, so the background
    // is laid down first.
    image.FillRect(GetBounds(), GetBackgroundPaint().paint);

    const CIntRect shown = RoundToPixels(manager_.GetCurrentLoupeRect(LoupeFit::kClamp));
    if (!shown.IsEmpty()) {
        // A drag shows the source whatever the lock says. Without a drag a locked pane counts as
        // at rest even if settled_ is still false, while an unlocked one has to wait for Settle.
        const bool atRest = !LoupeTracker::GetRunning() && (locked_ || settled_);
        canvas_.DrawPixels(atRest ? GetDeblurredPixels(shown) : GetSourcePixels(shown), GetImageRect(),
                           manager_.GetMaskDisplay());
        // This pulls a centre near the image's edge in to where the picture really is.
        manager_.SetLoupeCentre(GetWholeCentre(shown));
    }
    canvas_.DrawEdgeLines(GetImageArea());
    DrawControls(image);
    canvas_.CopyTo(area.GetPort());
}

void PDetailedPreviewPane::DrawControls(CSystemPort& port) const {
    // The open lock needs both an unlocked pane and one of the two kernel tools. Under another
    // tool the lock is drawn closed, and ToggleLock treats a click there as a wish to unlock.
    const CStateIconSet& lockIcons = !locked_ && IsKernelToolCurrent() ? unlockedIcons_ : lockedIcons_;
    port.DrawPixmapPair(lockIcons.GetNormalPixmap(), GetLockButtonRect());
    port.DrawPixmapPair(undockIcons_.GetNormalPixmap(), GetUndockButtonRect());

    const CDoublePoint left = GetBottomLeft(*this);
    const PPreviewManager::LabelStyle labels{GetDrawTools()->GetHighContrastTextColor(), kLabelFontSize};
    manager_.DrawZoomChoices(port, kZoomLabels + left, labels);
    manager_.DrawPreviewZoomChoice(port, kPreviewZoomLabel + left, labels, kAlign_Left);
    GetControls().DrawEstimationControls(port);
    manager_.DrawEstimationFailedBadge(port, kFailureBadge + left, PPreviewManager::BadgeBackground::kDark);
}

// --- Following the pointer -------------------------------------------------------------------------------------------

void PDetailedPreviewPane::FollowPoint(CDoublePoint point) {
    if (manager_.GetLoupeMode() != LoupeMode::kDocked) {
        return;
    }
    // Compared as drawing leaves it, or a resting pointer, which is reported again and again, would never settle.
    const CDoublePoint pixel = CDoublePoint::FloorDoublePoint(point);
    const CDoublePoint centre = GetWholeCentre(RoundToPixels(manager_.GetLoupeRect(pixel, 0, LoupeFit::kClamp)));
    // Near the image's edge several pointer positions clamp to the same centre. They do not
    // restart the settling time, though the refresh below is still asked for.
    if (centre != manager_.GetLoupeCentre()) {
        manager_.SetLoupeCentre(centre);
        settled_ = false;
        // Stopping first makes the wait begin anew, so a pointer that keeps moving the centre puts
        // Settle off until it has paused for 0.3 seconds.
        settleTimer_.Stop();
        settleTimer_.Start();
    }
    refreshTimer_.Start();
}

void PDetailedPreviewPane::Settle() {
    settleTimer_.Stop();
    manager_.UpdateRegionAvailability();
    // Set before the redraw, since DrawContent reads it to choose the deblurred pixels.
    settled_ = true;
    Invalidate();
}

// --- The mouse -------------------------------------------------------------------------------------------------------

void PDetailedPreviewPane::LeftMouseDown(const CMouseEvent& event) {
    if (manager_.GetLoupeMode() != LoupeMode::kDocked) {
        return;
    }
    const CDoublePoint point = event.position;
    const LoupeControls controls = GetControls();
    if (GetLockButtonRect().Contains(point)) {
        ToggleLock();
    } else if (GetUndockButtonRect().Contains(point)) {
        Undock();
    } else if (controls.PickZoom(point)) {
        Invalidate();
    } else if (!controls.PressButton(event) && GetImageRect().Contains(point)) {
        PHandTracker(*this).Track(event);
    }
}

void PDetailedPreviewPane::ToggleLock() {
    if (IsKernelToolCurrent()) {
        locked_ = !locked_;
    } else {
        // Under another tool the click brings the kernel tool back and leaves the pane unlocked,
        // whatever locked_ was before. The flag is set after the selection, so this value is the
        // one that stands.
        PToolSet& tools = *GetDialog()->GetToolSet();
        tools.SelectToolById(tools.GetKernelToolId());
        locked_ = false;
    }
    Invalidate();
}

void PDetailedPreviewPane::Undock() {
    GetDialog()->GetToolSet()->SelectToolById(kKernelRegionTool);
    // The loupe's centre is in image pixels, so the preview pane turns it into a point of its
    // view. Without that pane the tool changes but no floating loupe is asked for.
    if (const PPreviewPane* pane = GetPreviewPane()) {
        manager_.ShowFloatingLoupeAt(pane->ImageToViewPoint(manager_.GetLoupeCentre()));
    }
}

void PDetailedPreviewPane::AdjustCursor(const CPointerEvent& event) {
    // The open hand appears just where a press could drag the picture: docked, over the image, and
    // not over a button.
    const bool pans = manager_.GetLoupeMode() == LoupeMode::kDocked && GetImageRect().Contains(event.position) &&
                      !GetControls().IsOverButton(event.position);
    LoupeTracker::SetCursor(pans);
}

// --- Tips and help ---------------------------------------------------------------------------------------------------

LoupeTip PDetailedPreviewPane::GetTipAt(CDoublePoint point) const {
    if (const CDoubleRect lock = GetLockButtonRect(); lock.Contains(point) && locked_) {
        return {"$$$/Deblur/DetailTip/UnlockTip=Unlock detail",
                "$$$/Deblur/Help/UnlockTip=Unlock the preview in the Detail loupe to have it show the area under the "
                "cursor.",
                lock};
    } else if (lock.Contains(point)) {
        return {"$$$/Deblur/DetailTip/LockTip=Lock detail",
                "$$$/Deblur/Help/LockTip=Lock the preview in the Detail loupe to show the area the user has selected "
                "by clicking on the Preview pane.",
                lock};
    }
    if (GetUndockButtonRect().Contains(point)) {
        return {"$$$/Deblur/DetailTip/SwitchTip=Undock Detail (Q)",
                "$$$/Deblur/Help/SwitchTip=Undock the Detail loupe to have it appear on the Preview pane.",
                GetUndockButtonRect()};
    }
    const LoupeControls controls = GetControls();
    if (controls.IsOverZoom(point)) {
        return {"$$$/Deblur/DetailTip/ZoomInTip=Zoom in/out Detail loupe",
                "$$$/Deblur/Help/ZoomInTip=Zoom the preview in the Detail loupe in or out.", controls.zoomChoices};
    }
    // Points over neither the bar's buttons nor the zoom choices are left to the estimation
    // buttons.
    return controls.GetButtonTip(point, "$$$/Deblur/DetailTip/StopEstimationTip=Cancel Estimation");
}

void PDetailedPreviewPane::ShowTip(const CPointerEvent& event) {
    tip_.Show(GetTipAt(event.position));
}

void PDetailedPreviewPane::ShowHelp(const CPointerEvent& event) {
    ShowLoupeHelp(GetTipAt(event.position).help);
}

void PDetailedPreviewPane::MouseLeave() {
    ShowLoupeHelp({});
}

}  // namespace Project
