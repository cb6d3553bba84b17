#include "standin/Orientation.h"

#include <array>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>

#include "standin/Exif.h"
#include "standin/ImageResources.h"
#include "standin/TiffFile.h"
#include "standin/Xmp.h"

namespace StandIn {

namespace {

using namespace std::string_view_literals;

constexpr int kFirstQuarterTurn = 5;  // orientations 5 to 8 swap the stored picture's width and height

// A subject that the packet holds as a list, a point, a circle or a rectangle (exif:SubjectArea) or a point
// (exif:SubjectLocation), moves as its copy in the Exif block does; `width` and `height` are the stored picture's.
void TurnXmpSubject(std::string& xmp, std::string_view name, int orientation, int width, int height) {
    const std::vector<Xmp::Span> items = Xmp::ItemsOf(xmp, name);
    std::array<uint64_t, 4> values{};
    if (items.size() < 2 || items.size() > values.size()) {
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto value =
            ParseNumber<uint64_t>(std::string_view(xmp).substr(items[i].first, items[i].second - items[i].first));
        if (!value) {
            return;
        }
        values[i] = *value;
    }
    if (values[0] >= static_cast<uint64_t>(width) || values[1] >= static_cast<uint64_t>(height)) {
        return;
    }
    std::tie(values[0], values[1]) = Exif::UprightPoint(values[0], values[1], orientation, width, height);
    if (items.size() == 4 && orientation >= kFirstQuarterTurn) {
        std::swap(values[2], values[3]);
    }
    for (size_t i = items.size(); i-- > 0;) {
        xmp.replace(items[i].first, items[i].second - items[i].first, std::to_string(values[i]));
    }
}

// Each tiff:Orientation of the packet, as an attribute or an element, becomes 1; what counts across and down turns
// as it does in the Exif block.
void SetXmpUpright(std::string& xmp, int orientation, int width, int height) {
    constexpr std::string_view kOrientation = "tiff:Orientation"sv;
    for (const auto& [first, last] : Xmp::Values(xmp, kOrientation)) {
        if (last == first + 1 && xmp[first] >= '1' && xmp[first] <= '8') {
            xmp[first] = '1';
        }
    }
    if (orientation >= kFirstQuarterTurn) {
        Xmp::SwapValues(xmp, "exif:PixelXDimension"sv, "exif:PixelYDimension"sv);
        Xmp::SwapValues(xmp, "tiff:ImageWidth"sv, "tiff:ImageLength"sv);
        Xmp::SwapValues(xmp, "tiff:XResolution"sv, "tiff:YResolution"sv);
        Xmp::SwapValues(xmp, "exif:FocalPlaneXResolution"sv, "exif:FocalPlaneYResolution"sv);
    }
    TurnXmpSubject(xmp, "exif:SubjectArea"sv, orientation, width, height);
    TurnXmpSubject(xmp, "exif:SubjectLocation"sv, orientation, width, height);
}

// "the thumbnail and paths among the APP13 resources were left out, as they show the picture unturned"
void NoteUnturned(const std::vector<std::string>& names, std::string_view resources,
                  std::vector<std::string>& leftOut) {
    if (names.empty()) {
        return;
    }
    std::string line = "the " + names.front();
    for (size_t i = 1; i < names.size(); ++i) {
        line += (i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    const bool one = names.size() == 1 && names.front() == "thumbnail";
    leftOut.push_back(line + " among the " + std::string(resources) + (one ? " was" : " were") + " left out, as " +
                      (one ? "it shows" : "they show") + " the picture unturned");
}

}  // namespace

int FindOrientation(std::string_view file) {
    return OrientationOfTiff(file);
}

Document TurnUpright(Document document, int orientation) {
    if (orientation == Exif::kUpright) {
        return document;
    }
    const bool transposed = orientation >= kFirstQuarterTurn;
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

void SetUpright(Metadata& metadata, int orientation, int width, int height) {
    if (orientation <= Exif::kUpright || orientation > Exif::kLastOrientation) {
        return;
    }
    if (orientation >= kFirstQuarterTurn) {
        std::swap(width, height);
    }
    Exif::SetUpright(metadata.exif, orientation, width, height);
    SetXmpUpright(metadata.xmp, orientation, width, height);
    SetXmpUpright(metadata.xmpExtension, orientation, width, height);
    NoteUnturned(TurnResources(metadata.jpegIptc, orientation), "APP13 resources", metadata.leftOut);
    std::vector<std::string> tiffResources = SegmentsOfResources(metadata.tiffResources);
    NoteUnturned(TurnResources(tiffResources, orientation), "image resources", metadata.leftOut);
    metadata.tiffResources = JoinedResources(tiffResources);
}

Document UprightByItsCameraData(Document document) {
    const int orientation = Exif::OrientationOf(document.metadata.exif);
    document = TurnUpright(std::move(document), orientation);
    SetUpright(document.metadata, orientation, document.width, document.height);
    return document;
}

}  // namespace StandIn
