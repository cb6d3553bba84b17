/*
 * Builds paints as shared records and selects them into a device context. The constructors and
 * factories describe an Ink; the GDI objects come from the PaintRecord made with it. The selected
 * handles belong to the records, so the paint, and the pen if one is given, must last while they
 * are selected.
 */
#include "welkin/graphics/theme/CPaintState.h"

#include "welkin/graphics/theme/CPenState.h"
#include "welkin/graphics/theme/InkRecords.h"

namespace Welkin {

CPaintState::CPaintState(const Ink& ink) : SharedState(std::make_shared<PaintRecord>(ink)) {}

CPaintState::CPaintState(CColor color, TransferMode mode) : CPaintState(Ink{.color = color, .mode = mode}) {}

CPaintState CPaintState::CPaintStateFromImage(const BitmapHandle& image, TransferMode mode) {
    return CPaintState(Ink{.image = image, .mode = mode});
}

CPaintState CPaintState::CPaintStateFromPattern(BitPattern pattern, TransferMode mode) {
    return CPaintState(Ink{.pattern = pattern, .mode = mode});
}

CPaintState CPaintState::CPaintStateFromMode(TransferMode mode) {
    return CPaintState(kBlackColor, mode);
}

void CPaintState::SetColor(CColor color) {
    // The change goes into a new record, so other copies of the paint keep their colour. Pattern,
    // image and mode carry over with the ink.
    Ink ink = record_->ink;
    ink.color = color;
    *this = CPaintState(ink);
}

CColor CPaintState::GetColor() const {
    return record_->ink.color;
}

CColor CPaintState::GetBackColor() const {
    return record_->ink.backColor;
}

TransferMode CPaintState::GetTransferMode() const {
    return record_->ink.mode;
}

bool CPaintState::HasBitPattern() const {
    return record_->ink.HasBitPattern();
}

CIntPoint CPaintState::GetPatternCellSize() const {
    return record_->ink.GetCellSize();
}

HBRUSH CPaintState::GetBrush() const {
    return record_->brush.Get();
}

HDC CPaintState::SelectInto(HDC dc) const {
    return SelectWithPen(dc, nullptr);
}

HDC CPaintState::SelectWithPen(HDC dc, const CPenState* pen) const {
    ::SelectObject(dc, GetBrush());
    ::SelectObject(dc, pen ? pen->record_->pen.Get() : record_->pen.Get());
    // A device context has one text and one background colour for all patterns. The pen's go in
    // only when it alone has a pattern; with two patterns the paint's win.
    const bool onlyPenNeedsColors = pen && pen->HasBitPattern() && !HasBitPattern();
    (onlyPenNeedsColors ? pen->record_->ink : record_->ink).SelectColors(dc);
    record_->ink.SelectModes(dc);
    return dc;
}

}  // namespace Welkin
