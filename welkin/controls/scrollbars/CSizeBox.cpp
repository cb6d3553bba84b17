/*
 * Shows a resize grip and turns a press on it into a window resize. Cursor, press and drawing each
 * ask IsGrip() anew, which joins the filler option with CanResize(), so no cached state has to
 * follow the window. Where the answer is no, the box is plain background with an arrow cursor and
 * ignores presses.
 */
#include "welkin/controls/scrollbars/CSizeBox.h"

#include <vsstyle.h>

#include "welkin/controls/scrollbars/CLiveResizer.h"
#include "welkin/controls/scrollbars/ScrollBarMetrics.h"
#include "welkin/graphics/ports/PixelScope.h"
#include "welkin/graphics/skin/ThemeHandle.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

CSizeBox::CSizeBox(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context), boxOptions_{.live = ReadSizeLive(context), .filler = ReadSizeFiller(context)} {}

CSizeBox::CSizeBox(CView* parent, const ViewSetup& setup, SizeBoxOptions options)
    : CPane(parent, setup), boxOptions_(options) {}

void CSizeBox::MeasureLayout(CView&, UlxGeneratorContext& context) {
    context.record.FillUnsetSize(GetSystemScrollBarWidth(), GetSystemScrollBarWidth());
}

CDoublePoint CSizeBox::GetMinimumSize() const {
    return {GetSystemScrollBarWidth(), GetSystemScrollBarWidth()};
}

// False without a window or in full screen. An override that returns true must still guarantee a
// window, because DrawContent() dereferences it after asking IsGrip().
bool CSizeBox::CanResize() const {
    const CWindow* window = GetWindow();
    return window != nullptr && !window->IsFullScreen() && window->IsNormalSize() && IsActive() && IsEnabled();
}

void CSizeBox::AdjustCursor(const CPointerEvent&) {
    (IsGrip() ? GetResizeDiagonalCursor() : GetArrowCursor()).Set();
}

void CSizeBox::LeftMouseDown(const CMouseEvent& event) {
    if (!IsGrip()) {
        return;
    }
    PassCommandUp(CCommandMessage(this, kMessageSizeBoxBegin));
    // Handlers of the begin command may have changed the window, so it is fetched and tested
    // again. The end command follows even if no drag took place, which keeps the two paired.
    if (CWindow* window = GetWindow(); window != nullptr && window->IsNormalSize()) {
        CLiveResizer(*window).Track(EventAt(event, DeviceToLogical(LocalToScreen(event.position))));
    }
    PassCommandUp(CCommandMessage(this, kMessageSizeBoxEnd));
}

void CSizeBox::DrawContent(const CDrawArea& area) {
    area.GetPort().FillRect(GetContentRect(), GetBackgroundPaint().paint);
    if (!IsGrip()) {
        return;
    }
    const ThemeHandle theme(GetWindow()->GetWindowHandle(), L"SCROLLBAR");
    const PixelScope pixels(area.GetPort());
    RECT rect = pixels.Truncate(GetContentRect());
    // Without an open theme the classic system grip is drawn.
    if (theme.IsOpen()) {
        theme.DrawBackground(pixels.dc, SBP_SIZEBOX, SZB_RIGHTALIGN, rect);
    } else {
        ::DrawFrameControl(pixels.dc, &rect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
}

}  // namespace Welkin
