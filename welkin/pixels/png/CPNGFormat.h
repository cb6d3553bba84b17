// What the chunks of a PNG image say about its pixel data: geometry, palette and transparency.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Welkin {

class CPNGFormat {
public:
    virtual ~CPNGFormat() = default;

    virtual void Reset();

protected:
    enum class ColorType : uint8_t { kGray = 0, kRGB = 2, kPalette = 3, kGrayAlpha = 4, kRGBA = 6 };

    struct Header {
        uint32_t width = 0;
        uint32_t height = 0;
        uint8_t bitDepth = 0;
        ColorType colorType = ColorType::kGray;
        uint8_t filterMethod = 0;
        uint8_t interlaceMethod = 0;
    };

    // The whole image or one Adam7 pass. Its pixel (i, j) is the image's (x + i * xStep, y + j * yStep).
    struct SubImage {
        uint32_t x = 0;
        uint32_t y = 0;
        uint32_t xStep = 1;
        uint32_t yStep = 1;
        uint32_t width = 0;
        uint32_t height = 0;
        // With the leading filter-type byte.
        size_t rowBytes = 0;

        [[nodiscard]] size_t GetByteCount() const { return rowBytes * height; }
    };

    static constexpr size_t kPaletteSize = 256;

    struct Colors {
        // Red, green, blue and alpha.
        using Entry = std::array<uint8_t, 4>;

        Colors() { palette.fill({0, 0, 0, 255}); }

        std::array<Entry, kPaletteSize> palette{};
        // The one gray or RGB value that is transparent.
        std::array<uint16_t, 3> transparent{};
        bool hasTransparency = false;
    };

    // Works out the sub-images. False when the header describes no image that can be read.
    [[nodiscard]] bool SetHeader(const Header& header);
    [[nodiscard]] const Header& GetHeader() const { return header_; }
    // 0 for an unknown colour type.
    [[nodiscard]] size_t GetSamplesPerPixel() const;
    // Those with pixels, in the order of the data.
    [[nodiscard]] std::span<const SubImage> GetSubImages() const { return subImages_; }
    // Of the inflated data.
    [[nodiscard]] uint32_t GetTotalByteCount() const { return totalByteCount_; }
    [[nodiscard]] Colors& GetColors() { return colors_; }
    [[nodiscard]] const Colors& GetColors() const { return colors_; }

private:
    [[nodiscard]] bool AddSubImage(SubImage subImage);

    Header header_;
    std::vector<SubImage> subImages_;
    uint32_t totalByteCount_ = 0;
    Colors colors_;
};

}  // namespace Welkin
