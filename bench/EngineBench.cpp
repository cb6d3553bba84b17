// The engine's jobs against bare FFTW transforms: ready plans and buffers, one thread.
#include <fftw3.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "bench/Targets.h"
#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"
#include "deblur/engine/deconvolve/latentEstimatorFastHyperLaplacian.h"
#include "deblur/engine/estimate/kernelEstimator.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/resample.h"
#include "tests/support/EngineImages.h"
#include "tests/support/Paths.h"

namespace {

using namespace Testing;
using namespace ZanthDeblur;
using Bench::BestSeconds;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kTileWithMargins = 512 + 2 * kShakeSide;

// The mean of a forward and a backward transform.
double BareTransformSeconds(int side) {
    using Plan = std::unique_ptr<fftwf_plan_s, decltype(&fftwf_destroy_plan)>;
    const matrix image = RandomImage(side, side).clone();
    const matrix result(side, side, 0);
    const complexMatrix spectrum(halfSpectrumSize({side, side}));
    auto* const values = reinterpret_cast<fftwf_complex*>(spectrum.data);
    const Plan forward(fftwf_plan_dft_r2c_2d(side, side, image.data, values, FFTW_ESTIMATE), fftwf_destroy_plan);
    const Plan backward(fftwf_plan_dft_c2r_2d(side, side, values, result.data, FFTW_ESTIMATE), fftwf_destroy_plan);
    const auto both = [&] {
        fftwf_execute(forward.get());
        fftwf_execute(backward.get());
    };
    return BestSeconds(side > 1000 ? 5 : 30, both) / 2;
}

// A grey photograph of any size, enlarged by repeating it so that its detail stays as fine.
matrix ShakenRegion(int side, int kernelSide) {
    const matrix photograph = Luminance(ReadPicture(PhotographPath("astronaut")));
    const matrix repeated(side, side);
    for (int pixel = 0; pixel < side * side; ++pixel) {
        repeated.data[pixel] = photograph(pixel / side % photograph.rows, pixel % side % photograph.cols);
    }
    return Blurred({repeated}, resizedKernel(ShakeKernel(kShakes[0]), {kernelSide, kernelSide})).front();
}

// One thread for each plane.
double TileSeconds(int planeCount) {
    static hyperLaplacianTableCache tables("");
    latentEstimatorFastHyperLaplacian estimator(tables);
    estimator.setKernels(std::array{kernelRecord{ShakeKernel(kShakes[0])}}, 1);

    const byteMatrix source(planeCount * kTileWithMargins, kTileWithMargins);
    const byteMatrix destination(source.size());
    planarTile tile{source.data,
                    source.data,
                    {0, 0, kTileWithMargins, kTileWithMargins},
                    planeCount,
                    source.stride,
                    source.stride,
                    8};
    const matrix region = ShakenRegion(kTileWithMargins, kShakeSide);
    for (int plane = 0; plane < planeCount; ++plane) {
        writePlane(region, tile, plane);
    }
    tile.destination = destination.data;

    const ScopedThreadCount threads(planeCount);
    return BestSeconds(30, [&] { estimator.run(tile); });
}

struct Estimation {
    Estimation(int regionSide, int kernelSide, int runs)
        : region(ShakenRegion(regionSide, kernelSide)),
          kernel(kernelSide, kernelSide),
          seconds(BestSeconds(runs, [this] { kernelEstimator().estimate(region, {}, kernel); })) {}

    // From a cancel, `delay` after the progress has passed a value, to the return.
    double CancelSeconds(float progress, Seconds delay) const {
        kernelEstimator estimator;
        std::future<void> run = std::async(std::launch::async, [&] { estimator.estimate(region, {}, kernel); });
        while (estimator.getProgress() < progress) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(delay);
        const Clock::time_point start = Clock::now();
        estimator.cancel();
        run.get();
        return Seconds(Clock::now() - start).count();
    }

    matrix region;
    matrix kernel;
    double seconds;
};

const Estimation& LargeEstimation() {
    static const Estimation estimation(2000, 199, 1);
    return estimation;
}

// The worst of several moments in the first iteration of the last level, where the steps are longest.
double WorstCancelShare() {
    const float lastLevelBegun =
        estimationProgress{.levels = 13, .level = 12, .iterations = 7, .iteration = 1}.fraction();
    const Estimation& estimation = LargeEstimation();
    double worst = 0;
    for (const double delay : {0.0, 0.02, 0.04}) {
        worst = std::max(worst, estimation.CancelSeconds(lastLevelBegun, Seconds(delay * estimation.seconds)));
    }
    return worst / estimation.seconds;
}

const Bench::Target kOnePlane("engine: hyper-Laplacian tile plane / 15 bare transforms", 1.8, [] {
    return TileSeconds(1) / (15 * BareTransformSeconds(goodFftSize(kTileWithMargins - 1 + kShakeSide)));
});
const Bench::Target kThreePlanes("engine: three planes on three threads / one plane", 1.4,
                                 [] { return TileSeconds(3) / TileSeconds(1); });
const Bench::Target kSmallEstimation("engine: estimation of 31 in 620 x 620 / 2,000 bare transforms", 0.5, [] {
    return Estimation(620, 31, 3).seconds / (2000 * BareTransformSeconds(650));
});
const Bench::Target kLargeEstimation("engine: estimation of 199 in 2000 x 2000 / 4,000 bare transforms", 0.25,
                                     [] { return LargeEstimation().seconds / (4000 * BareTransformSeconds(2200)); });
const Bench::Target kCancel("engine: cancel to return / that estimation", 0.05, WorstCancelShare);

}  // namespace
