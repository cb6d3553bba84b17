// The 2-up view: the loupe's piece of the image under two kernels side by side, each with its own sliders and a button
// that keeps it and drops the other. It fades in and out over a copy of the screen behind it.
#pragma once

#include <optional>
#include <vector>

#include "deblur/dialog/loupe/LoupeTypes.h"
#include "deblur/dialog/loupe/LoupeWindow.h"
#include "welkin/graphics/theme/CPixmapPair.h"
#include "welkin/runtime/process/CTimer.h"

namespace Project {

class PFloatingSlider;
class PKernel;

// All in screen pixels. A window of `size` goes over the middle of the preview pane if it fits there, else over the
// middle of the dialog.
[[nodiscard]] CDoubleRect CenterTwoUpWindow(CDoublePoint size, const CDoubleRect& pane, const CDoubleRect& dialog);
// What is copied from the screen to serve as the window's background.
[[nodiscard]] CIntRect ChooseCaptureRect(const CDoubleRect& window, const CDoubleRect& virtualScreen);

// A "side" is 0 for the left picture and 1 for the right one.
class PMultiPreviewWindow final : public LoupeWindow {
public:
    PMultiPreviewWindow(PPreviewManager& manager, PPreviewPane& previewPane, CDoublePoint pictureSize);
    ~PMultiPreviewWindow() override;

    // For the manager's compared kernels. Either of these two turns a fade of the other around.
    void FadeIn();
    void Dismiss(Animate animate);
    void CloseNow();
    // From FadeIn on, although the native window comes a moment later.
    [[nodiscard]] bool IsOpenOrOpening() const { return phase_ != Phase::kClosed; }

    // Sets the sliders from the kernels' settings.
    void SyncSliders();

    // CView
    void DrawContent(const CDrawArea& area) override;
    void AdjustCursor(const CPointerEvent& event) override;
    void DispatchMouseDown(const CMouseEvent& event) override;

    // CMessenger
    bool HandleValue(const CValueMessage& message) override;

private:
    static constexpr int kSides[] = {0, 1};

    // kWaiting gives the dialog one tick to redraw itself before it is captured as the background.
    enum class Phase { kClosed, kWaiting, kOpening, kOpen, kClosing };

    // One row of a panel, and a slider of that row.
    struct Setting;
    struct Slider {
        PFloatingSlider* control;  // A child of the window.
        const Setting* setting;
        int side;
    };

    // LoupeWindow
    void WindowCreated() override;
    void DidClose() override;
    [[nodiscard]] LoupeTip GetTipAt(CDoublePoint point) const override;

    void Layout();
    void FadeTimerFired();
    void OpenOverCapturedScreen();
    void ShowSliders(bool visible);

    [[nodiscard]] static std::vector<const Setting*> GetShownSettings();
    [[nodiscard]] PKernel* GetKernel(int side) const;
    [[nodiscard]] CDoubleRect GetPictureRect(int side) const;
    [[nodiscard]] CDoubleRect GetUseButtonRect(int side) const;
    [[nodiscard]] CDoubleRect GetPanelRect(int side) const;

    void DrawFrame(CSystemPort& port);
    void DrawSide(int side, const CIntRect& shown);
    void DrawPanel(CSystemPort& port, int side);

    void TrackUseButton(const CMouseEvent& press, int side);
    void UseKernel(int side);
    void ApplySlider(const Slider& slider);

    const CDoublePoint pictureSize_;
    const CPixmapPair useIcon_;
    const CPixmapPair pressedUseIcon_;
    CTimer fadeTimer_;
    Phase phase_ = Phase::kClosed;
    float fade_ = 0;                  // From 0 to 1.
    std::optional<float> frameFade_;  // At which the canvas holds the frame; it is slow to draw.
    CDoubleRect screenRect_;          // In pixels, like capturedRect_.
    CIntRect capturedRect_;
    UniqueBitmap captured_;
    CDoublePoint panelSize_;
    std::vector<Slider> sliders_;
    std::optional<int> pressedSide_;
};

}  // namespace Project
