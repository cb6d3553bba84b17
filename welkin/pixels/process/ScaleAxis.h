// How one axis of a scaling maps destination samples to source samples: area averaging when it shrinks, linear
// interpolation when it grows.
#pragma once

#include <vector>

namespace Welkin {

// The source samples behind one destination sample. Those strictly between the two indices count with weight 1.
struct ScaleWeight {
    float firstWeight = 1;
    float lastWeight = 0;
    // Source coordinates, not offsets.
    int firstIndex = 0;
    int lastIndex = 0;

    bool operator==(const ScaleWeight&) const = default;
};

// Each destination sample covers sourceCount / destinationCount source samples. Returns the factor that turns their
// weighted sum into the mean.
float BuildReduceWeights(std::vector<ScaleWeight>& table, int destinationCount, int sourceCount, int sourceStart);

// The first and last destination samples land exactly on the first and last source samples.
void BuildEnlargeWeights(std::vector<ScaleWeight>& table, int destinationCount, int sourceCount, int sourceStart);

enum class AxisScaling { kCopy, kReduce, kEnlarge };

class ScaleAxis {
public:
    ScaleAxis() = default;
    // Both counts are at least 1.
    ScaleAxis(int destinationStart, int destinationCount, int sourceStart, int sourceCount);

    [[nodiscard]] AxisScaling GetMode() const { return mode_; }
    // The factor for a reduction's sums.
    [[nodiscard]] float GetScale() const { return scale_; }
    // How many source samples make one destination sample, when that is a whole number above 1; otherwise 0.
    [[nodiscard]] int GetWholeFactor() const { return wholeFactor_; }
    // The entries from a destination coordinate on. There are none in AxisScaling::kCopy.
    [[nodiscard]] const ScaleWeight* GetWeights(int destination) const;

    // The first and the last source coordinate that a destination coordinate reads.
    [[nodiscard]] int GetFirstSource(int destination) const;
    [[nodiscard]] int GetLastSource(int destination) const;

private:
    std::vector<ScaleWeight> weights_;
    AxisScaling mode_ = AxisScaling::kCopy;
    float scale_ = 1;
    int wholeFactor_ = 0;
    int destinationStart_ = 0;
    int sourceStart_ = 0;
};

}  // namespace Welkin
