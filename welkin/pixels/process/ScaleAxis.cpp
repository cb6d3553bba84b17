#include "welkin/pixels/process/ScaleAxis.h"

#include <cstddef>

namespace Welkin {

float BuildReduceWeights(std::vector<ScaleWeight>& table, int destinationCount, int sourceCount, int sourceStart) {
    table.resize(static_cast<size_t>(destinationCount));
    // What the previous entry left over of the source sample in which it ended, and the sample after that one.
    double leftOver = 0;
    float leftOverWeight = 0;
    int index = sourceStart;
    double previousEnd = 0;
    double entriesDone = 0;
    for (ScaleWeight& entry : table) {
        entry.firstWeight = leftOverWeight > 0 ? leftOverWeight : 1.0F;
        entry.firstIndex = leftOverWeight > 0 ? index - 1 : index;

        const double end = ++entriesDone * sourceCount / destinationCount;
        double span = end - previousEnd - leftOver;
        previousEnd = end;
        while (span > 1.0) {
            span -= 1.0;
            ++index;
        }
        const auto covered = static_cast<float>(span);
        entry.lastWeight = covered > 0 ? covered : 1.0F;
        entry.lastIndex = covered > 0 ? index : index - 1;

        leftOver = 1.0 - span;
        leftOverWeight = static_cast<float>(1.0 - double{covered});
        ++index;
    }
    return static_cast<float>(static_cast<double>(destinationCount) / sourceCount);
}

void BuildEnlargeWeights(std::vector<ScaleWeight>& table, int destinationCount, int sourceCount, int sourceStart) {
    table.resize(static_cast<size_t>(destinationCount));
    double entriesDone = 0;
    for (ScaleWeight& entry : table) {
        const double position = entriesDone++ * (sourceCount - 1) / (destinationCount - 1);
        const int whole = static_cast<int>(position);
        const auto fraction = static_cast<float>(position - whole);
        const int index = sourceStart + whole;
        if (fraction > 0 && fraction < 1) {
            entry = {static_cast<float>(1.0 - double{fraction}), fraction, index, index + 1};
        } else {
            // In single precision a fraction can round up to 1.
            const int nearest = fraction >= 1 ? index + 1 : index;
            entry = {1, 0, nearest, nearest};
        }
    }
}

ScaleAxis::ScaleAxis(int destinationStart, int destinationCount, int sourceStart, int sourceCount)
    : destinationStart_(destinationStart), sourceStart_(sourceStart) {
    if (destinationCount < sourceCount) {
        mode_ = AxisScaling::kReduce;
        wholeFactor_ = sourceCount % destinationCount == 0 ? sourceCount / destinationCount : 0;
        scale_ = BuildReduceWeights(weights_, destinationCount, sourceCount, sourceStart);
    } else if (destinationCount > sourceCount) {
        mode_ = AxisScaling::kEnlarge;
        BuildEnlargeWeights(weights_, destinationCount, sourceCount, sourceStart);
    }
}

const ScaleWeight* ScaleAxis::GetWeights(int destination) const {
    return &weights_[static_cast<size_t>(destination - destinationStart_)];
}

int ScaleAxis::GetFirstSource(int destination) const {
    return mode_ == AxisScaling::kCopy ? destination - destinationStart_ + sourceStart_
                                       : GetWeights(destination)->firstIndex;
}

int ScaleAxis::GetLastSource(int destination) const {
    return mode_ == AxisScaling::kCopy ? GetFirstSource(destination) : GetWeights(destination)->lastIndex;
}

}  // namespace Welkin
