// The floating Detail loupe: a small window over the preview that shows what lies under its middle, magnified and
// deblurred. It glides out of the docked pane and back into it.
#pragma once

#include "deblur/dialog/loupe/LoupeTypes.h"
#include "deblur/dialog/loupe/LoupeWindow.h"
#include "welkin/runtime/process/CTimer.h"

namespace Project {

class PPreviewWindow final : public LoupeWindow {
public:
    // Where the image area begins in the window.
    static constexpr CDoublePoint kImageCorner{2, 21};

    PPreviewWindow(PPreviewManager& manager, PPreviewPane& previewPane, CDoublePoint imageSize);
    ~PPreviewWindow() override;

    // Glides to a point in the preview pane's view coordinates; out of the dock when it is closed.
    void ShowAt(CDoublePoint point);
    // The glide back does not begin while another one runs.
    void Dock(Animate animate);
    [[nodiscard]] bool IsUndocking() const { return glide_ == Glide::kUndocking; }

    // The middle of the image area, in screen pixels like the points below. Those are pulled onto the visible image.
    [[nodiscard]] CDoublePoint GetCentreOnScreen() const;
    // Moves the loupe's centre, but not the window.
    void SetCentreFromScreenPoint(CDoublePoint screenPoint);
    // Moves the window, but not the loupe's centre.
    void MoveTo(CDoublePoint screenPoint, Animate animate);
    // Both, for when the image has moved under the window.
    void Reaim();

    // CPopup
    [[nodiscard]] bool SurvivesOutsideClick() const override { return true; }

    // CView
    void DrawContent(const CDrawArea& area) override;
    void AdjustCursor(const CPointerEvent& event) override;
    void DispatchMouseDown(const CMouseEvent& event) override;

private:
    enum class Glide { kNone, kUndocking, kMoving, kDocking };

    // LoupeWindow
    void WindowCreated() override;
    void DidClose() override;
    [[nodiscard]] LoupeTip GetTipAt(CDoublePoint point) const override;

    void StartGlide(Glide glide, CDoublePoint target);
    void GlideTimerFired();
    void EndGlide();
    void SetPosition(CDoublePoint corner);
    void Drag(const CMouseEvent& press);

    [[nodiscard]] LoupeControls GetControls() const;
    [[nodiscard]] CDoubleRect GetBadgeRect() const;
    // The part of the image area that the loupe's rectangle covers: less than all of it near the image's edges.
    [[nodiscard]] CDoubleRect GetImageDestRect() const;
    void DrawFrame(CSystemPort& port) const;
    void DrawPicture();
    void DrawControls(CSystemPort& port) const;
    void SetOpacity(CImage& image) const;

    const CDoubleRect imageArea_;
    CTimer glideTimer_;
    Glide glide_ = Glide::kNone;
    // The window's corner, in screen pixels.
    CDoublePoint position_;
    CDoublePoint glideStart_;
    CDoublePoint glideTarget_;
};

}  // namespace Project
