// One run of the filter, from the host's Start call to the saved preferences.
#include <cmath>

#include "deblur/filter/files/Preferences.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/run/BehavioralParameters.h"
#include "deblur/filter/run/FilterAlert.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"
#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/windows/CWindow.h"

namespace Project {
namespace {

constexpr uint32_t kOldestHostVersion = 13 << 16 | 1 << 8;
constexpr int kSmallestImageSide = 50;

// Disks are sold in gigabytes of 10^9 bytes; the scratch check speaks in tenths of them.
constexpr double kTenthOfGigabyte = 1e8;

CUtf8String FormatGigabytes(double tenths) {
    return CUtf8String::FromDouble(tenths / 10.0, 1, NumberStyle::Fixed) + " GB";
}

}  // namespace

bool PFilter::DoParameters() {
    SetBigDocumentCoordinates(true);
    return true;
}

bool PFilter::DoPrepare() {
    SetBigDocumentCoordinates(true);
    return true;
}

bool PFilter::DoStart() {
    applied_ = false;
    if (!CheckHostVersion() || !CheckImageSize()) {
        return false;
    }
    const ScopeExit releaseSuite([this] { ReleaseColorSpaceSuite(); });
    SetUpHost();
    if (!TakeParameters()) {
        return false;
    }
    // With the tile size that the parameters set.
    RequireScratchSpace();

    if (DidParametersRun() ? RunDialog() : PlayBack()) {
        WriteDescriptor(*GetParameterSet());
    }
    GetPreferences()->parameters = *GetParameterSet();
    GetPreferences()->Write();
    return applied_;
}

bool PFilter::CheckHostVersion() {
    // A developer's machine may run any host.
    if (OpenBehavioralParametersFile()) {
        return true;
    }
    if (static_cast<uint32_t>(GetSimpleProperty({Kolvarium::Property::kVersion}).value_or(0)) >= kOldestHostVersion) {
        return true;
    }
    TellUser("$$$/Deblur/Warning/UnsupportedVersion=The plug-in is not supported by this version of Kolvarium.");
    return false;
}

bool PFilter::CheckImageSize() {
    const CIntRect& image = GetImageHub()->GetFilterRect();
    if (image.Width() >= kSmallestImageSide && image.Height() >= kSmallestImageSide) {
        return true;
    }
    CUtf8String message = Localized(
        "$$$/Deblur/Dialog/sizeWarningText=Images/selections with dimension smaller than ^0 pixels are not supported "
        "by Quellor.");
    message.ReplaceParameter(0, CUtf8String::FromInt(kSmallestImageSide));
    TellUser(message);
    return false;
}

// What the tile memory cannot keep goes to its scratch files: a picture that cannot fit there is refused before they
// fill the disk, which they would share with every other program. Throws CError.
void PFilter::RequireScratchSpace() {
    CVirtualHeap& heap = *GetVirtualHeap();
    const uint64_t stages = GetImageHub()->CountFullSizeStageBytes();
    const uint64_t needed = stages - std::min(stages, heap.GetMemoryLimit());
    if (needed == 0) {
        return;
    }
    const uint64_t room = heap.CountScratchRoom();
    if (needed <= room) {
        return;
    }
    CUtf8String message = Localized(
        "$$$/Deblur/Warning/ScratchSpace=The image needs ^0 of scratch space on disk, and its scratch disks have ^1 "
        "free.");
    // What is needed rounded up and what is free rounded down, so that a refusal never shows the two alike.
    message.ReplaceParameter(0, FormatGigabytes(std::ceil(static_cast<double>(needed) / kTenthOfGigabyte)));
    message.ReplaceParameter(1, FormatGigabytes(std::floor(static_cast<double>(room) / kTenthOfGigabyte)));
    throw CError(message);
}

void PFilter::SetUpHost() {
    colorSpaceSuite_.Acquire(GetHostBasicSuite());
    SetHostWatchOn();
    SetBigDocumentCoordinates(true);
    SetAutoMask(false);
}

bool PFilter::TakeParameters() {
    const ParameterSet& stored = GetPreferences()->parameters;
    ParameterSet& parameters = *GetParameterSet();
    if (DidParametersRun() && !IsHostPlipSet()) {
        parameters = stored;
        GetImageHub()->SetTileSize(parameters.tileSize);
        return true;
    }

    // Through a copy, which leaves the developer's parameters behind: a recording plays alike on every machine.
    ParameterSet recorded(stored);
    if (!ReadDescriptor(recorded)) {
        return false;
    }
    parameters = recorded;
    if (autoEstimate_) {
        GetKernelCollection()->Clear();
    }
    return true;
}

bool PFilter::PlayBack() {
    if (autoEstimate_) {
        GetKernelCollection()->EstimateAutomatically();
    }
    applied_ = GetImageHub()->RenderFinal();
    return applied_;
}

bool PFilter::RunDialog() {
    ReadBehavioralParameters();
    if (!userInterface_.createDialog) {
        return false;
    }
    CWindowPlacement& placement = GetPreferences()->dialogPlacement;
    KernelCollection& kernels = *GetKernelCollection();

    std::unique_ptr<FilterDialog> dialog;
    Open();
    const ScopeExit endDialog([&] {
        kernels.JoinDetailThreads();
        SetDialog(nullptr);
        Close();
    });
    dialog = userInterface_.createDialog(*this);
    SetDialog(dialog.get());

    CWindow& window = dialog->GetDialogWindow();
    window.SetPlacement(placement);
    window.BuildFromLayoutResourceName("PDialog.ulx");
    window.KeepOnScreen(SizeFit::kShrink);
    if (window.IsReady() && !window.IsCurrentTarget()) {
        window.TakeTarget();
    }
    window.Execute();
    placement = window.GetPlacement();
    return dialog->IsConfirmed();
}

}  // namespace Project
