#include "standin/Orientation.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "standin/Exif.h"
#include "standin/TiffFile.h"

namespace StandIn {

namespace {

using namespace std::string_view_literals;

constexpr int kFirstQuarterTurn = 5;  // orientations 5 to 8 swap the stored picture's width and height

// Where the value of the property that stands at `at` lies: after `name="` or `name='` as an attribute, or between
// `<name>` and `</name` as an element. Nothing for a longer name that begins or ends with this one, a closing tag, an
// element that holds other tags, or the name in running text.
std::optional<std::pair<size_t, size_t>> ValueAt(std::string_view xmp, size_t at, std::string_view name) {
    if (at == 0 || (xmp[at - 1] != '<' && !std::isspace(static_cast<unsigned char>(xmp[at - 1])))) {
        return std::nullopt;
    }
    size_t value = at + name.size();
    const auto skipSpace = [&] {
        while (value < xmp.size() && std::isspace(static_cast<unsigned char>(xmp[value]))) {
            ++value;
        }
    };
    skipSpace();
    if (value >= xmp.size() || (xmp[value] != '=' && xmp[value] != '>')) {
        return std::nullopt;
    }
    const char end = xmp[value] == '>' ? '<' : '\0';
    if ((end == '<') != (xmp[at - 1] == '<')) {
        return std::nullopt;
    }
    ++value;
    char closing = end;
    if (end == '\0') {
        skipSpace();
        if (value >= xmp.size() || (xmp[value] != '"' && xmp[value] != '\'')) {
            return std::nullopt;
        }
        closing = xmp[value++];
    }
    const size_t last = xmp.find(closing, value);
    if (last == std::string_view::npos ||
        (end == '<' && !(xmp.substr(last).starts_with("</"sv) && xmp.substr(last + 2).starts_with(name)))) {
        return std::nullopt;
    }
    return std::pair(value, last);
}

std::optional<std::pair<size_t, size_t>> FirstValue(std::string_view xmp, std::string_view name) {
    for (size_t at = xmp.find(name); at != std::string_view::npos; at = xmp.find(name, at + 1)) {
        if (const auto value = ValueAt(xmp, at, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// After a quarter turn the packet's record of the width and the height trade places too.
void SwapValues(std::string& xmp, std::string_view width, std::string_view height) {
    auto first = FirstValue(xmp, width);
    auto second = FirstValue(xmp, height);
    if (!first || !second) {
        return;
    }
    if (first->first > second->first) {
        std::swap(first, second);
    }
    const auto quoted = [&](const std::pair<size_t, size_t>& value) {
        return xmp.find_first_of("\"'", value.first) < value.second;
    };
    // One value inside the other, or a quote that would end the attribute that it moves to, would break the packet.
    if (first->second > second->first || quoted(*first) || quoted(*second)) {
        return;
    }
    const std::string earlier = xmp.substr(first->first, first->second - first->first);
    const std::string later = xmp.substr(second->first, second->second - second->first);
    xmp.replace(second->first, later.size(), earlier);
    xmp.replace(first->first, earlier.size(), later);
}

// Each tiff:Orientation of the packet, as an attribute or an element, becomes 1.
void SetXmpUpright(std::string& xmp, int orientation) {
    constexpr std::string_view kOrientation = "tiff:Orientation"sv;
    for (size_t at = xmp.find(kOrientation); at != std::string::npos; at = xmp.find(kOrientation, at + 1)) {
        const auto value = ValueAt(xmp, at, kOrientation);
        if (value && value->second == value->first + 1 && xmp[value->first] >= '1' && xmp[value->first] <= '8') {
            xmp[value->first] = '1';
        }
    }
    if (orientation >= kFirstQuarterTurn) {
        SwapValues(xmp, "exif:PixelXDimension"sv, "exif:PixelYDimension"sv);
        SwapValues(xmp, "tiff:ImageWidth"sv, "tiff:ImageLength"sv);
        SwapValues(xmp, "tiff:XResolution"sv, "tiff:YResolution"sv);
    }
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
    SetXmpUpright(metadata.xmp, orientation);
}

Document UprightByItsCameraData(Document document) {
    const int orientation = Exif::OrientationOf(document.metadata.exif);
    document = TurnUpright(std::move(document), orientation);
    SetUpright(document.metadata, orientation, document.width, document.height);
    return document;
}

}  // namespace StandIn
