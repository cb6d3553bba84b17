/*
 * Moves the floating loupe and draws it. The window and the loupe's centre are separate: position_
 * is the window's corner in screen pixels, while the manager holds the centre in image
 * coordinates, and Reaim brings both together. Animated moves go through StartGlide, whose timer
 * calls GlideTimerFired until the window lands or, when docking, closes. Drawing builds frame,
 * picture and controls in canvas_, then repairs the alpha and copies the result out. The glide
 * state also decides how the picture is fitted and whether Dock and Reaim act.
 */
#include "deblur/dialog/loupe/PPreviewWindow.h"

#include "deblur/dialog/loupe/LoupeGeometry.h"
#include "deblur/dialog/loupe/LoupeTrackers.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/filter/stages/DisplayConversion.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {
namespace {

constexpr double kGlideTickSeconds = 1.0 / 70;
constexpr double kGlideSteps = 10;
// Once a step would bring the window this close, it goes straight to the target. A way of 400
// moves by 40 per tick and ends on the ninth, where 40 would remain. A way of 40 ends on the
// first.
constexpr double kFinalJumpPixels = 50;

// Together with kImageCorner this leaves 2 on either side of the picture, 21 above it for the dock
// button and the zoom labels, and 20 below it for the badge.
constexpr CDoublePoint kFrameSize{4, 41};
constexpr int kWindowCornerPixels = 6;
constexpr CDoublePoint kFrameCorner{3, 3};
constexpr uint8_t kFrameAlpha = 230;
constexpr int kLabelFontSize = 9;

constexpr CDoubleRect kDockButton{5, 2, 21, 18};
// From the window's top-right corner.
constexpr CDoubleRect kZoomChoices{-96, 2, -2, 17};
// Ends where kZoomChoices begins. Its label is right-aligned at -102, which keeps it 6 inside.
constexpr CDoubleRect kPreviewZoomChoice{-135, 2, -96, 17};
constexpr CDoublePoint kZoomLabels{-90, 14};
constexpr CDoublePoint kPreviewZoomLabel{-102, 14};

// Takes the lowest three bytes from high to low: 0x112233 gives 0x11, 0x22, 0x33. Higher bits are
// dropped, so the opacity comes from `alpha` alone.
Rgba ToRgba(CColor color, uint8_t alpha = Rgba::kOpaque) {
    return {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color), alpha};
}

}  // namespace

PPreviewWindow::PPreviewWindow(PPreviewManager& manager, PPreviewPane& previewPane, CDoublePoint imageSize)
    : LoupeWindow(manager, previewPane, imageSize + kFrameSize, kPreviewWindow),
      imageArea_(CDoubleRect::FromOriginAndSize(kImageCorner, imageSize)),
      glideTimer_(kGlideTickSeconds, &previewPane) {
    glideTimer_.SetCallback([this] { GlideTimerFired(); });
}

PPreviewWindow::~PPreviewWindow() {
    // Done here because virtual calls such as DidClose no longer reach this class once its
    // destructor has finished.
    TearDown();
}

void PPreviewWindow::WindowCreated() {
    if (ShapeNativeWindow(kWindowCornerPixels)) {
        EnableBlurBehind(GetWindowHandle());
    }
}

void PPreviewWindow::DidClose() {
    // A docking glide ends by closing, without a call of its own to EndGlide. This is what stops
    // its timer and lets the preview work go on.
    EndGlide();
    LoupeWindow::DidClose();
}

// --- Moving ----------------------------------------------------------------------------------------------------------

void PPreviewWindow::ShowAt(CDoublePoint point) {
    // Remembered now, because OpenAt changes the answer.
    const bool undocks = !IsOpen();
    if (undocks) {
        // Set before the window opens, so that MoveTo below sees an undocking and keeps it one
        // instead of starting a plain move.
        glide_ = Glide::kUndocking;
        position_ = manager_.GetDockedLoupePosition();
        OpenAt(position_);
    }
    MoveTo(previewPane_.LocalToScreen(point), Animate::kYes);
    if (undocks) {
        GetDialog()->Refresh();
    }
}

// Without animation the window closes at once, even in the middle of a glide.
void PPreviewWindow::Dock(Animate animate) {
    if (animate == Animate::kNo) {
        Close();
    } else if (IsOpen() && glide_ == Glide::kNone) {
        StartGlide(Glide::kDocking, manager_.GetDockedLoupePosition());
    }
}

CDoublePoint PPreviewWindow::GetCentreOnScreen() const {
    return LocalToScreen(imageArea_.Center());
}

void PPreviewWindow::SetCentreFromScreenPoint(CDoublePoint screenPoint) {
    manager_.SetVisibleLoupeCentre(previewPane_.ViewToImagePoint(previewPane_.ScreenToLocal(screenPoint)));
}

