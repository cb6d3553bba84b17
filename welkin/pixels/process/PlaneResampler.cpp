/*
 * Resamples planes of samples by combining weighted runs of source samples, first along rows and
 * then across them. ResamplePlanes takes the planes one at a time; for each output row, the
 * vertical mode decides whether a source row is scaled straight into place, or several are
 * averaged or two interpolated. Those rows come from GetScaledRow, which applies the horizontal
 * mode and remembers the last two results. Row and column numbers are those of the mapping, and
 * the layouts' left and top turn them into offsets.
 */
#include "welkin/pixels/process/PlaneResampler.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <span>
#include <type_traits>

namespace Welkin {
namespace {

// Weights keep a result inside the range of its samples, so it needs no clamp.
template <class Sample>
Sample ToSample(double value) {
    // Adding a half and truncating rounds to nearest, halves upwards, for values that are not
    // negative: 17.5 becomes 18 and 17.4 becomes 17.
    if constexpr (std::is_integral_v<Sample>) {
        return static_cast<Sample>(static_cast<int>(value + 0.5));
    } else {
        return static_cast<Sample>(value);
    }
}

// `run` points at the sample of firstIndex. The two ends carry their own weights and those between
// count fully. With end weights 1 and 0.5, a scale of 0.4 and samples 10, 20, 30, the result is
// 0.4 * (10 + 20 + 15) = 18. A run of one sample uses firstWeight alone.
template <class Sample>
Sample ReduceRun(const Sample* run, const ScaleWeight& weight, double scale) {
    const int last = weight.lastIndex - weight.firstIndex;
    if (last < 1) {
        return ToSample<Sample>(scale * double{weight.firstWeight} * static_cast<double>(run[0]));
    }
    // Integers add up exactly either way, and faster as integers.
    std::conditional_t<std::is_integral_v<Sample>, int64_t, double> between = 0;
    for (int i = 1; i < last; ++i) {
        between += static_cast<decltype(between)>(run[i]);
    }
    return ToSample<Sample>(scale *
                            (double{weight.firstWeight} * static_cast<double>(run[0]) + static_cast<double>(between) +
                             double{weight.lastWeight} * static_cast<double>(run[last])));
}

// Gives what ReduceRun gives when every run is kFactor whole samples, in a loop that the compiler can vectorise.
template <size_t kFactor, class Sample>
void ReduceWholeRuns(const Sample* in, std::span<Sample> out, double scale) {
    for (size_t x = 0; x < out.size(); ++x) {
        // An int is wide enough: four 16-bit samples add up to at most 262140.
        int sum = 0;
        for (size_t i = 0; i < kFactor; ++i) {
            sum += in[x * kFactor + i];
        }
        out[x] = ToSample<Sample>(scale * sum);
    }
}

// Weights of 0.25 and 0.75 on samples 100 and 200 give 175.
template <class Sample>
Sample Interpolate(Sample first, Sample last, const ScaleWeight& weight) {
    return ToSample<Sample>(double{weight.firstWeight} * static_cast<double>(first) +
                            double{weight.lastWeight} * static_cast<double>(last));
}

// Along a row, floats are interpolated in single precision.
template <class Sample>
Sample InterpolateRun(const Sample* run, const ScaleWeight& weight) {
    // Returns before run[1] is touched, which may lie beyond the source rectangle. Further down,
    // run[1] stands for lastIndex, so an interpolated run must span two neighbouring samples.
    if (weight.lastIndex == weight.firstIndex) {
        return run[0];
    }
    if constexpr (std::is_integral_v<Sample>) {
        return Interpolate(run[0], run[1], weight);
    } else {
        return weight.firstWeight * run[0] + weight.lastWeight * run[1];
    }
}

// Holds references to the layouts and axes, so it must not outlive them. Its working rows are
// sized once from the destination's width and reused for all planes.
template <class Sample>
class PlaneResampler {
public:
    PlaneResampler(const PixelPlaneLayout& destination, const PixelPlaneLayout& source, const ScaleAxis& horizontal,
                   const ScaleAxis& vertical)
        : destination_(destination),
          source_(source),
          horizontal_(horizontal),
          vertical_(vertical),
          width_(static_cast<size_t>(destination.width)),
          sums_(width_),
          scaledRows_(2 * width_) {}

    void Resample(int plane) {
        plane_ = plane;
        // Row numbers recur in the next plane with other samples, so rows kept from the last plane
        // must be forgotten.
        scaledRowNumbers_.fill(kNoRow);
        for (int row = 0; row < destination_.height; ++row) {
            const std::span<Sample> out(destination_.GetRow<Sample>(plane, row), width_);
            const int y = destination_.top + row;
            switch (vertical_.GetMode()) {
                case AxisScaling::kCopy: ScaleRow(vertical_.GetFirstSource(y), out); break;
                case AxisScaling::kReduce: AverageRows(*vertical_.GetWeights(y), out); break;
                case AxisScaling::kEnlarge: InterpolateRows(*vertical_.GetWeights(y), out); break;
            }
        }
    }

private:
    // Marks an empty slot. Zero would not do, as it can be the number of a real row.
    static constexpr int kNoRow = INT_MIN;

    [[nodiscard]] const Sample* GetSourceRow(int y) const {
        source_.PrefetchBelow(plane_, y - source_.top);
        return source_.GetRow<Sample>(plane_, y - source_.top);
    }

    void ScaleRow(int y, std::span<Sample> out) const {
        const Sample* in = GetSourceRow(y);
        switch (horizontal_.GetMode()) {
            // Copies from the start of the source row, which works because the source rectangle
            // begins at the sample that the first output column reads.
            case AxisScaling::kCopy: std::memmove(out.data(), in, out.size_bytes()); break;
            case AxisScaling::kReduce: ReduceRow(in, out); break;
            case AxisScaling::kEnlarge:
                ForEachRun(in, out,
                           [](const Sample* run, const ScaleWeight& weight) { return InterpolateRun(run, weight); });
                break;
        }
    }

