#include "tests/support/EngineImages.h"

#include <cmath>
#include <random>
#include <vector>

#include "deblur/engine/image/parallel.h"

namespace Testing {

using namespace ZanthDeblur;

matrix MatrixOf(std::initializer_list<std::initializer_list<float>> rows) {
    matrix image(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int r = 0;
    for (const auto& row : rows) {
        std::ranges::copy(row, image.row(r++));
    }
    return image;
}

matrix RandomImage(int rows, int cols, unsigned seed) {
    const matrix parent(rows + 2, cols + 3);
    std::mt19937 random(seed);
    std::generate(parent.data, parent.row(parent.rows),
                  [&] { return std::uniform_real_distribution<float>()(random); });
    return parent.subView(1, 1, rows, cols);
}

testing::AssertionResult ImagesNear(const matrix& actual, const matrix& expected, float tolerance) {
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure() << "the image has " << actual.rows << " rows of " << actual.cols << ", not "
                                           << expected.rows << " of " << expected.cols;
    }
    for (int r = 0; r < actual.rows; ++r) {
        for (int c = 0; c < actual.cols; ++c) {
            if (!(std::abs(actual(r, c) - expected(r, c)) <= tolerance)) {
                return testing::AssertionFailure()
                       << "row " << r << ", column " << c << " is " << actual(r, c) << ", not " << expected(r, c);
            }
        }
    }
    return testing::AssertionSuccess();
}

Picture Deconvolved(const latentEstimator& estimator, const Picture& picture, int bitDepth, pixelPoint origin) {
    const pixelSize size = picture.front().size();
    const int planeCount = static_cast<int>(picture.size());
    // The two buffers' rows differ in length, and both have slack.
    const int inBytes = 4 * (size.width + 1);
    const int outBytes = 4 * (size.width + 2);
    std::vector<std::byte> in(inBytes * size.height * picture.size());
    std::vector<std::byte> out(outBytes * size.height * picture.size());
    const pixelRect rect{origin.x, origin.y, size.width, size.height};
    const planarTile forward{in.data(), out.data(), rect, planeCount, inBytes, outBytes, bitDepth};
    const planarTile backward{out.data(), in.data(), rect, planeCount, outBytes, inBytes, bitDepth};

    for (int plane = 0; plane < planeCount; ++plane) {
        writePlane(picture[plane], backward, plane);
    }
    estimator.run(forward);
    Picture result;
    for (int plane = 0; plane < planeCount; ++plane) {
        readPlane(backward, plane, result.emplace_back(size));
    }
    return result;
}

ScopedThreadCount::ScopedThreadCount(int count) : previous_(mathThreadCount()) {
    setMathThreadCount(count);
}

ScopedThreadCount::~ScopedThreadCount() {
    setMathThreadCount(previous_);
}

}  // namespace Testing
