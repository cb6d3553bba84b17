// The base of the stages that resample another stage.
#pragma once

#include "deblur/filter/stages/Stage.h"
#include "welkin/pixels/process/CPixScaler.h"

namespace Project {

class PImageHub;

// A stage that another one reads, with its pixels.
struct StageInput {
    // The stage must be laid out.
    template <class Stage>
    explicit StageInput(Stage& stage) : process(stage), pixmap(stage.GetPixmap()) {}

    // Works on the stage under `rect`: one step of it, or all of it. Answers the steps done.
    [[nodiscard]] uint32_t Advance(const CIntRect& rect, CPixProcess::Upstream upstream) const {
        return upstream == CPixProcess::Upstream::kFinish ? process.FinishRect(rect) : process.StepRect(rect);
    }

    CPixProcess& process;
    const CPixmap& pixmap;
};

// A reduced tile is made in sub-blocks, one to a level, so that a step reads about one tile of the input.
class ScaledStage : public CPixScaler {
public:
    // An empty rectangle, or a failure, resets the stage. A destination that only moves keeps its pixels.
    void SetArea(const CIntRect& destination, const CIntRect& source) { SetMapping(destination, source); }
    // `rect` is in the destination's coordinates.
    void InvalidateRect(const CIntRect& rect);
    // `rect` is in the input's coordinates. Changes of other stages are ignored.
    void OnSourceChanged(const CIntRect& rect, StageChange change);

    // Only while the stage is laid out.
    [[nodiscard]] CPixmap& GetPixmap() const { return *pixmap_; }
    [[nodiscard]] int GetPlaneCount() const { return planeCount_; }

    // CPixScaler:
    void SetMapping(const CIntRect& destination, const CIntRect& source) final;
    void Reset() final;
    uint32_t StepTile(int column, int row, Upstream upstream) final;

protected:
    ScaledStage(PImageHub& hub, int planeCount, StageChange inputChange);

    // Brings the stage that holds the full-size pixels into being, so that the hub counts its work.
    virtual void MakeInput() = 0;
    [[nodiscard]] virtual StageInput GetInput() const = 0;
    virtual void NotifyReaders(const CIntRect& rect) = 0;

    [[nodiscard]] PImageHub& GetHub() const { return hub_; }

private:
    PImageHub& hub_;
    const int planeCount_;
    const StageChange inputChange_;
    std::unique_ptr<CVirtualPixmap> pixmap_;
};

}  // namespace Project
