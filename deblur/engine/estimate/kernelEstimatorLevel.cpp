// The iterations of one pyramid level.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

#include "deblur/engine/estimate/edgePrediction.h"
#include "deblur/engine/estimate/estimationPyramid.h"
#include "deblur/engine/estimate/kernelEstimator.h"
#include "deblur/engine/estimate/kernelSolver.h"
#include "deblur/engine/estimate/latentSolver.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/gaussian.h"
#include "deblur/engine/image/measures.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/taper.h"

namespace ZanthDeblur {
namespace {

// The deviation of the smoothing falls geometrically over a level's iterations.
constexpr float kFirstSigma = 0.8f;
constexpr float kLastSigmaShare = 0.25f;

// The expected variance of a sharp image's gradients.
constexpr float kGradientVariance = 0.000144f;

// Kernel values below this share of the peak are pressed to 0 on guarded levels.
constexpr float kSuppressedShare = 0.02f;
constexpr float kSuppressingWeight = 100000;

float square(float value) {
    return value * value;
}

matrix smoothingSpectrum(float sigma, pixelSize fftSize) {
    const int side = 2 * roundHalfUp(3 * sigma) + 1;
    const matrix gaussian(side, side);
    gaussianKernel(gaussian, sigma);
    return symmetricKernelSpectrum(gaussian, fftSize);
}

// Weights that fall with a value's size turn the quadratic penalty into one on the sum of magnitudes.
kernelPenalties penaltiesFor(const matrix& kernel, float noise, bool suppressSmallValues) {
    const auto area = static_cast<float>(kernel.rows * kernel.cols);
    const auto side = static_cast<float>(std::max(kernel.rows, kernel.cols));
    const float negligible = 0.01f / area;
    const float suppressedBelow =
        suppressSmallValues ? kSuppressedShare * maxValue(kernel) : std::numeric_limits<float>::lowest();
    const auto weigh = [=](float value) {
        return value < suppressedBelow ? kSuppressingWeight : negligible / std::max(std::abs(value), negligible);
    };
    const matrix weights(kernel.size());
    mapPixels(weights, weigh, kernel);
    return {.value = square(noise / (50 / area)), .smoothness = square(noise / (1 / (5 * side))), .weights = weights};
}

// Lets a level go on only while its kernel gets no less sparse and, at the last level, closer to the previous
// level's result.
class bestKernelKeeper {
public:
    explicit bestKernelKeeper(const matrix& bestRecord) : bestRecord_(bestRecord) {}

    // False, with the last accepted kernel put back, when the kernel got worse.
    bool accept(const matrix& kernel) {
        if (!holder_.empty() && !improves(kernel)) {
            holder_.copyTo(kernel);
            return false;
        }
        sparsity_ = kernelSparsity(kernel);
        holder_ = kernel.clone();
        return true;
    }

private:
    bool improves(const matrix& kernel) {
        if (kernelSparsity(kernel) > sparsity_) {
            return false;
        }
        if (bestRecord_.empty()) {
            return true;
        }
        const double distance = compareKernels(kernel, bestRecord_);
        return distance < std::exchange(distance_, distance);
    }

    matrix bestRecord_;
    matrix holder_;
    double sparsity_ = 0;
    double distance_ = std::numeric_limits<double>::infinity();
};

}  // namespace

bool kernelEstimator::estimateLevel(const estimationLevel& level, const matrix& kernel, const matrix& bestRecord,
                                    double* score) {
    // One iteration of a large level takes too long for a cancel to wait, so the flag is tested before every step.
    const auto runSteps = [this](std::initializer_list<std::function<void()>> steps) {
        return std::ranges::all_of(steps, [this](const std::function<void()>& step) {
            if (isCancelRequested()) {
                return false;
            }
            step();
            return true;
        });
    };

    const matrix& image = level.image;
    const matrix padded(goodFftSizes(image.cols + kernel.cols - 1, image.rows + kernel.rows - 1));
    complexMatrix blurred;
    latentSolver imageSolver;
    kernelSolver solver;
    if (!runSteps({
            [&] { edgeTaper(image, padded, kernel.size()); },
            [&] { blurred = spectrumOf(padded); },
            [&] { imageSolver.setUp(blurred, padded.size(), options_.derivativesType); },
            [&] { solver.setUp(blurred, padded.size(), kernel.size(), options_.derivativesType); },
        })) {
        return false;
    }

    const matrix latent(image.rows, image.cols, 0);
    const matrix gradX(image.size());
    const matrix gradY(image.size());
    predictionState prediction{.edgeWeights = level.weights, .kernelSize = kernel.size()};
    bestKernelKeeper keeper(bestRecord);
    const float noise = std::max(level.noise, kLowNoise);
    const int iterations = options_.iterationsPerLevel;
    const float decay = std::pow(kLastSigmaShare, ratio(1, std::max(1, iterations - 1)));
    float sigma = kFirstSigma;

    for (int iteration = 0; iteration < iterations; ++iteration) {
        if (level.reportsProgress) {
            updateProgress([iteration](estimationProgress& progress) { progress.iteration = iteration + 1; });
        }
        matrix gaussian;
        if (!runSteps({
                [&] { gaussian = smoothingSpectrum(sigma, padded.size()); },
                [&] { imageSolver.solve(latent, kernel, square(noise) / kGradientVariance, gaussian); },
                [&] { predictEdges(prediction, latent, gradX, gradY); },
                [&] { solver.setPrediction(gradX, gradY, gaussian); },
                [&] { solver.solve(kernel, penaltiesFor(kernel, noise, level.guarded && iteration > 0)); },
            })) {
            return false;
        }
        kernelSolver::cleanUp(kernel);
        if (level.guarded && !keeper.accept(kernel)) {
            break;
        }
        sigma *= decay;
    }

    if (score != nullptr) {
        *score = gradientEnergy(latent);
    }
    kernelSolver::recentre(kernel);
    return true;
}

}  // namespace ZanthDeblur
