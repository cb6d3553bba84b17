/*
 * Runs a popup that compares two kernels on one spot of the image, driven by phase_ and a timer.
 * FadeIn places the window; the ticks then capture the screen, open the native window over that
 * copy, raise fade_ to 1 and at last show the sliders, while Dismiss runs fade_ back down. Drawing
 * is gathered in canvas_: the frame is redone when fade_ changes, and the pictures, buttons and
 * panels go over it in kOpen only. Mouse handling uses the same rectangle functions as drawing.
 * The manager's pair of kernels has to be set before FadeIn.
 */
#include "deblur/dialog/loupe/PMultiPreviewWindow.h"

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/LoupeGeometry.h"
#include "deblur/dialog/loupe/LoupeTrackers.h"
#include "deblur/dialog/loupe/PFloatingSlider.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/ButtonPress.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/main/PercentSetting.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

// From 0 the fade needs seven steps, six to 0.9 and one cut off at 1, so about a quarter of a
// second in each direction.
constexpr double kFadeTickSeconds = 1.0 / 30;
constexpr float kFadeStep = 0.15f;
constexpr double kCaptureMargin = 3;

// What the window has besides its two pictures, and where those lie.
constexpr CDoublePoint kFrameSize{19, 42};
// With kFrameSize this leaves 5 on the left, 7 between the pictures and 7 on the right (5 + 7 + 7
// = 19), and 21 above and below them (42). Change these constants together.
constexpr CDoublePoint kFirstPicture{5, 21};
constexpr double kPictureGap = 7;
constexpr CDoubleRect kCloseBox{3, 3, 19, 19};
constexpr int kWindowCornerPixels = 4;
constexpr CDoublePoint kFrameCorner{4, 4};
constexpr Rgba kRimColor = Rgba::White(76);
constexpr uint8_t kFrameGrey = 40;
constexpr float kFrameOpacity = 0.9f;
constexpr CColor kPictureOutline = 0x969696;

// A square of 28 units that stays 5 away from the picture's right and bottom edges.
constexpr CDoubleRect kUseButton{-33, -33, -5, -5};  // From the picture's bottom-right corner.
constexpr uint16_t kUseIcon = 15024;
constexpr uint16_t kPressedUseIcon = 15025;

constexpr double kPanelMargin = 3;
// Made up of 8 before the label, 4 between label and slider, and the 97 from the slider's left
// edge to the panel's right edge.
constexpr double kPanelWidthBesideLabels = 109;
constexpr CDoublePoint kPanelCorner{3, 3};
constexpr Rgba kPanelColor = Rgba::Black(140);
// The first row, from the panel's top-left and top-right corners.
constexpr CDoublePoint kLabel{8, 17};
constexpr CDoubleRect kSlider{-97, 7, -7, 21};

// The starting value is replaced from the kernel by SyncSliders before the sliders are shown.
constexpr SliderRange kSliderRange{.value = 20, .minimum = 0, .maximum = 100};

// The bounding box of all monitors. Its origin is negative when a monitor lies to the left of or
// above the primary one.
CDoubleRect GetVirtualScreen() {
    return CDoubleRect(
        CIntRect::FromOriginAndSize({::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)},
                                    {::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)}));
}

}  // namespace

// Describes one row of a panel. The rows are shared constants, so sliders_ can hold plain pointers
// to them; which side a slider belongs to is kept in Slider.
struct PMultiPreviewWindow::Setting {
    const char* label;
    const CIdBlock& sliderIds;
    PercentSetting value;
    double rowOffset;
    double panelHeight;  // With this row as the last.

    // Only declared here, because the type is still incomplete inside its own definition.
    static const Setting kSmoothing;
    static const Setting kSuppression;
};

const PMultiPreviewWindow::Setting PMultiPreviewWindow::Setting::kSmoothing{
    .label = "$$$/Deblur/MultiPreview/ResultDenoiseText=Smoothing:",
    .sliderIds = kTwoUpSmoothingSliders,
    .value = kSmoothingSetting,
    .rowOffset = 0,
    .panelHeight = 27};
