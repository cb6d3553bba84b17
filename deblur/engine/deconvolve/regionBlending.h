// Mixes the deconvolutions with several kernels. Each kernel rules the pixels nearest to its region's centre; the
// weights pass smoothly from one to the next where two distances differ by at most kBlendWidth.
#pragma once

#include <span>
#include <vector>

#include "deblur/engine/deconvolve/kernelRecord.h"

namespace ZanthDeblur {

// In the caller's pixels, at every scale.
inline constexpr double kBlendWidth = 20;

// The weight of record `own` against record `other` at a pixel: 1 / (1 + exp(8 d / kBlendWidth)) for a difference d
// of the distances within the band, exactly 1 or 0 beyond it.
double pairWeight(pixelPoint pixel, const kernelRecord& own, const kernelRecord& other);

// The ascending indices of the records that have weight in the rectangle. Only nine of its points are tried, so a
// small cell can be missed; at least one record is always found.
std::vector<int> selectActiveKernels(std::span<const kernelRecord> records, const pixelRect& rect);

// `results` holds one image of out's size per active record; out's first pixel stands for `origin`.
void blendResults(const matrix& out, std::span<const kernelRecord> records, std::span<const int> active,
                  std::span<const matrix> results, pixelPoint origin);

}  // namespace ZanthDeblur
