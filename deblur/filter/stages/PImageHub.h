// Owns the run's pixel stages, and works on them in idle time: what is on screen first, coarse before fine.
//
//   host -> source -+-> full result -+-> final render -> host
//                   |                +-> scaled result -> accurate preview
//                   +-> display source -> rough-resolution source -+-> preview result -> fast preview
//                   +-> search source                              +-> rough result -> rough preview
//
// At a zoom of 100% the previews skip the scaled stages. User-interface thread only.
#pragma once

#include <array>
#include <functional>
#include <tuple>

#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/stages/Stage.h"
#include "welkin/runtime/process/CIdler.h"

namespace Welkin {
class CPixProcess;
}

namespace Project {

class PPreview;
class PResult;
class PResultScaled;
class PSource;
class PSourceScaled;
class PTimeLogger;
class PreviewView;

// Which preview is being worked on.
enum class PreviewStatus : uint32_t { kNone = 0, kRough, kFast, kAccurate, kComplete };

enum class RoughPreview { kRedo, kSkip };
enum class SourceResolution { kFull, kRough };

class PImageHub final : public CIdler {
public:
    // Over the image that the running filter was given.
    PImageHub();
    ~PImageHub() override;

    // The whole image in filter coordinates, not the host's filter rectangle.
    [[nodiscard]] const CIntRect& GetFilterRect() const { return imageRect_; }
    [[nodiscard]] const StageFormat& GetFormat() const { return format_; }

    // The side of every stage's tiles. Set it before any stage is made.
    void SetTileSize(int size) { tileSize_ = size; }
    [[nodiscard]] int GetTileSize() const { return tileSize_; }
    [[nodiscard]] TileSize GetTileSizeCode() const;

    // What the tiles of the stages at the image's full size take: the source's and the full result's, or UINT64_MAX
    // where 64 bits cannot hold them.
    [[nodiscard]] uint64_t CountFullSizeStageBytes() const;

    // The stages are made and laid out on first request, and are never null. The search source starts without an area.
    PSource* GetSource();
    PSourceScaled* GetDisplaySource();
    PSourceScaled* GetSourceScaled();
    PSourceScaled* GetSearchSource();
    PResult* GetRoughResult();
    PResult* GetPreviewResult();
    PResult* GetFullResult();
    PResultScaled* GetScaledResult();
    PPreview* GetRoughPreview();
    PPreview* GetFastPreview();
    PPreview* GetAccuratePreview();
    std::array<PPreview*, 3> GetPreviews() { return {GetRoughPreview(), GetFastPreview(), GetAccuratePreview()}; }

    // The pane is not owned. Null detaches it, and frees the previews' pixels.
    void AttachView(PreviewView* pane);
    // The image's rectangle in the pane's device pixels, and the display pixels to one pixel of the rough results.
    void SetDisplayRect(const CIntRect& rect, double roughDownFactor);
    [[nodiscard]] const CIntRect& GetDisplayRect() const { return displayRect_; }
    [[nodiscard]] double GetRoughDownFactor() const { return roughDownFactor_; }

    // Outdates the previews after a change of the whole result.
    void RestartPreviews(RoughPreview rough = RoughPreview::kRedo);
    // Whether the work plan has got past the preview that stands in for the accurate one.
    [[nodiscard]] bool IsPreviewReady() const;
    [[nodiscard]] PreviewStatus GetStatus() const { return status_; }

    // Pauses nest.
    void Pause();
    void Resume();
    [[nodiscard]] bool IsPaused() const { return pauseCount_ > 0; }

    // These compute at once and answer the steps done.
    uint32_t EnsureSourceRect(const CDoubleRect& rect, SourceResolution resolution = SourceResolution::kFull);
    uint32_t FinishSearchSources();
    void DropSearchSource();

    // Both store the result into the host, and answer false when they were stopped before the end. The progress window
    // shows once `delay` seconds have passed; without it, progress and abort are the host's.
    bool RenderFinalWithProgress(double delay);
    bool RenderFinal();

