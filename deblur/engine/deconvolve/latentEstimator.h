// The frame of non-blind deconvolution: reads a tile's planes, extends them, has each solved with the kernels that
// reach the tile, blends the results and writes them back.
#pragma once

#include <span>
#include <vector>

#include "deblur/engine/deconvolve/kernelRecord.h"
#include "deblur/engine/deconvolve/planarTile.h"

namespace ZanthDeblur {

// A plane extended to the transform size, the rectangle in its top-left corner. It serves every kernel.
struct paddedPlane {
    matrix observed;
    complexMatrix spectrum;
};

// One job at a time may use an estimator, on any thread. Only std::bad_alloc is thrown.
class latentEstimator {
public:
    virtual ~latentEstimator() = default;

    // Takes copies, with kernels and regions brought to the caller's grid (`scale` is 1 at full resolution) and the
    // kernels normalised. Scaled sides are truncated, so they may be even, but are at least 1.
    void setKernels(std::span<const kernelRecord> records, float scale);
    const std::vector<kernelRecord>& records() const { return records_; }

    // Deconvolves the planes in parallel and returns when all are done. Without a record, or for a rectangle under
    // 3 pixels in a direction, it copies them. An all-zero kernel leaves its share of the picture as it is.
    // An unsupported depth writes nothing.
    void run(const planarTile& tile) const;

private:
    // What the planes of one tile share.
    struct tileJob {
        planarTile tile;
        pixelSize fftSize;
        std::vector<int> active;
        std::vector<complexMatrix> kernelSpectra;  // One per active record; empty for an all-zero kernel.
    };

    // Fills `out`, of the rectangle's size, with the plane deconvolved by one kernel. Runs on several threads at once.
    virtual void solvePlane(const paddedPlane& plane, const complexMatrix& kernelSpectrum, const kernelRecord& record,
                            const matrix& out) const = 0;

    tileJob setUp(const planarTile& tile) const;
    void processPlanes(const tileJob& job, int begin, int end) const;
    matrix deconvolve(const tileJob& job, const matrix& image) const;

    std::vector<kernelRecord> records_;
};

}  // namespace ZanthDeblur
