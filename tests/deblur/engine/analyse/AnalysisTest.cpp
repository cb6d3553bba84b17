/*
 * Checks the steps that choose settings before deblurring: the noise estimate, the search for a
 * flat or a textured region, the blur size estimate and hand-drawn line kernels. Most inputs are
 * synthetic pictures whose right answer follows from how they were built, such as a grey patch
 * with known noise or a textured square at a known place. Region searches get a reduced picture
 * plus the full source size and answer in source coordinates, so many expected numbers are a
 * position times that scale. Matrices take rows before columns, while sizes, points and rectangles
 * take x or width first.
 */
#include <gmock/gmock.h>

#include <random>

#include "deblur/engine/analyse/blurSize.h"
#include "deblur/engine/analyse/manualKernel.h"
#include "deblur/engine/analyse/noiseLevel.h"
#include "deblur/engine/analyse/regionSearch.h"
#include "deblur/engine/analyse/windowScorer.h"
#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/convolution.h"
#include "deblur/engine/image/gaussian.h"
#include "tests/support/EngineImages.h"
#include "tests/support/Paths.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

// The generator starts from the same seed on each call, so equal arguments give equal pictures and
// the narrow tolerances below hold on every run. The row one past the last serves as the end
// pointer, which needs rows stored without gaps.
matrix NoisyGrey(int side, float level, float deviation) {
    std::mt19937 random(1);
    std::normal_distribution<float> noise(level, deviation);
    matrix image(side, side);
    std::generate(image.data, image.row(side), [&] { return noise(random); });
    return image;
}

// Strong edges in all directions, a few pixels apart.
void Texture(const matrix& image, const pixelRect& area, int grain) {
    // The area is divided into whole cells, so 280 pixels at a grain of 20 give 14 random values
    // per side. Resizing writes through the sub-view straight into the caller's picture; the const
    // reference does not protect the pixels.
    const matrix cells = RandomImage(area.height / grain, area.width / grain);
    resizeMatrix(cells, image.subView(area.y, area.x, area.height, area.width));
}

// An empty inner rectangle is refused first, so an empty search result cannot pass as contained.
bool Contains(const pixelRect& outer, const pixelRect& inner) {
    return inner.width > 0 && inner.height > 0 && intersection(outer, inner) == inner;
}

TEST(NoiseLevel, MeasuresTheCalmestWindowsAndIsZeroWithoutSamples) {
    EXPECT_NEAR(estimateNoiseLevel(NoisyGrey(201, 0.5f, 0.01f)), 0.0095, 0.0002);
    EXPECT_THAT(estimateNoiseLevel(matrix(201, 201, 0.437f)), testing::AllOf(testing::Ge(0), testing::Lt(0.001)));
    // The same noise that gives about 0.0095 at level 0.5 and side 201 must give exactly 0 here,
    // twice because the level is near black or white and twice because the patch is small.
    for (const matrix& patch : {NoisyGrey(201, 0.05f, 0.01f), NoisyGrey(201, 0.9f, 0.01f), NoisyGrey(27, 0.5f, 0.01f),
                                NoisyGrey(15, 0.5f, 0.01f)}) {
        EXPECT_EQ(estimateNoiseLevel(patch), 0);
    }
}

TEST(FlattestRegion, PrefersAWellExposedFlatAreaToABlackOne) {
    const matrix reduced = RandomImage(667, 1000);
    reduced.subView(50, 50, 100, 100).fill(0);
    NoisyGrey(35, 0.5f, 0.01f).copyTo(reduced.subView(400, 700, 35, 35));
    // The 35-pixel patch starts at column 700 and row 400, so its centre is 717, 417. The source
    // is 6 times larger, and a window of 201 starts 100 before its centre: 717 * 6 - 100 = 4202
    // and 417 * 6 - 100 = 2402.
    EXPECT_EQ(findFlattestRegion(reduced, {6000, 4000}), (pixelRect{717 * 6 - 100, 417 * 6 - 100, 201, 201}));
}

TEST(FlattestRegion, StaysInsideASourceThatNoWindowFits) {
    EXPECT_EQ(findFlattestRegion(RandomImage(50, 50), {50, 50}), (pixelRect{0, 0, 50, 50}));
    EXPECT_TRUE(Contains({0, 0, 20000, 50}, findFlattestRegion(RandomImage(2, 1000), {20000, 50})));
    EXPECT_TRUE(Contains({0, 0, 50, 15000}, findFlattestRegion(RandomImage(1000, 3), {50, 15000})));
}

