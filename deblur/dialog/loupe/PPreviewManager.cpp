// Where the loupe is, and which of its views shows it.
#include "deblur/dialog/loupe/PPreviewManager.h"

#include "deblur/dialog/loupe/LoupeGeometry.h"
#include "deblur/dialog/loupe/PDetailedPreviewPane.h"
#include "deblur/dialog/loupe/PMultiPreviewWindow.h"
#include "deblur/dialog/loupe/PPreviewWindow.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"

namespace Project {
namespace {

constexpr double kUndockRetrySeconds = 0.1;
constexpr int kWidestTwoUpPicture = 512;
constexpr double kTwoUpAspect = 0.8;
constexpr uint16_t kWarningIcon = 16015;

// In image pixels.
CDoublePoint ChooseTwoUpSize(const CIntRect& image) {
    // An image of 2000 by 1500 gives 512 by 409.6, and one of 300 by 100 gives 300 by 100, as the
    // picture never exceeds the image.
    const double width = std::min(kWidestTwoUpPicture, image.Width());
    return {width, std::min<double>(kTwoUpAspect * width, image.Height())};
}

// The window and the pane share only screen pixels, so the rectangle takes the way through those.
CDoubleRect GetWindowRectIn(const CView* pane, const CWindow* window) {
    return window && window->IsOpen() ? FromScreenPixels(*pane, ToScreenPixels(*window, window->GetBounds()))
                                      : CDoubleRect();
}

}  // namespace

PPreviewManager::PPreviewManager()
    : undockTimer_(kUndockRetrySeconds),
      centre_(GetImageRect().TopLeft() + GetImageRect().Size() / 2),
      enhanceIcons_(CStateIconSet::CStateIconSetNamed("Alpha_15019")),
      pressedEnhanceIcons_(CStateIconSet::CStateIconSetNamed("Alpha_15020")),
      disabledEnhanceIcons_(CStateIconSet::CStateIconSetNamed("Alpha_15021")),
      warningIcon_(CPixmapPair::CPixmapPairFromId(kWarningIcon)) {
    undockTimer_.SetCallback([this] { ShowFloatingLoupe(); });
}

PPreviewManager::~PPreviewManager() {
    DestroyLoupeWindows();
}

void PPreviewManager::CreateLoupeWindows() {
    // Both panes are needed; with either missing, no window is made and the manager stays in
    // docked mode.
    if (!GetPreviewPane() || !GetDetailedPreviewPane()) {
        return;
    }
    previewPane_ = GetPreviewPane();
    dockedPane_ = GetDetailedPreviewPane();
    dockedViewSize_ = dockedPane_->GetImageArea().Size();
    // The size in image pixels is taken as device pixels, so that at zoom 1 one image pixel covers
    // one device pixel.
    twoUpViewSize_ = previewPane_->DeviceToLogical(ChooseTwoUpSize(GetImageRect()));
    floatingLoupe_ = std::make_unique<PPreviewWindow>(*this, *previewPane_, dockedViewSize_);
    twoUpView_ = std::make_unique<PMultiPreviewWindow>(*this, *previewPane_, twoUpViewSize_);
}

void PPreviewManager::DestroyLoupeWindows() {
    // The timer stops first, so that it cannot ask for a loupe that is going away. The pause is
    // released last, because ResumePreviewWork refuses while the 2-up view still counts as shown.
    undockTimer_.Stop();
    floatingLoupe_.reset();
    twoUpView_.reset();
    previewPane_ = nullptr;
    dockedPane_ = nullptr;
    ResumePreviewWork();
}

// --- Place and zoom --------------------------------------------------------------------------------------------------

LoupeMode PPreviewManager::GetLoupeMode() const {
    // An open floating loupe wins over the 2-up view. The latter counts from its waiting phase on,
    // before it has a native window.
    if (floatingLoupe_ && floatingLoupe_->IsOpen()) {
        return LoupeMode::kFloating;
    }
    return twoUpView_ && twoUpView_->IsOpenOrOpening() ? LoupeMode::kTwoUp : LoupeMode::kDocked;
}

CView* PPreviewManager::GetShownView() const {
    switch (GetLoupeMode()) {
        case LoupeMode::kFloating: return floatingLoupe_.get();
        case LoupeMode::kTwoUp: return twoUpView_.get();
        default: return dockedPane_;
    }
}

CDoubleRect PPreviewManager::GetLoupeRect(CDoublePoint centre, float zoom, LoupeFit fit) const {
    // Zoom is in device pixels, the view sizes are in view units. At zoom 2 and a scale factor of
    // 1.5 there are 1.33 units to an image pixel, so a view 200 units wide shows 150 image pixels.
    const float unitsPerPixel = (zoom != 0 ? zoom : zoom_) / (previewPane_ ? previewPane_->GetScaleFactor() : 1);
    const CDoublePoint viewSize = GetLoupeMode() == LoupeMode::kTwoUp ? twoUpViewSize_ : dockedViewSize_;
    return FitLoupeRect(centre, viewSize / unitsPerPixel, CDoubleRect(GetImageRect()), fit);
}

void PPreviewManager::SetLoupeCentre(CDoublePoint centre, RegionSearch search) {
    // The region search runs only if the centre really moved and the caller asked for it.
    if (std::exchange(centre_, centre) != centre && search == RegionSearch::kRun) {
        UpdateRegionAvailability();
    }
}

void PPreviewManager::SetVisibleLoupeCentre(CDoublePoint centre) {
    if (previewPane_) {
        centre_ = ClampInto(centre, previewPane_->ViewToImageRect(previewPane_->GetVisibleImageRect()));
    }
}

bool PPreviewManager::CentreOnActiveKernel() {
    PKernel* kernel = Collection().GetActiveKernel();
    if (!kernel) {
        UpdateRegionAvailability();
        Refresh();
        return false;
    }
    // A kernel without a region of its own stands for the whole image. The centre is reduced to
    // whole pixels and also stored in the kernel's settings; redrawing is left to the caller.
    const CFloatRect region = kernel->GetRegion().IsEmpty() ? CFloatRect(GetImageRect()) : kernel->GetRegion();
    centre_ = CDoublePoint(CIntPoint(region.Center()));
    kernel->GetSettings().loupePosition = centre_;
    return true;
}

float PPreviewManager::GetPreviewZoom() const {
    return previewPane_ ? static_cast<float>(previewPane_->GetZoom()) : 1;
}

void PPreviewManager::SetLoupeZoom(float zoom) {
    zoom_ = zoom;
    // A zoom chosen directly ends the following of the preview.
    follow_ = Follow::kOff;
}

void PPreviewManager::FollowPreviewZoom() {
    // At a preview zoom of 8 the loupe stays at 4 and following is merely requested. Once the
    // preview is back at 2, UpdateZoomAndClampCentre leads here again, and the loupe takes 2 and
    // holds.
    zoom_ = std::clamp(GetPreviewZoom(), kMinimumZoom, kMaximumZoom);
    follow_ = IsPreviewZoomInLoupeRange() ? Follow::kHolding : Follow::kRequested;
}

bool PPreviewManager::IsPreviewZoomInLoupeRange() const {
    return GetPreviewZoom() >= kMinimumZoom && GetPreviewZoom() <= kMaximumZoom;
}

void PPreviewManager::UpdateZoomAndClampCentre() {
    if (follow_ != Follow::kOff) {
        FollowPreviewZoom();
    }
    // The floating loupe works out its own aim again; the other views only need their centre
    // brought back into what the preview shows.
    if (GetLoupeMode() == LoupeMode::kFloating) {
        floatingLoupe_->Reaim();
    } else {
        SetVisibleLoupeCentre(centre_);
    }
    Refresh();
}

void PPreviewManager::SetMaskDisplay(bool on) {
    if (std::exchange(maskDisplay_, on) != on) {
        Refresh();
    }
}

void PPreviewManager::Refresh() {
    // The view can be null before the windows are created, and the 2-up view is not yet visible
    // during its waiting tick.
    if (CView* view = GetShownView(); view && view->IsVisible()) {
        view->Invalidate();
    }
}

// --- The floating loupe and the 2-up view ----------------------------------------------------------------------------

void PPreviewManager::ShowFloatingLoupeAt(CDoublePoint point) {
    // The 2-up view keeps the floating loupe away for as long as it is open or opening.
    if (floatingLoupe_ && PDetailedPreviewPane::IsKernelToolCurrent() && GetLoupeMode() != LoupeMode::kTwoUp) {
        floatingLoupe_->ShowAt(point);
    }
}

void PPreviewManager::ShowFloatingLoupe() {
    if (!previewPane_) {
        return;
    }
    // A run that begins with the loupe floating asks before the dialog has its place on the screen.
    if (!previewPane_->IsVisible()) {
        // The timer calls this method again, and so on until the pane is visible; then it is
        // stopped below.
        undockTimer_.Start();
        return;
    }
    undockTimer_.Stop();
    ShowFloatingLoupeAt(CDoublePoint(CIntPoint(previewPane_->ImageToViewPoint(centre_))));
}

void PPreviewManager::DockFloatingLoupe(Animate animate) {
    if (floatingLoupe_) {
        floatingLoupe_->Dock(animate);
    }
}

bool PPreviewManager::IsFloatingLoupeShown() const {
    // Floating mode implies that the loupe exists, so the pointer needs no test of its own.
    return GetLoupeMode() == LoupeMode::kFloating && !floatingLoupe_->IsUndocking();
}

CDoublePoint PPreviewManager::GetDockedLoupePosition() const {
    // The corner of the picture within the floating window is subtracted, which turns the
    // picture's place into the window's.
    return dockedPane_
               ? dockedPane_->LocalToScreen(dockedPane_->GetImageArea().TopLeft() - PPreviewWindow::kImageCorner)
               : CDoublePoint();
}

void PPreviewManager::CompareKernels(int first, int second) {
    const KernelCollection& kernels = Collection();
    if (!twoUpView_ || first == second || !kernels.GetKernel(first) || !kernels.GetKernel(second)) {
        return;
    }
    // Done without a glide, because a floating loupe that is still open would take precedence in
    // GetLoupeMode and receive the redraws.
    DockFloatingLoupe(Animate::kNo);
    // Set before FadeIn, which may read the kernels at once. A call with 5 and 2 stores {2, 5}, so
    // the lower index is on the left.
    compared_ = {std::min(first, second), std::max(first, second)};
    twoUpView_->FadeIn();
}

void PPreviewManager::SyncTwoUpSliders() {
    if (twoUpView_) {
        twoUpView_->SyncSliders();
        Refresh();
    }
}

void PPreviewManager::RefreshTwoUp() {
    // Also true during the waiting tick, when there are no sliders to set yet.
    if (GetLoupeMode() == LoupeMode::kTwoUp) {
        SyncTwoUpSliders();
    }
}

void PPreviewManager::HideTwoUpView(Animate animate) {
    if (twoUpView_) {
        twoUpView_->Dismiss(animate);
    }
}

void PPreviewManager::HideLoupeWindows(Animate animateTwoUp) {
    DockFloatingLoupe(Animate::kYes);
    HideTwoUpView(animateTwoUp);
}

CDoubleRect PPreviewManager::GetFloatingLoupeRect() const {
    return GetWindowRectIn(previewPane_, floatingLoupe_.get());
}

CDoubleRect PPreviewManager::GetTwoUpRect() const {
    return GetWindowRectIn(previewPane_, twoUpView_.get());
}

void PPreviewManager::PausePreviewWork() {
    // With Preview off no pause is taken and the flag stays false, so the later resume leaves the
    // hub alone.
    if (!previewPaused_ && Parameters().preview) {
        GetFilter()->GetImageHub()->Pause();
        previewPaused_ = true;
    }
}

void PPreviewManager::ResumePreviewWork() {
    if (previewPaused_ && GetLoupeMode() != LoupeMode::kTwoUp) {
        // Cleared before the call, so that a resume requested from within it would not release the
        // hub twice.
        previewPaused_ = false;
        GetFilter()->GetImageHub()->Resume();
    }
}

}  // namespace Project
