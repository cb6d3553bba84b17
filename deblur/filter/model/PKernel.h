// One blur kernel ("Duve Vozer" to the user) together with where and how it was obtained.
#pragma once

#include <cstdint>
#include <memory>

#include "deblur/engine/image/matrix.h"
#include "deblur/filter/model/DetailDeblur.h"
#include "deblur/filter/model/KernelSettings.h"
#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {
class CImage;
}

namespace Project {

struct LegacyKernelRecord;
class PKernelSettingsTask;

// The numbers are the tags of stored kernels.
enum class KernelType : uint32_t { kEstimated = 1, kManual = 2, kReadOnly = 3 };

enum class EstimationState { kIdle, kEstimating };

// Regions are in image pixels, and are kept as whole numbers. User-interface thread only.
class PKernel {
public:
    virtual ~PKernel();
    PKernel& operator=(const PKernel&) = delete;

    [[nodiscard]] virtual KernelType GetKernelType() const = 0;
    // A kernel of the same kind, which is idle and has no pending change.
    [[nodiscard]] virtual std::unique_ptr<PKernel> Duplicate() const = 0;

    [[nodiscard]] virtual EstimationState GetEstimationState() const { return EstimationState::kIdle; }
    virtual void SetEstimationState(EstimationState /*state*/) {}
    [[nodiscard]] bool IsEstimating() const { return GetEstimationState() == EstimationState::kEstimating; }
    // Stops a running estimation and waits for it. Its result and the pending change's undo step are dropped.
    virtual void CancelEstimation() {}

    // An empty region stands for the whole image.
    [[nodiscard]] CFloatRect GetRegion() const { return CFloatRect(region_); }
    virtual void SetRegion(const CFloatRect& region);
    // The region of the last completed estimation.
    [[nodiscard]] CFloatRect GetEstimatedRegion() const { return CFloatRect(estimatedRegion_); }
    void SetEstimatedRegion(const CFloatRect& region) { estimatedRegion_ = CIntRect(region); }

    // Write the new values here, then report them with ChangeSettings.
    [[nodiscard]] KernelSettings& GetSettings() { return settings_; }
    [[nodiscard]] const KernelSettings& GetSettings() const { return settings_; }
    // As of the last committed change: what an undo step or a revert goes back to.
    [[nodiscard]] KernelSettings& GetEstimatedSettings() { return estimatedSettings_; }
    [[nodiscard]] const KernelSettings& GetEstimatedSettings() const { return estimatedSettings_; }

    // Empty, or square with an odd side, which need not be the settings' size. The pixels are shared with
    // duplicates and never change.
    [[nodiscard]] const ZanthDeblur::matrix& GetKernelImage() const { return kernelImage_; }
    // Takes a copy.
    void SetKernelImage(const ZanthDeblur::matrix& image);
    [[nodiscard]] bool HasKernelImage() const { return !kernelImage_.empty(); }
    // The image passes the plausibility test.
    [[nodiscard]] bool HasValidKernel() const;
    // Valid, or accepted by the user all the same. Only usable kernels are deconvolved.
    [[nodiscard]] bool IsUsable() const;
    // One opaque grey pixel per value, the largest white, from the corner of a 32-bit image and as far as it reaches.
    void DrawIntoImage(CImage& image) const;

    // Opens an undo step for a change made by the control `source`, or adds the change to the step that is pending.
    // A step that needs a new estimation stays pending until that is collected. The step remembers the estimated
    // settings and region, the image and the stroke as they are now: call this before changing a stroke.
    void ChangeSettings(ChangeMask mask, CObjID source);
    // Also notes the loupe's centre in the settings.
    void ChangeSettingsAtLoupe(ChangeMask mask, CObjID source);
    // Puts the pending step, if there is one, on the undo stack.
    void CommitSettingsTask();
    // A settings change of its own. Refuses a size that the region is too small for.
    bool SetKernelSize(int size, CObjID source);

    // The loupe's rectangle under this kernel alone; see DetailDeblur::Render. Valid until the model is called again.
    [[nodiscard]] const CPixmap* RenderDetailedPreview(const CIntRect& rect);
    void MarkDetailStale() { detail_.MarkStale(); }
    void JoinDetailThread() { detail_.Join(); }

    // Write begins with the type tag; Read begins after it, and throws CError for damaged data.
    virtual void Read(CStream& stream);
    virtual void Write(CStream& stream) const;

protected:
    PKernel(const CIntRect& region, const KernelSettings& settings);
    explicit PKernel(const LegacyKernelRecord& record);
    PKernel(const PKernel& other);

    // The region as the user placed it, before it grew to fit the kernel size.
    [[nodiscard]] const CIntRect& GetRequestedRegion() const { return requestedRegion_; }
    void SetFittedRegion(const CIntRect& region) { region_ = region; }
    void DiscardDetail() { detail_.Discard(); }
    void DiscardSettingsTask();

private:
    ZanthDeblur::matrix kernelImage_;
    CIntRect region_;
    CIntRect requestedRegion_;
    CIntRect estimatedRegion_;
    KernelSettings settings_;
    KernelSettings estimatedSettings_;
    std::unique_ptr<PKernelSettingsTask> pendingTask_;
    DetailDeblur detail_{"Detailed Deblur of Single Kernel"};
};

}  // namespace Project