TEST(RegionSearch, LandsOnTheTextureAndThenAvoidsIt) {
    const matrix image(900, 1200, 0.5f);
    regionRequest request{.sourceSize = image.size(), .kernelSize = {11, 11}};
    EXPECT_EQ(findEstimationRegions(image, request), std::nullopt);

    const pixelRect textured{800, 100, 280, 280};
    Texture(image, textured, 20);
    const pixelRect first = findEstimationRegions(image, request).value();
    // A kernel of 11 still gets the window for a kernel of 31, 372 pixels, rather than 12 * 11 =
    // 132.
    EXPECT_EQ(first.width, 12 * 31);
    // The texture inset by 30 pixels on each side must be covered, which leaves the search some
    // freedom in where it lands.
    EXPECT_TRUE(Contains(first, {830, 130, 220, 220}));

    // Regions may overhang the picture on any side.
    request.existingRegions = {first, {-500, -500, 600, 600}, {1100, 800, 900, 900}, {5000, 5000, 10, 10}};
    request.weighting = positionWeighting::kNone;
    // The first result now counts as taken and covers the only texture, so nothing is left until a
    // second texture is drawn.
    EXPECT_EQ(findEstimationRegions(image, request), std::nullopt);
    Texture(image, {100, 550, 280, 280}, 20);
    EXPECT_TRUE(Contains(findEstimationRegions(image, request).value(), {130, 580, 220, 220}));
}

TEST(RegionSearch, SizesTheWindowByPictureAndNoiseAndPlacesItByWeighting) {
    const matrix reduced(667, 1000);
    Texture(reduced, {0, 0, 1000, 667}, 5);
    regionRequest request{.sourceSize = {6000, 4000}, .kernelSize = {51, 51}, .noiseLevel = kMediumNoise};
    const pixelRect central = findEstimationRegions(reduced, request).value();
    // The window is 20 kernel widths, 20 * 51, at medium noise; the 0.02 set below widens it to
    // 22.
    EXPECT_EQ(central.width, 1020);
    EXPECT_EQ(central.height, 1020);
    EXPECT_TRUE(Contains(central, {3000, 2000, 1, 1}));

    request.noiseLevel = 0.02f;
    request.weighting = positionWeighting::kPoint;
    request.point = {1000, 3000};
    const pixelRect pointed = findEstimationRegions(reduced, request).value();
    EXPECT_EQ(pointed.width, 22 * 51);
    EXPECT_TRUE(Contains(pointed, {1000, 3000, 1, 1}));
}

TEST(RegionSearch, FindsNothingInTinyOrExtremelyElongatedPictures) {
    for (const pixelSize size : {pixelSize{150, 150}, {300000, 50}, {50, 30000}, {300000, 2000}}) {
        EXPECT_EQ(findEstimationRegions(RandomImage(100, 100), {.sourceSize = size}), std::nullopt) << size.width;
    }
}

TEST(RegionSearch, SoftBoxSumsEqualAConvolutionWithTheSoftBox) {
    const matrix image = RandomImage(20, 25);
    // The 9 by 6 box gets a margin of 2, the reach of a 5 by 5 Gaussian, so the blur that follows
    // is not cut off at the edge.
    const matrix softBox = padMatrix(matrix(6, 9, 1), {2, 2, 2, 2}, padMode::kConstant);
    convolveFft(softBox, softBox, fittedGaussian({5, 5}), padMode::kConstant);
    for (const padMode border : {padMode::kConstant, padMode::kReplicate}) {
        const matrix expected(image.size());
        convolveFft(image, expected, softBox, border);
        const softBoxSums sums(image, border);
        // The first centre puts the box against the top left corner (4 - 4 and 3 - 3), the last
        // one against the bottom right (16 + 9 = 25 and 14 + 6 = 20). That makes both border modes
        // matter. With an even height of 6, row 3 of the box counts as its centre.
        for (const pixelPoint centre : {pixelPoint{4, 3}, {12, 9}, {20, 17}}) {
            EXPECT_NEAR(sums.over({centre.x - 4, centre.y - 3, 9, 6}), expected(centre.y, centre.x), 1e-4);
        }
    }
}