void PPreviewWindow::MoveTo(CDoublePoint screenPoint, Animate animate) {
    const CDoubleRect visible = ToScreenPixels(previewPane_, previewPane_.GetVisibleImageRect());
    // The point is where the middle of the picture should be, so the corner lies back by that
    // distance in device pixels. For a picture of 200 by 200 the middle is at (102, 121). At a
    // scale of 2, the point (1000, 800) puts the corner at (796, 558).
    const CDoublePoint corner = ClampInto(screenPoint, visible) - LogicalToDevice(imageArea_.Center());
    if (animate == Animate::kYes) {
        // A new target during the undocking does not turn it into a plain move, which would change
        // how the picture is fitted halfway.
        StartGlide(IsUndocking() ? Glide::kUndocking : Glide::kMoving, corner);
    } else {
        SetPosition(corner);
        Invalidate();
    }
}

void PPreviewWindow::Reaim() {
    // A docking window is left alone: a new glide would replace kDocking, and the window would
    // land in the preview instead of closing.
    if (glide_ != Glide::kDocking) {
        const CDoublePoint centre = GetCentreOnScreen();
        SetCentreFromScreenPoint(centre);
        MoveTo(centre, Animate::kYes);
    }
}

void PPreviewWindow::SetPosition(CDoublePoint corner) {
    // Keeps the fraction that the frame cannot show. A way of 124 moves by 12.4 per tick, and
    // stepping from rounded corners would lose 0.4 each time.
    position_ = corner;
    MoveFrameTo(CDoublePoint::RoundDoublePoint(corner));
}

void PPreviewWindow::StartGlide(Glide glide, CDoublePoint target) {
    glide_ = glide;
    // Starts from where the window is now, so a glide can be redirected on its way. Each start
    // pauses the preview work, but EndGlide resumes it once, so the calls do not pair up.
    glideStart_ = position_;
    glideTarget_ = target;
    manager_.PausePreviewWork();
    glideTimer_.Start();
}

void PPreviewWindow::GlideTimerFired() {
    // The step is a tenth of the whole way, not of the rest, which keeps the speed even and the
    // glide within ten ticks.
    const CDoublePoint next = position_ + (glideTarget_ - glideStart_) / kGlideSteps;
    if (LargerExtent(glideTarget_ - next) > kFinalJumpPixels) {
        SetPosition(next);
    } else if (glide_ == Glide::kDocking) {
        Close();
    } else {
        // The state has to be kNone by the time the window repaints, or GetImageDestRect would
        // still stretch the picture over the whole area.
        EndGlide();
        SetPosition(glideTarget_);
        Invalidate();
    }
}

void PPreviewWindow::EndGlide() {
    glide_ = Glide::kNone;
    glideTimer_.Stop();
    manager_.ResumePreviewWork();
}

// --- Geometry and drawing --------------------------------------------------------------------------------------------

LoupeControls PPreviewWindow::GetControls() const {
    // Worked out afresh on each call, in the window's own coordinates. The buttons lie on the
    // picture: for one of 200 by 200, whose bottom-right corner is (202, 221), the enhance button
    // spans 10 to 38 across and 185 to 213 down.
    const CDoublePoint topRight(GetBounds().right, 0);
    const auto [right, bottom] = imageArea_.BottomRight();
    return {.manager = manager_,
            .zoomChoices = kZoomChoices + topRight,
            .previewZoomChoice = kPreviewZoomChoice + topRight,
            .enhanceButton = {10, bottom - 36, 38, bottom - 8},
            .progressBar = {40, bottom - 29, right - 57, bottom - 20},
            .cancelButton = {right - 48, bottom - 33, right - 31, bottom - 16}};
}

CDoubleRect PPreviewWindow::GetBadgeRect() const {
    const auto [right, bottom] = GetBounds().BottomRight();
    return {1, bottom - 19, right - 2, bottom - 4};
}

CDoubleRect PPreviewWindow::GetImageDestRect() const {
    // On its way from or to the dock the picture fills the area, whatever the loupe's rectangle
    // covers.
    if (glide_ == Glide::kUndocking || glide_ == Glide::kDocking) {
        return imageArea_;
    }
    // Taken relative to the loupe's centre, then magnified around the middle of the area. With the
    // centre at 30, a zoom of 2 and a scale of 1, a picture 200 wide would need -20 to 80 but gets
    // 0 to 80. That lands on 42 to 202, and the 40 on the left stay blank.
    const CDoubleRect aroundCentre = manager_.GetCurrentLoupeRect(LoupeFit::kIntersect) - manager_.GetLoupeCentre();
    return (aroundCentre * (manager_.GetLoupeZoom() / GetScaleFactor()) + imageArea_.Center()).Intersection(imageArea_);
}

void PPreviewWindow::DrawContent(const CDrawArea& area) {
    CImage& image = canvas_.GetImage();
    DrawFrame(image);
    DrawPicture();
    DrawControls(image);
    // Comes last, as it mends the alpha of what the three steps before have drawn.
    SetOpacity(image);
    canvas_.CopyTo(area.GetPort());
}

