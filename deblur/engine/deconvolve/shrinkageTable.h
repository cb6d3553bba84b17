// Tables of the w that minimises |w|^alpha + (beta/2) (w - v)^2: the per-pixel step of the hyper-Laplacian solve.
#pragma once

#include <array>
#include <memory>

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// The grid of v runs from -10 to 10.
inline constexpr int kShrinkageEntries = 200001;
inline constexpr float kShrinkageStart = -10;
inline constexpr float kShrinkageStep = 0.0001f;

using shrinkageValues = std::array<float, kShrinkageEntries>;
using shrinkageTable = std::shared_ptr<const shrinkageValues>;

// In closed form for alpha 1, 2/3 and 1/2, else by Newton's method.
[[nodiscard]] shrinkageTable computeTable(float beta, float alpha);

// Alpha 1/2, by Cardano's formula.
void solveShrinkageCubic(shrinkageValues& table, float beta);

// Alpha 2/3, by Ferrari's method.
void solveShrinkageQuartic(shrinkageValues& table, float beta);

// Interpolates linearly, and extrapolates beyond the grid; NaN stays NaN. A step that is not positive gives the
// first entry everywhere. May work in place.
void applyShrinkageTable(const matrix& source, const shrinkageTable& table, float start, float step,
                         const matrix& destination);

}  // namespace ZanthDeblur
