// What a run records for the host's scripting, and what a later run takes from that. The keys that the user sees are
// named in resources/Terminology.rc.
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/FilterAlert.h"
#include "deblur/filter/run/HostDescriptor.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PImageHub.h"
#include "welkin/runtime/base/CContainer.h"

namespace Project {
namespace {

constexpr uint32_t kKeyFormatVersion = FourCC("actV");
constexpr uint32_t kKeyAutoEstimate = FourCC("autK");
constexpr uint32_t kKeyImageHeight = FourCC("imgH");
constexpr uint32_t kKeyImageWidth = FourCC("imgW");
constexpr uint32_t kKeyArtifactSuppression = FourCC("fRet");
constexpr uint32_t kKeyKernels = FourCC("knlM");
// These are written only.
constexpr uint32_t kKeyAutoOperations = FourCC("fulA");
constexpr uint32_t kKeyKernelCount = FourCC("knlC");
constexpr uint32_t kKeyAppliedCount = FourCC("appK");
constexpr uint32_t kKeyParameterSet = FourCC("setS");

struct Recording {
    CIntPoint imageSize;
    std::optional<bool> autoEstimate;
    bool artifactSuppression = true;
    bool complete = true;
};

bool ReadKernels(const HostDescriptor& descriptor, KernelCollection& kernels) {
    const std::optional<std::vector<uint8_t>> data = descriptor.GetData(kKeyKernels);
    if (data) {
        CMemoryContainer body(*data);
        kernels.ReadBody(body);
    }
    return data.has_value();
}

// In the recorded order, which has the format version before the kernels.
Recording ReadKeys(const HostDescriptor& descriptor, KernelCollection& kernels) {
    Recording recording;
    for (const uint32_t key : descriptor.GetKeys()) {
        switch (key) {
            case kKeyImageHeight: recording.imageSize.y = descriptor.GetInteger(key).value_or(0); break;
            case kKeyImageWidth: recording.imageSize.x = descriptor.GetInteger(key).value_or(0); break;
            case kKeyAutoEstimate: recording.autoEstimate = descriptor.GetBoolean(key).value_or(false); break;
            case kKeyKernels: recording.complete = ReadKernels(descriptor, kernels); break;
            case kKeyArtifactSuppression:
                recording.artifactSuppression = descriptor.GetBoolean(key).value_or(true);
                break;
            case kKeyFormatVersion:
                kernels.SetFormatVersion(static_cast<uint16_t>(descriptor.GetInteger(key).value_or(0)));
                break;
            default: break;
        }
    }
    return recording;
}

}  // namespace

bool PFilter::ReadDescriptor(ParameterSet& parameters) {
    const HostSuite<Kolvarium::DescriptorSuite> suite(GetHostBasicSuite());
    if (!suite || !GetHostDescriptorParameters()) {
        return true;
    }
    const HostDescriptor descriptor(*suite.Get(), GetHostDescriptorParameters()->descriptor);
    if (!descriptor) {
        return false;
    }

    const Recording recording = ReadKeys(descriptor, *GetKernelCollection());
    if (!recording.complete) {
        return false;
    }
    hasRecordedParameters_ = true;
    autoEstimate_ = recording.autoEstimate.value_or(autoEstimate_);
    parameters.artifactSuppression = recording.artifactSuppression;
    if (recording.autoEstimate.value_or(false) || recording.imageSize == GetImageHub()->GetFilterRect().Size()) {
        return true;
    }
    autoEstimate_ = true;
    return AskUser(
        "$$$/Deblur/Dialog/loadActionSizeWarning=The image size stored in the action is different from the current "
        "image. Would you like to ignore the recorded settings and estimate blur trace automatically?");
}

void PFilter::WriteDescriptor(const ParameterSet& parameters) {
    const HostSuite<Kolvarium::DescriptorSuite> suite(GetHostBasicSuite());
    if (!suite || !GetHostDescriptorParameters()) {
        return;
    }
    HostDescriptor descriptor(*suite.Get());
    if (!descriptor) {
        return;
    }

    const KernelCollection& kernels = *GetKernelCollection();
    autoEstimate_ = autoEstimate_ && !GetTaskStack()->CanUndo();
    descriptor.PutInteger(kKeyFormatVersion, kKernelFormatVersion);
    descriptor.PutBoolean(kKeyAutoEstimate, autoEstimate_);
    if (autoEstimate_) {
        descriptor.PutBoolean(kKeyAutoOperations, true);
    } else {
        descriptor.PutInteger(kKeyImageHeight, GetImageHub()->GetFilterRect().Height());
        descriptor.PutInteger(kKeyImageWidth, GetImageHub()->GetFilterRect().Width());
        descriptor.PutInteger(kKeyKernelCount, kernels.GetKernelCount());
        descriptor.PutInteger(kKeyAppliedCount, kernels.CountAppliedKernels());
    }

    CMemoryContainer parameterBytes;
    parameters.Write(parameterBytes);
    descriptor.PutData(kKeyParameterSet, parameterBytes.Bytes());
    descriptor.PutBoolean(kKeyArtifactSuppression, parameters.artifactSuppression);
    CMemoryContainer kernelBytes;
    kernels.WriteBody(kernelBytes);
    descriptor.PutData(kKeyKernels, kernelBytes.Bytes());

    if (const Kolvarium::Handle recorded = descriptor.ToHandle()) {
        GetHostDescriptorParameters()->descriptor = recorded;
    }
}

}  // namespace Project
