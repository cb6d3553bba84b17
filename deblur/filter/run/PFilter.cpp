// The filter's parts and its answers to the framework.
#include "deblur/filter/run/PFilter.h"

#include <cmath>

#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/pixelPool.h"
#include "deblur/filter/files/Preferences.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/TimingLog.h"
#include "deblur/filter/stages/PImageHub.h"
#include "welkin/runtime/process/Keys.h"
#include "welkin/runtime/storage/CDirectory.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/windows/CWindow.h"

namespace Project {
namespace {

constexpr double kTileCacheShare = 0.8;
constexpr char kGeneration[] = "YX 2019";

PFilter* theFilter = nullptr;

template <class Part>
Part* MakeOnce(std::unique_ptr<Part>& part) {
    if (!part) {
        part = std::make_unique<Part>();
    }
    return part.get();
}

bool UserAsksForDefaults() {
    const CModifierKeys held = GetModifierState(false);
    return held.HasCommand() && held.HasAlt() && held.HasShift();
}

std::unique_ptr<Preferences> LoadPreferences(const ImageDefaults& image) {
    try {
        auto preferences = std::make_unique<Preferences>(image);
        if (!UserAsksForDefaults()) {
            preferences->Read();
        }
        return preferences;
    } catch (...) {
        return std::make_unique<Preferences>(image);
    }
}

CUtf8String GetSettingsFolderName(const CKolvariumPlugin& plugin) {
    if (plugin.IsFennickHost()) {
        return "$$$/private/Prefs/Directory/Fennick=Fennick";
    }
    if (plugin.IsNavethHost()) {
        return "$$$/private/Prefs/Directory/Naveth=Naveth";
    }
    return Localized("$$$/private/Prefs/Directory/Kolvarium=Zanth Kolvarium ") + kGeneration + " Settings";
}

}  // namespace

PFilter* GetFilter() {
    return theFilter;
}

PFilter::PFilter(const FilterUserInterface& userInterface) : userInterface_(userInterface) {
    // Made now, so that the destructor, which empties it, needs no memory.
    static_cast<void>(CKolvariumFilter::GetTaskStack());
    theFilter = this;
}

PFilter::~PFilter() {
    // Undo steps hold kernels and the hub holds jobs, which both use the collection's tables.
    GetTaskStack()->Clear();
    logFile_.reset();
    hub_.reset();
    parameters_.reset();
    preferences_.reset();
    collection_.reset();
    theFilter = nullptr;

    // The host may unload the module next, and by then it is too late to wait for a thread.
    ZanthDeblur::endWorkerThreads();
    ZanthDeblur::releasePooledPixels();
}

PImageHub* PFilter::GetImageHub() {
    return MakeOnce(hub_);
}

ParameterSet* PFilter::GetParameterSet() {
    if (!parameters_) {
        parameters_ = std::make_unique<ParameterSet>(GetImageDefaults());
    }
    return parameters_.get();
}

KernelCollection* PFilter::GetKernelCollection() {
    return MakeOnce(collection_);
}

LogFile* PFilter::GetLogFile() {
    return MakeOnce(logFile_);
}

PTaskStack* PFilter::GetTaskStack() {
    return static_cast<PTaskStack*>(CKolvariumFilter::GetTaskStack());
}

Preferences* PFilter::GetPreferences() {
    if (!preferences_) {
        preferences_ = LoadPreferences(GetImageDefaults());
    }
    return preferences_.get();
}

ImageDefaults PFilter::GetImageDefaults() {
    // The collection would find the same size before its analysis, and is not made for it.
    const int kernelSize =
        collection_ ? collection_->GetDefaultKernelSize() : DefaultKernelSize(KernelSizeMode::kSmall);
    return {.channelCount = GetChannelCount(), .kernelSize = kernelSize};
}

CUtf8String PFilter::GetProcessName() const {
    return "$$$/Deblur/Process/Name=Quellor";
}

CDirectory PFilter::GetPreferencesFolder() {
    const CDirectory maker(CKolvariumFilter::GetPreferencesFolder(), "$$$/private/Prefs/Directory/Zanth=Zanth",
                           IfMissing::Create);
    const CDirectory product(maker, Localized("$$$/private/Prefs/Directory/SubDir=Zanth Kolvarium ") + kGeneration,
                             IfMissing::Create);
    return {product, GetSettingsFolderName(*this), IfMissing::Create};
}

void PFilter::ShowHelpText(const CUtf8String& text, CView* /*view*/) {
    if (dialog_) {
        dialog_->GetDialogWindow().ShowHelpText(text);
    }
}

HWND PFilter::GetNativeWindow() const {
    const HWND window = dialog_ ? dialog_->GetDialogWindow().GetHWND() : nullptr;
    return window ? window : CKolvariumFilter::GetNativeWindow();
}

CExecutable* PFilter::GetExecutable() {
    return dialog_ ? static_cast<CExecutable*>(&dialog_->GetDialogWindow()) : this;
}

std::optional<MemoryShares> PFilter::SplitMemoryBudget(uint32_t total) const {
    const auto first = static_cast<uint32_t>(std::llround(total * kTileCacheShare));
    return MemoryShares{first, total - first};
}

void PFilter::ShowAbout() {
    if (userInterface_.showAbout) {
        userInterface_.showAbout(*this);
    }
}

std::unique_ptr<ProcessMenuBar> PFilter::CreateMenuBar() {
    return userInterface_.createMenuBar ? userInterface_.createMenuBar() : nullptr;
}

std::unique_ptr<CTaskStack> PFilter::CreateTaskStack() {
    return std::make_unique<PTaskStack>();
}

}  // namespace Project
