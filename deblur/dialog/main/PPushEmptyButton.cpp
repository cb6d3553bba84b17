/*
 * Draws a bare icon button that gains the theme's pressed toolbar-button face while it is held or
 * while a kernel cell is dragged over it. The drag calls change only the pressed state, and the
 * graphic reads that state back when it draws.
 */
#include "deblur/dialog/main/PPushEmptyButton.h"

#include <vssym32.h>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "welkin/controls/buttons/CButtonGraphic.h"
#include "welkin/graphics/skin/ThemeHandle.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/views/core/CContext.h"

namespace Project {
namespace {

class PPushEmptyButtonGraphic final : public CEmptyButtonGraphic {
public:
    void Draw(CSystemPort& port) override {
        if (GetMode() == IconState::kPressed && GetValue() == EButtonValue::kOff) {
            DrawPressedOff(port);
        }
    }

private:
    void DrawPressedOff(CSystemPort& port) override {
        const auto* window = dynamic_cast<CContext*>(&port);
        // A port that is no CContext has no window to open the theme for. The empty handle then
        // fails the test below, which is also what keeps window from being used while null.
        const ThemeHandle theme = window ? ThemeHandle(window->GetHWND(), L"TOOLBAR") : ThemeHandle();
        if (!theme.IsOpen()) {
            DrawNormalOn(port);
            return;
        }
        // The background goes down first, because the themed face may leave parts of its rectangle
        // transparent.
        port.FillRect(GetRect(), GetDrawTools()->GetBackgroundPaint());
        theme.DrawBackground(window->GetHDC(), TP_BUTTON, TS_PRESSED, ToRECT(CIntRect(GetRect())));
    }
};

}  // namespace

PPushEmptyButton::PPushEmptyButton(CView* parent, UlxGeneratorContext& context) : CIconButton(parent, context) {
    SetGraphic(std::make_unique<PPushEmptyButtonGraphic>());
}

// A file from the shell must not delete a kernel, nor be reported to the shell as moved.
CView* PPushEmptyButton::FindDropTarget(CDrop& drop) {
    return IsKernelCellDrag(drop) ? this : nullptr;
}

// Undoes the pressed look that DragEnter gave, then sends the parent a message with this button's
// ID. The drop itself is not examined, since FindDropTarget has already turned other drags away.
void PPushEmptyButton::Drop(CDrop&) {
    SetPressed(false);
    PassValueUp(CValueMessage(this, GetID(), EChangeKind::kNone));
}

void PPushEmptyButton::SetPressed(bool pressed) {
    ButtonState state = GetState();
    state.pressed = pressed;
    SetState(state, /*redraw=*/true);
}

}  // namespace Project
