#include "standin/PictureFile.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <span>
#include <utility>

#include "standin/Files.h"
#include "standin/ImageResources.h"
#include "standin/JpegFile.h"
#include "standin/Orientation.h"
#include "standin/PngFile.h"
#include "standin/TiffFile.h"
#include "standin/Xmp.h"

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

// Pictures of formats that the host does not read, by the bytes that begin them, so that a refusal can name the
// format. A dot stands for any byte.
struct OtherFormat {
    std::string_view signature;
    const char* name;
};
constexpr OtherFormat kOtherFormats[] = {
    {"....ftypheic", "HEIF"},
    {"....ftypheix", "HEIF"},
    {"....ftyphevc", "HEIF"},
    {"....ftypheim", "HEIF"},
    {"....ftypheis", "HEIF"},
    {"....ftypmif1", "HEIF"},
    {"....ftypmsf1", "HEIF"},
    {"....ftypavif", "AVIF"},
    {"....ftypavis", "AVIF"},
    {"RIFF....WEBP", "WebP"},
    {"GIF87a", "GIF"},
    {"GIF89a", "GIF"},
    {std::string_view("BM....\0\0\0\0", 10), "BMP"},  // the file's length, then four bytes kept at zero
    {std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12), "JPEG 2000"},
    {"\xFF\x4F\xFF\x51", "JPEG 2000"},
    {std::string_view("\0\0\0\x0CJXL \r\n\x87\n", 12), "JPEG XL"},
    {"\xFF\x0A", "JPEG XL"},
};

bool BeginsWith(std::string_view file, std::string_view signature) {
    return file.size() >= signature.size() &&
           std::ranges::equal(file.substr(0, signature.size()), signature,
                              [](char byte, char wanted) { return wanted == '.' || byte == wanted; });
}

// "it is in the WebP format, and the host reads PNG, JPEG and TIFF only", or that it is damaged.
Error NotReadable(std::string_view file) {
    for (const auto& [signature, name] : kOtherFormats) {
        if (BeginsWith(file, signature)) {
            return Error(std::string("it is in the ") + name + " format, and the host reads PNG, JPEG and TIFF only");
        }
    }
    return Error("it is damaged or not a picture");
}

Document Decode(std::string_view file, SizeCheck checkSize) {
    if (!IsPng(file) && !IsJpeg(file) && !IsTiff(file)) {
        throw NotReadable(file);
    }
    Document document = IsPng(file)    ? DecodeAsPng(file, checkSize)
                        : IsJpeg(file) ? DecodeJpeg(file, checkSize)
                                       : DecodeTiff(file, checkSize);
    const int orientation = FindOrientation(file);
    document = TurnUpright(std::move(document), orientation);
    SetUpright(document.metadata, orientation, document.width, document.height);  // as the pixels now are
    // A file that the host writes ends with the picture, so nothing of the metadata may point past it.
    Xmp::RemoveWhatFollowsThePicture(document.metadata.xmp);
    return document;
}

// Outside a JPEG, which holds the packet's extension in segments of its own, the extension is merged into the main
// packet within the host's limit, or else left out with the pointer to it.
void MergeXmpExtension(Metadata& metadata, std::vector<std::string>& leftOut) {
    if (metadata.xmpExtension.empty()) {
        return;
    }
    std::optional<std::string> merged = Xmp::Merged(metadata.xmp, metadata.xmpExtension);
    if (merged && merged->size() <= kLargestKeptMetadata) {
        metadata.xmp = std::move(*merged);
    } else {
        Xmp::Remove(metadata.xmp, Xmp::kExtensionPointer);
        leftOut.push_back(merged ? LeftOutAsTooLarge("extended XMP packet, merged,")
                                 : "the extended XMP packet was left out, as it and the main packet do not merge");
    }
    metadata.xmpExtension.clear();
}

// The mode in which a file of the format holds the document: PNG gray or colour of 8 or 16 bits, JPEG gray, colour or
// CMYK of 8, TIFF every mode. Whatever else a document holds becomes the nearest of them.
ImageMode ModeInFile(const Document& document, PictureFormat format) {
    const ColorSpace space = document.Space();
    switch (format) {
        case PictureFormat::Png:
            return ModeFor(space == ColorSpace::Gray ? space : ColorSpace::RGB, std::min(document.Depth(), 16));
        case PictureFormat::Jpeg:
            return ModeFor(space == ColorSpace::Gray || space == ColorSpace::CMYK ? space : ColorSpace::RGB, 8);
        case PictureFormat::Tiff: break;
    }
    return document.mode;
}