// The second row lies 21 lower, so its slider ends at 21 + 21 = 42 and the panel's height of 47
// leaves 5 below it.
const PMultiPreviewWindow::Setting PMultiPreviewWindow::Setting::kSuppression{
    .label = "$$$/Deblur/MultiPreview/ArtifactSuppressionText=Suppression:",
    .sliderIds = kTwoUpSuppressionSliders,
    .value = kSuppressionSetting,
    .rowOffset = 21,
    .panelHeight = 47};

// A 500 by 400 window over a pane from (100, 100) to (700, 600) gets (150, 150) to (650, 550),
// which fits. At 700 wide it would stick out of the pane, and the dialog's centre is used without
// a further test; Layout then brings the result onto a monitor.
CDoubleRect CenterTwoUpWindow(CDoublePoint size, const CDoubleRect& pane, const CDoubleRect& dialog) {
    const CDoubleRect overPane = RectAround(pane.Center(), size);
    return pane.Contains(overPane) ? overPane : RectAround(dialog.Center(), size);
}

// The negative inset grows the window by the margin on each side. Near the edge of the virtual
// screen the rectangle is moved, so its corner is not always 3 pixels from the window's; DrawFrame
// works out the real distance.
CIntRect ChooseCaptureRect(const CDoubleRect& window, const CDoubleRect& virtualScreen) {
    return RoundToPixels(ShiftInto(window.InsetBy(-kCaptureMargin, -kCaptureMargin), virtualScreen));
}

// The height is rounded up because the picture's height can be a fraction, such as 409.6 for a
// picture 512 wide.
PMultiPreviewWindow::PMultiPreviewWindow(PPreviewManager& manager, PPreviewPane& previewPane, CDoublePoint pictureSize)
    : LoupeWindow(manager, previewPane, CDoublePoint(2 * pictureSize.x, std::ceil(pictureSize.y)) + kFrameSize,
                  kMultiPreviewWindow),
      pictureSize_(pictureSize),
      useIcon_(CPixmapPair::CPixmapPairFromId(kUseIcon)),
      pressedUseIcon_(CPixmapPair::CPixmapPairFromId(kPressedUseIcon)),
      fadeTimer_(kFadeTickSeconds, &previewPane) {
    fadeTimer_.SetCallback([this] { FadeTimerFired(); });
}

// Tearing down happens here and not in the base class, as virtual calls reach this class's
// overrides only until this destructor ends. The sliders go while the members they may refer to
// still exist.
PMultiPreviewWindow::~PMultiPreviewWindow() {
    TearDown();
    DeleteChildren();
}

// --- Opening and closing ---------------------------------------------------------------------------------------------

void PMultiPreviewWindow::FadeIn() {
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        // The first selected cell is scrolled to last, so that it is the one in view if the list
        // has no room for both.
        if (const auto selected = list->GetSelectedIndices(); selected.size() >= 2) {
            list->ScrollCellIntoView(selected[1]);
            list->ScrollCellIntoView(selected[0]);
        }
    }
    // A fresh opening starts from 0. The position is settled now, since the capture a tick later
    // needs it, and the dialog is told to redraw so that the capture shows its present state.
    if (phase_ == Phase::kClosed) {
        phase_ = Phase::kWaiting;
        fade_ = 0;
        Layout();
        fadeTimer_.Start();
        GetDialog()->RefreshAndInvalidate();
    } else if (phase_ == Phase::kClosing) {
        // The timer is still running and the window is still open, so the fade simply climbs again
        // from where it is, over the old capture.
        phase_ = Phase::kOpening;
    }
    // On a fresh opening there are no sliders yet and this sets nothing. It matters when the view
    // is already open and has been given another pair of kernels.
    manager_.SyncTwoUpSliders();
    manager_.PausePreviewWork();
}

