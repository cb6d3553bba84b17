/*
 * Turns a rectangle of the image into a matrix of luminance and, on request, one of saturation
 * marks. CropSourceLuminance allocates both as zeros, LoadSource picks the pixmap, and the
 * pixmap's depth picks the sample type for FillPatch. That walks the tiles and hands each to
 * ConvertTileToLuminance, which chooses by the filter's colour space how RowConverter gets its
 * rows. Whatever no step writes stays 0.
 */
#include "deblur/filter/model/SourceLuminance.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "deblur/engine/image/finiteSample.h"
#include "deblur/filter/model/SampleRange.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/run/SuiteFailure.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PSource.h"
#include "welkin/pixels/pixmap/PixmapTileWalk.h"

namespace Project {
namespace {

using Kolvarium::ColorSpace;

// The weights add up to 1, so white keeps a luminance of about 1. They are float literals held as
// doubles; without the suffix the results would differ slightly.
constexpr double kRedWeight = 0.299f;
constexpr double kGreenWeight = 0.587f;
constexpr double kBlueWeight = 0.114f;
constexpr int kCmykChannels = 4;

// Turns rows of samples into the rows of a patch. `Sample` is uint8_t, uint16_t or float.
template <class Sample>
class RowConverter {
public:
    // Scales the threshold to the range of the widened samples: 250 stays 250 at 8 bits, becomes
    // 64250 at 16 bits and about 0.98 for floats.
    RowConverter(const LuminancePatch& patch, uint8_t threshold)
        : patch_(patch), threshold_(threshold * kWhite / 255) {}

    // `at` is the row's first pixel in the patch.
    void ConvertGray(const Sample* gray, CIntPoint at, int count) const {
        for (int x = 0; x < count; ++x) {
            const double value = Widen(gray[x]);
            Store(at.y, at.x + x, value, value);
        }
    }

    // `step` leads from one pixel's sample to the next one's.
    void ConvertRgb(const Sample* red, const Sample* green, const Sample* blue, int step, CIntPoint at,
                    int count) const {
        // The saturation test gets the brightest channel, not the luminance. Pure blue has a
        // luminance of only 0.114 but can still be marked.
        for (int x = 0; x < count; ++x) {
            const double r = Widen(red[x * step]);
            const double g = Widen(green[x * step]);
            const double b = Widen(blue[x * step]);
            Store(at.y, at.x + x, kRedWeight * r + kGreenWeight * g + kBlueWeight * b, std::max({r, g, b}));
        }
    }

private:
    // 16-bit samples are measured against the engine's white because Widen has already left the
    // host's range: 16384 becomes 32768, and 32768 becomes 65535.
    static constexpr double kWhite = sizeof(Sample) == 1 ? 255 : sizeof(Sample) == 2 ? kEngineWhite16 : 1;

    static double Widen(Sample sample) {
        if constexpr (std::is_same_v<Sample, uint16_t>) {
            return ToEngineRange(sample);
        } else if constexpr (std::is_same_v<Sample, float>) {
            return ZanthDeblur::finiteSample(sample);
        }
        return sample;
    }

    // Matrices take the row first, points x first. The comparison is strict, so a sample equal to
    // the threshold is not marked.
    void Store(int row, int column, double luminance, double brightest) const {
        patch_.luminance(row, column) = static_cast<float>(luminance / kWhite);
        if (!patch_.saturated.empty()) {
            patch_.saturated(row, column) = static_cast<float>(brightest) > threshold_;
        }
    }

