// The main window of the interactive filter. It edits the filter's model, and owns what edits it: the menus, the tools
// and the loupe manager. Its views come from the layout "PDialog.ulx". User-interface thread only, unless stated.
#pragma once

#include <memory>

#include "deblur/dialog/main/ResetKeyWatcher.h"
#include "deblur/filter/Framework.h"
#include "deblur/filter/run/FilterDialog.h"
#include "welkin/runtime/process/CTimer.h"
#include "welkin/views/windows/CDialog.h"

namespace Welkin {
class CCheckButton;
class CFile;
class CMenu;
class CProgressBar;
}  // namespace Welkin

namespace Project {

class PContextualMenu;
class PDetailedPreviewPane;
class PKernelMenu;
class PKernelThumbnail;
class PManualKernelTool;
class PPreviewManager;
class PPreviewPane;
class PToolSet;
class PZoomMenu;

// Whether the controls are brought up to date also while the collection is empty.
enum class RefreshWhen { kKernelsExist, kAlways };

class PDialog final : public CDialog, public FilterDialog {
public:
    explicit PDialog(CExecutable& owner);
    ~PDialog() override;

    // --- Parts ---------------------------------------------------------------------------------------------------

    // Null when the layout has no such view, or has not been built that far. A dialog runs before all of its views
    // exist, so every caller of these finders checks the answer, and what needs a missing view does nothing.
    template <class View = CView>
    [[nodiscard]] View* FindView(CObjID id) {
        return dynamic_cast<View*>(FindChildViewByID(id));
    }
    [[nodiscard]] PPreviewPane* GetPreviewPane();
    [[nodiscard]] PDetailedPreviewPane* GetDetailedPreviewPane();
    [[nodiscard]] PKernelThumbnail* GetKernelThumbnail();
    [[nodiscard]] CCheckButton* FindCheckButton(CObjID id);
    [[nodiscard]] CProgressBar* GetZoomProgressBar();

    // Never null.
    [[nodiscard]] PToolSet* GetToolSet() const { return toolSet_.get(); }
    [[nodiscard]] PManualKernelTool* GetManualKernelTool() const;
    [[nodiscard]] PPreviewManager* GetPreviewManager() const { return previewManager_.get(); }
    [[nodiscard]] CMenu* GetZoomMenu() const;
    // With its items made afresh for the active kernel.
    [[nodiscard]] CMenu* GetContextualMenu();

    // The Blur Direction tool needs the Advanced pane open, and the first preview done.
    [[nodiscard]] bool IsManualToolAvailable() const;
    // Has the current tool abandon a drag that it has begun.
    void CancelToolTracking();

    // --- From the model to the controls --------------------------------------------------------------------------

    // Call it after every change of the model or of the loupe mode.
    void Refresh(RefreshWhen when = RefreshWhen::kAlways);
    // The same, and the whole window is redrawn.
    void RefreshAndInvalidate(RefreshWhen when = RefreshWhen::kAlways);
    // OK, the disclosure button and Delete.
    void UpdateButtons();
    // Shows the Blur Direction controls for a stroke, given in image pixels.
    void ShowManualKernel(CFloatPoint start, CFloatPoint end);
    // While the kernel indicator is dragged to a size. An estimated kernel's region grows to fit.
    void SetKernelSizeSliderValue(int size);
    // Both for a change of the preview's zoom.
    void UpdateZoomControls(bool redrawNow);
    void UpdateTitle();

    // --- Commands ------------------------------------------------------------------------------------------------

    void ZoomToItem(CObjID item);
    void FitOnScreen();
    void DeleteActiveKernel();
    void AddSuggestedRegion();
    void ToggleKernelIndicator();
    void RotateManualKernel(float radians);
    void ResizeManualKernel(float pixels);
    // Takes the Preview check box into the model.
    void ApplyPreviewCheck();
    // Only while the Advanced pane is open.
    void ToggleRegionDisplay();

    // --- Files ---------------------------------------------------------------------------------------------------