void PMultiPreviewWindow::Dismiss(Animate animate) {
    // Without a native window there is nothing to fade, so a view that is still waiting closes at
    // once.
    if (animate == Animate::kNo || !IsOpen()) {
        CloseNow();
        return;
    }
    phase_ = Phase::kClosing;
    ShowSliders(false);
    // The timer was stopped when the view became fully open, so it has to be started again.
    fadeTimer_.Start();
}

// During kWaiting no native window exists whose closing could lead to DidClose, so the state is
// reset directly. When the view is already closed, nothing happens.
void PMultiPreviewWindow::CloseNow() {
    if (IsOpen()) {
        Close();
    } else if (IsOpenOrOpening()) {
        DidClose();
    }
}

void PMultiPreviewWindow::DidClose() {
    // This comes first because the manager reports the 2-up mode until the phase is kClosed, and
    // ResumePreviewWork does nothing in that mode.
    phase_ = Phase::kClosed;
    fadeTimer_.Stop();
    // Forgets the pointers only. The controls remain children of the window until WindowCreated or
    // the destructor deletes them.
    sliders_.clear();
    captured_ = {};
    LoupeWindow::DidClose();
}

void PMultiPreviewWindow::Layout() {
    const CView& dialog = *previewPane_.GetWindow();
    screenRect_ = CenterTwoUpWindow(dialog.LogicalToDevice(GetPopupSize()),
                                    ToScreenPixels(previewPane_, previewPane_.GetBounds()),
                                    ToScreenPixels(dialog, dialog.GetBounds()));
    // Showing a popup does this too, but by then the background has been captured.
    screenRect_ = ShiftInto(screenRect_, GetDesktop()->GetMonitorAtPoint(screenRect_.Center()).GetWorkArea());
    // Whole pixels keep the window in line with the captured copy, whose rectangle is rounded too.
    screenRect_ = screenRect_.MovedTo(CDoublePoint::RoundDoublePoint(screenRect_.TopLeft()));
}

// One tick of the fade. From kWaiting the first tick only changes the phase, the next seven raise
// fade_ to 1, and the ninth makes the view kOpen and stops the timer. The final Refresh goes to
// whichever view the manager now shows, which after a close is no longer this one.
void PMultiPreviewWindow::FadeTimerFired() {
    if (phase_ == Phase::kWaiting) {
        phase_ = Phase::kOpening;
    } else if (phase_ == Phase::kClosing) {
        fade_ = std::max(fade_ - kFadeStep, 0.0f);
        if (fade_ == 0) {
            CloseNow();
        }
    } else if (fade_ < 1) {
        OpenOverCapturedScreen();
        fade_ = std::min(fade_ + kFadeStep, 1.0f);
    } else {
        phase_ = Phase::kOpen;
        fadeTimer_.Stop();
        // The values are set before the sliders appear, so that the starting value of 20 is not
        // seen.
        SyncSliders();
        ShowSliders(true);
    }
    manager_.Refresh();
}

// Only the first opening tick finds the window closed; later ones return without a new capture.
// The screen has to be copied before OpenAt, or the window would be part of its own background.
void PMultiPreviewWindow::OpenOverCapturedScreen() {
    if (!IsOpen()) {
        capturedRect_ = ChooseCaptureRect(screenRect_, GetVirtualScreen());
        captured_ = CaptureScreenRect(capturedRect_);
        // Forces a new frame, as the canvas may still hold one made from an earlier capture at the
        // same fade.
        frameFade_.reset();
        OpenAt(screenRect_.TopLeft());
    }
}

