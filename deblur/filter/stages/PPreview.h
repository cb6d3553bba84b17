// The stages whose pixels are ready for the screen. User-interface thread only.
#pragma once

#include <optional>

#include "deblur/filter/stages/ScaledStage.h"

namespace Welkin {
class CImage;
}

namespace Project {

class PreviewView;

// A part of a preview's tile, in the draw tools' shared image: draw it before anything else can ask for that image.
struct PreviewTileImage {
    CImage* image = nullptr;
    CIntRect imageRect;  // (0, 0, width, height)
    CIntRect stageRect;  // The same pixels in the display rectangle.
};

// BGRA pixels over the display rectangle; the three previews share one tiling. A tile's level tells how good its pixels
// are: 0 before it was ever made, 1 (rough) or 2 (the others) when outdated, and 2, 3 or 4 by kind when current.
class PPreview final : public CPixProcess {
public:
    enum class Kind { kRough = 0, kFast = 1, kAccurate = 2 };

    PPreview(PImageHub& hub, Kind kind);

    // Also lays out the stages that it reads. An empty display rectangle, or a failure, resets the preview.
    void SetArea(const CIntRect& displayRect, const CIntRect& imageRect);
    // Not owned; may be null.
    void SetPane(PreviewView* pane) { pane_ = pane; }

    // While paused it shows the source, highlighted.
    void SetPaused(bool on);
    // Shows transparency as a fade toward white. A change runs one idle slice of the hub at once.
    void SetMaskFade(bool on);

    // Whether it is made from scaled stages.
    [[nodiscard]] bool ReadsReducedInput() const { return reduced_ || IsRoughScaled(); }
    // Whether its result has less than the display's resolution.
    [[nodiscard]] bool IsRoughScaled() const;

    void InvalidateRect(const CIntRect& rect);
    void Invalidate(Rebuild rebuild = Rebuild::kLater);
    void OnSourceChanged(const CIntRect& rect, StageChange change);
    // Every tile counts as never made.
    void ResetLevels();

    // The part of a tile inside `clip`, if there is one. A tile that was never made shows the host's empty image.
    [[nodiscard]] std::optional<PreviewTileImage> GetTileImage(int column, int row, const CIntRect& clip) const;

    // CPixProcess:
    void Reset() override;
    uint32_t StepTile(int column, int row, Upstream upstream) override;

private:
    // CPixProcess:
    uint32_t StepUpstream() override;
    uint32_t FinishUpstream() override;
    [[nodiscard]] uint32_t GetUpstreamDone() const override;
    [[nodiscard]] uint32_t GetUpstreamRemaining() const override;
    [[nodiscard]] uint32_t GetUpstreamTotal() const override;

    void LayOutTiles(const CIntRect& displayRect, const CIntRect& imageRect);
    void LayOutInputs();
    [[nodiscard]] StageInput GetSourceInput() const;
    [[nodiscard]] StageInput GetResultInput() const;
    // The result whose work this preview drives and counts; null when that is left to the hub.
    [[nodiscard]] CPixProcess* GetUpstreamStage() const;
    [[nodiscard]] CIntRect GetRoughRect() const;
    [[nodiscard]] CIntRect ToSourceRect(const CIntRect& rect) const;
    [[nodiscard]] CIntRect ToResultRect(const CIntRect& rect) const;
    [[nodiscard]] bool Accepts(StageChange change) const;
    void ConvertRect(const CIntRect& rect);

    PImageHub& hub_;
    const Kind kind_;
    const StageFormat format_;
    std::unique_ptr<CVirtualPixmap> pixmap_;
    PreviewView* pane_ = nullptr;
    CIntRect imageRect_;
    bool reduced_ = false;  // The display's size differs from the image's.
    bool maskFade_ = false;
    bool showSource_ = false;
};

}  // namespace Project
