/*
 * A tile is deconvolved plane by plane, once for each kernel that is active there, and the results
 * are blended. setKernels comes first and stores the kernels scaled to the working resolution. run
 * then prepares a tileJob with the FFT size, the active kernels and their spectra, which the plane
 * tasks share and only read. Each task reads a plane, passes it through deconvolve and writes it
 * back.
 */
#include "deblur/engine/deconvolve/latentEstimator.h"

#include <limits>

#include "deblur/engine/deconvolve/regionBlending.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/taper.h"

namespace ZanthDeblur {
namespace {

// A plane is always worth a task of its own.
constexpr std::int64_t kPlaneCost = std::numeric_limits<int>::max();

// Regions may come from a file, so the product is kept within the range of an int.
int truncatedProduct(int value, float scale) {
    // A float holds 2^30 exactly, so the clamped value always fits an int. The cast drops the
    // fraction towards zero: 7 * 0.5 gives 3, and -7 * 0.5 gives -3.
    constexpr float kLimit = 1 << 30;
    return static_cast<int>(std::clamp(static_cast<float>(value) * scale, -kLimit, kLimit));
}

kernelRecord scaledRecord(kernelRecord record, float scale) {
    const int side = std::max(1, truncatedProduct(record.kernel.cols, scale));
    // An empty kernel becomes a single zero, which setUp gives no spectrum, so its result is the
    // plane as read. The record is a copy and its kernel is replaced, not written to, so the
    // caller's pixels stay as they were.
    record.kernel = record.kernel.empty() ? matrix(1, 1, 0) : resizedKernel(record.kernel, {side, side});
    for (int* edge : {&record.region.left, &record.region.top, &record.region.right, &record.region.bottom}) {
        *edge = truncatedProduct(*edge, scale);
    }
    return record;
}

}  // namespace

void latentEstimator::setKernels(std::span<const kernelRecord> records, float scale) {
    std::vector<kernelRecord> scaled;
    scaled.reserve(records.size());
    for (const kernelRecord& record : records) {
        scaled.push_back(scaledRecord(record, scale));
    }
    // The new list replaces the old one only when complete, so an exception while scaling leaves
    // the previous kernels in place.
    records_ = std::move(scaled);
}

void latentEstimator::run(const planarTile& tile) const {
    const int shorterSide = std::min(tile.rect.width, tile.rect.height);
    if (tile.planeCount < 1 || shorterSide < 1 || !isSupportedDepth(tile.bitDepth)) {
        return;
    }
    // Without kernels, or with a tile too small to pad, the planes are passed through unchanged.
    if (records_.empty() || shorterSide < kSmallestPaddableSide) {
        for (int plane = 0; plane < tile.planeCount; ++plane) {
            copyPlane(tile, plane);
        }
        return;
    }
    const tileJob job = setUp(tile);
    parallelFor(tile.planeCount, kPlaneCost, [&](int begin, int end) { processPlanes(job, begin, end); });
}

latentEstimator::tileJob latentEstimator::setUp(const planarTile& tile) const {
    // At least 2, so that padForFft has a row and a column to add.
    int largestSide = 2;
    for (const kernelRecord& record : records_) {
        largestSide = std::max(largestSide, record.kernel.cols);
    }
    // Room for the tile plus the reach of the largest kernel: a width of 512 and a side of 35 need
    // at least 546. The kernels are square, so the columns alone give the side.
    const pixelSize fftSize = goodFftSizes(tile.rect.width - 1 + largestSide, tile.rect.height - 1 + largestSide);
    tileJob job{tile, fftSize, selectActiveKernels(records_, tile.rect), {}};
    for (const int index : job.active) {
        const matrix& kernel = records_[index].kernel;
        // The spectra run parallel to job.active. An empty one marks a kernel that is zero
        // throughout, and deconvolve skips the solve for it.
        job.kernelSpectra.push_back(sumAbs(kernel) > 0 ? kernelSpectrum(kernel, fftSize) : complexMatrix());
    }
    return job;
}

void latentEstimator::processPlanes(const tileJob& job, int begin, int end) const {
    const matrix image(job.tile.rect.height, job.tile.rect.width);
    for (int plane = begin; plane < end; ++plane) {
        readPlane(job.tile, plane, image);
        // The result may share its pixels with image, so it must be written before the next plane
        // is read into the same buffer.
        writePlane(deconvolve(job, image), job.tile, plane);
    }
}

matrix latentEstimator::deconvolve(const tileJob& job, const matrix& image) const {
    const matrix padded(job.fftSize);
    padForFft(image, padded);
    // The plane's spectrum is computed once here and used for all its kernels.
    const paddedPlane plane{padded, spectrumOf(padded)};

    // Every entry starts as a handle to the pixels of image, which is already the answer for a
    // kernel without a spectrum. An entry to be solved is allocated first, so that the solution
    // does not go into the shared pixels.
    std::vector<matrix> results(job.active.size(), image);
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!job.kernelSpectra[i].empty()) {
            results[i].allocate(image.rows, image.cols);
            solvePlane(plane, job.kernelSpectra[i], records_[job.active[i]], results[i]);
        }
    }
    // A single result needs no blending.
    if (results.size() == 1) {
        return results.front();
    }
    matrix blended(image.size());
    blendResults(blended, records_, job.active, results, {job.tile.rect.x, job.tile.rect.y});
    return blended;
}

}  // namespace ZanthDeblur