    // Only a reference: the patch must outlive the converter, which writes its elements through
    // it.
    const LuminancePatch& patch_;
    float threshold_;
};

// In place, through the host; false when it has no means to. A conversion that fails throws: the rest of the
// patch would pass for black.
template <class Sample>
bool ConvertCmykToRgb(std::vector<Sample>& pixels) {
    const Kolvarium::ColorSpaceSuite* suite = GetFilter()->GetColorSpaceSuite();
    const auto convert = [&pixels](auto routine) {
        const auto count = static_cast<int32_t>(pixels.size() / kCmykChannels);
        if (routine) {
            ThrowIfSuiteFailed(routine(ColorSpace::CMYK, ColorSpace::RGB, pixels.data(), count));
        }
        return routine != nullptr;
    };
    // Float samples match neither branch, so a CMYK image of that depth counts as one that cannot
    // be converted.
    if constexpr (std::is_same_v<Sample, uint8_t>) {
        return suite && convert(suite->convert8);
    } else if constexpr (std::is_same_v<Sample, uint16_t>) {
        return suite && convert(suite->convert16);
    }
    return false;
}

// The host converts interleaved pixels while the tile holds planes, so each row is gathered into a
// buffer first. The conversion overwrites the buffer, and the next row fills it afresh.
template <class Sample>
bool ConvertCmykTile(const PixelPlaneLayout& tile, CIntPoint at, const RowConverter<Sample>& converter) {
    std::vector<Sample> pixels(static_cast<size_t>(tile.width) * kCmykChannels);
    for (int row = 0; row < tile.height; ++row, ++at.y) {
        for (int channel = 0; channel < kCmykChannels; ++channel) {
            const Sample* samples = tile.GetRow<Sample>(channel, row);
            for (int x = 0; x < tile.width; ++x) {
                pixels[x * kCmykChannels + channel] = samples[x];
            }
        }
        if (!ConvertCmykToRgb(pixels)) {
            return false;
        }
        // After the conversion, the first of a pixel's four samples is skipped and red, green and
        // blue follow. With a step of 4, the red of pixel 2 is at index 9.
        converter.ConvertRgb(&pixels[1], &pixels[2], &pixels[3], kCmykChannels, at, tile.width);
    }
    return true;
}

// `at` is the tile's corner in the patch. False when the image's colours cannot be converted.
template <class Sample>
bool ConvertTileToLuminance(const PixelPlaneLayout& tile, CIntPoint at, const RowConverter<Sample>& converter) {
    switch (GetFilter()->GetColorSpaceClass()) {
        // Both use plane 0 alone, which for Lab is the lightness.
        case ColorSpace::Gray:
        case ColorSpace::Lab:
            for (int row = 0; row < tile.height; ++row, ++at.y) {
                converter.ConvertGray(tile.GetRow<Sample>(0, row), at, tile.width);
            }
            return true;
        case ColorSpace::RGB:
            for (int row = 0; row < tile.height; ++row, ++at.y) {
                converter.ConvertRgb(tile.GetRow<Sample>(0, row), tile.GetRow<Sample>(1, row),
                                     tile.GetRow<Sample>(2, row), 1, at, tile.width);
            }
            return true;
        case ColorSpace::CMYK: return ConvertCmykTile(tile, at, converter);
        default: return false;
    }
}

template <class Sample>
void FillPatch(const LuminancePatch& patch, const CPixmap& source, const CIntRect& rect, uint8_t threshold) {
    const RowConverter<Sample> converter(patch, threshold);
    // The intersection keeps the walk inside the pixmap when the rectangle reaches beyond the
    // image.
    PixmapTileWalk walk(source, rect.Intersection(source.GetBounds()), 0, GetFilter()->GetChannelCount());
    walk.Run([&](PixmapTileWalk& at) {
        const PixelPlaneLayout& tile = at.GetCursor(0).GetLayout();
        // Offsets count from the requested rectangle, not the clipped one. With a left edge of
        // -10, a tile at 0 starts in column 10, and columns 0 to 9 stay 0. Nothing further down
        // checks the patch's bounds.
        return ConvertTileToLuminance(tile, tile.GetRect().TopLeft() - rect.TopLeft(), converter);
    });
}

const CPixmap& LoadSource(const CIntRect& rect, LuminanceSource source) {
    PImageHub& hub = *GetFilter()->GetImageHub();
    if (source == LuminanceSource::kSearch) {
        return hub.GetSearchSource()->GetPixmap();
    }
    // The full source is loaded on demand, so this must come before its pixels are read. The
    // search source is used as it stands.
    hub.EnsureSourceRect(CDoubleRect(rect));
    return hub.GetSource()->GetPixmap();
}

}  // namespace

LuminancePatch CropSourceLuminance(const CIntRect& rect, uint8_t saturationThreshold, LuminanceSource source) {
    LuminancePatch patch;
    // An empty rectangle gives two empty matrices and does not touch the hub.
    if (rect.IsEmpty()) {
        return patch;
    }
    patch.luminance.allocateZeroed(rect.Height(), rect.Width());
    // Leaving this matrix empty is what tells Store to skip the test.
    if (saturationThreshold != KernelSettings::kNoSaturationTest) {
        patch.saturated.allocateZeroed(rect.Height(), rect.Width());
    }

    const CPixmap& pixels = LoadSource(rect, source);
    if (pixels.GetDepth() == 8) {
        FillPatch<uint8_t>(patch, pixels, rect, saturationThreshold);
    } else if (pixels.GetDepth() == 16) {
        FillPatch<uint16_t>(patch, pixels, rect, saturationThreshold);
    } else {
        FillPatch<float>(patch, pixels, rect, saturationThreshold);
    }
    return patch;
}

}  // namespace Project
