/*
 * Derives default kernel sizes from the image, copies chosen fields between settings by change
 * mask, and converts settings to and from a stream. Write emits the newest layout alone, while
 * Read follows the given format version, so both must keep the fields in the same order. The mask
 * tests tell callers whether a change calls for a new estimate or affects the deconvolution.
 */
#include "deblur/filter/model/KernelSettings.h"

#include <algorithm>

#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/KernelStream.h"

namespace Project {
namespace {

constexpr uint16_t kFirstVersionWithLoupePosition = 2;
constexpr uint16_t kFirstVersionWithArtifactSuppression = 3;

// The division drops the remainder: a shorter side of 1010 gives 50, 101 and 202 for the three
// relative modes. Explicit mode has no relation to the image and starts at 45.
int UnlimitedKernelSize(KernelSizeMode mode) {
    constexpr int kExplicitSize = 45;
    switch (mode) {
        case KernelSizeMode::kSmall: return GetShorterImageSide() / 20;
        case KernelSizeMode::kMedium: return GetShorterImageSide() / 10;
        case KernelSizeMode::kLarge: return GetShorterImageSide() / 5;
        default: return kExplicitSize;
    }
}

// Any number beyond the last enumerator counts as that one.
template <class Enum>
Enum ToEnumUpTo(uint32_t number, Enum last) {
    // The comparison is made on unsigned numbers, before the cast, so no value past the last
    // enumerator is formed: 7 with kExplicit, which is 3, gives 3.
    return static_cast<Enum>(std::min(number, static_cast<uint32_t>(last)));
}

float ReadFraction(CStream& stream) {
    // ReadFinite has to come first, because std::clamp does not stop a NaN. A stored 1.5 becomes
    // 1.
    return std::clamp(ReadFinite<float>(stream), 0.0f, 1.0f);
}

}  // namespace

int DefaultKernelSize(KernelSizeMode mode) {
    return std::min(UnlimitedKernelSize(mode), KernelCollection::GetMaxKernelSize());
}

void KernelSettings::CopyMasked(const KernelSettings& from, ChangeMask mask) {
    // Takes a pointer to member, so one lambda serves fields of different types. A new field needs
    // its own mask bit and a copy line below, or a masked copy would silently leave it out.
    const auto copy = [&](ChangeMask bit, auto field) {
        if (mask & bit) {
            this->*field = from.*field;
        }
    };
    copy(kChangeSizeMode, &KernelSettings::sizeMode);
    copy(kChangeKernelSize, &KernelSettings::kernelSize);
    copy(kChangeEstimatorFlags, &KernelSettings::estimatorFlags);
    copy(kChangeEstimationParameter1, &KernelSettings::estimationParameter1);
    copy(kChangeEstimationParameter2, &KernelSettings::estimationParameter2);
    copy(kChangeEstimationParameter3, &KernelSettings::estimationParameter3);
    copy(kChangeEstimationOption, &KernelSettings::estimationOption);
    copy(kChangeAcceptUnvalidated, &KernelSettings::acceptUnvalidated);
    copy(kChangeDeconvolutionOption1, &KernelSettings::deconvolutionOption1);
    copy(kChangeDeconvolutionOption2, &KernelSettings::deconvolutionOption2);
    copy(kChangeDeconvolutionValue, &KernelSettings::deconvolutionValue);
    copy(kChangeSmoothing, &KernelSettings::smoothing);
    copy(kChangeArtifactSuppression, &KernelSettings::artifactSuppression);
    copy(kChangeDeconvolutionCount, &KernelSettings::deconvolutionCount);
    copy(kChangeSourceNoise, &KernelSettings::sourceNoise);
    copy(kChangeSaturationThreshold, &KernelSettings::saturationThreshold);
    copy(kChangeLoupePosition, &KernelSettings::loupePosition);
}

bool KernelSettings::NeedsReestimation(ChangeMask mask) {
    return (mask & kChangesNeedingEstimation) != 0;
}

// These bits and kChangesNeedingEstimation do not overlap, and together they cover every named
// single bit. A mask that mixes both kinds makes this and NeedsReestimation true.
bool KernelSettings::ChangesDeconvolution(ChangeMask mask) {
    return mask &
           (kChangeDeconvolutionOption1 | kChangeDeconvolutionOption2 | kChangeDeconvolutionValue | kChangeSmoothing |
            kChangeArtifactSuppression | kChangeDeconvolutionCount | kChangeAcceptUnvalidated);
}

void KernelSettings::Read(CStream& stream, uint16_t formatVersion) {
    // Stored from 1; a 0 wraps round, and so counts as explicit too.
    sizeMode = ToEnumUpTo(stream.ReadUInt32() - 1, KernelSizeMode::kExplicit);
    kernelSize = LimitStoredKernelSize(stream.ReadUInt32());
    estimatorFlags = stream.ReadUInt32();
    estimationParameter1 = ReadFinite<float>(stream);
    estimationParameter2 = ReadFinite<float>(stream);
    estimationParameter3 = ReadFinite<float>(stream);
    estimationOption = stream.ReadBool();
    deconvolutionOption1 = stream.ReadBool();
    deconvolutionOption2 = stream.ReadBool();
    deconvolutionValue = ReadFinite<float>(stream);
    smoothing = ReadFraction(stream);
    deconvolutionCount = stream.ReadUInt32();
    sourceNoise = ToEnumUpTo(stream.ReadUInt32(), ZanthDeblur::sourceNoise::kAuto);
    // The bytes must be consumed although the value is dropped, or acceptUnvalidated and what
    // follows would be read two bytes too early.
    if (formatVersion < kFirstVersionWithArtifactSuppression) {
        stream.Skip(sizeof(uint16_t));  // A setting that no longer exists.
    }
    acceptUnvalidated = stream.ReadBool();
    saturationThreshold = stream.ReadByte();
    if (formatVersion >= kFirstVersionWithLoupePosition) {
        loupePosition.x = ReadFinite<double>(stream);
        loupePosition.y = ReadFinite<double>(stream);
    }
    // This value comes last in the stream, away from smoothing; a version 2 record ends with the
    // loupe position.
    if (formatVersion >= kFirstVersionWithArtifactSuppression) {
        artifactSuppression = ReadFraction(stream);
    }
}

void KernelSettings::Write(CStream& stream) const {
    // kSmall is stored as 1 and kExplicit as 4; Read subtracts the 1 again.
    stream.WriteUInt32(static_cast<uint32_t>(sizeMode) + 1);
    stream.WriteUInt32(kernelSize);
    stream.WriteUInt32(estimatorFlags);
    stream.WriteValue(estimationParameter1);
    stream.WriteValue(estimationParameter2);
    stream.WriteValue(estimationParameter3);
    stream.WriteBool(estimationOption);
    stream.WriteBool(deconvolutionOption1);
    stream.WriteBool(deconvolutionOption2);
    stream.WriteValue(deconvolutionValue);
    stream.WriteValue(smoothing);
    stream.WriteUInt32(deconvolutionCount);
    stream.WriteUInt32(static_cast<uint32_t>(sourceNoise));
    stream.WriteBool(acceptUnvalidated);
    stream.WriteByte(saturationThreshold);
    stream.WriteValue(loupePosition.x);
    stream.WriteValue(loupePosition.y);
    stream.WriteValue(artifactSuppression);
}

}  // namespace Project
