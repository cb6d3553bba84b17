#include "standin/Document.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace StandIn {
namespace {

template <typename T>
T Load(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T>
void Store(uint8_t* bytes, T value) {
    std::memcpy(bytes, &value, sizeof value);
}

// CIE Lab over sRGB, with XYZ taken relative to the white point.
using Matrix = std::array<std::array<float, 3>, 3>;
constexpr Matrix kRgbToXyz{
    {{0.43395f, 0.37622f, 0.18983f}, {0.21267f, 0.71515f, 0.07218f}, {0.01776f, 0.10948f, 0.87276f}}};
constexpr Matrix kXyzToRgb{
    {{3.07995f, -1.53714f, -0.54281f}, {-0.92125f, 1.87601f, 0.04524f}, {0.05289f, -0.20403f, 1.15114f}}};
constexpr float kLabKnee = 6.0f / 29.0f;
constexpr float kLabAxisRange = 255.0f;
constexpr float kLabNeutral = 0.5f;

Color Multiply(const Matrix& matrix, const Color& color) {
    Color product{};
    for (size_t row = 0; row < matrix.size(); ++row) {
        product[row] = matrix[row][0] * color[0] + matrix[row][1] * color[1] + matrix[row][2] * color[2];
    }
    return product;
}

Color Map(const Color& color, float (*function)(float)) {
    return {function(color[0]), function(color[1]), function(color[2])};
}

float RemoveGamma(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float ApplyGamma(float v) {
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

float CompressForLab(float v) {
    return v > kLabKnee * kLabKnee * kLabKnee ? std::cbrt(v) : v / (3.0f * kLabKnee * kLabKnee) + 4.0f / 29.0f;
}

float ExpandFromLab(float v) {
    return v > kLabKnee ? v * v * v : 3.0f * kLabKnee * kLabKnee * (v - 4.0f / 29.0f);
}

Color RgbToLab(const Color& rgb) {
    const auto [x, y, z, unused] = Map(Multiply(kRgbToXyz, Map(rgb, RemoveGamma)), CompressForLab);
    return {1.16f * y - 0.16f, kLabNeutral + 500.0f * (x - y) / kLabAxisRange,
            kLabNeutral + 200.0f * (y - z) / kLabAxisRange};
}

Color LabToRgb(const Color& lab) {
    const float y = (lab[0] + 0.16f) / 1.16f;
    const float x = y + (lab[1] - kLabNeutral) * kLabAxisRange / 500.0f;
    const float z = y - (lab[2] - kLabNeutral) * kLabAxisRange / 200.0f;
    return Map(Multiply(kXyzToRgb, Map({x, y, z}, ExpandFromLab)), ApplyGamma);
}

Color RgbToCmyk(const Color& rgb) {
    const float k = std::max({rgb[0], rgb[1], rgb[2]});
    return k > 0.0f ? Color{rgb[0] / k, rgb[1] / k, rgb[2] / k, k} : Color{1.0f, 1.0f, 1.0f, 0.0f};
}

void ConvertPixel(const Document& from, Document& to, int x, int y) {
    Color color{};
    for (int plane = 0; plane < from.Colors(); ++plane) {
        color[plane] = from.Sample(x, y, plane);
    }
    const float opacity = from.hasTransparency ? from.Sample(x, y, from.Colors()) : 1.0f;
    const bool flatten = !to.hasTransparency && opacity < 1.0f;

    if (flatten || from.Space() != to.Space()) {
        Color rgb = ToRgb(from.Space(), color);
        if (flatten) {
            std::ranges::transform(rgb, rgb.begin(), [&](float v) { return std::lerp(1.0f, v, opacity); });
        }
        color = FromRgb(to.Space(), rgb);
    }
    for (int plane = 0; plane < to.Planes(); ++plane) {
        to.SetSample(x, y, plane, plane < to.Colors() ? color[plane] : opacity);
    }
}

}  // namespace

Document Document::Blank(ImageMode mode, int width, int height, bool hasTransparency) {
    Document document{.mode = mode, .width = width, .height = height, .hasTransparency = hasTransparency};
    document.pixels.resize(document.RowBytes() * height);
    return document;
}

float Document::Sample(int x, int y, int plane) const {
    const uint8_t* sample = &pixels[OffsetOf(x, y, plane)];
    switch (Depth()) {
        case 8: return static_cast<float>(*sample) / kLargest8;
        case 16: return static_cast<float>(Load<uint16_t>(sample)) / kLargest16;
        default: return Load<float>(sample);
    }
}

void Document::SetSample(int x, int y, int plane, float value) {
    uint8_t* sample = &pixels[OffsetOf(x, y, plane)];
    switch (Depth()) {
        case 8: Store(sample, static_cast<uint8_t>(Quantize(value, kLargest8))); break;
        case 16: Store(sample, static_cast<uint16_t>(Quantize(value, kLargest16))); break;
        default: Store(sample, value);
    }
}

bool Document::IsOpaque() const {
    if (!hasTransparency) {
        return true;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (Sample(x, y, Colors()) < 1.0f) {
                return false;
            }
        }
    }
    return true;
}

void TakeSelected(Document& document, const Document& filtered) {
    Kolvarium::Rect32 bounds{0, 0, document.height, document.width};
    std::span<const uint8_t> mask;
    if (filtered.selection) {
        bounds = filtered.selection->bounds;
        mask = filtered.selection->mask;
    }
    const int across = bounds.right - bounds.left;
    for (int y = std::max(bounds.top, 0); y < std::min(bounds.bottom, document.height); ++y) {
        for (int x = std::max(bounds.left, 0); x < std::min(bounds.right, document.width); ++x) {
            if (mask.empty() || mask[static_cast<size_t>(y - bounds.top) * across + (x - bounds.left)] > 0) {
                ConvertPixel(filtered, document, x, y);
            }
        }
    }
}

ImageMode ModeFor(ColorSpace space, int depth) {
    using enum ImageMode;
    switch (space) {
        case ColorSpace::Gray: return depth == 8 ? Gray8 : depth == 16 ? Gray16 : Gray32;
        case ColorSpace::Lab: return depth == 8 ? Lab8 : Lab16;
        case ColorSpace::CMYK: return depth == 8 ? CMYK8 : CMYK16;
        default: return depth == 8 ? RGB8 : depth == 16 ? RGB16 : RGB32;
    }
}

Document Convert(Document document, ImageMode mode, bool hasTransparency) {
    if (document.mode == mode && document.hasTransparency == hasTransparency) {
        return document;
    }
    return Converted(document, mode, hasTransparency);
}

Document Converted(const Document& document, ImageMode mode, bool hasTransparency) {
    // All that the document holds but its pixels: a field that Document gains belongs here too.
    Document converted{.mode = mode,
                       .width = document.width,
                       .height = document.height,
                       .hasTransparency = hasTransparency,
                       .selection = document.selection,
                       .horizontalResolution = document.horizontalResolution,
                       .verticalResolution = document.verticalResolution,
                       .resolutionStated = document.resolutionStated,
                       .name = document.name,
                       .metadata = document.metadata};
    converted.pixels.resize(converted.RowBytes() * converted.height);
    for (int y = 0; y < document.height; ++y) {
        for (int x = 0; x < document.width; ++x) {
            ConvertPixel(document, converted, x, y);
        }
    }
    return converted;
}

Color ToRgb(ColorSpace space, const Color& color) {
    switch (space) {
        case ColorSpace::Gray: return {color[0], color[0], color[0]};
        case ColorSpace::Lab: return LabToRgb(color);
        case ColorSpace::CMYK: return {color[0] * color[3], color[1] * color[3], color[2] * color[3]};
        default: return color;
    }
}

Color FromRgb(ColorSpace space, const Color& rgb) {
    switch (space) {
        case ColorSpace::Gray: return {0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2]};
        case ColorSpace::Lab: return RgbToLab(rgb);
        case ColorSpace::CMYK: return RgbToCmyk(rgb);
        default: return rgb;
    }
}

std::optional<ColorSpace> SpaceOfProfile(std::string_view iccProfile) {
    constexpr size_t kSpaceAt = 16;
    constexpr std::pair<std::string_view, ColorSpace> kSignatures[] = {
        {"RGB ", ColorSpace::RGB}, {"GRAY", ColorSpace::Gray}, {"CMYK", ColorSpace::CMYK}, {"Lab ", ColorSpace::Lab}};
    for (const auto& [signature, space] : kSignatures) {
        if (iccProfile.size() > kSpaceAt + signature.size() &&
            iccProfile.substr(kSpaceAt, signature.size()) == signature) {
            return space;
        }
    }
    return std::nullopt;
}

}  // namespace StandIn
