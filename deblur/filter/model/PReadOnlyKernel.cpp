#include "deblur/filter/model/PReadOnlyKernel.h"

#include "deblur/filter/model/ImageArea.h"

namespace Project {

PReadOnlyKernel::PReadOnlyKernel(const KernelSettings& settings) : PKernel({}, settings) {}

PReadOnlyKernel::PReadOnlyKernel(const LegacyKernelRecord& record) : PKernel(record) {}

PReadOnlyKernel::PReadOnlyKernel(const PKernel& other) : PKernel(other) {
    // A square that stuck out of the image would be left out when the workspace is next loaded.
    const CIntRect square = CenterSquareIn(CIntRect(other.GetRegion()), GetSettings().kernelSize);
    PKernel::SetRegion(CFloatRect(ShiftIntoImage(square)));
}

std::unique_ptr<PKernel> PReadOnlyKernel::Duplicate() const {
    return std::make_unique<PReadOnlyKernel>(static_cast<const PKernel&>(*this));
}

}  // namespace Project
