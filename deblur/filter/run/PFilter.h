// The plug-in object: it owns the model of one run, and takes that run from the host's Start call to the stored result,
// through the dialog or from a recorded descriptor.
#pragma once

#include <memory>

#include "deblur/filter/Framework.h"
#include "deblur/filter/model/KernelTasks.h"
#include "welkin/host/CKolvariumFilter.h"

namespace Project {

class FilterDialog;
class KernelCollection;
class LogFile;
class PImageHub;
struct ImageDefaults;
struct ParameterSet;
struct Preferences;

// The windows and menus, which belong to the layer above. A filter that lacks one goes without it.
struct FilterUserInterface {
    std::unique_ptr<FilterDialog> (*createDialog)(CExecutable& owner) = nullptr;
    std::unique_ptr<ProcessMenuBar> (*createMenuBar)() = nullptr;
    // Modal.
    void (*showAbout)(CExecutable& owner) = nullptr;
};

// One exists at a time. The host's thread only, which is the user-interface thread.
class PFilter : public CKolvariumFilter {
public:
    explicit PFilter(const FilterUserInterface& userInterface = {});
    // Ends all background work, and the task scheduler's threads.
    ~PFilter() override;

    // The model. Each part is made on first request, and is never null.
    [[nodiscard]] PImageHub* GetImageHub();
    [[nodiscard]] ParameterSet* GetParameterSet();
    [[nodiscard]] KernelCollection* GetKernelCollection();
    [[nodiscard]] PTaskStack* GetTaskStack() override;
    [[nodiscard]] LogFile* GetLogFile();
    // The defaults when the stored ones are damaged, or when Control, Alt and Shift are held at the first request.
    [[nodiscard]] Preferences* GetPreferences();
    // Null until their getters first make them.
    [[nodiscard]] const PImageHub* FindImageHub() const { return hub_.get(); }
    [[nodiscard]] const ParameterSet* FindParameterSet() const { return parameters_.get(); }
    [[nodiscard]] const KernelCollection* FindKernelCollection() const { return collection_.get(); }

    // From the dialog's construction to the end of its run; null at all other times.
    [[nodiscard]] FilterDialog* GetDialog() const { return dialog_; }
    // During Start; null when the host has none.
    [[nodiscard]] const Kolvarium::ColorSpaceSuite* GetColorSpaceSuite() const { return colorSpaceSuite_.Get(); }

    // Whether the result has been stored into the host. It is what Start answers.
    [[nodiscard]] bool IsApplied() const { return applied_; }
    void SetApplied(bool on) { applied_ = on; }
    // Whether the kernels are found automatically, in this run and when it is played back.
    [[nodiscard]] bool IsAutoEstimate() const { return autoEstimate_; }
    void SetAutoEstimate(bool on) { autoEstimate_ = on; }
    // Whether this run began by reading a descriptor.
    [[nodiscard]] bool HasRecordedParameters() const { return hasRecordedParameters_; }

    // CProcess:
    [[nodiscard]] CUtf8String GetProcessName() const override;
    void ShowHelpText(const CUtf8String& text, CView* view) override;
    // Made when it is missing. It holds the behavioral parameters, the timing log and the engine's cached tables.
    [[nodiscard]] CDirectory GetPreferencesFolder() override;

    // CMessenger:
    [[nodiscard]] HWND GetNativeWindow() const override;
    [[nodiscard]] CExecutable* GetExecutable() override;
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;
    bool HandleMenu(const CMenuMessage& message) override;

    // The run's check that what its stages cannot keep in the tile memory fits on the scratch disks. Throws CError,
    // which says how much the image needs and how much is free.
    void RequireScratchSpace();

protected:
    void SetDialog(FilterDialog* dialog) { dialog_ = dialog; }
    // What the run needs of the host: its colour-space suite, 32-bit coordinates, and the selection left to the filter.
    void SetUpHost();
    void ReleaseColorSpaceSuite() { colorSpaceSuite_.Release(); }

    // CKolvariumFilter:
    bool DoParameters() override;
    bool DoPrepare() override;
    bool DoStart() override;

    // CKolvariumPlugin:
    [[nodiscard]] bool UsesHostHiDpi() const override { return true; }
    [[nodiscard]] std::optional<MemoryShares> SplitMemoryBudget(uint32_t total) const override;
    void ShowAbout() override;

    // CProcess:
    [[nodiscard]] std::unique_ptr<ProcessMenuBar> CreateMenuBar() override;
    [[nodiscard]] std::unique_ptr<CTaskStack> CreateTaskStack() override;

private:
    // What a new parameter set starts from. Makes the hub, for the image's size.
    [[nodiscard]] ImageDefaults GetImageDefaults();

    // The run, in PFilterRun.cpp. The checks tell the user when they fail.
    [[nodiscard]] bool CheckHostVersion();
    [[nodiscard]] bool CheckImageSize();
    [[nodiscard]] bool TakeParameters();
    // These two answer whether there is a run to record.
    [[nodiscard]] bool PlayBack();
    [[nodiscard]] bool RunDialog();

    // Scripting, in PFilterDescriptor.cpp. Reading answers whether the run may go on.
    [[nodiscard]] bool ReadDescriptor(ParameterSet& parameters);
    void WriteDescriptor(const ParameterSet& parameters);

    // Routing, in PFilterCommands.cpp.
    bool HandleUndoCommand(CObjID command);
    bool HandleZoomCommand(CObjID command);
    void RefreshAfterUndo();
    bool UpdateUndoItem(const CMenuMessage& item);
    bool UpdateToggleItem(const CMenuMessage& item);
    bool UpdateZoomItem(const CMenuMessage& item);

    const FilterUserInterface userInterface_;
    std::unique_ptr<KernelCollection> collection_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<ParameterSet> parameters_;
    std::unique_ptr<PImageHub> hub_;
    std::unique_ptr<LogFile> logFile_;
    FilterDialog* dialog_ = nullptr;
    HostSuite<Kolvarium::ColorSpaceSuite> colorSpaceSuite_;
    bool applied_ = false;
    bool autoEstimate_ = true;
    bool hasRecordedParameters_ = false;
};

// Null when none exists.
[[nodiscard]] PFilter* GetFilter();

}  // namespace Project
