// The workspace of a run: the list of kernels, which of them are applied, and the services that they share.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "deblur/filter/model/PKernel.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {
class CContainer;
class CDirectory;
class CFile;
class CMemoryPixmap;
}  // namespace Welkin

namespace ZanthDeblur {
class hyperLaplacianTableCache;
class latentEstimator;
struct regionRequest;
}  // namespace ZanthDeblur

namespace Project {

enum class DeconvolutionType : uint32_t;
class PEstimatedKernel;

// As an index: no kernel, or, where one is added, the end of the list.
inline constexpr int kNoKernel = -1;

// Whether a change shows in the rough result too.
enum class RoughResult { kInvalidate, kKeep };

// The "active kernel" is the one selected in the dialog. The "active set" is something else: the kernels that are
// applied to the result. User-interface thread only, except for DeblurTile.
class KernelCollection {
public:
    KernelCollection();
    // Ends all background work. Calls nothing of the filter, whose other parts may be gone.
    ~KernelCollection();
    KernelCollection(const KernelCollection&) = delete;
    KernelCollection& operator=(const KernelCollection&) = delete;

    // The list. Every edit forgets a saved active set.

    [[nodiscard]] int GetKernelCount() const { return static_cast<int>(kernels_.size()); }
    // Null outside the list.
    [[nodiscard]] PKernel* GetKernel(int index) const;
    [[nodiscard]] int IndexOf(const PKernel* kernel) const;
    // Before the kernel at the index, or at the end when there is none. These three leave the active index alone.
    void InsertKernel(std::unique_ptr<PKernel> kernel, int index);
    void AddCopyOfKernel(const PKernel& kernel, int index) { InsertKernel(kernel.Duplicate(), index); }
    void MoveKernel(int from, int to);
    // Takes a kernel out of the list and the active set, with its background work ended. Null outside the list.
    std::unique_ptr<PKernel> DetachKernel(int index);
    // Appends and applies a kernel, not yet estimated, over the middle of the image.
    void AddSuggestedKernel();
    // Ends all background work, and leaves the result stages as they are.
    void Clear();

    [[nodiscard]] int GetActiveIndex() const { return activeIndex_; }
    void SetActiveIndex(int index) { activeIndex_ = GetKernel(index) ? index : kNoKernel; }
    // Null while the dialog shows its 2-up view.
    [[nodiscard]] PKernel* GetActiveKernel() const;
    // All kernels, and the applied ones: the active kernel first, the others in list order.
    [[nodiscard]] std::vector<PKernel*> GetKernelsOrdered() const;
    [[nodiscard]] std::vector<PKernel*> GetActiveKernelsOrdered() const;

    // Odd, from 11 to 199.
    [[nodiscard]] static int GetMaxKernelSize();
    // What the analysis found or a workspace supplied, which may be even or above the maximum; else a guess.
    [[nodiscard]] int GetDefaultKernelSize() const;

    // Some applied kernel is estimating.
    [[nodiscard]] bool IsAnyEstimating() const;
    // No kernel at all is.
    [[nodiscard]] bool IsIdle() const;
    // Since it was last saved or loaded.
    [[nodiscard]] bool IsWorkspaceModified() const;

    // The active set. Its changes invalidate the results as needed.

    [[nodiscard]] bool IsActive(const PKernel* kernel) const { return applied_.contains(kernel); }
    [[nodiscard]] bool IsActiveAt(int index) const { return IsActive(GetKernel(index)); }
    [[nodiscard]] int GetActiveCount() const { return static_cast<int>(applied_.size()); }
    void ActivateKernel(int index);
    void DeactivateKernel(int index);
    void DeactivateAll();

    // For showing one kernel alone.
    void SaveActiveSet(int soloIndex);
    void RestoreActiveSet();
    void DiscardSavedActiveSet();
    [[nodiscard]] int GetSoloIndex() const { return soloIndex_; }

    // These three consider the applied kernels that are usable.
    [[nodiscard]] bool HasUsableActiveKernel() const { return CountAppliedKernels() > 0; }
    [[nodiscard]] int CountAppliedKernels() const;
    [[nodiscard]] int GetLargestActiveKernelSize() const;

    // Results. While the Preview switch is off, invalidating the stages is put off.

    void InvalidateResults(RoughResult rough = RoughResult::kInvalidate);
    // For a change of the Preview switch.
    void ResumeResults();
    // For the final render.
    void RefreshFullResultIfStale();

    // Deconvolution.

    // Both answer whether there is a kernel to deconvolve with. The first applied kernel supplies the options.
    bool FillDeconvolutionSettings(DeconvolutionSettings& settings, float scale) const;
    static bool FillSingleKernelSettings(const PKernel& kernel, DeconvolutionSettings& settings, float scale);
    [[nodiscard]] std::unique_ptr<ZanthDeblur::latentEstimator> CreateLatentEstimator(DeconvolutionType type) const;
    // Gives the settings a new estimator unless theirs suits their method.
    void UpdateLatentEstimator(DeconvolutionSettings& settings) const;
    // `destination` has the colour planes and the transparency plane; `source` has at least those, and covers the
    // destination and a margin. What is not deconvolved is copied. Any thread: it touches only its arguments.
    static void DeblurTile(DeconvolutionSettings& settings, CMemoryPixmap& destination, const CMemoryPixmap& source);

