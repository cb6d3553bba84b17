// What the preview and its tools ask of the model and of the rest of the dialog, which must be running.
#pragma once

#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/PDialog.h"
#include "welkin/views/core/CMouseEvent.h"

namespace Project {

// Redraws the whole preview pane, when the layout has one.
void InvalidatePreviewPane();
// The preview takes no input then.
[[nodiscard]] bool IsTwoUpViewShown();
// Whether the floating loupe or the 2-up view covers a view point of the preview.
[[nodiscard]] bool IsUnderLoupeWindow(CDoublePoint point);
// Just right of a press in the pane, unless that very press has closed the menu.
void PopUpBeside(CMenu& menu, PPreviewPane& pane, const CMouseEvent& press);

}  // namespace Project