const char* NameOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png: return "PNG";
        case PictureFormat::Jpeg: return "JPEG";
        case PictureFormat::Tiff: break;
    }
    return "TIFF";
}

const char* NameOf(ColorSpace space) {
    switch (space) {
        case ColorSpace::Gray: return "gray";
        case ColorSpace::CMYK: return "CMYK";
        case ColorSpace::Lab: return "Lab";
        default: return "RGB";
    }
}

// Floating-point samples that a file of integers cannot hold as they are: below 0, above 1, or no number.
bool HasSamplesOutOfRange(const Document& document) {
    if (document.Depth() != 32) {
        return false;
    }
    const std::span samples(reinterpret_cast<const float*>(document.pixels.data()), document.pixels.size() / 4);
    return std::ranges::any_of(samples, [](float sample) { return !(sample >= 0.0f && sample <= 1.0f); });
}

// One line for each change that writing the document as `mode` makes to its colour space, depth, range or
// transparency, and for a colour profile that then describes other colours: "the picture's CMYK colours were turned
// into RGB, as a PNG file holds no CMYK".
std::vector<std::string> ForcedChanges(const Document& document, ImageMode mode, PictureFormat format) {
    const std::string as = std::string(", as a ") + NameOf(format) + " file holds ";
    const ColorSpace space = TraitsOf(mode).colorSpace;
    const int depth = TraitsOf(mode).bitsPerChannel;
    std::vector<std::string> lines;
    if (space != document.Space()) {
        lines.push_back(std::string("the picture's ") + NameOf(document.Space()) + " colours were turned into " +
                        NameOf(space) + as + "no " + NameOf(document.Space()));
    }
    if (depth < document.Depth()) {
        lines.push_back(std::string("the picture's ") + (document.Depth() == 32 ? "floating-point" : "16-bit") +
                        " samples were rounded to " + std::to_string(depth) + " bits" + as + "no more");
    }
    if (depth != 32 && HasSamplesOutOfRange(document)) {
        lines.push_back("the picture's samples below 0 or above 1 were clipped" + as + "none");
    }
    if (document.hasTransparency && format == PictureFormat::Jpeg && !document.IsOpaque()) {
        lines.push_back("the picture's transparency was left out, flattened over white" + as + "none");
    }
    const std::string& profile = document.metadata.iccProfile;
    if (const std::optional<ColorSpace> described = SpaceOfProfile(profile); !profile.empty() && described != space) {
        lines.push_back(described ? std::string("the colour profile was left out, as it describes ") +
                                        NameOf(*described) + " and the file holds " + NameOf(space)
                                  : std::string("the colour profile was left out, as it describes no colour space that "
                                                "the host has"));
    }
    return lines;
}

// Metadata that only files of some formats hold. A reader that fills another such field adds a row.
constexpr unsigned Of(PictureFormat format) {
    return 1u << static_cast<int>(format);
}
struct OwnFormatData {
    unsigned holders;  // the formats, as bits
    const char* name;
    bool (*isHeld)(const Metadata& metadata);
};
constexpr OwnFormatData kOwnFormatData[] = {
    {Of(PictureFormat::Jpeg) | Of(PictureFormat::Tiff), "IPTC data",
     [](const Metadata& m) { return !m.jpegIptc.empty() || !m.tiffIptc.empty(); }},
    {Of(PictureFormat::Jpeg) | Of(PictureFormat::Tiff), "image resources",
     [](const Metadata& m) { return !m.tiffResources.empty(); }},
    {Of(PictureFormat::Jpeg), "comment", [](const Metadata& m) { return !m.jpegComments.empty(); }},
    {Of(PictureFormat::Png), "text",
     [](const Metadata& m) { return std::ranges::any_of(m.pngText, [](auto& c) { return c.type != "tIME"; }); }},
    {Of(PictureFormat::Png), "time stamp",
     [](const Metadata& m) { return std::ranges::any_of(m.pngText, [](auto& c) { return c.type == "tIME"; }); }},
    {Of(PictureFormat::Png), "background colour", [](const Metadata& m) { return m.pngBackground.has_value(); }},
};

// "a JPEG or TIFF", for those formats as bits.
std::string KindsOf(unsigned holders) {
    std::string kinds;
    for (const auto& [format, kind] : {std::pair(PictureFormat::Png, "PNG"), std::pair(PictureFormat::Jpeg, "JPEG"),
                                       std::pair(PictureFormat::Tiff, "TIFF")}) {
        if ((holders & Of(format)) != 0) {
            kinds += (kinds.empty() ? "a " : " or ") + std::string(kind);
        }
    }
    return kinds;
}

