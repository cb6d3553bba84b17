// A kernel that the engine estimates from a region of the image.
#pragma once

#include <memory>

#include "deblur/filter/model/PCtrlThread.h"
#include "deblur/filter/model/PKernel.h"

namespace Project {

class PTimeLogger;

enum class EstimationMode { kInline, kBackground };

class PEstimatedKernel final : public PKernel {
public:
    PEstimatedKernel(const CIntRect& region, const KernelSettings& settings);
    explicit PEstimatedKernel(const LegacyKernelRecord& record);
    PEstimatedKernel(const PEstimatedKernel& other);
    // Cancels a running estimation.
    ~PEstimatedKernel() override;

    // Grows the requested region to three kernel sizes, as far as the image allows, and makes that the region.
    void FitRegionToKernelSize(int size);

    // Cancels a running estimation first. Inline, only the kernel image changes and nobody is told.
    void StartEstimation(EstimationMode mode);
    // From 0 to 1; 1 when nothing runs.
    [[nodiscard]] float GetEstimationProgress() const;
    // True exactly once for each background estimation that has ended: its result is installed and the pending change
    // becomes an undo step. One that failed is reported and reverted.
    bool CollectEstimation();
    // Cancels, and goes back to the region and settings of the last estimation, if there was one.
    void StopAndRevert();

    // PKernel:
    [[nodiscard]] KernelType GetKernelType() const override { return KernelType::kEstimated; }
    [[nodiscard]] std::unique_ptr<PKernel> Duplicate() const override;
    [[nodiscard]] EstimationState GetEstimationState() const override { return state_; }
    void SetEstimationState(EstimationState state) override { state_ = state; }
    void CancelEstimation() override;

private:
    class Estimation;

    void StartTimeLogger();
    [[nodiscard]] std::unique_ptr<Estimation> SetUpEstimator() const;
    void InstallResult(const Estimation& estimation);

    EstimationState state_ = EstimationState::kIdle;
    std::unique_ptr<Estimation> estimation_;  // Running in the background, or waiting to be collected.
    std::unique_ptr<PTimeLogger> logger_;
    PCtrlThread control_;
};

}  // namespace Project
