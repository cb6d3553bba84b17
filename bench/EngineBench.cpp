// The engine's jobs against bare FFTW transforms: ready plans and buffers, one thread.
#include <fftw3.h>

#include <chrono>
#include <cstring>
#include <future>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/ShakeDeconvolver.h"
#include "bench/Targets.h"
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
constexpr int kTileTurns = 10;
constexpr int kTileRunsEachTurn = 3;
constexpr int kTransformRunsEachTurn = 5;
constexpr int kEstimationTurns = 3;

// A forward and a backward transform of a square, with ready plans and buffers.
class BareTransforms {
public:
    explicit BareTransforms(int side)
        : image_(RandomImage(side, side).clone()),
          result_(side, side, 0),
          spectrum_(halfSpectrumSize({side, side})),
          forward_(fftwf_plan_dft_r2c_2d(side, side, image_.data, Values(), FFTW_ESTIMATE), fftwf_destroy_plan),
          backward_(fftwf_plan_dft_c2r_2d(side, side, Values(), result_.data, FFTW_ESTIMATE), fftwf_destroy_plan) {}

    // The mean of the two, over the shortest of that many goes.
    [[nodiscard]] double Seconds(int runs) const {
        return BestSeconds(runs,
                           [&] {
                               fftwf_execute(forward_.get());
                               fftwf_execute(backward_.get());
                           }) /
               2;
    }

private:
    using Plan = std::unique_ptr<fftwf_plan_s, decltype(&fftwf_destroy_plan)>;

    [[nodiscard]] fftwf_complex* Values() const { return reinterpret_cast<fftwf_complex*>(spectrum_.data); }

    const matrix image_;
    const matrix result_;
    const complexMatrix spectrum_;
    const Plan forward_;
    const Plan backward_;
};

