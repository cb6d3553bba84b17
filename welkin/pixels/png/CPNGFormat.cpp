/*
 * Derives from the header where the pixels of each pass lie and how many bytes they inflate to.
 * SetHeader stores the header first, because AddSubImage takes the size, depth and colour type
 * from it.
 */
#include "welkin/pixels/png/CPNGFormat.h"

#include <algorithm>

namespace Welkin {
namespace {

constexpr uint8_t kAdam7Method = 1;

// Counts the positions start, start + step and so on below extent. With start 4 and step 8, an
// extent of 5 gives 8 / 8 = 1 and an extent of 4 gives 7 / 8 = 0.
uint32_t CountSteps(uint32_t extent, uint32_t start, uint32_t step) {
    return (extent + step - 1 - start) / step;
}

}  // namespace

void CPNGFormat::Reset() {
    header_ = {};
    subImages_.clear();
    totalByteCount_ = 0;
    colors_ = {};
}

bool CPNGFormat::SetHeader(const Header& header) {
    static constexpr std::array<SubImage, 7> kAdam7Passes{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};

    header_ = header;
    // The size limit lets the decoder cast to int and keeps the sum in CountSteps within 32 bits.
    if (header.filterMethod != 0 || header.width > INT32_MAX || header.height > INT32_MAX) {
        return false;
    }
    if (header.interlaceMethod != kAdam7Method) {
        return AddSubImage({});
    }
    return std::ranges::all_of(kAdam7Passes, [this](const SubImage& pass) { return AddSubImage(pass); });
}

size_t CPNGFormat::GetSamplesPerPixel() const {
    switch (header_.colorType) {
        case ColorType::kGray:
        case ColorType::kPalette: return 1;
        case ColorType::kGrayAlpha: return 2;
        case ColorType::kRGB: return 3;
        case ColorType::kRGBA: return 4;
    }
    return 0;
}

// False when the inflated data would no longer fit 32 bits.
bool CPNGFormat::AddSubImage(SubImage subImage) {
    subImage.width = CountSteps(header_.width, subImage.x, subImage.xStep);
    subImage.height = CountSteps(header_.height, subImage.y, subImage.yStep);
    // A pass without pixels has no rows in the data, not even filter bytes.
    if (subImage.width == 0 || subImage.height == 0) {
        return true;
    }
    // Rounded up to whole bytes: 10 gray pixels of 1 bit take 17 / 8 = 2 bytes, plus 1 for the
    // filter type.
    subImage.rowBytes = (GetSamplesPerPixel() * header_.bitDepth * subImage.width + 7) / 8 + 1;
    // Dividing the room left avoids a product that could overflow.
    if (subImage.rowBytes > (UINT32_MAX - totalByteCount_) / subImage.height) {
        return false;
    }
    totalByteCount_ += static_cast<uint32_t>(subImage.GetByteCount());
    subImages_.push_back(subImage);
    return true;
}

}  // namespace Welkin
