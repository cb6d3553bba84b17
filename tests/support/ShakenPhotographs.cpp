#include "tests/support/ShakenPhotographs.h"

#include <png.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>

#include "deblur/engine/image/arithmetic.h"
#include "deblur/engine/image/resample.h"
#include "tests/support/Paths.h"

namespace Testing {
namespace {

using namespace ZanthDeblur;

constexpr int kPathSamples = 2000;
constexpr float kNoise = 0.005f;
constexpr int kBorder = 24;
constexpr int kLargestShift = 8;

void Require(bool succeeded, const std::filesystem::path& png) {
    if (!succeeded) {
        throw std::runtime_error("Cannot read or write " + png.string());
    }
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(roundHalfUp(std::clamp(value, 0.0f, 1.0f) * 255));
}

matrix Framed(const matrix& image, pixelSize margin, padMode mode) {
    return padMatrix(image, {margin.height, margin.height, margin.width, margin.width}, mode);
}

// Without the engine's transforms, which the pictures are to test.
matrix Convolved(const matrix& image, const matrix& kernel) {
    const matrix framed = Framed(image, {kernel.cols / 2, kernel.rows / 2}, padMode::kReplicate);
    matrix sum(image.rows, image.cols, 0);
    for (int r = 0; r < kernel.rows; ++r) {
        for (int c = 0; c < kernel.cols; ++c) {
            if (kernel(r, c) != 0) {
                const matrix shifted = framed.subView(kernel.rows - 1 - r, kernel.cols - 1 - c, sum.rows, sum.cols);
                linearCombination(sum, 1, shifted, kernel(r, c), sum);
            }
        }
    }
    return sum;
}

// Gives up, with some value above the limit, as soon as that is passed.
double SquaredError(const matrix& a, const matrix& b, double limit) {
    const matrix difference(1, a.cols);
    double sum = 0;
    for (int r = 0; r < a.rows && sum <= limit; ++r) {
        subtractMatrices(a.rowView(r), b.rowView(r), difference);
        sum += dotProduct(difference, difference);
    }
    return sum;
}

double LeastSquaredError(const matrix& sharp, const matrix& other) {
    const auto inner = [](const matrix& image, int dx, int dy) {
        return image.subView(kBorder + dy, kBorder + dx, image.rows - 2 * kBorder, image.cols - 2 * kBorder);
    };
    const matrix reference = inner(sharp, 0, 0);
    double least = SquaredError(reference, inner(other, 0, 0), std::numeric_limits<double>::infinity());
    for (int dy = -kLargestShift; dy <= kLargestShift; ++dy) {
        for (int dx = -kLargestShift; dx <= kLargestShift; ++dx) {
            least = std::min(least, SquaredError(reference, inner(other, dx, dy), least));
        }
    }
    return least;
}

}  // namespace

Picture ReadPicture(const std::filesystem::path& png) {
    std::ifstream file(png, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(file), {});
    png_image header{.version = PNG_IMAGE_VERSION};
    Require(png_image_begin_read_from_memory(&header, bytes.data(), bytes.size()) != 0, png);
    header.format &= PNG_FORMAT_FLAG_COLOR;
    std::vector<std::uint8_t> samples(PNG_IMAGE_SIZE(header));
    Require(png_image_finish_read(&header, nullptr, samples.data(), 0, nullptr) != 0, png);

    Picture picture(PNG_IMAGE_PIXEL_CHANNELS(header.format));
    for (matrix& plane : picture) {
        plane.allocate(static_cast<int>(header.height), static_cast<int>(header.width));
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        picture[i % picture.size()].data[i / picture.size()] = ratio(samples[i], 255);
    }
    return picture;
}

void WritePicture(const Picture& picture, const std::filesystem::path& png) {
    const pixelSize size = picture.front().size();
    std::vector<std::uint8_t> samples;
    for (int r = 0; r < size.height; ++r) {
        for (int c = 0; c < size.width; ++c) {
            for (const matrix& plane : picture) {
                samples.push_back(ToByte(plane(r, c)));
            }
        }
    }
    png_image header{.version = PNG_IMAGE_VERSION,
                     .width = static_cast<png_uint_32>(size.width),
                     .height = static_cast<png_uint_32>(size.height),
                     .format = picture.size() == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB};
    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(header);
    std::vector<char> bytes(length);
    Require(png_image_write_to_memory(&header, bytes.data(), &length, 0, samples.data(), 0, nullptr) != 0, png);
    Require(std::ofstream(png, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(length)).good(), png);
}

matrix ShakeKernel(const Shake& shake) {
    std::vector<std::array<double, 2>> path;
    std::array<double, 2> mean{};
    for (int i = 0; i < kPathSamples; ++i) {
        const double t = i / (kPathSamples - 1.0);
        path.push_back({shake.a * t + 3 * std::sin(shake.b * t), shake.c * t * t + 2 * std::cos(shake.b * t)});
        mean[0] += path.back()[0] / kPathSamples;
        mean[1] += path.back()[1] / kPathSamples;
    }
    constexpr int kCentre = kShakeSide / 2;
    matrix kernel(kShakeSide, kShakeSide, 0);
    for (const auto& point : path) {
        const double x = point[0] - mean[0] + kCentre;
        const double y = point[1] - mean[1] + kCentre;
        for (const int r : {static_cast<int>(y), static_cast<int>(y) + 1}) {
            for (const int c : {static_cast<int>(x), static_cast<int>(x) + 1}) {
                kernel(r, c) += static_cast<float>((1 - std::abs(x - c)) * (1 - std::abs(y - r)));
            }
        }
    }
    normalizeKernel(kernel, kernel);
    return kernel;
}

Picture Blurred(const Picture& sharp, const matrix& kernel) {
    std::mt19937 random(1);
    std::normal_distribution<float> noise(0, kNoise);
    Picture blurred;
    for (const matrix& plane : sharp) {
        const matrix& result = blurred.emplace_back(Convolved(plane, kernel));
        for (int i = 0; i < result.rows * result.cols; ++i) {
            result.data[i] = ratio(ToByte(result.data[i] + noise(random)), 255);
        }
    }
    return blurred;
}

ShakenPhotograph ShakePhotograph(std::string_view name, const Shake& shake) {
    const Picture sharp = ReadPicture(PhotographPath(name));
    const matrix kernel = ShakeKernel(shake);
    return {std::string(name) + "_" + std::to_string(std::lround(shake.a)), sharp, kernel, Blurred(sharp, kernel)};
}

std::vector<ShakenPhotograph> AllShakenPhotographs() {
    std::vector<ShakenPhotograph> all;
    for (const std::string_view name : kPhotographs) {
        for (const Shake& shake : kShakes) {
            all.push_back(ShakePhotograph(name, shake));
        }
    }
    return all;
}

matrix Luminance(const Picture& picture) {
    matrix grey = picture.front().clone();
    if (picture.size() == 3) {
        linearCombination(picture[0], 0.299f, picture[1], 0.587f, grey);
        linearCombination(grey, 1, picture[2], 0.114f, grey);
    }
    return grey;
}

matrix TurnedRound(const matrix& kernel) {
    matrix turned = kernel.clone();
    std::reverse(turned.data, turned.row(turned.rows));
    return turned;
}

double Gain(const ShakenPhotograph& photograph, const Picture& restored) {
    const matrix sharp = Luminance(photograph.sharp);
    return 10 * std::log10(LeastSquaredError(sharp, Luminance(photograph.blurred)) /
                           LeastSquaredError(sharp, Luminance(restored)));
}

double KernelSimilarity(const matrix& a, const matrix& b) {
    const matrix correlation = Convolved(Framed(a, b.size(), padMode::kConstant), TurnedRound(b));
    return maxValue(correlation) / std::sqrt(dotProduct(a, a) * dotProduct(b, b));
}

}  // namespace Testing
