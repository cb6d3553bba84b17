// Which item of a dialog's popup stands for which value of a setting. Items count from 1.
#pragma once

#include "deblur/filter/model/ParameterSet.h"

namespace Project {

// None, Gaussian, Bilateral.
[[nodiscard]] int PyramidSmoothToPopupIndex(ZanthDeblur::pyramidSmoothing smoothing);
[[nodiscard]] ZanthDeblur::pyramidSmoothing PopupIndexToPyramidSmooth(int item);

// Bilateral, Guided.
[[nodiscard]] int PredictorDenoiseToPopupIndex(ZanthDeblur::denoiseKind kind);
// First order, Second order.
[[nodiscard]] int DerivativesTypeToPopupIndex(ZanthDeblur::derivativeOrder order);
// The way back for both of these.
template <class Choice>
[[nodiscard]] constexpr Choice PopupIndexToZeroOne(int item) {
    return static_cast<Choice>(item == 2 ? 1 : 0);
}

// The old hyper-Laplacian, the new one.
[[nodiscard]] int DeconvTypeToPopupIndex(DeconvolutionType type);
[[nodiscard]] DeconvolutionType PopupIndexToDeconvType(int item);

// Auto, Low, Medium, High.
[[nodiscard]] int NoiseLevelToPopupIndex(ZanthDeblur::sourceNoise noise);
[[nodiscard]] ZanthDeblur::sourceNoise PopupIndexToNoiseLevel(int item);

// kTileSizes; whatever is not listed stands for 128.
[[nodiscard]] int TileSizeToPopupIndex(int tileSize);
[[nodiscard]] int PopupIndexToTileSize(int item);

}  // namespace Project
