// What the filter core asks of the main dialog, its panes, its kernel list and its loupes.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {
class CWindow;
class CZoomPane;
}  // namespace Welkin

namespace Project {

// PFilter::GetDialog answers null while no dialog runs. User-interface thread only, unless stated.
class FilterDialog {
public:
    virtual ~FilterDialog() = default;

    // The run.

    // The filter places it, builds it from its layout and runs it.
    [[nodiscard]] virtual CWindow& GetDialogWindow() = 0;
    // After the run: whether it was closed with OK.
    [[nodiscard]] virtual bool IsConfirmed() const = 0;

    // The commands that reach the filter.

    // The preview pane; null while the views do not exist.
    [[nodiscard]] virtual CZoomPane* GetZoomPane() = 0;
    virtual void FitPreviewOnScreen() = 0;
    virtual void StopAllEstimations() = 0;
    // Bring all controls up to date. The preview pane has been invalidated.
    virtual void DidUndoOrRedo() = 0;

    // News from the hub, which may come before the views exist.

    // From 0 to 1, for the progress bar in the zoom box.
    virtual void SetPreviewProgress(double fraction) = 0;
    // The hub has stopped working, other than for a pause.
    virtual void PostPreviewDoneMessage() = 0;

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
};

}  // namespace Project
