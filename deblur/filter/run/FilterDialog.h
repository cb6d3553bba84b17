// What the filter core asks of the main dialog, its panes, its kernel list and its loupes.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/Geometry.h"

namespace Project {

// PFilter::GetDialog answers null while no dialog runs. User-interface thread only, unless stated.
class FilterDialog {
public:
    // The loupes.

    // No further loupe deblur is started then.
    [[nodiscard]] virtual bool IsDialogClosing() const = 0;
    // No kernel counts as the active one meanwhile.
    [[nodiscard]] virtual bool IsTwoUpShown() = 0;
    // In image pixels.
    [[nodiscard]] virtual CDoublePoint GetLoupeCenter() = 0;
    // Has the loupes redrawn later. Called on the threads of loupe deblurs, so KernelCollection::JoinDetailThreads
    // must run before the dialog is destroyed.
    virtual void PostUpdatePreviewMessage() = 0;

    // News from the model, which has changed already.

    // Redraw the loupe that is shown and the visible part of the preview pane.
    virtual void DidInvalidateResults() = 0;
    // Bring the controls up to date and redraw the dialog.
    virtual void DidChangeFineResult() = 0;
    // Make a thumbnail at the index, draw its icon and select it.
    virtual void DidInsertKernel(int index) = 0;
    // Remove the thumbnail at the index and select the active kernel's, if there is one.
    virtual void DidRemoveKernel(int index) = 0;
    // Move the thumbnail likewise and select it.
    virtual void DidMoveKernel(int from, int to) = 0;
    // Close the enlarged kernel, redraw the active thumbnail and bring the controls up to date.
    virtual void DidChangeKernelSize() = 0;
    // Close the enlarged kernel.
    virtual void DidRedrawManualKernel() = 0;
    // After an undo or redo; the results have been invalidated as needed. In the 2-up view, refresh only that.
    // Otherwise select and redraw the thumbnail, bring the controls up to date, and give the focus to the control
    // that made the change, or else to the preview pane.
    virtual void DidExchangeKernelSettings(int index, CObjID control) = 0;

protected:
    ~FilterDialog() = default;
};

}  // namespace Project