TEST(BlurSize, GrowsWithTheBlurWithinItsBounds) {
    const Picture sharp = ReadPicture(PhotographPath("astronaut"));
    const int unblurred = estimateBlurSize(Luminance(sharp), {512, 512});
    const int blurred = estimateBlurSize(Luminance(Blurred(sharp, makeLineKernel(45, 30))), {512, 512});
    EXPECT_GE(unblurred, 31);
    EXPECT_GT(blurred, unblurred);
    EXPECT_EQ(blurred % 2, 1);
    EXPECT_EQ(estimateBlurSize(matrix(50, 60, 0), {60, 50}), 31);

    // Derivatives that correlate across the whole patch.
    const matrix waves = resized(RandomImage(4, 4), {1500, 1500});
    // The patch stays the same and just the stated picture size changes, so these are upper bounds
    // that follow the picture. Both equal a tenth of the longer side plus one.
    EXPECT_EQ(estimateBlurSize(waves, {1500, 1500}), 151);
    EXPECT_EQ(estimateBlurSize(waves, {2000, 1500}), 201);
}

TEST(BlurSize, TheBlobGrowsDiagonallyFromTheCentreButJumpsNoGap) {
    // The blob starts at the centre although its value is 0, and takes in the ones at row 0,
    // column 3 and row 1, column 4, which makes 3 columns by 2 rows. Counting the faint 0.01 would
    // also link the bottom left corner and widen the result to 5 by 3.
    EXPECT_EQ(connectedExtent(MatrixOf({{1, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {1, 0.01f, 0, 0, 0}})), (pixelSize{3, 2}));
}

TEST(ManualKernel, DrawsSoftLines) {
    const matrix rising = MatrixOf({{0, 0, 0, 0.0501f, 0.0304f},
                                    {0, 0, 0.0519f, 0.1771f, 0.0501f},
                                    {0, 0.0519f, 0.1771f, 0.0519f, 0},
                                    {0.0501f, 0.1771f, 0.0519f, 0, 0},
                                    {0.0304f, 0.0501f, 0, 0, 0}});
    const matrix falling(5, 5);
    flipLeftRight(rising, falling);
    const struct {
        float length;
        float angle;
        matrix expected;
    } cases[] = {
        {5, 45, rising},
        {5, 135, falling},
        {4, 30,
         MatrixOf({{0, 0, 0.0331f, 0.1566f, 0.0632f},
                   {0, 0.1235f, 0.2471f, 0.1235f, 0},
                   {0.0632f, 0.1566f, 0.0331f, 0, 0}})},
        {2, 0, MatrixOf({{0.25f, 0.5f, 0.25f}})},
        {9, 180, matrix(1, 9, 1 / 9.0f)},
        {5, 270, matrix(5, 1, 0.2f)},
        {0, 20, matrix(1, 1, 1)},
    };
    // The expected values are rounded to four decimals, so they can be off by 5e-5, and the
    // tolerance lies just above that.
    for (const auto& [length, angle, expected] : cases) {
        EXPECT_TRUE(ImagesNear(makeLineKernel(length, angle), expected, 6e-5f)) << length << " at " << angle;
    }
}

TEST(ManualKernel, IsCentredInAnOddSquareAndCutToTheLargestOne) {
    // The side is the line's length plus the margin of 10: 9 + 10 = 19 here, 1 + 10 = 11 for the
    // dot below. The last argument caps it.
    const matrix padded = makeManualKernel(9, 0, 10, 199);
    EXPECT_EQ(padded.size(), (pixelSize{19, 19}));
    EXPECT_NEAR(sumAbs(padded.subView(9, 5, 1, 9)), 1, 1e-5);
    EXPECT_EQ(makeManualKernel(1, 120, 10, 199).size(), (pixelSize{11, 11}));

    const matrix cut = makeManualKernel(1e9f, 90, 10, 15);
    EXPECT_EQ(cut.size(), (pixelSize{15, 15}));
    // The cut line is normalised after cutting, so its 15 remaining pixels share a sum of 1.
    EXPECT_TRUE(ImagesNear(cut.columnView(7), matrix(15, 1, 1 / 15.0f), 1e-6f));
}

}  // namespace
}  // namespace ZanthDeblur