    // Loupe deblurs.

    // The rectangle under all applied kernels, or null without one; see DetailDeblur::Render. Valid until the model
    // is called again.
    [[nodiscard]] const CPixmap* RenderDetailedPreview(const CIntRect& rect);
    // Takes one kernel's finished deblur as its own, if that kernel is the only one applied.
    void AdoptDetailResult(const PKernel& kernel, const CPixmap& result);
    // For a change of the parameter set that affects every deconvolution.
    void MarkAllDetailsStale();
    void JoinCollectionDetailThread() { detail_.Join(); }
    // Afterwards no loupe thread exists; a kernel outside the list never has one.
    void JoinDetailThreads();

    // Automatic analysis.

    // Lets the hub reduce a large image for the search in idle time.
    void PrepareSearchSource();
    // The image's noise on the scale 0 to 1; 0 until the first search.
    [[nodiscard]] float GetNoiseEstimate() const { return noiseEstimate_; }
    // A kernel, not yet estimated and not in the list, over a good region that avoids the others; or null.
    [[nodiscard]] std::unique_ptr<PEstimatedKernel> FindNewRegion();
    // A good region near a point of the image; empty when there is none.
    [[nodiscard]] CFloatRect FindRegionAt(const CFloatPoint& point);
    // Sets the default kernel size, here and in the parameter set.
    void AutoEstimateKernelSize();
    // Appends up to the parameter set's automatic count of kernels, without estimating them.
    void AutoAddRegions();
    // Replaces the list by one kernel that is found, estimated and applied before this returns.
    void EstimateAutomatically();

    // The stream form, in files and descriptors. Damaged data throws CError and changes nothing.

    [[nodiscard]] uint16_t GetFormatVersion() const { return formatVersion_; }
    void SetFormatVersion(uint16_t version) { formatVersion_ = version; }
    void WriteBody(CStream& stream) const;
    // Kernels that lie outside the image are left out, with a message. The caller invalidates the results.
    void ReadBody(CStream& stream);
    [[nodiscard]] std::unique_ptr<PKernel> ReadKernel(CStream& stream) const;

    // Files. These do not throw. A failed save leaves an existing file as it was; a failed load leaves a message.

    // Localized; empty after a load that went well.
    [[nodiscard]] const CUtf8String& GetMessage() const { return message_; }
    bool SaveWorkspaceFile(const CDirectory& folder, const CUtf8String& name);
    // These two save the active kernel, and fail without one.
    bool SaveBlurTraceFile(const CDirectory& folder, const CUtf8String& name) const;
    bool SaveBlurTracePng(const CDirectory& folder, const CUtf8String& name) const;
    // Whether the file begins as a workspace or a kernel made for an image of this size.
    bool CheckContainerFile(const CFile& file);
    // Empties the undo stack and ends automatic estimation. Also false when it loaded all but the kernels that lie
    // outside the image; in every other failure it changes nothing.
    bool LoadWorkspaceFile(const CFile& file);
    // These two add a kernel at the index, as one undo step.
    bool LoadBlurTraceFile(const CFile& file, int index);
    bool LoadBlurTracePng(const CFile& file, int index);

private:
    using KernelSet = std::set<const PKernel*>;

    // In list order.
    [[nodiscard]] std::vector<PKernel*> GetAppliedKernels() const;
    [[nodiscard]] const KernelSettings& GetSettingsForNewKernel() const;

    void EnsureSearchImage();
    [[nodiscard]] CIntRect FindRegion(ZanthDeblur::regionRequest request);
    [[nodiscard]] std::vector<CFloatPoint> FindSampleCenters();

    [[nodiscard]] bool ReadFileHeader(CContainer& file);
    template <class Load>
    bool LoadFile(const CFile& file, const Load& load);

    // Declared first, because the estimators of all loupe deblurs refer to it.
    std::unique_ptr<ZanthDeblur::hyperLaplacianTableCache> tableCache_;

    std::vector<std::unique_ptr<PKernel>> kernels_;
    int activeIndex_ = kNoKernel;
    KernelSet applied_;
    KernelSet savedApplied_;
    int soloIndex_ = kNoKernel;
    bool resultsStale_ = false;
    DetailDeblur detail_{"Detailed Deblur of Multiple Kernel"};

    ZanthDeblur::matrix searchImage_;  // The whole image's luminance, reduced.
    float noiseEstimate_ = 0;
    int defaultKernelSize_ = 0;  // 0 while unknown.

    uint16_t formatVersion_ = kKernelFormatVersion;
    uint64_t savedUndoPosition_ = 0;
    CUtf8String message_;
};

}  // namespace Project