    void ReduceRow(const Sample* in, std::span<Sample> out) const {
        const double scale = horizontal_.GetScale();
        if constexpr (std::is_integral_v<Sample>) {
            // The zooms of 50 and 25 percent, where short runs make the work per run count most.
            switch (horizontal_.GetWholeFactor()) {
                // These loops ignore the weights and start at in[0], so they too depend on the
                // source rectangle beginning at the first run.
                case 2: return ReduceWholeRuns<2>(in, out, scale);
                case 4: return ReduceWholeRuns<4>(in, out, scale);
                default: break;
            }
        }
        ForEachRun(in, out,
                   [scale](const Sample* run, const ScaleWeight& weight) { return ReduceRun(run, weight, scale); });
    }

    template <class Combine>
    void ForEachRun(const Sample* in, std::span<Sample> out, const Combine& combine) const {
        // The weights of neighbouring columns lie next to each other, so one lookup serves the
        // row. Indices are in mapping coordinates: firstIndex 37 with a source left of 30 reads
        // from offset 7.
        const ScaleWeight* weight = horizontal_.GetWeights(destination_.left);
        const int left = source_.left;
        for (Sample& sample : out) {
            sample = combine(in + (weight->firstIndex - left), *weight);
            ++weight;
        }
    }

    // A source row at the destination's width. Two neighbouring rows are kept, so each is scaled only once.
    const Sample* GetScaledRow(int y) {
        if (horizontal_.GetMode() == AxisScaling::kCopy) {
            return GetSourceRow(y);
        }
        // Neighbouring rows differ in parity and so take different slots: row 8 replaces row 6
        // while row 7 stays. The conversion to unsigned keeps the parity of a negative row number.
        const size_t slot = static_cast<size_t>(y) % 2;
        const std::span<Sample> row(&scaledRows_[slot * width_], width_);
        if (scaledRowNumbers_[slot] != y) {
            ScaleRow(y, row);
            // Set after the scaling, so the slot is never labelled with a row it does not hold
            // yet.
            scaledRowNumbers_[slot] = y;
        }
        return row.data();
    }

    void InterpolateRows(const ScaleWeight weight, std::span<Sample> out) {
        const Sample* upper = GetScaledRow(weight.firstIndex);
        // When the lower row adds nothing, it is neither fetched nor scaled.
        if (weight.lastIndex == weight.firstIndex || weight.firstWeight >= 1) {
            std::memmove(out.data(), upper, out.size_bytes());
            return;
        }
        // `upper` stays valid through this call only because the two rows are neighbours and use
        // different slots.
        const Sample* lower = GetScaledRow(weight.lastIndex);
        for (size_t x = 0; x < out.size(); ++x) {
            out[x] = Interpolate(upper[x], lower[x], weight);
        }
    }

    // Adds up whole rows rather than walking down columns, so memory is read in order and each
    // scaled row is used in full before the next is requested. A source row shared by two output
    // rows, last in one and first in the next, is found again in its slot.
    void AverageRows(const ScaleWeight& weight, std::span<Sample> out) {
        const std::span<double> sums(sums_);
        std::ranges::fill(sums, 0.0);
        for (int y = weight.firstIndex; y <= weight.lastIndex; ++y) {
            const double rowWeight = GetRowWeight(weight, y);
            const Sample* row = GetScaledRow(y);
            for (size_t x = 0; x < sums.size(); ++x) {
                sums[x] += rowWeight * static_cast<double>(row[x]);
            }
        }
        const double scale = vertical_.GetScale();
        std::ranges::transform(sums, out.begin(), [scale](double sum) { return ToSample<Sample>(scale * sum); });
    }

    // The first index is tested first, so a run of a single row gets firstWeight, as in ReduceRun.
    static float GetRowWeight(const ScaleWeight& weight, int y) {
        if (y == weight.firstIndex) {
            return weight.firstWeight;
        }
        return y == weight.lastIndex ? weight.lastWeight : 1.0F;
    }

    const PixelPlaneLayout& destination_;
    const PixelPlaneLayout& source_;
    const ScaleAxis& horizontal_;
    const ScaleAxis& vertical_;
    // Declared before the vectors because their sizes are computed from it during construction.
    size_t width_;
    int plane_ = 0;
    std::vector<double> sums_;
    std::vector<Sample> scaledRows_;
    std::array<int, 2> scaledRowNumbers_{};
};

}  // namespace

// Planes are paired by position, and those that only one side has are left out.
template <class Sample>
void ResamplePlanes(const PixelPlaneLayout& destination, const PixelPlaneLayout& source, const ScaleAxis& horizontal,
                    const ScaleAxis& vertical) {
    PlaneResampler<Sample> resampler(destination, source, horizontal, vertical);
    for (int plane = 0; plane < std::min(destination.planeCount, source.planeCount); ++plane) {
        resampler.Resample(plane);
    }
}

// The template's body is visible only here, so callers elsewhere can link just the sample types
// instantiated below; a new type needs its own line.
template void ResamplePlanes<uint8_t>(const PixelPlaneLayout&, const PixelPlaneLayout&, const ScaleAxis&,
                                      const ScaleAxis&);
template void ResamplePlanes<uint16_t>(const PixelPlaneLayout&, const PixelPlaneLayout&, const ScaleAxis&,
                                       const ScaleAxis&);
template void ResamplePlanes<float>(const PixelPlaneLayout&, const PixelPlaneLayout&, const ScaleAxis&,
                                    const ScaleAxis&);

}  // namespace Welkin
