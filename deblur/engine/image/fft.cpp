// A two-dimensional transform is a pass over the rows and a pass over the columns, both made of complex
// one-dimensional transforms on aligned scratch lines. Two real rows a and b travel together as a + ib, which is fast
// at odd lengths too.
#include "deblur/engine/image/fft.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "deblur/engine/image/fftPlan.h"
#include "deblur/engine/image/parallel.h"

namespace ZanthDeblur {
namespace {

// Two cache lines of a spectrum's row.
constexpr int kColumnsPerBlock = 16;

// A transform is this many times the work of a simple pass over its values.
constexpr std::int64_t kTransformCost = 4;

// `count` consecutive positions of a periodic axis.
struct periodicRun {
    periodicRun(int start, int runLength, int axisLength)
        : first((start % axisLength + axisLength) % axisLength), count(runLength), period(axisLength) {}

    int position(int index) const { return index < period - first ? first + index : first + index - period; }

    // Calls body(index, position, length) for the stretches before and after the wrap.
    template <typename Body>
    void forEachStretch(const Body& body) const {
        const int beforeWrap = std::min(count, period - first);
        body(0, first, beforeWrap);
        body(beforeWrap, 0, count - beforeWrap);
    }

    int first;
    int count;
    int period;
};

// From the transform z of a + ib to the half spectra of a and b.
void separatePair(const complexFloat* z, int length, complexFloat* a, complexFloat* b) {
    a[0] = {z[0].re, 0};
    b[0] = {z[0].im, 0};
    for (int k = 1; k <= length / 2; ++k) {
        const complexFloat own = z[k];
        const complexFloat mirrored = z[length - k];
        a[k] = {0.5f * (own.re + mirrored.re), 0.5f * (own.im - mirrored.im)};
        b[k] = {0.5f * (own.im + mirrored.im), 0.5f * (mirrored.re - own.re)};
    }
}

// The reverse of separatePair.
void joinPair(const complexFloat* a, const complexFloat* b, int length, complexFloat* z) {
    z[0] = {a[0].re, b[0].re};
    const int mirroredCount = (length - 1) / 2;
    for (int k = 1; k <= mirroredCount; ++k) {
        z[k] = {a[k].re - b[k].im, a[k].im + b[k].re};
    }
    for (int k = 1; k <= mirroredCount; ++k) {
        z[length - k] = {a[k].re + b[k].im, b[k].re - a[k].im};
    }
    if (length % 2 == 0) {
        z[length / 2] = {a[length / 2].re, b[length / 2].re};
    }
}

// Calls body(first row, second row, input line, output line); an odd last row is paired with itself. The input
// line starts as zeros.
template <typename Body>
void forEachRowPair(int rows, const fftPlan& plan, int length, const Body& body) {
    parallelFor((rows + 1) / 2, kTransformCost * length, [&](int begin, int end) {
        const complexMatrix lines = plan.makeLines(2);
        lines.rowView(0).fillZero();
        for (int pair = begin; pair < end; ++pair) {
            body(2 * pair, std::min(2 * pair + 1, rows - 1), lines.row(0), lines.row(1));
        }
    });
}

// The window's rows, placed at `columns`, to the first rows of the output.
void forwardRows(const matrix& window, const periodicRun& columns, const complexMatrix& output) {
    const fftPlan plan(columns.period, fftDirection::kForward);
    const auto pack = [](float a, float b) { return complexFloat{a, b}; };
    forEachRowPair(window.rows, plan, columns.period, [&](int a, int b, complexFloat* in, complexFloat* out) {
        columns.forEachStretch([&](int index, int position, int length) {
            mapRow(length, in + position, pack, window.row(a) + index, window.row(b) + index);
        });
        plan.execute(in, out);
        separatePair(out, columns.period, output.row(a), output.row(b));
    });
}

void backwardRows(const complexMatrix& input, const periodicRun& columns, const matrix& window, float scale) {
    const fftPlan plan(columns.period, fftDirection::kBackward);
    const auto first = [scale](complexFloat z) { return z.re * scale; };
    const auto second = [scale](complexFloat z) { return z.im * scale; };
    forEachRowPair(window.rows, plan, columns.period, [&](int a, int b, complexFloat* in, complexFloat* out) {
        joinPair(input.row(a), input.row(b), columns.period, in);
        plan.execute(in, out);
        columns.forEachStretch([&](int index, int position, int length) {
            mapRow(length, window.row(a) + index, first, out + position);
            mapRow(length, window.row(b) + index, second, out + position);
        });
    });
}

void gatherColumns(const complexMatrix& block, const periodicRun& rows, const complexMatrix& lines) {
    for (int r = 0; r < rows.count; ++r) {
        const complexFloat* from = block.row(r);
        complexFloat* to = lines.data + rows.position(r);
        for (std::ptrdiff_t c = 0; c < block.cols; ++c) {
            to[c * lines.stride] = from[c];
        }
    }
}

void scatterColumns(const complexMatrix& lines, const periodicRun& rows, const complexMatrix& block) {
    for (int r = 0; r < rows.count; ++r) {
        const complexFloat* from = lines.data + rows.position(r);
        complexFloat* to = block.row(r);
        for (std::ptrdiff_t c = 0; c < block.cols; ++c) {
            to[c] = from[c * lines.stride];
        }
    }
}

// The input's first rows stand at `inputRows` among zeros; the output's first rows receive `outputRows` of the
// result. The two records may be the same.
void transformColumns(const complexMatrix& input, const periodicRun& inputRows, const complexMatrix& output,
                      const periodicRun& outputRows, int columnCount, fftDirection direction) {
    const fftPlan plan(inputRows.period, direction);
    const int blockCount = (columnCount + kColumnsPerBlock - 1) / kColumnsPerBlock;
    parallelFor(blockCount, kTransformCost * kColumnsPerBlock * inputRows.period, [&](int begin, int end) {
        const complexMatrix in = plan.makeLines(kColumnsPerBlock);
        const complexMatrix out = plan.makeLines(kColumnsPerBlock);
        if (inputRows.count < inputRows.period) {
            in.fillZero();
        }
        for (int block = begin; block < end; ++block) {
            const int left = block * kColumnsPerBlock;
            const int width = std::min(kColumnsPerBlock, columnCount - left);
            gatherColumns(input.subView(0, left, inputRows.count, width), inputRows, in);
            for (int c = 0; c < width; ++c) {
                plan.execute(in.row(c), out.row(c));
            }
            scatterColumns(out, outputRows, output.subView(0, left, outputRows.count, width));
        }
    });
}

bool hasOnlySmallFactors(int n) {
    for (const int prime : {2, 3, 5, 7, 11, 13}) {
        while (n % prime == 0) {
            n /= prime;
        }
    }
    return n == 1;
}

complexFloat differenceResponse(int frequency, int length) {
    const double angle = 2 * std::numbers::pi * frequency / length;
    return {static_cast<float>(std::cos(angle) - 1), static_cast<float>(std::sin(angle))};
}

}  // namespace

// Good sizes lie close together, so counting upward needs no table.
int goodFftSize(int n) {
    int size = std::max(n, 1);
    while (size < std::numeric_limits<int>::max() && !hasOnlySmallFactors(size)) {
        ++size;
    }
    return size;
}

pixelSize goodFftSizes(int width, int height) {
    return {goodFftSize(width), goodFftSize(height)};
}

void fftOfWindow(const matrix& window, pixelPoint origin, pixelSize size, const complexMatrix& output) {
    forwardRows(window, {origin.x, window.cols, size.width}, output);
    transformColumns(output, {origin.y, window.rows, size.height}, output, {0, size.height, size.height},
                     halfSpectrumSize(size).width, fftDirection::kForward);
}

void ifftToWindow(const complexMatrix& input, pixelSize size, pixelPoint origin, const matrix& window, float scale) {
    const complexMatrix rowSpectra(window.rows, halfSpectrumSize(size).width);
    transformColumns(input, {0, size.height, size.height}, rowSpectra, {origin.y, window.rows, size.height},
                     rowSpectra.cols, fftDirection::kBackward);
    backwardRows(rowSpectra, {origin.x, window.cols, size.width}, window, scale);
}

void fft2dRealToComplex(const matrix& input, const complexMatrix& output) {
    fftOfWindow(input, {}, input.size(), output);
}

void ifft2dComplexToReal(const complexMatrix& input, const matrix& output, fftScaling scaling) {
    ifftToWindow(input, output.size(), {}, output,
                 scaling == fftScaling::kInverse ? inverseFftScale(output.size()) : 1);
}

void fftRowsRealToComplex(const matrix& input, const complexMatrix& output) {
    forwardRows(input, {0, input.cols, input.cols}, output);
}

complexMatrix spectrumOf(const matrix& image) {
    complexMatrix spectrum(halfSpectrumSize(image.size()));
    fft2dRealToComplex(image, spectrum);
    return spectrum;
}

void differenceSpectrumX(const complexMatrix& output, pixelSize size) {
    for (int c = 0; c < output.cols; ++c) {
        output.columnView(c).fill(differenceResponse(c, size.width));
    }
}

void differenceSpectrumY(const complexMatrix& output, pixelSize size) {
    for (int r = 0; r < output.rows; ++r) {
        output.rowView(r).fill(differenceResponse(r, size.height));
    }
}

differenceSpectra::differenceSpectra(pixelSize size) : x(1, halfSpectrumSize(size).width), y(size.height, 1) {
    differenceSpectrumX(x, size);
    differenceSpectrumY(y, size);
}

matrix laplacianSpectrum(pixelSize size) {
    const differenceSpectra differences(size);
    matrix spectrum(halfSpectrumSize(size));
    forEachRow(spectrum.size(), [&](int r) {
        const auto addPowers = [vertical = power(differences.y(r, 0))](complexFloat dx) {
            return power(dx) + vertical;
        };
        mapRow(spectrum.cols, spectrum.row(r), addPowers, differences.x.data);
    });
    return spectrum;
}

}  // namespace ZanthDeblur
