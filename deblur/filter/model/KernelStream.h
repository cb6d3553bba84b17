// The pieces that stored kernels are made of. The readers trust nothing: damaged data throws CError.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "deblur/filter/model/PManualKernel.h"
#include "welkin/runtime/base/CStream.h"

namespace Project {

inline constexpr char kUnrecognizedFormatText[] =
    "$$$/Deblur/Error/LoadError/UnrecognizedFileFormat=Unrecognized file format.";

[[noreturn]] void ThrowUnrecognizedFormat();

template <class Number>
[[nodiscard]] Number ReadFinite(CStream& stream) {
    const auto value = stream.ReadValue<Number>();
    if (!std::isfinite(value)) {
        ThrowUnrecognizedFormat();
    }
    return value;
}

// Brings a stored kernel size between 2 and the image's longer side.
[[nodiscard]] int LimitStoredKernelSize(uint32_t size);

[[nodiscard]] CIntRect ReadRegion(CStream& stream);
void WriteRegion(CStream& stream, const CIntRect& region);

// The side, which is 0 or odd, then the values by rows. Those that are not finite read as 0.
[[nodiscard]] ZanthDeblur::matrix ReadKernelImage(CStream& stream);
void WriteKernelImage(CStream& stream, const ZanthDeblur::matrix& image);

[[nodiscard]] KernelStroke ReadStroke(CStream& stream);
void WriteStroke(CStream& stream, const KernelStroke& stroke);

// A kernel as the format versions before 5 store it: without a type tag, and alike for all kinds.
struct LegacyKernelRecord {
    // The fields that an older version lacks keep these values.
    explicit LegacyKernelRecord(const KernelSettings& defaults) : settings(defaults) {}

    void Read(CStream& stream, uint16_t formatVersion);
    // A stroke makes it a manual kernel, whatever the read-only flag says.
    [[nodiscard]] std::unique_ptr<PKernel> MakeKernel() const;

    CIntRect region;
    KernelSettings settings;
    ZanthDeblur::matrix image;
    bool readOnly = false;
    KernelStroke stroke;
};

}  // namespace Project
