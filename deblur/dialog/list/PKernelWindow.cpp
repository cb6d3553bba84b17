/*
 * Shows a still picture of one kernel in a topmost popup. The constructor fixes the size, takes
 * the picture and puts the window off screen; WindowCreated then strips its frame. DrawContent
 * paints the panel, the picture and the magnification anew each time, without going back to the
 * kernel.
 */
#include "deblur/dialog/list/PKernelWindow.h"

#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/preview/OverlayDrawing.h"
#include "welkin/graphics/ports/PixelScope.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Project {
namespace {

constexpr double kMargin = 16;
constexpr CDoublePoint kOffScreen{-32000, -32000};

// In pixels.
constexpr CDoublePoint kCornerRadii{3, 3};
constexpr double kPictureInset = 11;
constexpr CDoublePoint kLabelInset{3, 3};

constexpr Rgba kRimColor = Rgba::White(76);
constexpr Rgba kPanelColor = Rgba::Grey(40, 230);
constexpr CColor kLabelColor = 0x808080;

CDoublePoint WithMargin(double side) {
    // The margin is for both sides together: a side of 200 makes a window of 216, with 8 left on
    // each side if the content is centred.
    return {side + kMargin, side + kMargin};
}

CFontState MakeLabelFont(float scale) {
    // Above a scale of 1 the size follows the scale, cut to a whole number: 1.25 gives 12 and 2
    // gives 15.
    CFontState font = GetDrawTools()->GetUIFont();
    font.SetSize(scale > 1 ? static_cast<int>(7 + 4 * scale) : 9);
    font.SetColor(kLabelColor);
    return font;
}

}  // namespace

PKernelWindow::PKernelWindow(CExecutable* owner, double side, const PKernel& kernel)
    : CPopup(owner, 0, {kWinState_Normal, CDoubleRect::FromOriginAndSize(kOffScreen, WithMargin(side))}, kKernelWindow),
      size_(WithMargin(side)),
      picture_(kernel) {}

PKernelWindow::~PKernelWindow() {
    // Done here and not left to a base destructor, where this class's overrides would no longer be
    // reached.
    TearDown();
}

void PKernelWindow::WindowCreated() {
    // Windows keeps the old frame after a change of style until SetWindowPos is called with
    // SWP_FRAMECHANGED. The other flags keep the place and size, and leave the focus where it is.
    const HWND handle = GetWindowHandle();
    ::SetWindowLongPtrW(handle, GWL_STYLE, WS_POPUP);
    ::SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void PKernelWindow::AdjustCursor(const CPointerEvent&) {
    GetZoomOutCursor().Set();
}

void PKernelWindow::DrawContent(const CDrawArea& area) {
    CSystemPort& port = area.GetPort();
    // The panel is translucent: without this it would grow more opaque with every redraw.
    port.FillRect(GetBounds(), GetDrawTools()->GetWorkspacePaint());

    const CFontState font = MakeLabelFont(GetScaleFactor());
    const CDoubleRect panel = CDoubleRect::FromOriginAndSize({}, LogicalToDevice(GetBounds().Size()));
    // The panel is measured in pixels, and so is what is drawn from here on; the background above
    // was filled in view units.
    const PixelScope pixels(port);
    Project::DrawRoundRect(pixels.dc, panel, kCornerRadii, Filled(kRimColor));
    // One pixel smaller on each side, so the rim colour stays visible around it.
    Project::DrawRoundRect(pixels.dc, panel.InsetBy(1, 1), kCornerRadii, Filled(kPanelColor));

    const CDoubleRect picture = panel.InsetBy(kPictureInset, kPictureInset);
    picture_.Draw(port, picture);

    // Screen pixels per kernel pixel, as the preview's zoom counts them: at any scale, 100 % shows one on one.
    const auto percent = static_cast<int>(100 * picture.Width() / picture_.GetSide());
    // The cast drops the fraction: 250 pixels for a kernel 35 wide read 714 %.
    port.DrawTextWithFont(CUtf8String::FromInt(percent) + " " + Localized("$$$/Deblur/Loupe/Percent=%"),
                          picture.BottomRight() - kLabelInset, font, kAlign_Right, TextReference::kBaseline);
}

}  // namespace Project
