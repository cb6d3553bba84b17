// The stages that hold deblurred pixels. User-interface thread only.
#pragma once

#include <optional>

#include "deblur/filter/stages/ScaledStage.h"

namespace Project {

class TileDeblurrer;
class TileLookAhead;
struct TileRequest;

// The image deconvolved with the applied kernels, at the resolution of its area. A tile that lies outside the host's
// filter rectangle, or whose kernels would be under 5 pixels, is a copy of the source.
class PResult final : public CPixProcess {
public:
    // A rough result always deconvolves with the Wiener estimator.
    enum class Quality { kFine, kRough };

    PResult(PImageHub& hub, Quality quality);
    // Waits for the background job.
    ~PResult() override;

    // An area other than the image rectangle makes the stage read the rough-resolution source. An empty one, or a
    // failure, resets the stage.
    void SetArea(const CIntRect& area);

    void InvalidateRect(const CIntRect& rect, Rebuild rebuild = Rebuild::kLater);
    void Invalidate(Rebuild rebuild = Rebuild::kLater) { InvalidateRect(GetBounds(), rebuild); }
    void OnSourceChanged(const CIntRect& rect, StageChange change);

    // Whether steps hand their tile to a background job, as they do at first. Answers the previous setting.
    // A synchronous step completes its tile, and gets ahead with the other tiles under the host's filter rectangle.
    bool SetAsynchronous(bool on);
    // The jobs that are under way, if any, will be thrown away.
    void MarkJobStale();
    void SetFineResult(bool fine) { quality_ = fine ? Quality::kFine : Quality::kRough; }

    // Only while the stage is laid out.
    [[nodiscard]] CPixmap& GetPixmap() const { return *pixmap_; }
    [[nodiscard]] int GetPlaneCount() const { return format_.GetPlaneCount(); }

    // CPixProcess:
    void Reset() override;
    // A tile that waits for its job shows the source, keeps its level and reports one unit of outside work to the hub.
    // Throws what the job threw.
    uint32_t StepTile(int column, int row, Upstream upstream) override;

private:
    [[nodiscard]] TileRequest MakeRequest(const CIntRect& tile) const;
    uint32_t RenderTile(const CIntRect& tile);
    uint32_t FeedLookAhead(const CIntRect& wanted);
    // The tile to deconvolve next, among those that are neither done nor under way.
    [[nodiscard]] std::optional<CIntRect> FindWaitingTile(const CIntRect& except);
    uint32_t MarkDone(const CIntRect& tile);

    [[nodiscard]] StageInput GetInput() const;
    // How far around a tile deconvolution reads; 0 when there is nothing to deconvolve there or at this scale.
    [[nodiscard]] int GetMargin(const CIntRect& tile) const;
    [[nodiscard]] CIntRect GetHostFilterRect() const;
    void NotifyReaders(const CIntRect& rect);

    PImageHub& hub_;
    const StageFormat format_;
    Quality quality_;
    std::unique_ptr<CVirtualPixmap> pixmap_;
    bool reduced_ = false;
    float scale_ = 1.0f;
    bool asynchronous_ = true;
    std::unique_ptr<TileDeblurrer> deblurrer_;
    std::unique_ptr<TileLookAhead> lookAhead_;  // Only while synchronous.
    int searchStart_ = 0;                       // where FindWaitingTile looks first, in the order of its tiles
};

// The full result at the size of the display.
class PResultScaled final : public ScaledStage {
public:
    explicit PResultScaled(PImageHub& hub);

private:
    // ScaledStage:
    void MakeInput() override;
    [[nodiscard]] StageInput GetInput() const override;
    void NotifyReaders(const CIntRect& rect) override;
};

}  // namespace Project
