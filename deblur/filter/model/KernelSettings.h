// The settings of one blur kernel: how it is estimated and how it is deconvolved.
#pragma once

#include <cstdint>

#include "deblur/engine/image/sourceNoise.h"
#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {
class CStream;
}

namespace Project {

// The version in which kernels are written to files and descriptors. Readers take the older ones too.
inline constexpr uint16_t kKernelFormatVersion = 5;

// Names what a user action changed, one bit for each field of KernelSettings.
using ChangeMask = uint32_t;
inline constexpr ChangeMask kChangeSizeMode = 1 << 0;
inline constexpr ChangeMask kChangeKernelSize = 1 << 1;
inline constexpr ChangeMask kChangeEstimatorFlags = 1 << 2;
inline constexpr ChangeMask kChangeEstimationParameter1 = 1 << 3;
inline constexpr ChangeMask kChangeEstimationParameter2 = 1 << 4;
inline constexpr ChangeMask kChangeEstimationParameter3 = 1 << 5;
inline constexpr ChangeMask kChangeEstimationOption = 1 << 6;
inline constexpr ChangeMask kChangeDeconvolutionOption1 = 1 << 7;
inline constexpr ChangeMask kChangeDeconvolutionOption2 = 1 << 8;
inline constexpr ChangeMask kChangeDeconvolutionValue = 1 << 9;
inline constexpr ChangeMask kChangeSmoothing = 1 << 10;
inline constexpr ChangeMask kChangeArtifactSuppression = 1 << 11;
inline constexpr ChangeMask kChangeDeconvolutionCount = 1 << 12;
inline constexpr ChangeMask kChangeSourceNoise = 1 << 13;
inline constexpr ChangeMask kChangeRegion = 1 << 14;  // No field: the estimation region, or a hand-drawn stroke.
inline constexpr ChangeMask kChangeSaturationThreshold = 1 << 15;
inline constexpr ChangeMask kChangeAcceptUnvalidated = 1 << 16;
inline constexpr ChangeMask kChangeLoupePosition = 1 << 17;
inline constexpr ChangeMask kChangeAll = 0xFFFFFFFF;
// What an estimate is made from: a change of any of these needs a new one.
inline constexpr ChangeMask kChangesNeedingEstimation =
    kChangeSizeMode | kChangeKernelSize | kChangeEstimatorFlags | kChangeEstimationParameter1 |
    kChangeEstimationParameter2 | kChangeEstimationParameter3 | kChangeEstimationOption | kChangeSourceNoise |
    kChangeRegion | kChangeSaturationThreshold | kChangeLoupePosition;

// The first three make the kernel 1/20, 1/10 and 1/5 of the image's shorter side.
enum class KernelSizeMode : uint32_t { kSmall, kMedium, kLarge, kExplicit };

// Never above KernelCollection::GetMaxKernelSize.
[[nodiscard]] int DefaultKernelSize(KernelSizeMode mode);

struct KernelSettings {
    static constexpr uint32_t kTextEstimatorFlag = 1 << 1;
    static constexpr uint8_t kNoSaturationTest = 255;

    // The other fields start at their defaults. New kernels start from KernelCollection::GetDefaultKernelSize.
    explicit KernelSettings(int size) : kernelSize(size) {}

    void CopyMasked(const KernelSettings& from, ChangeMask mask);
    [[nodiscard]] static bool NeedsReestimation(ChangeMask mask);
    [[nodiscard]] static bool ChangesDeconvolution(ChangeMask mask);

    // Fields that the version lacks keep their values. Values out of range are brought into it; a number that is not
    // finite throws CError.
    void Read(CStream& stream, uint16_t formatVersion);
    void Write(CStream& stream) const;

    bool operator==(const KernelSettings&) const = default;

    KernelSizeMode sizeMode = KernelSizeMode::kSmall;
    int kernelSize;  // In pixels. May be even; an estimated kernel then has the next odd side.
    uint32_t estimatorFlags = 0;
    float estimationParameter1 = 0.5f;
    float estimationParameter2 = 0.3f;
    float estimationParameter3 = 1.0f;
    bool estimationOption = true;
    bool acceptUnvalidated = false;  // Apply the kernel although it fails the plausibility test.
    bool deconvolutionOption1 = true;
    bool deconvolutionOption2 = false;
    float deconvolutionValue = 0.0005f;
    float smoothing = 0.3f;            // 0 to 1.
    float artifactSuppression = 0.3f;  // 0 to 1.
    uint32_t deconvolutionCount = 20;
    ZanthDeblur::sourceNoise sourceNoise = ZanthDeblur::sourceNoise::kAuto;
    uint8_t saturationThreshold = kNoSaturationTest;  // Brighter pixels are left out of the estimation.
    CDoublePoint loupePosition;                       // Where the loupe was at the last Enhance.
};

}  // namespace Project