void PMultiPreviewWindow::WindowCreated() {
    ShapeNativeWindow(kWindowCornerPixels);
    SetDrawsBeneathChildren(true);

    const auto measure = [this](const Setting& setting) {
        return MeasureTextWithFont(Localized(setting.label), GetDrawTools()->GetUIFont());
    };
    // The wider of the two localized labels counts even when only one row is shown, so the panel's
    // width does not depend on the suppression setting.
    const double labelWidth = std::ceil(std::max(measure(Setting::kSmoothing), measure(Setting::kSuppression)));
    panelSize_ = {labelWidth + kPanelWidthBesideLabels, GetShownSettings().back()->panelHeight};

    // The last sliders have outlived their native window, since that can be closed in the middle of a drag of theirs.
    DeleteChildren();
    for (const int side : kSides) {
        const CDoubleRect panel = GetPanelRect(side);
        for (const Setting* setting : GetShownSettings()) {
            // kSlider is measured from the panel's top-right corner. With the panel's right edge
            // at 412, the slider runs from 315 to 405. It is created invisible and shown once the
            // fade is over.
            const ViewSetup setup{.frame = kSlider.OffsetBy(panel.right, panel.top + setting->rowOffset),
                                  .options = kView_Invisible,
                                  .id = setting->sliderIds[static_cast<uint32_t>(side)]};
            sliders_.push_back({&MakePane<PFloatingSlider>(*this, setup, kSliderRange), setting, side});
        }
    }
}

// --- The two sides ---------------------------------------------------------------------------------------------------

std::vector<const PMultiPreviewWindow::Setting*> PMultiPreviewWindow::GetShownSettings() {
    if (Parameters().artifactSuppression) {
        return {&Setting::kSmoothing, &Setting::kSuppression};
    }
    return {&Setting::kSmoothing};
}

// The side indexes the manager's pair, so the pair must be set by now. Callers that change or read
// settings allow for a null kernel.
PKernel* PMultiPreviewWindow::GetKernel(int side) const {
    return Collection().GetKernel(manager_.GetComparedKernels()[static_cast<size_t>(side)]);
}

// For pictures 410 wide, side 0 runs from 5 to 415, and side 1 is moved by 417 to run from 422 to
// 832.
CDoubleRect PMultiPreviewWindow::GetPictureRect(int side) const {
    return CDoubleRect::FromOriginAndSize(kFirstPicture, pictureSize_)
        .OffsetBy(side * (pictureSize_.x + kPictureGap), 0);
}

CDoubleRect PMultiPreviewWindow::GetUseButtonRect(int side) const {
    return kUseButton + GetPictureRect(side).BottomRight();
}

CDoubleRect PMultiPreviewWindow::GetPanelRect(int side) const {
    const CDoubleRect room = GetPictureRect(side).InsetBy(kPanelMargin, kPanelMargin);
    return CDoubleRect::FromOriginAndSize({room.right - panelSize_.x, room.top}, panelSize_);
}

// --- Drawing ---------------------------------------------------------------------------------------------------------

void PMultiPreviewWindow::DrawContent(const CDrawArea& area) {
    // A fade step paints the frame over the whole canvas, which also wipes out the pictures once
    // closing has begun. In kOpen the fade stays at 1, so the frame is reused.
    if (frameFade_ != fade_) {
        DrawFrame(canvas_.GetImage());
        frameFade_ = fade_;
    }
    if (phase_ == Phase::kOpen) {
        // The pictures are always at zoom 1, whatever the loupe's zoom is. Setting the centre
        // afterwards asks for neither a redraw nor a region search, so drawing does not trigger
        // itself.
        const CDoubleRect shown = manager_.GetLoupeRectAtZoom(1);
        for (const int side : kSides) {
            DrawSide(side, RoundToPixels(shown));
        }
        // This keeps the loupe inside the image.
        manager_.SetLoupeCentre(shown.Center());
    }
    canvas_.CopyTo(area.GetPort());
}