std::string Ending(estimationResult result) {
    switch (result) {
        case estimationResult::kDone: return "done";
        case estimationResult::kPatchTooSmall: return "with a region too small";
        case estimationResult::kTooFewEdges: return "with too few edges";
        case estimationResult::kCancelled: return "cancelled";
    }
    return "with result " + std::to_string(static_cast<int>(result));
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

// A tile with its margins, deconvolved on one thread for each plane.
class TileDeconvolution {
public:
    explicit TileDeconvolution(int planeCount)
        : planeCount_(planeCount),
          source_(planeCount * kTileWithMargins, kTileWithMargins),
          destination_(source_.size()),
          tile_{source_.data,
                destination_.data,
                {0, 0, kTileWithMargins, kTileWithMargins},
                planeCount,
                source_.stride,
                source_.stride,
                8} {
        const matrix region = ShakenRegion(kTileWithMargins, kShakeSide);
        planarTile writable = tile_;
        writable.destination = source_.data;
        for (int plane = 0; plane < planeCount; ++plane) {
            writePlane(region, writable, plane);
        }
    }

    // The first go after a change of the thread count also starts the threads, so it is not counted; it is the one
    // that shows the planes deconvolved. Throws std::runtime_error when one is not.
    [[nodiscard]] double Seconds(int runs) {
        const ScopedThreadCount threads(planeCount_);
        CheckedRun();
        return BestSeconds(runs, [&] { estimator_.run(tile_); });
    }

private:
    static constexpr size_t kPlaneBytes = size_t{kTileWithMargins} * kTileWithMargins;

    // A plane that comes back as it went in was skipped or only copied.
    void CheckedRun() {
        std::memcpy(destination_.data, source_.data, planeCount_ * kPlaneBytes);
        estimator_.run(tile_);
        for (int plane = 0; plane < planeCount_; ++plane) {
            const size_t offset = plane * kPlaneBytes;
            if (std::memcmp(destination_.data + offset, source_.data + offset, kPlaneBytes) == 0) {
                throw std::runtime_error("plane " + std::to_string(plane + 1) + " of the tile was not deconvolved");
            }
        }
    }

    const int planeCount_;
    Bench::ShakeDeconvolver estimator_;
    const byteMatrix source_;
    const byteMatrix destination_;
    const planarTile tile_;
};

class Estimation {
public:
    Estimation(int regionSide, int kernelSide)
        : region_(ShakenRegion(regionSide, kernelSide)), kernel_(kernelSide, kernelSide) {}

    // Throws std::runtime_error when the estimation does not end done.
    [[nodiscard]] double EstimateSeconds() const {
        kernelEstimator estimator;
        const double seconds = BestSeconds(1, [&] { estimator.estimate(region_, {}, kernel_); });
        if (estimator.resultCode() != estimationResult::kDone) {
            throw std::runtime_error("the estimation ended " + Ending(estimator.resultCode()));
        }
        return seconds;
    }

    // From a cancel, `delay` after the progress has passed a value, to the return. Throws std::runtime_error when the
    // estimation ends before the cancel, or ends otherwise than cancelled.
    [[nodiscard]] double CancelSeconds(float progress, Seconds delay) const {
        kernelEstimator estimator;
        std::future<void> run = std::async(std::launch::async, [&] { estimator.estimate(region_, {}, kernel_); });
        while (estimator.getProgress() < progress) {
            if (run.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) {
                run.get();
                throw std::runtime_error("the estimation ended " + Ending(estimator.resultCode()) +
                                         " before the cancel");
            }
        }
        std::this_thread::sleep_for(delay);
        const Clock::time_point start = Clock::now();
        estimator.cancel();
        run.get();
        const double seconds = Seconds(Clock::now() - start).count();
        if (estimator.resultCode() != estimationResult::kCancelled) {
            throw std::runtime_error("the cancelled estimation ended " + Ending(estimator.resultCode()));
        }
        return seconds;
    }

private:
    matrix region_;
    matrix kernel_;
};

// An estimation against a number of bare transforms of about its region's size.
struct EstimationCase {
    int regionSide;
    int kernelSide;
    int transformSide;
    int transforms;
};

// Also answers the shortest time of the estimation.
Bench::Figure EstimationRatio(const EstimationCase& wanted, double* shortest = nullptr) {
    const Estimation estimation(wanted.regionSide, wanted.kernelSide);
    const BareTransforms bare(wanted.transformSide);
    double best = std::numeric_limits<double>::infinity();
    const Bench::Figure ratio = Bench::RatioOfBest(
        kEstimationTurns,
        [&] {
            const double seconds = estimation.EstimateSeconds();
            best = std::min(best, seconds);
            return seconds;
        },
        [&] { return wanted.transforms * bare.Seconds(kTransformRunsEachTurn); });
    if (shortest) {
        *shortest = best;
    }
    return ratio;
}

struct LargeEstimation {
    LargeEstimation()
        : ratio(EstimationRatio({.regionSide = 2000, .kernelSide = 199, .transformSide = 2200, .transforms = 4000},
                                &seconds)) {}

    static const LargeEstimation& Get() {
        static const LargeEstimation large;
        return large;
    }

    double seconds = 0;
    Bench::Figure ratio;
};

// The worst of several moments in the first iteration of the last level, where the steps are longest, in the best of
// the turns.
Bench::Figure WorstCancelShare() {
    const float lastLevelBegun =
        estimationProgress{.levels = 13, .level = 12, .iterations = 7, .iteration = 1}.fraction();
    const double estimationSeconds = LargeEstimation::Get().seconds;
    const Estimation estimation(2000, 199);
    Bench::Figure share(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0);
    for (int turn = 0; turn < kEstimationTurns; ++turn) {
        double worst = 0;
        for (const double delay : {0.0, 0.02, 0.04}) {
            worst = std::max(worst, estimation.CancelSeconds(lastLevelBegun, Seconds(delay * estimationSeconds)));
        }
        share.lowest = share.value = std::min(share.value, worst / estimationSeconds);
        share.highest = std::max(share.highest, worst / estimationSeconds);
    }
    share.numeratorSpread = share.highest / share.lowest - 1;
    return share;
}

const Bench::Target kOnePlane("engine: hyper-Laplacian tile plane / 15 bare transforms", 1.8, [] {
    TileDeconvolution tile(1);
    const BareTransforms bare(goodFftSize(kTileWithMargins - 1 + kShakeSide));
    return Bench::RatioOfBest(
        kTileTurns, [&] { return tile.Seconds(kTileRunsEachTurn); },
        [&] { return 15 * bare.Seconds(kTransformRunsEachTurn); });
});
const Bench::Target kThreePlanes("engine: three planes on three threads / one plane", 1.4, [] {
    TileDeconvolution three(3);
    TileDeconvolution one(1);
    return Bench::RatioOfBest(
        kTileTurns, [&] { return three.Seconds(kTileRunsEachTurn); }, [&] { return one.Seconds(kTileRunsEachTurn); });
});
const Bench::Target kSmallEstimation("engine: estimation of 31 in 620 x 620 / 2,000 bare transforms", 0.5, [] {
    return EstimationRatio({.regionSide = 620, .kernelSide = 31, .transformSide = 650, .transforms = 2000});
});
const Bench::Target kLargeEstimation("engine: estimation of 199 in 2000 x 2000 / 4,000 bare transforms", 0.25,
                                     [] { return LargeEstimation::Get().ratio; });
const Bench::Target kCancel("engine: cancel to return / that estimation", 0.05, WorstCancelShare);

}  // namespace