void PPreviewWindow::DrawFrame(CSystemPort& port) const {
    CDrawTools& theme = *GetDrawTools();
    port.FillRect(GetBounds(), theme.GetBlackPaint());  // To the compositor this is clear.
    // Beyond the edges, which GDI+ would leave half covered; the window region rounds the corners.
    Project::DrawRoundRect(port.GetHDC(), GetBounds().InsetBy(-1, -1), kFrameCorner,
                           Filled(ToRgba(theme.GetFacePaint().GetColor(), kFrameAlpha)));
    // Leaves a rim of 1 of the face colour around the panel.
    Project::DrawRoundRect(port.GetHDC(), GetBounds().InsetBy(1, 1), kFrameCorner,
                           Filled(ToRgba(theme.GetThemeColor57(), kFrameAlpha)));
    // Shows wherever the picture does not reach, near the edges of the image.
    port.FillRect(imageArea_, theme.GetWindowPaint());
}

void PPreviewWindow::DrawPicture() {
    const CIntRect shown = RoundToPixels(manager_.GetCurrentLoupeRect(LoupeFit::kIntersect));
    if (!shown.IsEmpty()) {
        // A running drag supplies its own pixels in place of the deblurred ones.
        const LoupeTracker* drag = LoupeTracker::GetRunning();
        canvas_.DrawPixels(drag ? drag->GetPixels(shown) : GetDeblurredPixels(shown), GetImageDestRect(),
                           manager_.GetMaskDisplay());
    }
    canvas_.DrawEdgeLines(imageArea_);
}

void PPreviewWindow::DrawControls(CSystemPort& port) const {
    const PPreviewManager::LabelStyle labels{GetDrawTools()->GetHighContrastTextColor(), kLabelFontSize};
    const CDoublePoint topRight(GetBounds().right, 0);
    DrawCross(port, kDockButton, ToRgba(labels.highlight));
    manager_.DrawZoomChoices(port, kZoomLabels + topRight, labels);
    manager_.DrawPreviewZoomChoice(port, kPreviewZoomLabel + topRight, labels, kAlign_Right);
    GetControls().DrawEstimationControls(port);
    manager_.DrawEstimationFailedBadge(port, GetBadgeRect(), PPreviewManager::BadgeBackground::kNone);
}

// GDI clears the alpha of what it draws, which would let the blurred desktop shine through the picture and the texts.
void PPreviewWindow::SetOpacity(CImage& image) const {
    const LoupeControls controls = GetControls();
    // These get the alpha of the frame around them, so the boxes do not stand out, even where no
    // badge or label is drawn. The buttons need no entry, as they lie on the picture.
    for (const CDoubleRect& text : {controls.zoomChoices, controls.previewZoomChoice, GetBadgeRect()}) {
        SetImageAlpha(image, ScaleRectRounded(text, GetScaleFactor()), kFrameAlpha);
    }
    SetImageAlpha(image, ScaleRectRounded(imageArea_, GetScaleFactor()), Rgba::kOpaque);
}

// --- The mouse -------------------------------------------------------------------------------------------------------

void PPreviewWindow::DispatchMouseDown(const CMouseEvent& event) {
    const LoupeControls controls = GetControls();
    if (controls.IsOverZoom(event.position)) {
        // A press on the zoom labels ends here even if it picks nothing, and does not start a
        // drag.
        if (controls.PickZoom(event.position)) {
            SetCentreFromScreenPoint(GetCentreOnScreen());
            Invalidate();
        }
    } else if (kDockButton.Contains(event.position)) {
        Dock(Animate::kYes);
    } else if (!controls.PressButton(event)) {
        Drag(event);
    }
}

void PPreviewWindow::Drag(const CMouseEvent& press) {
    EndGlide();  // Or the two would pull at the window together.
    // Has to follow EndGlide, which resumes the preview work. Track returns when the drag is over,
    // and the scope exit then resumes it on every way out.
    manager_.PausePreviewWork();
    const ScopeExit resume([this] { manager_.ResumePreviewWork(); });
    PPreviewWindowTracker(*this).Track(press);
}

void PPreviewWindow::AdjustCursor(const CPointerEvent& event) {
    const LoupeControls controls = GetControls();
    const CDoublePoint point = event.position;
    // The loupe's own cursor appears just where a press would start a drag, so these tests have to
    // match DispatchMouseDown.
    LoupeTracker::SetCursor(!kDockButton.Contains(point) && !controls.IsOverZoom(point) &&
                            !controls.IsOverButton(point));
}

LoupeTip PPreviewWindow::GetTipAt(CDoublePoint point) const {
    if (kDockButton.Contains(point)) {
        return {"$$$/Deblur/FloatingLoupeTip/DockDetailTip=Dock Detail (Q)",
                "$$$/Deblur/Help/FixingDetailTip=Dock the Detail loupe.", kDockButton};
    }
    const LoupeControls controls = GetControls();
    if (controls.zoomChoices.Contains(point)) {
        return {"$$$/Deblur/FloatingLoupeTip/ZoomInFloatingPreviewTip=Zoom in/out Detail loupe",
                "$$$/Deblur/Help/ZoomInFloatingPreviewTip=Zoom the preview in the Detail loupe in or out.",
                controls.zoomChoices};
    }
    return controls.GetButtonTip(point, "$$$/Deblur/FloatingLoupeTip/StopEstimationTip=Cancel estimation");
}

}  // namespace Project
