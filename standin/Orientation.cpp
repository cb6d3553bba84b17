#include "standin/Orientation.h"

#include <cstring>
#include <utility>

#include "standin/Exif.h"

namespace StandIn {
namespace {

using namespace std::string_view_literals;

using Exif::kUpright;

// 0 beyond the end.
size_t NumberAt(std::string_view bytes, size_t offset, size_t length, bool bigEndian = true) {
    size_t number = 0;
    for (size_t i = 0; i < length && offset + length <= bytes.size(); ++i) {
        number = number << 8 | static_cast<uint8_t>(bytes[offset + (bigEndian ? i : length - 1 - i)]);
    }
    return number;
}

// The TIFF structure in a JPEG's Exif segment.
std::string_view ExifOfJpeg(std::string_view file) {
    constexpr size_t kExifMarker = 0xFFE1;
    constexpr size_t kStartOfScan = 0xFFDA;
    constexpr std::string_view kExifName = "Exif\0\0"sv;
    for (size_t segment = 2; segment + 4 <= file.size(); segment += 2 + NumberAt(file, segment + 2, 2)) {
        const size_t marker = NumberAt(file, segment, 2);
        const std::string_view body = file.substr(segment + 4);
        if (marker == kExifMarker && body.starts_with(kExifName)) {
            return body.substr(kExifName.size());
        }
        if (marker == kStartOfScan) {
            break;
        }
    }
    return {};
}

}  // namespace

int FindOrientation(std::string_view file) {
    return Exif::OrientationOf(file.starts_with("\xFF\xD8") ? ExifOfJpeg(file) : file);
}

Document TurnUpright(Document document, int orientation) {
    if (orientation == kUpright) {
        return document;
    }
    const bool transposed = orientation >= 5;
    const bool lastColumnFirst = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
    const bool lastRowFirst = orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;

    Document upright = document;
    if (transposed) {
        std::swap(upright.width, upright.height);
        std::swap(upright.horizontalResolution, upright.verticalResolution);
    }
    for (int row = 0; row < document.height; ++row) {
        for (int column = 0; column < document.width; ++column) {
            const int x = lastColumnFirst ? document.width - 1 - column : column;
            const int y = lastRowFirst ? document.height - 1 - row : row;
            std::memcpy(&upright.pixels[transposed ? upright.OffsetOf(y, x) : upright.OffsetOf(x, y)],
                        &document.pixels[document.OffsetOf(column, row)], document.PixelBytes());
        }
    }
    return upright;
}

}  // namespace StandIn