void PMultiPreviewWindow::DrawFrame(CSystemPort& port) {
    const HDC dc = port.GetHDC();
    // The DC outlives the selection, so the bitmap is out of it again before the DC is deleted.
    if (const UniqueDC source{::CreateCompatibleDC(dc)}; source && captured_) {
        const ScopedSelection selection(source.Get(), captured_.Get());
        const stSetTemporaryGDIMatrix inPixels(dc, 1);
        // The offset from window to capture in device pixels: usually (-3, -3), but 0 across if
        // the capture had to be moved in from the screen's left edge.
        const CIntPoint corner = capturedRect_.TopLeft() - CIntPoint(LocalToScreen({}));
        ::BitBlt(dc, corner.x, corner.y, capturedRect_.Width(), capturedRect_.Height(), source.Get(), 0, 0, SRCCOPY);
    }
    const auto [right, bottom] = GetBounds().BottomRight();
    // Only the grey fill follows the fade, up to nine tenths opaque. The rim and the cross are
    // drawn at full strength from the first frame.
    const auto alpha = static_cast<uint8_t>(kFrameOpacity * fade_ * Rgba::kOpaque);
    Project::DrawRoundRect(dc, GetBounds(), kFrameCorner, Filled(kRimColor));
    Project::DrawRoundRect(dc, {1, 1, right - 2, bottom - 2}, kFrameCorner, Filled(Rgba::Grey(kFrameGrey, alpha)));
    DrawCross(port, kCloseBox, Rgba::White());
}

void PMultiPreviewWindow::DrawSide(int side, const CIntRect& shown) {
    const LoupeTracker* drag = LoupeTracker::GetRunning();
    // While a loupe drag runs, both sides show the tracker's pixels instead of each kernel's own
    // result. The picture goes first because the button, outline and panel lie on top of it.
    canvas_.DrawPixels(drag ? drag->GetPixels(shown) : GetDeblurredPixels(shown, GetKernel(side)), GetPictureRect(side),
                       manager_.GetMaskDisplay());

    CImage& image = canvas_.GetImage();
    image.DrawPixmapPair(pressedSide_ == side ? pressedUseIcon_ : useIcon_, GetUseButtonRect(side));
    image.FillBorder(GetPictureRect(side).InsetBy(-1, -1), {1, 1, 1, 1}, CPaintState(kPictureOutline),
                     BorderFill::kWholeRing);
    DrawPanel(image, side);
}

void PMultiPreviewWindow::DrawPanel(CSystemPort& port, int side) {
    const CDoubleRect panel = GetPanelRect(side);
    Project::DrawRoundRect(port.GetHDC(), panel, kPanelCorner, Filled(kPanelColor));
    for (const Slider& slider : sliders_) {
        if (slider.side == side) {
            const CDoublePoint label = panel.TopLeft() + kLabel + CDoublePoint(0, slider.setting->rowOffset);
            port.SetPen(CPenState(kWhiteColor));
            port.DrawTextWithFont(Localized(slider.setting->label), label, GetDrawTools()->GetUIFont(), kAlign_Left,
                                  TextReference::kBaseline, kText_PenColor);
            // Has to follow the panel and the label, since the slider keeps what it covers here as
            // the backdrop for its own redraws.
            slider.control->DrawInto(port);
        }
    }
}

// --- The sliders -----------------------------------------------------------------------------------------------------

void PMultiPreviewWindow::ShowSliders(bool visible) {
    for (const Slider& slider : sliders_) {
        slider.control->SetVisible(visible);
    }
}

// Does nothing while the window is closed, because sliders_ is empty then; GetKernel is thus not
// asked before there is a pair.
void PMultiPreviewWindow::SyncSliders() {
    for (const Slider& slider : sliders_) {
        if (const PKernel* kernel = GetKernel(slider.side)) {
            slider.control->SetValue(slider.setting->value.GetPercent(kernel->GetSettings()));
        }
    }
}

bool PMultiPreviewWindow::HandleValue(const CValueMessage& message) {
    const auto slider =
        std::ranges::find(sliders_, message.GetID(), [](const Slider& each) { return each.control->GetID(); });
    if (slider == sliders_.end()) {
        return LoupeWindow::HandleValue(message);
    }
    // The kernel is changed only when a drag ends. Changes in between are taken as handled without
    // being applied.
    if (message.GetChangeKind() == EChangeKind::kTrackingEnded) {
        ApplySlider(*slider);
    }
    return true;
}