    void LoadFile();
    // Asks before it replaces the collection. When it answers false, `error` says why; it is empty when the user
    // declined.
    bool LoadWorkspace(const CFile& file, CUtf8String& error);
    // Does nothing for an empty text.
    void ReportLoadError(const CFile& file, const CUtf8String& error);
    void SaveBlurTrace();
    bool SaveWorkspace();

    void SetMinimumSize(CDoublePoint size) { minimumSize_ = size; }

    // CWindow: an empty help text stands for the invitation to point at a control.
    void ShowHelpText(const CUtf8String& text) override;
    void SetMoving(bool on) override;
    void SetResizing(bool on) override;
    void FinishWindowFromLayout(UlxGeneratorContext& context) override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override { return minimumSize_; }
    void ShowHelp(const CPointerEvent& event) override;

    // CMessenger
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleValue(const CValueMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;
    bool HandleMenu(const CMenuMessage& message) override;
    bool HandleOther(const CMessage& message) override;

private:
    // The framework's immediate redraw, kept out of reach so that Refresh(true) is not mistaken for the above.
    using CDialog::Refresh;

    // CWindow
    void WindowCreated() override;
    void WindowClosing() override;

    // CView
    void FinishCreate() override;
    void DidActivate() override;
    void DidDeactivate() override;

    // FilterDialog, in PDialogNews.cpp.
    [[nodiscard]] CWindow& GetDialogWindow() override { return *this; }
    [[nodiscard]] bool IsConfirmed() const override { return accepted_; }
    [[nodiscard]] CZoomPane* GetZoomPane() override;
    void FitPreviewOnScreen() override { FitOnScreen(); }
    void StopAllEstimations() override;
    void DidUndoOrRedo() override;
    void SetPreviewProgress(double fraction) override;
    void PostPreviewDoneMessage() override;
    [[nodiscard]] bool IsDialogClosing() const override;
    [[nodiscard]] bool IsTwoUpShown() override;
    [[nodiscard]] CDoublePoint GetLoupeCenter() override;
    void PostUpdatePreviewMessage() override;
    void DidInvalidateResults() override;
    void DidChangeFineResult() override;
    void DidInsertKernel(int index) override;
    void DidRemoveKernel(int index) override;
    void DidMoveKernel(int from, int to) override;
    void DidChangeKernelSize() override;
    void DidRedrawManualKernel() override;
    void DidExchangeKernelSettings(int index, CObjID control) override;

    // The life of the dialog, in PDialog.cpp.
    void ShowRecordedKernels();
    void OnPreviewDone();
    void AddFirstKernels();
    void SetFirstPreviewPending(bool pending);
    void TimerTick();
    void PutLoupeWindowsAway();

    // The ways out, in PDialogCommands.cpp. ApplyResult answers whether the result is with the host.
    [[nodiscard]] bool ApplyResult();
    void Cancel();
    void ResetKernels();

    // In PDialogRefresh.cpp.
    void SetUpControls();
    void UpdatePaneLayout();

    CUtf8String documentName_;
    CUtf8String helpText_;
    std::unique_ptr<PZoomMenu> zoomMenu_;
    std::unique_ptr<PContextualMenu> contextualMenu_;
    std::unique_ptr<PKernelMenu> kernelMenu_;
    std::unique_ptr<PPreviewManager> previewManager_;
    std::unique_ptr<PToolSet> toolSet_;
    ResetKeyWatcher resetKey_;
    CTimer refreshTimer_;
    CDoublePoint minimumSize_;
    bool accepted_ = false;
    bool firstPreviewPending_ = true;
};

// The running dialog and its parts; null while there is none. The dialog counts as running from the end of its
// constructor, which makes the tools and the loupe manager, until its window has closed. The views may be missing
// while it runs, and are checked at every call as above; the loupe manager and the tools are there as long as it.
[[nodiscard]] PDialog* GetDialog();
[[nodiscard]] PPreviewPane* GetPreviewPane();
[[nodiscard]] PDetailedPreviewPane* GetDetailedPreviewPane();
[[nodiscard]] PKernelThumbnail* GetKernelThumbnail();
[[nodiscard]] PPreviewManager* GetPreviewManager();

}  // namespace Project
