#include "standin/Orientation.h"

#include <cstring>
#include <utility>

#include "standin/Exif.h"

namespace StandIn {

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

}  // namespace StandIn