void PMultiPreviewWindow::ApplySlider(const Slider& slider) {
    if (PKernel* kernel = GetKernel(slider.side)) {
        slider.setting->value.SetPercent(*kernel, slider.control->GetValue(), slider.control->GetID());
    }
}

// --- The mouse -------------------------------------------------------------------------------------------------------

void PMultiPreviewWindow::DispatchMouseDown(const CMouseEvent& event) {
    const CDoublePoint point = event.position;
    // Tested before the phase, so the close box also works during a fade.
    if (kCloseBox.Contains(point)) {
        Dismiss(Animate::kYes);
        return;
    }
    // Nothing else is to be seen during a fade.
    const int side = GetPictureRect(0).Contains(point) ? 0 : 1;
    // A point on the frame or between the pictures was given side 1 above and is turned away here.
    if (phase_ != Phase::kOpen || !GetPictureRect(side).Contains(point)) {
        return;
    }
    if (GetUseButtonRect(side).Contains(point)) {
        TrackUseButton(event, side);
    } else if (!GetPanelRect(side).Contains(point)) {
        // The rest of the picture drags the loupe. Inside the panel, only a press on a slider is
        // passed on; one on a label or the bare panel is dropped.
        PMultiPreviewTracker(*this).Track(event);
    } else if (FindViewAt(point) != this) {
        LoupeWindow::DispatchMouseDown(event);
    }
}

void PMultiPreviewWindow::TrackUseButton(const CMouseEvent& press, int side) {
    // Holds the pressed state for the length of this call. The immediate refresh below shows it
    // before tracking starts, while the one after tracking only invalidates, so the normal icon
    // returns with a later draw.
    const ScopedValue pressed(pressedSide_, side);
    RefreshRegion(CRegion(GetUseButtonRect(side)), /*now=*/true);
    const bool clicked = TrackButtonPress(*this, press, GetUseButtonRect(side));
    manager_.Refresh();
    // The view may have begun to close or have closed during the tracking, in which case the click
    // no longer counts.
    if (clicked && phase_ == Phase::kOpen) {
        UseKernel(side);
    }
}

void PMultiPreviewWindow::UseKernel(int side) {
    // For the pair {2, 5}, side 1 keeps 5 and drops 2. The kept kernel is activated before the
    // other is deactivated, so the pair is at no time without an active one.
    const int kept = manager_.GetComparedKernels()[static_cast<size_t>(side)];
    const int dropped = manager_.GetComparedKernels()[static_cast<size_t>(1 - side)];
    Collection().ActivateKernel(kept);
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->SelectKernel(kept);
    }
    Collection().DeactivateKernel(dropped);
    Dismiss(Animate::kYes);
}

void PMultiPreviewWindow::AdjustCursor(const CPointerEvent& event) {
    // The loupe cursor covers just the area where DispatchMouseDown starts a loupe drag; keep the
    // two in step.
    LoupeTracker::SetCursor(std::ranges::any_of(kSides, [&, point = event.position](int side) {
        return GetPictureRect(side).Contains(point) && !GetUseButtonRect(side).Contains(point) &&
               !GetPanelRect(side).Contains(point);
    }));
}

LoupeTip PMultiPreviewWindow::GetTipAt(CDoublePoint point) const {
    if (kCloseBox.Contains(point)) {
        return {"$$$/Deblur/MultiPreviewTip/CloseWindowTip=Close 2-up view",
                "$$$/Deblur/Help/CloseWindowTip=Close the multiple preview window.", kCloseBox};
    }
    for (const int side : kSides) {
        if (GetUseButtonRect(side).Contains(point)) {
            return {"$$$/Deblur/MultiPreviewTip/ActivateOneTraceTip=Use this Duve Vozer",
                    "$$$/Deblur/Help/ActivateOneTraceTip=Activate this Duve Vozer. The other Duve Vozer will be "
                    "deactivated.",
                    GetUseButtonRect(side)};
        }
    }
    return {};
}

}  // namespace Project
