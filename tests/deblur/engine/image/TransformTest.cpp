/*
 * Compares the Fourier and sine transforms, and the convolution, padding and tapering offered
 * beside them, with slow direct sums. DirectFilter states what convolution and correlation mean at
 * each kind of border; the padding test also uses it, to measure curvature. Many outputs start as
 * noise, so that one left unwritten does not pass by chance. One test ends a child process to
 * check the order in which static objects go away.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <future>
#include <numbers>
#include <thread>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/fft.h"
#include "deblur/engine/image/fftPlan.h"
#include "deblur/engine/image/harmonic.h"
#include "deblur/engine/image/stencils.h"
#include "deblur/engine/image/taper.h"
#include "tests/support/EngineImages.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

// Adds up kernel × image for each pixel. The kernel's centre is at (size - 1) / 2, so a side of 4
// reaches 1 pixel one way and 2 the other. Correlation walks the image in the kernel's direction,
// convolution against it.
matrix DirectFilter(const matrix& image, const matrix& kernel, padMode mode, filterKind kind) {
    const auto at = [&](int r, int c) {
        if (mode == padMode::kWrap) {
            // Adding the size once is enough only while the kernel reaches no further than one
            // image beyond the border.
            return image((r + image.rows) % image.rows, (c + image.cols) % image.cols);
        }
        const pixelPoint nearest{std::clamp(c, 0, image.cols - 1), std::clamp(r, 0, image.rows - 1)};
        // A point that clamping leaves where it was lies inside the image; kConstant takes 0 for
        // the others.
        return mode == padMode::kReplicate || nearest == pixelPoint{c, r} ? image(nearest.y, nearest.x) : 0;
    };
    const int sign = kind == filterKind::kConvolve ? -1 : 1;
    const matrix out(image.rows, image.cols, 0);
    for (int pixel = 0; pixel < out.rows * out.cols; ++pixel) {
        for (int i = 0; i < kernel.rows; ++i) {
            for (int j = 0; j < kernel.cols; ++j) {
                out.data[pixel] += kernel(i, j) * at(pixel / out.cols + sign * (i - (kernel.rows - 1) / 2),
                                                     pixel % out.cols + sign * (j - (kernel.cols - 1) / 2));
            }
        }
    }
    return out;
}

void ExpectDirectSums(pixelSize imageSize, pixelSize kernelSize) {
    const matrix image = RandomImage(imageSize.height, imageSize.width);
    const matrix kernel = resizedKernel(RandomImage(kernelSize.height, kernelSize.width, 2), kernelSize);
    const matrix out = RandomImage(image.rows, image.cols, 3);
    for (const padMode mode : {padMode::kWrap, padMode::kConstant, padMode::kReplicate}) {
        convolveFft(image, out, kernel, mode);
        EXPECT_TRUE(ImagesNear(out, DirectFilter(image, kernel, mode, filterKind::kConvolve), 1e-5f));
        correlateFft(image, out, kernel, mode);
        EXPECT_TRUE(ImagesNear(out, DirectFilter(image, kernel, mode, filterKind::kCorrelate), 1e-5f));
    }
}

// Made before main, so destroyed after anything that the first transform creates.
struct PlanMadeAtExit {
    // Does nothing unless a test has set the length, so an ordinary end of the process makes no
    // plan here.
    ~PlanMadeAtExit() {
        if (length > 0) {
            const fftPlan plan(length, fftDirection::kForward);
        }
    }
    int length = 0;
} planMadeAtExit;

TEST(Fft, PlansCanBeMadeAndReleasedWhileTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child makes a plan of length 12 and leaves through std::exit, which destroys static
    // objects; planMadeAtExit then asks for 14, a length that the child has not planned yet.
    EXPECT_EXIT(
        {
            const fftPlan first(12, fftDirection::kForward);
            planMadeAtExit.length = 14;
            // A cache destroyed before that plan would hang the exit, not fail it.
            std::thread([] {
                // If the exit hangs, this thread ends the process with code 1, and _Exit skips the
                // destructors that could hang again.
                std::this_thread::sleep_for(std::chrono::seconds(20));
                std::_Exit(1);
            }).detach();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Fft, GoodSizesHaveOnlySmallFactors) {
    // The results have no prime factor above 13: 37 and 38 = 2 × 19 are passed over for 39 = 3 ×
    // 13, and 10010 is 2 × 5 × 7 × 11 × 13.
    const std::pair<int, int> cases[] = {{1, 1},       {17, 18},      {37, 39},       {97, 98},      {4097, 4116},
                                         {9984, 9984}, {9985, 10000}, {10001, 10010}, {65537, 65610}};
    for (const auto& [wanted, good] : cases) {
        EXPECT_EQ(goodFftSize(wanted), good);
    }
}

TEST(Fft, TheHalfSpectrumIsTheDefiningSumAndTransformsBack) {
    // Odd and even sides, a single column, a single row, and a length of 38 whose factor 19
    // goodFftSize would avoid.
    for (const pixelSize size : {pixelSize{5, 3}, {6, 4}, {1, 7}, {38, 1}}) {
        const matrix image = RandomImage(size.height, size.width);
        const complexMatrix spectrum = spectrumOf(image);
        const matrix back = RandomImage(size.height, size.width, 2);
        ifft2dComplexToReal(spectrum, back, fftScaling::kInverse);
        EXPECT_TRUE(ImagesNear(back, image, 1e-6f));

        for (int entry = 0; entry < spectrum.rows * spectrum.cols; ++entry) {
            const int k = entry / spectrum.cols;
            const int l = entry % spectrum.cols;
            std::complex<double> sum;
            for (int pixel = 0; pixel < image.rows * image.cols; ++pixel) {
                const int r = pixel / image.cols;
                const int c = pixel % image.cols;
                // The 1.0 comes first so that the division is not done in integers.
                const double turns = 1.0 * k * r / image.rows + 1.0 * l * c / image.cols;
                sum += std::polar<double>(image(r, c), -2 * std::numbers::pi * turns);
            }
            EXPECT_NEAR(spectrum(k, l).re, sum.real(), 1e-5);
            EXPECT_NEAR(spectrum(k, l).im, sum.imag(), 1e-5);
        }
    }
}

TEST(Fft, DifferenceSpectraTakeCircularForwardDifferences) {
    const matrix image = RandomImage(7, 10);
    for (const auto& [response, difference] :
         {std::pair{&differenceSpectrumX, &circularDifferenceX}, {&differenceSpectrumY, &circularDifferenceY}}) {
        const complexMatrix spectrum(halfSpectrumSize(image.size()));
        response(spectrum, image.size());
        // A product of spectra is a circular convolution, hence the comparison with differences
        // that wrap round.
        multiplySpectra(spectrum, spectrumOf(image), spectrum);
        const matrix actual(image.size());
        const matrix expected(image.size());
        ifft2dComplexToReal(spectrum, actual, fftScaling::kInverse);
        difference(image, expected);
        EXPECT_TRUE(ImagesNear(actual, expected, 1e-5f));
    }
    const matrix stencil = MatrixOf({{0, -1, 0}, {-1, 4, -1}, {0, -1, 0}});
    EXPECT_TRUE(ImagesNear(laplacianSpectrum({10, 7}), symmetricKernelSpectrum(stencil, {10, 7}), 1e-5f));
}

TEST(Convolution, EqualsTheDirectSumOnSeveralThreadsAtOnce) {
    std::vector<std::future<void>> runs;
    for (const pixelSize image : {pixelSize{23, 17}, {32, 20}, {211, 197}}) {
        // The even kernel has no middle pixel, which brings out a wrong choice of centre.
        for (const pixelSize kernel : {pixelSize{5, 3}, {2, 4}}) {
            runs.push_back(std::async(std::launch::async, ExpectDirectSums, image, kernel));
        }
    }
    for (std::future<void>& run : runs) {
        run.get();
    }
}

TEST(Convolution, AKernelComesBackFromItsSpectrum) {
    const matrix kernel = RandomImage(7, 4);
    const matrix back(kernel.size());
    kernelFromSpectrum(kernelSpectrum(kernel, {45, 64}), back, {45, 64});
    EXPECT_TRUE(ImagesNear(back, kernel, 1e-6f));
}

TEST(SineTransform, IsUnnormalisedAndHasAnInverse) {
    const matrix column = MatrixOf({{1}, {0}, {2}});
    // The first entry is sin 45° + 2 sin 135° = 2.12132, a plain sum without a factor; the second
    // is sin 90° + 2 sin 270° = -1.
    dstColumns(column, column);
    EXPECT_TRUE(ImagesNear(column, MatrixOf({{2.12132f}, {-1}, {2.12132f}}), 1e-5f));
    idstColumns(column, column);
    EXPECT_TRUE(ImagesNear(column, MatrixOf({{1}, {0}, {2}}), 1e-5f));
}

TEST(PadForFft, KeepsTheSourceAndFillsTheStripsHarmonically) {
    const matrix source = RandomImage(12, 40);
    const matrix padded = RandomImage(33, 47, 2);
    padForFft(source, padded);
    EXPECT_TRUE(ImagesNear(padded.subView(0, 0, 12, 40), source, 0));

    const matrix stencil = MatrixOf({{0, -1, 0}, {-1, 4, -1}, {0, -1, 0}});
    const matrix curvature = DirectFilter(padded, stencil, padMode::kWrap, filterKind::kConvolve);
    // Harmonic means zero curvature: each pixel is the mean of its four neighbours, with the image
    // wrapped round. The strips leave out columns 0 and 39 below the source and rows 0 and 11
    // beside it, where the ramps run.
    for (const pixelRect strip : {pixelRect{1, 12, 38, 21}, {40, 1, 7, 10}, {40, 12, 7, 21}}) {
        EXPECT_NEAR(maxAbs(curvature.subView(strip.y, strip.x, strip.height, strip.width)), 0, 1e-5);
    }
    // The ramps along the strips' ends count in steps of 1 / (gap + 2).
    EXPECT_NEAR(padded(0, 40), (8 * source(0, 39) + source(0, 0)) / 9, 1e-6);
    // 21 added rows give steps of 1/23. The last row is 21 steps away from the source's bottom row
    // and two short of its top row.
    EXPECT_NEAR(padded(32, 0), (2 * source(11, 0) + 21 * source(0, 0)) / 23, 1e-6);
}

// The release build has no assertions to refuse with.
#ifndef NDEBUG
TEST(PadForFft, RefusesADestinationWithoutARowToAdd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(padForFft(RandomImage(12, 40), matrix(12, 47)), "boundary.rows >= 3");
}
#endif

TEST(PadForFft, AConstantStaysConstantAcrossAnyMargin) {
    for (const int margin : {1, 199}) {
        const matrix padded(300 + margin, 3 + margin);
        padForFft(matrix(300, 3, 0.7f), padded);
        EXPECT_TRUE(ImagesNear(padded, matrix(padded.rows, padded.cols, 0.7f), 2e-4f));
    }
}

TEST(EdgeTaper, BlursOnlyWithinTheKernelsExtentOfTheBorders) {
    const matrix weights(4, 8);
    taperWeights(weights, MatrixOf({{0.5f, 0.5f}}), {7, 3});
    EXPECT_TRUE(ImagesNear(weights.rowView(1), MatrixOf({{0, 0.5f, 1, 1, 1, 0.5f, 0, 0}}), 1e-6f));
    // The sums of magnitudes agree only if the other rows are all zero.
    EXPECT_EQ(sumAbs(weights), sumAbs(weights.rowView(1)));

    const matrix source = RandomImage(30, 30);
    const matrix tapered(36, 36);
    edgeTaper(source, tapered, {7, 7});
    // The kernel's extent of 7 at both ends of 30 leaves 30 - 14 = 16 pixels unchanged.
    EXPECT_TRUE(ImagesNear(tapered.subView(7, 7, 16, 16), source.subView(7, 7, 16, 16), 1e-6f));
    // Without this, a function that merely copies the source would pass.
    EXPECT_FALSE(ImagesNear(tapered.subView(0, 0, 1, 30), source.rowView(0), 0.1f));
}

}  // namespace
}  // namespace ZanthDeblur
