// The base of the floating loupe and the 2-up view: a frameless, topmost popup with round corners that draws itself
// off screen. User-interface thread only.
#pragma once

#include "deblur/dialog/loupe/LoupeControls.h"
#include "deblur/dialog/loupe/LoupePicture.h"
#include "deblur/dialog/preview/OverlayDrawing.h"
#include "welkin/views/windows/CPopup.h"

namespace Project {

class PPreviewPane;

// The filter is its owner, and it must not outlive the dialog's views.
class LoupeWindow : public CPopup {
public:
    // CExecutable
    void Close() override;
    // No loop of its own would grant the request, so it closes at once.
    void SetCloseRequested(bool on) override;

    // CPopup
    [[nodiscard]] CDoublePoint GetPopupSize() override { return size_; }

    // CView
    void ShowTip(const CPointerEvent& event) override { tip_.Show(GetTipAt(event.position)); }
    void ShowHelp(const CPointerEvent& event) override { ShowLoupeHelp(GetTipAt(event.position).help); }

protected:
    LoupeWindow(PPreviewManager& manager, PPreviewPane& previewPane, CDoublePoint size, CObjID id);

    [[nodiscard]] virtual LoupeTip GetTipAt(CDoublePoint point) const = 0;
    // The window is gone, whoever closed it: the framework does so too, for a press outside or when the application
    // goes to the background. The base lets the preview's work go on and brings the dialog up to date.
    virtual void DidClose();

    // For WindowCreated; the corner is in pixels. False when the system refused, and the window stays as it was.
    bool ShapeNativeWindow(int cornerSize);
    // The cross of a close box.
    static void DrawCross(CSystemPort& port, const CDoubleRect& box, Rgba color);

    PPreviewManager& manager_;
    PPreviewPane& previewPane_;
    LoupeCanvas canvas_;

private:
    const CDoublePoint size_;
    LoupeTipPresenter tip_;
    bool insideClose_ = false;
};

}  // namespace Project