// One line for each set of formats that hold what a file of `format` leaves out, naming each: "the file's IPTC data
// and comment were left out, as only a JPEG file holds them".
std::vector<std::string> LeftOutOfAnotherFormat(const Metadata& metadata, PictureFormat format) {
    std::vector<unsigned> holders;
    for (const OwnFormatData& data : kOwnFormatData) {
        if ((data.holders & Of(format)) == 0 && data.isHeld(metadata) &&
            std::ranges::find(holders, data.holders) == holders.end()) {
            holders.push_back(data.holders);
        }
    }
    std::vector<std::string> lines;
    for (const unsigned from : holders) {
        std::vector<std::string> names;
        for (const OwnFormatData& data : kOwnFormatData) {
            if (data.holders == from && data.isHeld(metadata)) {
                names.emplace_back(data.name);
            }
        }
        std::string line = "the file's " + names.front();
        for (size_t i = 1; i < names.size(); ++i) {
            line += (i + 1 == names.size() ? " and " : ", ") + names[i];
        }
        const bool several = names.size() > 1;
        lines.push_back(line + (several ? " were" : " was") + " left out, as only " + KindsOf(from) + " file holds " +
                        (several ? "them" : "it"));
    }
    return lines;
}

// A JPEG's APP13 segments hold its image resources, among them the IPTC data; a TIFF holds the resources, and the IPTC
// data apart, each in a tag of its own, and no segment of another kind.
void CarryResources(Metadata& metadata, PictureFormat format, std::vector<std::string>& leftOut) {
    if (format == PictureFormat::Tiff && !metadata.jpegIptc.empty()) {
        IptcOfSegments found = IptcOfResources(metadata.jpegIptc);
        if (found.foreign) {
            leftOut.emplace_back(
                "the file's APP13 segments that hold no image resources were left out, as only a JPEG file holds them");
        }
        metadata.tiffIptc = std::move(found.iptc);
        metadata.tiffResources = found.holdsOthers ? JoinedResources(metadata.jpegIptc) : std::string();
        metadata.jpegIptc.clear();
    } else if (format == PictureFormat::Jpeg && (!metadata.tiffIptc.empty() || !metadata.tiffResources.empty())) {
        metadata.jpegIptc = SegmentsOfResources(metadata.tiffResources);
        if (!metadata.tiffIptc.empty() && IptcOfResources(metadata.jpegIptc).iptc.empty()) {
            std::ranges::move(ResourcesOfIptc(metadata.tiffIptc), std::back_inserter(metadata.jpegIptc));
        }
        metadata.tiffIptc.clear();
        metadata.tiffResources.clear();
    }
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

void ReadPictureFile(FileInMemory& file) {
    constexpr size_t kSignatureBytes = 8;  // of a PNG
    const std::string_view signature = file.Read(kSignatureBytes);
    if (IsPng(signature)) {
        ReadPng(file);
    } else if (IsJpeg(signature)) {
        ReadJpeg(file);
    } else if (IsTiff(signature)) {
        ReadTiff(file);
    }
    file.ReadRest();
}

Document LoadPicture(const std::filesystem::path& path, SizeCheck checkSize) {
    FileInMemory file(path);
    ReadPictureFile(file);
    try {
        Document document = Decode(file.Bytes(), checkSize);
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
    std::vector<std::string> lines;
    CarryResources(document.metadata, format, lines);
    std::ranges::move(LeftOutOfAnotherFormat(document.metadata, format), std::back_inserter(lines));
    if (format != PictureFormat::Jpeg) {
        MergeXmpExtension(document.metadata, lines);
    }
    const ImageMode mode = ModeInFile(document, format);
    const std::vector<std::string> forced = ForcedChanges(document, mode, format);
    lines.insert(lines.end(), forced.begin(), forced.end());
    const bool hasTransparency = document.hasTransparency && format != PictureFormat::Jpeg;
    document = Convert(std::move(document), mode, hasTransparency);
    std::string file;
    switch (format) {
        case PictureFormat::Png:
            ScaleSamples(document, Toward::File);
            file = EncodePng(document);
            break;
        case PictureFormat::Jpeg: file = EncodeJpeg(document, &lines); break;
        case PictureFormat::Tiff: file = EncodeTiff(std::move(document), &lines); break;
    }
    if (leftOut != nullptr) {
        leftOut->insert(leftOut->end(), lines.begin(), lines.end());
    }
    return file;
}

}  // namespace StandIn
