// What fills a shape: a colour, a one-bit pattern or a repeated image, with a transfer mode.
#pragma once

#include "welkin/graphics/theme/CColor.h"
#include "welkin/graphics/theme/DrawingModes.h"
#include "welkin/graphics/theme/SharedState.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class BitmapHandle;
class CPenState;
struct Ink;
struct PaintRecord;

class CPaintState : public SharedState<PaintRecord> {
public:
    explicit CPaintState(CColor color = kBlackColor, TransferMode mode = TransferMode::kCopy);
    // These three are black on white. An empty image gives a solid paint.
    static CPaintState CPaintStateFromImage(const BitmapHandle& image, TransferMode mode = TransferMode::kCopy);
    static CPaintState CPaintStateFromPattern(BitPattern pattern, TransferMode mode = TransferMode::kCopy);
    static CPaintState CPaintStateFromMode(TransferMode mode);

    void SetColor(CColor color);

    [[nodiscard]] CColor GetColor() const;
    [[nodiscard]] CColor GetBackColor() const;
    [[nodiscard]] TransferMode GetTransferMode() const;
    [[nodiscard]] bool HasBitPattern() const;
    // The size at which the paint repeats.
    [[nodiscard]] CIntPoint GetPatternCellSize() const;
    // Owned by the record.
    [[nodiscard]] HBRUSH GetBrush() const;

    // Selects the brush, a pen of width 1 that draws alike, both colours and the modes. Returns `dc`.
    HDC SelectInto(HDC dc) const;
    // The same with the given pen, if any, always at scale 1.
    HDC SelectWithPen(HDC dc, const CPenState* pen) const;

private:
    explicit CPaintState(const Ink& ink);
};

}  // namespace Welkin