    // For the stages.
    void RequestRebuild() { rebuildRequested_ = true; }
    void RebuildIfRequested();
    // Steps that were reported without getting anywhere. They end the idle slice and are not counted.
    void AddExternalWork(uint32_t count) { outsideWork_ += count; }
    // Gives `stage` a fresh grid over `area`, and answers a pixmap to match. A failure leaves it without a new grid.
    [[nodiscard]] std::unique_ptr<CVirtualPixmap> LayOutStage(CPixProcess& stage, const CIntRect& area,
                                                              int bitsPerSample, int planeCount);

private:
    // In steps.
    struct WorkCount {
        uint32_t done = 0;
        uint32_t total = 0;

        [[nodiscard]] bool IsComplete() const { return done >= total; }
    };

    // Whether a stage's work counts toward the progress that the pane shows.
    enum class Shown { kNo, kYes };

    struct WorkUnit {
        uint32_t steps = 0;
        Shown shown = Shown::kYes;
    };

    // How a render meets the outside between its bursts of work.
    struct RenderObserver {
        std::function<bool()> shouldGoOn;
        std::function<void(uint32_t done, uint32_t total)> showProgress;
    };

    // CIdler:
    void OnStop() override;
    bool Idle() override;

    // Makes the stage from `arguments` and calls its SetArea with `areas`, unless it exists.
    template <class Stage, class... Areas, class... Arguments>
    Stage* GetStage(std::unique_ptr<Stage>& slot, const std::tuple<Areas...>& areas, Arguments... arguments);

    void RebuildPlan();
    [[nodiscard]] bool IsRoughPreviewNeeded() const;
    [[nodiscard]] bool IsFastPreviewNeeded() const;
    [[nodiscard]] Shown ShownIfReady() const { return IsPreviewReady() ? Shown::kYes : Shown::kNo; }
    void Count(const CPixProcess* stage, Shown shown);
    void StartLoggers();

    void WorkForOneSlice();
    WorkUnit DoWorkUnit();
    uint32_t StepVisibleRoughPreview();
    uint32_t StepCoarsePreviews();
    uint32_t StepAccuratePreview();
    void Tally(WorkUnit unit);
    uint32_t AfterFinishing(WorkUnit unit);
    void SetStatus(PreviewStatus status);
    void UpdateStatus();

    bool Render(const RenderObserver& observer);

    const CIntRect imageRect_;
    const StageFormat format_;
    int tileSize_ = ParameterSet::kDefaultTileSize;

    // Readers come after what they read, so that they go first.
    std::unique_ptr<PSource> source_;
    std::unique_ptr<PSourceScaled> searchSource_;
    std::unique_ptr<PSourceScaled> displaySource_;
    std::unique_ptr<PSourceScaled> roughSource_;
    std::unique_ptr<PResult> roughResult_;
    std::unique_ptr<PResult> fullResult_;
    std::unique_ptr<PResult> previewResult_;
    std::unique_ptr<PResultScaled> scaledResult_;
    std::unique_ptr<PPreview> accuratePreview_;
    std::unique_ptr<PPreview> fastPreview_;
    std::unique_ptr<PPreview> roughPreview_;

    PreviewView* pane_ = nullptr;
    CIntRect displayRect_;
    double roughDownFactor_ = 1.0;

    WorkCount work_;
    WorkCount shownWork_;
    uint32_t outsideWork_ = 0;
    uint32_t pauseCount_ = 0;
    bool rebuildRequested_ = false;
    bool roughNeeded_ = true;
    bool fastNeeded_ = true;
    RoughPreview roughRestart_ = RoughPreview::kRedo;
    PreviewStatus status_ = PreviewStatus::kNone;
    std::unique_ptr<PTimeLogger> roughLogger_;
    std::unique_ptr<PTimeLogger> fastLogger_;
};

}  // namespace Project
