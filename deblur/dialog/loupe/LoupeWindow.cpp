/*
 * Handles the closing, the native shape and the close cross of the loupe popups. Every close made
 * through this class goes through Close, which bars a nested call, closes the popup and then
 * reports to DidClose. That lets the preview manager resume its work and redraws the dialog if it
 * is still visible.
 */
#include "deblur/dialog/loupe/LoupeWindow.h"

#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Project {
namespace {

constexpr double kCrossInset = 5;
constexpr float kCrossPenWidth = 2;

}  // namespace

LoupeWindow::LoupeWindow(PPreviewManager& manager, PPreviewPane& previewPane, CDoublePoint size, CObjID id)
    : CPopup(static_cast<CExecutable*>(GetFilter()), 0, CWindowPlacement(), id),
      manager_(manager),
      previewPane_(previewPane),
      canvas_(*this),
      size_(size),
      tip_(*this) {}

// Closing hands the activation on, and who learns of that may ask again.
void LoupeWindow::Close() {
    if (!IsOpen() || insideClose_) {
        return;
    }
    {
        const ScopedValue closing(insideClose_, true);
        tip_.Show({});
        CPopup::Close();
    }
    // Comes after the inner scope, when the popup has closed and insideClose_ is false again.
    DidClose();
}

void LoupeWindow::SetCloseRequested(bool on) {
    if (on) {
        Close();
    }
}

void LoupeWindow::DidClose() {
    manager_.ResumePreviewWork();
    if (PDialog* dialog = GetDialog(); dialog && dialog->IsVisible()) {
        dialog->RefreshAndInvalidate();
    }
}

bool LoupeWindow::ShapeNativeWindow(int cornerSize) {
    const HWND window = GetWindowHandle();
    // With these flags the system ignores the zero position and size below; the call makes the
    // window topmost and has its frame worked out anew, without activating it.
    constexpr UINT kInPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    const CIntRect pixels(ScaleRectRounded(GetBounds(), GetScaleFactor()));
    // The corners are rounded only if the first call succeeded.
    return ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kInPlace) &&
           RoundWindowCorners(window, pixels.Size(), cornerSize);
}

void LoupeWindow::DrawCross(CSystemPort& port, const CDoubleRect& box, Rgba color) {
    // A box of 20 by 20 gets a cross of 10 by 10, five units in from each side.
    const CDoubleRect cross = box.InsetBy(kCrossInset, kCrossInset);
    Project::DrawLine(port.GetHDC(), cross.TopLeft(), cross.BottomRight(), color, kCrossPenWidth);
    Project::DrawLine(port.GetHDC(), {cross.right, cross.top}, {cross.left, cross.bottom}, color, kCrossPenWidth);
}

}  // namespace Project
