// A kernel that was loaded as a picture or taken from another, and is never estimated again.
#pragma once

#include "deblur/filter/model/PKernel.h"

namespace Project {

class PReadOnlyKernel final : public PKernel {
public:
    explicit PReadOnlyKernel(const KernelSettings& settings);
    explicit PReadOnlyKernel(const LegacyKernelRecord& record);
    // The region becomes a square of the kernel size in the middle of the other's region.
    explicit PReadOnlyKernel(const PKernel& other);

    // PKernel:
    [[nodiscard]] KernelType GetKernelType() const override { return KernelType::kReadOnly; }
    [[nodiscard]] std::unique_ptr<PKernel> Duplicate() const override;
};

}  // namespace Project
