// The way through the pyramid; one level is in kernelEstimatorLevel.cpp.
#include "deblur/engine/estimate/kernelEstimator.h"

#include <cstdlib>

#include "deblur/engine/estimate/estimationPyramid.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/resample.h"

namespace ZanthDeblur {
namespace {

// Whether the pixel at an offset from the centre belongs to a shape.
using shapeTest = bool (*)(int x, int y);

// The dot must stay first, since estimateOverPyramid takes the front shape when it starts without
// candidates. Offsets count rows downward, so x == y is the diagonal from top left to bottom
// right.
constexpr std::array<shapeTest, 6> kStartShapes{
    [](int x, int y) { return x == 0 && y == 0; },
    [](int x, int) { return x == 0; },
    [](int, int y) { return y == 0; },
    [](int x, int y) { return x == y; },
    [](int x, int y) { return x == -y; },
    [](int x, int y) { return std::abs(x) <= 1 && std::abs(y) <= 1; },
};

// Halving the side finds the true centre only for odd sizes. Normalising gives each shape the same
// total, so the 3 x 3 block holds 1/9 per pixel.
matrix shapeKernel(pixelSize size, shapeTest contains) {
    matrix kernel(size);
    for (int r = 0; r < kernel.rows; ++r) {
        for (int c = 0; c < kernel.cols; ++c) {
            kernel(r, c) = contains(c - kernel.cols / 2, r - kernel.rows / 2) ? 1 : 0;
        }
    }
    normalizeKernel(kernel, kernel);
    return kernel;
}

// A ratio below 1 counts as 1, so the patch is at least as large as the kernel. With ratio 2, a 31
// x 31 kernel needs 62 pixels each way. The 64-bit product cannot overflow for a large ratio.
bool canEstimate(const matrix& patch, const matrix& kernel, int minPatchRatio) {
    const std::int64_t kernels = std::max(1, minPatchRatio);
    return std::min(kernel.rows, kernel.cols) >= kSmallestKernelSide && patch.cols >= kernels * kernel.cols &&
           patch.rows >= kernels * kernel.rows;
}

}  // namespace

std::vector<matrix> buildInitialKernels() {
    std::vector<matrix> kernels;
    for (const int side : {3, 5}) {
        for (const shapeTest shape : kStartShapes) {
            kernels.push_back(shapeKernel({side, side}, shape));
        }
    }
    return kernels;
}

void kernelEstimator::setThreadCount(int count) {
    setMathThreadCount(count);
}

// The caller's kernel gives the wanted size from the start but is written only after the whole
// pyramid has succeeded. The cancel flag is not cleared here, so a request made earlier still ends
// this run.
void kernelEstimator::estimate(const matrix& patch, const byteMatrix& exclusionMask, const matrix& kernel) {
    if (!canEstimate(patch, kernel, options_.minPatchRatio)) {
        resultCode_ = estimationResult::kPatchTooSmall;
        return;
    }
    const estimationPyramid pyramid(patch, exclusionMask, kernel.size(), options_);
    // Assigning the whole struct also clears the level, iteration and candidate counts of any
    // earlier run.
    updateProgress([&](estimationProgress& progress) {
        progress = {.levels = pyramid.levelCount(), .iterations = options_.iterationsPerLevel};
    });
    const matrix estimated = estimateOverPyramid(pyramid);
    // At least one level always yields a kernel, so an empty one can only mean a cancel.
    if (estimated.empty()) {
        resultCode_ = estimationResult::kCancelled;
        return;
    }
    // A result that stops short of the finest step is brought to the wanted size and normalised again, even when
    // that step already had that size; the finest step's own result keeps the mass that recentring left it.
    (options_.pyramidLevel == 0 ? estimated : resizedKernel(estimated, kernel.size())).copyTo(kernel);
    resultCode_ = estimationResult::kDone;
    // A level equal to the level count makes fraction() give exactly 1.
    beginLevel(pyramid.levelCount());
}

matrix kernelEstimator::estimateOverPyramid(const estimationPyramid& pyramid) {
    // The start kernels are square, as is every kernel of the filter; an oblong one starts from a dot.
    const bool startKernelsFit = pyramid.kernelSize(0) == pixelSize{kSmallestKernelSide, kSmallestKernelSide};
    // When the setting reaches the level count, the candidates cover every level, the loop below
    // does not run and the best candidate is the result.
    const int firstLevel = startKernelsFit ? std::clamp(options_.randomKernelLevel, 0, pyramid.levelCount()) : 0;
    matrix kernel = firstLevel > 0 ? estimateFromCandidates(pyramid, firstLevel) : matrix();
    if (firstLevel > 0 && kernel.empty()) {
        return {};
    }
    for (int index = firstLevel; index < pyramid.levelCount(); ++index) {
        if (isCancelRequested()) {
            return {};
        }
        beginLevel(index);
        // Must be read before the kernel is replaced by its resized form. With a single level it
        // is empty, and the comparison with an earlier result is then left out.
        const matrix bestRecord = pyramid.isLast(index) ? kernel : matrix();
        const pixelSize size = pyramid.kernelSize(index);
        kernel = index == 0 ? shapeKernel(size, kStartShapes.front()) : resizedKernel(kernel, size);
        if (!estimateLevel(pyramid.refinementLevel(index), kernel, bestRecord, nullptr)) {
            return {};
        }
    }
    return kernel;
}

// Carries the start kernels through the levels side by side, each refined from its own previous
// result, and picks a winner only at the last of these levels. A 5 x 5 start joins at the level of
// exactly that size; if these levels have none, it takes no part.
matrix kernelEstimator::estimateFromCandidates(const estimationPyramid& pyramid, int levelCount) {
    const std::vector<matrix> startKernels = buildInitialKernels();
    const int count = static_cast<int>(startKernels.size());
    std::vector<matrix> candidates(count);  // Empty until the level that has the start kernel's size.
    matrix best;
    double bestScore = 0;
    updateProgress([&](estimationProgress& progress) { progress.candidateLevels = levelCount; });

    for (int index = 0; index < levelCount; ++index) {
        beginLevel(index);
        // Built once per level, so all candidates are refined on the same image and their scores
        // can be compared.
        const estimationLevel level = pyramid.candidateLevel(index);
        const pixelSize size = pyramid.kernelSize(index);
        const bool decides = index + 1 == levelCount;
        for (int i = 0; i < count; ++i) {
            updateProgress([&](estimationProgress& progress) { progress.candidateFraction = ratio(i, count); });
            const matrix previous = candidates[i];
            // Only a candidate that has not started must match the level's size. At the 3 x 3
            // level the six small kernels run and the six 5 x 5 ones wait.
            if (previous.empty() && startKernels[i].size() != size) {
                continue;
            }
            candidates[i] = previous.empty() ? startKernels[i] : resizedKernel(previous, size);
            double score = 0;
            // Empty for a candidate that starts at this very level, as it has no earlier result to
            // be held to.
            const matrix bestRecord = pyramid.isLast(index) ? previous : matrix();
            if (!estimateLevel(level, candidates[i], bestRecord, decides ? &score : nullptr)) {
                return {};
            }
            // The lowest gradient energy wins, and on a tie the earlier start kernel stays. The
            // empty test lets the first scored candidate in, since bestScore holds nothing
            // meaningful before it.
            if (decides && (best.empty() || score < bestScore)) {
                best = candidates[i];
                bestScore = score;
            }
        }
    }
    return best;
}

// The three fields change under one lock, so a reader cannot pair the new level with the old
// iteration.
void kernelEstimator::beginLevel(int level) {
    updateProgress([level](estimationProgress& progress) {
        progress.level = level;
        progress.iteration = 0;
        progress.candidateFraction = 0;
    });
}

}  // namespace ZanthDeblur
