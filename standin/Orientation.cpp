#include "standin/Orientation.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

#include "standin/Exif.h"

namespace StandIn {

namespace {

using namespace std::string_view_literals;

// Each tiff:Orientation="6", tiff:Orientation='6' or <tiff:Orientation>6</tiff:Orientation> of the packet becomes 1.
void SetXmpUpright(std::string& xmp) {
    constexpr std::string_view kName = "tiff:Orientation"sv;
    for (size_t at = xmp.find(kName); at != std::string::npos; at = xmp.find(kName, at + 1)) {
        size_t value = at + kName.size();
        while (value < xmp.size() && std::isspace(static_cast<unsigned char>(xmp[value]))) {
            ++value;
        }
        if (value < xmp.size() && xmp[value] == '=') {
            ++value;
            while (value < xmp.size() && std::isspace(static_cast<unsigned char>(xmp[value]))) {
                ++value;
            }
            if (value < xmp.size() && (xmp[value] == '"' || xmp[value] == '\'')) {
                ++value;
            }
        } else if (value < xmp.size() && xmp[value] == '>') {
            ++value;
        } else {
            continue;
        }
        if (value + 1 < xmp.size() && xmp[value] >= '1' && xmp[value] <= '8' &&
            (xmp[value + 1] == '"' || xmp[value + 1] == '\'' || xmp[value + 1] == '<')) {
            xmp[value] = '1';
        }
    }
}

}  // namespace

int FindOrientation(std::string_view file) {
    return Exif::OrientationOf(file);
}

Document TurnUpright(Document document, int orientation) {
    if (orientation == Exif::kUpright) {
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

void SetUpright(Metadata& metadata) {
    Exif::SetUpright(metadata.exif);
    SetXmpUpright(metadata.xmp);
}

}  // namespace StandIn
