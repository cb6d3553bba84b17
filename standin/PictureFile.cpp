#include "standin/PictureFile.h"

#include <algorithm>
#include <cwctype>
#include <span>
#include <utility>

#include "standin/Files.h"
#include "standin/JpegFile.h"
#include "standin/Orientation.h"
#include "standin/PngFile.h"
#include "standin/TiffFile.h"

namespace StandIn {
namespace {

constexpr uint32_t kLargestInFile = 65535;

enum class Toward { Host, File };

// A PNG counts 16-bit samples to 65535.
void ScaleSamples(Document& document, Toward toward) {
    if (document.Depth() != 16) {
        return;
    }
    const uint32_t from = toward == Toward::Host ? kLargestInFile : kLargest16;
    const uint32_t to = toward == Toward::Host ? kLargest16 : kLargestInFile;
    for (uint16_t& sample :
         std::span(reinterpret_cast<uint16_t*>(document.pixels.data()), document.pixels.size() / 2)) {
        sample = static_cast<uint16_t>((std::min<uint32_t>(sample, from) * to + from / 2) / from);
    }
}

Document DecodeAsPng(std::string_view file, SizeCheck checkSize) {
    Document document = DecodePng(file, checkSize);
    ScaleSamples(document, Toward::Host);
    return document;
}

Document Decode(std::string_view file, SizeCheck checkSize) {
    if (!IsPng(file) && !IsJpeg(file) && !IsTiff(file)) {
        throw Error("it is damaged or not a picture");
    }
    Document document = IsPng(file)    ? DecodeAsPng(file, checkSize)
                        : IsJpeg(file) ? DecodeJpeg(file, checkSize)
                                       : DecodeTiff(file, checkSize);
    const int orientation = FindOrientation(file);
    document = TurnUpright(std::move(document), orientation);
    SetUpright(document.metadata, orientation, document.width, document.height);  // as the pixels now are
    return document;
}

// PNG keeps gray or colour, 8 or 16 bits and transparency; whatever else a document holds becomes the nearest of them.
std::string EncodeAsPng(Document document) {
    const ColorSpace space = document.Space() == ColorSpace::Gray ? ColorSpace::Gray : ColorSpace::RGB;
    const bool hasTransparency = document.hasTransparency;
    document = Convert(std::move(document), ModeFor(space, std::min(document.Depth(), 16)), hasTransparency);
    ScaleSamples(document, Toward::File);
    return EncodePng(document);
}

// JPEG keeps gray, colour or CMYK at 8 bits; whatever else a document holds becomes the nearest of them.
std::string EncodeAsJpeg(Document document, std::vector<std::string>& leftOut) {
    const ColorSpace space = document.Space();
    const bool keepsSpace = space == ColorSpace::Gray || space == ColorSpace::CMYK;
    document =
        Convert(std::move(document), ModeFor(keepsSpace ? space : ColorSpace::RGB, 8), /*hasTransparency=*/false);
    return EncodeJpeg(document, &leftOut);
}

// Metadata that only a file of one format holds. A reader that fills another such field adds a row.
struct OwnFormatData {
    PictureFormat format;
    const char* name;
    bool (*isHeld)(const Metadata& metadata);
};
constexpr OwnFormatData kOwnFormatData[] = {
    {PictureFormat::Jpeg, "IPTC block", [](const Metadata& m) { return !m.jpegIptc.empty(); }},
    {PictureFormat::Jpeg, "comment", [](const Metadata& m) { return !m.jpegComments.empty(); }},
    {PictureFormat::Png, "text",
     [](const Metadata& m) { return std::ranges::any_of(m.pngText, [](auto& c) { return c.type != "tIME"; }); }},
    {PictureFormat::Png, "time stamp",
     [](const Metadata& m) { return std::ranges::any_of(m.pngText, [](auto& c) { return c.type == "tIME"; }); }},
    {PictureFormat::Png, "background colour", [](const Metadata& m) { return m.pngBackground.has_value(); }},
    {PictureFormat::Tiff, "IPTC data", [](const Metadata& m) { return !m.tiffIptc.empty(); }},
};

// One line for each format that holds what a file of `format` leaves out, naming each: "the file's IPTC block and
// comment were left out, as only a JPEG file holds them".
std::vector<std::string> LeftOutOfAnotherFormat(const Metadata& metadata, PictureFormat format) {
    std::vector<std::string> lines;
    for (const auto& [from, kind] : {std::pair(PictureFormat::Png, "PNG"), std::pair(PictureFormat::Jpeg, "JPEG"),
                                     std::pair(PictureFormat::Tiff, "TIFF")}) {
        std::vector<std::string> names;
        for (const OwnFormatData& data : kOwnFormatData) {
            if (data.format == from && from != format && data.isHeld(metadata)) {
                names.emplace_back(data.name);
            }
        }
        if (names.empty()) {
            continue;
        }
        std::string line = "the file's " + names.front();
        for (size_t i = 1; i < names.size(); ++i) {
            line += (i + 1 == names.size() ? " and " : ", ") + names[i];
        }
        const bool several = names.size() > 1;
        lines.push_back(line + (several ? " were" : " was") + " left out, as only a " + kind + " file holds " +
                        (several ? "them" : "it"));
    }
    return lines;
}

// TIFF keeps every mode but Lab, which becomes colour of the same depth.
std::string EncodeAsTiff(Document document) {
    if (document.Space() == ColorSpace::Lab) {
        const bool hasTransparency = document.hasTransparency;
        document = Convert(std::move(document), ModeFor(ColorSpace::RGB, document.Depth()), hasTransparency);
    }
    return EncodeTiff(std::move(document));
}

}  // namespace

std::optional<PictureFormat> FormatOfName(const std::filesystem::path& path) {
    std::wstring ending = path.extension();
    std::ranges::transform(ending, ending.begin(), std::towlower);
    if (ending == L".png") {
        return PictureFormat::Png;
    }
    if (ending == L".jpg" || ending == L".jpeg") {
        return PictureFormat::Jpeg;
    }
    if (ending == L".tif" || ending == L".tiff") {
        return PictureFormat::Tiff;
    }
    return std::nullopt;
}

Document LoadPicture(const std::filesystem::path& path, SizeCheck checkSize) {
    const std::string file = ReadWholeFile(path);
    try {
        Document document = Decode(file, checkSize);
        document.name = path.filename();
        return document;
    } catch (const PictureTooSmall&) {
        throw;
    } catch (const Error& error) {
        throw FileError("read", path, error.what());
    }
}

int CountPages(const std::filesystem::path& path) {
    return std::max(CountTiffPages(path), 1);
}

std::string EncodePicture(Document document, PictureFormat format, std::vector<std::string>* leftOut) {
    std::vector<std::string> lines = LeftOutOfAnotherFormat(document.metadata, format);
    std::string file;
    switch (format) {
        case PictureFormat::Png: file = EncodeAsPng(std::move(document)); break;
        case PictureFormat::Jpeg: file = EncodeAsJpeg(std::move(document), lines); break;
        case PictureFormat::Tiff: file = EncodeAsTiff(std::move(document)); break;
    }
    if (leftOut != nullptr) {
        leftOut->insert(leftOut->end(), lines.begin(), lines.end());
    }
    return file;
}

}  // namespace StandIn
