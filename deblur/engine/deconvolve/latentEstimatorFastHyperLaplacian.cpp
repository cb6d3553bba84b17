#include "deblur/engine/deconvolve/latentEstimatorFastHyperLaplacian.h"

#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/parallel.h"
#include "deblur/engine/image/stencils.h"

namespace ZanthDeblur {
namespace {

float fourthPower(float value) {
    return (value * value) * (value * value);
}

// 1/lambda: lambda runs from 6000 at Smoothing 0 to 40 at 1.
float priorWeight(float smoothing) {
    return 0.024833335f * (smoothing * smoothing * smoothing) + 0.00016666666f;
}

// c, the pull toward the blurred plane.
float pullWeight(float artifactSuppression) {
    return 0.7f * fourthPower(artifactSuppression);
}

// The share of the blurred plane in the result.
float observedShare(float artifactSuppression) {
    return fourthPower(4 * std::max(0.0f, artifactSuppression - 0.8f));
}

// The sum of the circular backward differences of wx along the rows and of wy down the columns.
void circularDivergence(const matrix& wx, const matrix& wy, const matrix& out) {
    const auto divergence = [](float x, float left, float y, float above) { return (x - left) + (y - above); };
    forEachRow(out.size(), [&](int r) {
        const float* x = wx.row(r);
        const float* y = wy.row(r);
        const float* above = wy.row(r > 0 ? r - 1 : out.rows - 1);
        out(r, 0) = divergence(x[0], x[out.cols - 1], y[0], above[0]);
        mapRow(out.cols - 1, out.row(r) + 1, divergence, x + 1, x, y + 1, above + 1);
    });
}

class hyperLaplacianWork {
public:
    hyperLaplacianWork(const paddedPlane& plane, const complexMatrix& kernelSpectrum, float pull)
        : x_(plane.observed.size()),
          wx_(x_.size()),
          wy_(x_.size()),
          numerator_(plane.spectrum.size()),
          dataPower_(plane.spectrum.size()),
          laplacian_(laplacianSpectrum(x_.size())),
          spectrum_(makeFilledComplexMatrix(plane.spectrum.size(), {})) {
        const auto correlate = [pull](complexFloat y, complexFloat k) { return complexFloat{k.re + pull, -k.im} * y; };
        const auto addPull = [pull](complexFloat k) { return power(k) + pull; };
        mapPixels(numerator_, correlate, plane.spectrum, kernelSpectrum);
        mapPixels(dataPower_, addPull, kernelSpectrum);
    }

    // The w-step. Leaves the spectrum of the divergence of w for the x-step, and uses up x.
    void shrinkGradients(hyperLaplacianTableCache& cache, int iteration) {
        circularDifferenceX(x_, wx_);
        circularDifferenceY(x_, wy_);
        applyPreloadedTable(cache, wx_, wx_, iteration, alphaRow::kTwoThirds);
        applyPreloadedTable(cache, wy_, wy_, iteration, alphaRow::kTwoThirds);
        circularDivergence(wx_, wy_, x_);
        fft2dRealToComplex(x_, spectrum_);
    }

    // The x-step, with gamma = beta / lambda. Before the first w-step, w is 0.
    void solveImage(float gamma) {
        const auto divide = [gamma](complexFloat divergence, complexFloat numerator, float data, float laplacian) {
            return (numerator - divergence * gamma) / (data + gamma * laplacian);
        };
        mapPixels(spectrum_, divide, spectrum_, numerator_, dataPower_, laplacian_);
        ifft2dComplexToReal(spectrum_, x_, fftScaling::kInverse);
    }

    const matrix& image() const { return x_; }

private:
    matrix x_;
    matrix wx_;
    matrix wy_;
    complexMatrix numerator_;  // conj(K + c) Y.
    matrix dataPower_;         // |K|^2 + c.
    matrix laplacian_;
    complexMatrix spectrum_;
};

}  // namespace

void fastHyperLaplacianSolve(const paddedPlane& plane, const complexMatrix& kernelSpectrum, const kernelRecord& record,
                             hyperLaplacianTableCache& cache, const matrix& out) {
    hyperLaplacianWork work(plane, kernelSpectrum, pullWeight(record.artifactSuppression));
    for (int iteration = 0; iteration < std::ssize(kBetaSchedule); ++iteration) {
        // The solve starts from x = 0, which has no gradients to shrink.
        if (iteration > 0) {
            work.shrinkGradients(cache, iteration);
        }
        work.solveImage(kBetaSchedule[iteration] * priorWeight(record.smoothing));
    }
    const float share = observedShare(record.artifactSuppression);
    linearCombination(work.image().subView(0, 0, out.rows, out.cols), 1 - share, plane.observed, share, out);
}

void latentEstimatorFastHyperLaplacian::solvePlane(const paddedPlane& plane, const complexMatrix& kernelSpectrum,
                                                   const kernelRecord& record, const matrix& out) const {
    fastHyperLaplacianSolve(plane, kernelSpectrum, record, *cache_, out);
}

}  // namespace ZanthDeblur
