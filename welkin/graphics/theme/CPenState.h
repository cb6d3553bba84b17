// What draws lines and frames: the ink of a paint with a stroke size.
#pragma once

#include "welkin/graphics/theme/CColor.h"
#include "welkin/graphics/theme/DrawingModes.h"
#include "welkin/graphics/theme/SharedState.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class BitmapHandle;
struct Ink;
struct PenRecord;

// Sizes are view units; a negative height stands for the width. GDI strokes with the width alone.
class CPenState : public SharedState<PenRecord> {
public:
    explicit CPenState(CColor color = kBlackColor, int width = 1, int height = -1,
                       TransferMode mode = TransferMode::kCopy);
    // These three are black on white. An empty image gives a solid pen.
    static CPenState CPenStateFromImage(const BitmapHandle& image, int width = 1, int height = -1,
                                        TransferMode mode = TransferMode::kCopy);
    static CPenState CPenStateFromPattern(BitPattern pattern, int width = 1, int height = -1,
                                          TransferMode mode = TransferMode::kCopy);
    static CPenState CPenStateFromMode(int width, int height, TransferMode mode);

    [[nodiscard]] CColor GetColor() const;
    [[nodiscard]] TransferMode GetTransferMode() const;
    [[nodiscard]] int GetWidth() const;
    [[nodiscard]] int GetHeight() const;
    // Solid and at most 1 wide: a plain GDI line draws it. Any other pen is a widened path filled with its brush.
    [[nodiscard]] bool IsThin() const;
    [[nodiscard]] bool HasBitPattern() const;
    [[nodiscard]] CIntPoint GetPatternCellSize() const;
    // Owned by the record.
    [[nodiscard]] HBRUSH GetBrush() const;

    // Selects the pen, widened when the scale exceeds 1.1, its brush (the null brush for a thin pen), both colours and
    // the modes. Returns `dc`.
    HDC SelectInto(HDC dc, float scale = 1.0f) const;

private:
    friend class CPaintState;

    CPenState(const Ink& ink, int width, int height);
};

}  // namespace Welkin
