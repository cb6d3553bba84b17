// The stream form of the collection: the count, the active index, the kernels, the count and indices of the applied
// ones, and the default kernel size.
#include <algorithm>
#include <vector>

#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/KernelStream.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/model/PReadOnlyKernel.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

constexpr uint16_t kFirstVersionWithTypeTag = 5;

// The settings given here are starting values; ReadKernel then lets the object's own Read take the
// stored ones. The switch has no default, so a tag that matches no enumerator falls out of it and
// throws instead of yielding a null kernel.
std::unique_ptr<PKernel> MakeEmptyKernel(KernelType type) {
    const KernelSettings& settings = GetFilter()->GetParameterSet()->defaultSettings;
    switch (type) {
        case KernelType::kEstimated: return std::make_unique<PEstimatedKernel>(CIntRect(), settings);
        case KernelType::kManual: return std::make_unique<PManualKernel>(settings);
        case KernelType::kReadOnly: return std::make_unique<PReadOnlyKernel>(settings);
    }
    ThrowUnrecognizedFormat();
}

// A body as it is stored, read to its end before the collection is touched.
struct StoredBody {
    StoredBody(CStream& stream, const KernelCollection& collection) {
        const uint32_t count = stream.ReadUInt32();
        activeIndex = stream.ReadValue<int32_t>();
        // The list grows one kernel at a time and reserves nothing from the stored count, so a
        // huge number in damaged data costs no memory up front.
        while (kernels.size() < count) {
            kernels.push_back(collection.ReadKernel(stream));
        }
        for (uint32_t remaining = stream.ReadUInt32(); remaining > 0; --remaining) {
            appliedIndices.insert(stream.ReadValue<int32_t>());
        }
        const uint32_t size = stream.ReadUInt32();
        // A stored 0 bypasses the limit, which would raise it to 2. A stored 1 does become 2.
        defaultKernelSize = size == 0 ? 0 : LimitStoredKernelSize(size);
    }

    std::vector<std::unique_ptr<PKernel>> kernels;
    int activeIndex;
    std::set<int> appliedIndices;
    int defaultKernelSize;
};

}  // namespace

void KernelCollection::WriteBody(CStream& stream) const {
    stream.WriteUInt32(GetKernelCount());
    stream.WriteValue<int32_t>(activeIndex_);
    for (const auto& kernel : kernels_) {
        kernel->Write(stream);
    }
    // One index for each applied kernel. One that is not in the list has kNoKernel, which reads back as nothing.
    std::vector<int32_t> appliedIndices;
    for (const PKernel* kernel : applied_) {
        appliedIndices.push_back(IndexOf(kernel));
    }
    // The order then depends on positions in the list, not on how applied_ iterates over its
    // pointers.
    std::ranges::sort(appliedIndices);
    stream.WriteUInt32(static_cast<uint32_t>(appliedIndices.size()));
    for (const int32_t index : appliedIndices) {
        stream.WriteValue(index);
    }
    stream.WriteUInt32(defaultKernelSize_);
}

void KernelCollection::ReadBody(CStream& stream) {
    // A throw while parsing leaves the present kernels as they were, because Clear comes later.
    // ReadKernel looks at formatVersion_, so that must already match the stream.
    StoredBody body(stream, *this);

    Clear();
    int activeIndex = body.activeIndex;
    for (int stored = 0; stored < std::ssize(body.kernels); ++stored) {
        if (!IsRegionInsideImage(body.kernels[stored]->GetEstimatedRegion())) {
            // Each dropped kernel at or before the stored active position shifts the index down by
            // one. With 2 active and kernel 0 dropped, the result is 1; if kernel 2 itself is
            // dropped instead, its predecessor becomes active. The test uses the stored index,
            // since the running one may already have moved.
            activeIndex -= stored <= body.activeIndex ? 1 : 0;
            message_ = Localized(
                "$$$/Deblur/Dialog/WorkspaceLoadBoundsError=Some of the traces were not loaded because their "
                "estimation regions are out of image bounds.");
            continue;
        }
        kernels_.push_back(std::move(body.kernels[stored]));
        // Applied indices count stored positions, so they are compared with `stored` and not with
        // places in the new, possibly shorter list. An index that fits no kernel is ignored.
        if (body.appliedIndices.contains(stored)) {
            applied_.insert(kernels_.back().get());
        }
    }
    SetActiveIndex(activeIndex);
    defaultKernelSize_ = body.defaultKernelSize;
}

std::unique_ptr<PKernel> KernelCollection::ReadKernel(CStream& stream) const {
    if (formatVersion_ < kFirstVersionWithTypeTag) {
        LegacyKernelRecord record{KernelSettings(GetDefaultKernelSize())};
        record.Read(stream, formatVersion_);
        return record.MakeKernel();
    }
    std::unique_ptr<PKernel> kernel = MakeEmptyKernel(static_cast<KernelType>(stream.ReadUInt32()));
    kernel->Read(stream);
    return kernel;
}

}  // namespace Project
