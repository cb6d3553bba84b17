/*
 * Translates between settings and popup items by means of one table per setting, in which an
 * entry's position plus 1 is its item number. ItemOf searches a table and ValueOf indexes it, so
 * the order of the entries has to match the order of the popup's items. Unknown values and items
 * outside the table end at a fallback item.
 */
#include "deblur/filter/model/PopupItems.h"

#include <algorithm>
#include <iterator>

namespace Project {
namespace {

using ZanthDeblur::denoiseKind;
using ZanthDeblur::derivativeOrder;
using ZanthDeblur::pyramidSmoothing;
using ZanthDeblur::sourceNoise;

constexpr pyramidSmoothing kSmoothingItems[] = {pyramidSmoothing::kNone, pyramidSmoothing::kGaussian,
                                                pyramidSmoothing::kBilateral};
// The way back for this table and the next is PopupIndexToZeroOne, which casts 1 for item 2 and 0
// for any other item without looking here. Reordering or extending either table needs a change
// there too.
constexpr denoiseKind kDenoiseItems[] = {denoiseKind::kBilateral, denoiseKind::kGuided};
constexpr derivativeOrder kDerivativeItems[] = {derivativeOrder::kFirst, derivativeOrder::kSecond};
// kWiener has no item, so ItemOf answers 1 for it, the item of the old hyper-Laplacian.
constexpr DeconvolutionType kDeconvolutionItems[] = {DeconvolutionType::kHyperLaplacianOld,
                                                     DeconvolutionType::kHyperLaplacian};
constexpr sourceNoise kNoiseItems[] = {sourceNoise::kAuto, sourceNoise::kLow, sourceNoise::kMedium, sourceNoise::kHigh};
// Item 2 of kTileSizes is 128, not the parameter set's default of 512.
constexpr int kFallbackTileSizeItem = 2;

// Tile size 256 is found at offset 2 and gives item 3; 300 is not found and gives the fallback.
template <class Value, int kCount>
int ItemOf(const Value (&items)[kCount], Value value, int fallbackItem = 1) {
    const Value* found = std::ranges::find(items, value);
    return found == std::end(items) ? fallbackItem : static_cast<int>(found - items) + 1;
}

// The check comes before the subtraction, so item 0 or 6 of the five tile sizes gives the
// fallback's 128. The fallback itself is not checked and must lie within the table.
template <class Value, int kCount>
Value ValueOf(const Value (&items)[kCount], int item, int fallbackItem = 1) {
    return items[(item >= 1 && item <= kCount ? item : fallbackItem) - 1];
}

}  // namespace

int PyramidSmoothToPopupIndex(pyramidSmoothing smoothing) {
    return ItemOf(kSmoothingItems, smoothing);
}

pyramidSmoothing PopupIndexToPyramidSmooth(int item) {
    return ValueOf(kSmoothingItems, item);
}

int PredictorDenoiseToPopupIndex(denoiseKind kind) {
    return ItemOf(kDenoiseItems, kind);
}

int DerivativesTypeToPopupIndex(derivativeOrder order) {
    return ItemOf(kDerivativeItems, order);
}

int DeconvTypeToPopupIndex(DeconvolutionType type) {
    return ItemOf(kDeconvolutionItems, type);
}

DeconvolutionType PopupIndexToDeconvType(int item) {
    return ValueOf(kDeconvolutionItems, item);
}

int NoiseLevelToPopupIndex(sourceNoise noise) {
    return ItemOf(kNoiseItems, noise);
}

sourceNoise PopupIndexToNoiseLevel(int item) {
    return ValueOf(kNoiseItems, item);
}

int TileSizeToPopupIndex(int tileSize) {
    return ItemOf(kTileSizes, tileSize, kFallbackTileSizeItem);
}

int PopupIndexToTileSize(int item) {
    return ValueOf(kTileSizes, item, kFallbackTileSizeItem);
}

}  // namespace Project
