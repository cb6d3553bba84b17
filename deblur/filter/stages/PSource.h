// The stages that bring the host's image in, at full resolution and scaled. User-interface thread only.
#pragma once

#include "deblur/filter/stages/ScaledStage.h"

namespace Project {

// Reads each tile from the host once, when it is first needed.
class PSource final : public CPixProcess {
public:
    explicit PSource(PImageHub& hub);

    // An empty area, or a failure, resets the stage.
    void SetArea(const CIntRect& area);
    // Has the tiles under `rect` read again, and everything made from them computed again.
    void InvalidateRect(const CIntRect& rect);

    // Only while the stage is laid out. Tiles that have not been stepped or finished hold nothing.
    [[nodiscard]] CPixmap& GetPixmap() const { return *pixmap_; }
    // With the selection mask, if there is one.
    [[nodiscard]] int GetPlaneCount() const { return format_.GetSourcePlaneCount(); }

    // CPixProcess:
    void Reset() override;
    uint32_t StepTile(int column, int row, Upstream upstream) override;

private:
    void ReadFromHost(const CIntRect& rect);

    PImageHub& hub_;
    const StageFormat format_;
    std::unique_ptr<CVirtualPixmap> pixmap_;
    CMemoryPixmap tileBuffer_ = format_.MakeTileBuffer();
};

class PSourceScaled final : public ScaledStage {
public:
    // What it is scaled from.
    enum class Kind { kFromDisplaySource = 0, kFromSource = 1 };

    PSourceScaled(PImageHub& hub, Kind kind);

private:
    // ScaledStage:
    void MakeInput() override;
    [[nodiscard]] StageInput GetInput() const override;
    void NotifyReaders(const CIntRect& rect) override;

    const Kind kind_;
};

}  // namespace Project
