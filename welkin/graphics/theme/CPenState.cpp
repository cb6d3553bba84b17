/*
 * Keeps a pen as an ink with a stroke size in a shared record, and selects it into a device
 * context. There are no setters: a different pen is a new CPenState. The selected handles belong
 * to the record, which must last while they are in use.
 */
#include "welkin/graphics/theme/CPenState.h"

#include "welkin/graphics/theme/InkRecords.h"

namespace Welkin {

CPenState::CPenState(const Ink& ink, int width, int height)
    : SharedState(std::make_shared<PenRecord>(ink, width, height)) {}

CPenState::CPenState(CColor color, int width, int height, TransferMode mode)
    : CPenState(Ink{.color = color, .mode = mode}, width, height) {}

CPenState CPenState::CPenStateFromImage(const BitmapHandle& image, int width, int height, TransferMode mode) {
    // The braced list can build the result because the constructor that takes an Ink is not
    // explicit.
    return {Ink{.image = image, .mode = mode}, width, height};
}

CPenState CPenState::CPenStateFromPattern(BitPattern pattern, int width, int height, TransferMode mode) {
    return {Ink{.pattern = pattern, .mode = mode}, width, height};
}

CPenState CPenState::CPenStateFromMode(int width, int height, TransferMode mode) {
    return CPenState(kBlackColor, width, height, mode);
}

CColor CPenState::GetColor() const {
    return record_->ink.color;
}

TransferMode CPenState::GetTransferMode() const {
    return record_->ink.mode;
}

int CPenState::GetWidth() const {
    return record_->width;
}

int CPenState::GetHeight() const {
    return record_->height;
}

bool CPenState::IsThin() const {
    return record_->IsThin();
}

bool CPenState::HasBitPattern() const {
    return record_->ink.HasBitPattern();
}

CIntPoint CPenState::GetPatternCellSize() const {
    return record_->ink.GetCellSize();
}

HBRUSH CPenState::GetBrush() const {
    return record_->brush.Get();
}

// With the null brush, a shape drawn with a thin pen is outlined but not filled. The scale reaches
// the pen alone; the brush is the same at every scale.
HDC CPenState::SelectInto(HDC dc, float scale) const {
    ::SelectObject(dc, IsThin() ? ::GetStockObject(NULL_BRUSH) : GetBrush());
    ::SelectObject(dc, record_->GetPenForScale(scale));
    record_->ink.SelectColors(dc);
    record_->ink.SelectModes(dc);
    return dc;
}

}  // namespace Welkin
