// A kernel of straight camera motion, drawn by the user as a stroke.
#pragma once

#include "deblur/filter/model/PKernel.h"

namespace Project {

// In image pixels.
struct KernelStroke {
    CFloatPoint start;
    CFloatPoint end;

    [[nodiscard]] bool IsEmpty() const { return start == end; }
    bool operator==(const KernelStroke&) const = default;
};

class PManualKernel final : public PKernel {
public:
    explicit PManualKernel(const KernelSettings& settings);
    explicit PManualKernel(const LegacyKernelRecord& record);
    PManualKernel(const PManualKernel& other) = default;

    [[nodiscard]] const KernelStroke& GetStroke() const { return stroke_; }
    // Derives the image, the size and the region from the stroke. Equal points are only stored.
    void SetFromPoints(CFloatPoint start, CFloatPoint end);

    // PKernel:
    [[nodiscard]] KernelType GetKernelType() const override { return KernelType::kManual; }
    [[nodiscard]] std::unique_ptr<PKernel> Duplicate() const override;
    // The stroke moves with the region's corner.
    void SetRegion(const CFloatRect& region) override;
    void Read(CStream& stream) override;
    void Write(CStream& stream) const override;

private:
    KernelStroke stroke_;
};

}  // namespace Project
