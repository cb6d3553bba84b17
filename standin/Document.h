// A picture as the host holds it, and plain conversions between its modes, without colour management.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/ZeroedAllocator.h"
#include "welkin/host/KolvariumInterface.h"

namespace StandIn {

using Kolvarium::ColorSpace;
using Kolvarium::ImageMode;

struct Selection {
    Kolvarium::Rect32 bounds{};
    std::vector<uint8_t> mask;  // Row by row over the bounds; empty selects them fully.
    bool floating = false;      // The filter's coordinates then count from the corner of the bounds.
};

// How a JPEG file was compressed, so that a JPEG written from it is no coarser and keeps its chroma sampling.
struct JpegCoding {
    // 1 to 100 on the common scale of the JPEG standard's example tables: the coarsest whose tables, summed, are
    // no coarser than the file's.
    int quality = 92;
    // Each component's horizontal and vertical sampling factor, 1 to 4: {2, 2}, {1, 1}, {1, 1} is 4:2:0.
    std::vector<std::array<uint8_t, 2>> sampling;
    // Each component's quantization table, row by row of its 8 x 8 frequencies, for the picture as it is upright: a
    // table is transposed when the picture is turned a quarter. Where the quality's table would be coarser at any
    // frequency, a JPEG written from the document takes these.
    std::vector<std::array<uint16_t, 64>> tables;
};

// How a TIFF file compressed its pixels without loss, so that a TIFF written from the document compresses them alike.
struct TiffCompression {
    uint16_t scheme = 5;     // the Compression tag: LZW (5), Deflate (8 or 32946) or PackBits (32773)
    uint16_t predictor = 1;  // 1 none, 2 horizontal differences, 3 floating point
};

// A PNG's gAMA, cHRM and sRGB chunks as stored: the gamma, the primaries and the rendering intent of the colours of
// the file's colour type. Like the profile, they hold only for the colour space that they were read with.
struct PngColour {
    ColorSpace space = ColorSpace::RGB;
    std::string gamma;      // 4 bytes, or none
    std::string primaries;  // 32 bytes, or none
    std::string intent;     // 1 byte, or none
};

// A PNG's background colour (bKGD), in the samples of the colour space that it was read with: 1 of gray or 3 of RGB,
// counting to 255 or to 65535 as the pixels did.
struct PngBackground {
    ColorSpace space = ColorSpace::RGB;
    int depth = 8;
    std::array<uint16_t, 3> samples{};
};

// A chunk kept as the file stored it, its checksum checked: a PNG's tEXt, zTXt, iTXt or tIME.
struct PngChunk {
    std::string type;  // 4 letters
    std::string data;
};

// What a picture file holds beside its pixels. The file written from a document keeps as much of it as its format
// can; each codec reads and writes what its format holds.
struct Metadata {
    std::string iccProfile;  // The colour profile's bytes as stored; it describes the colour space of the file's mode.
    std::string exif;        // A TIFF header and its directories, as a JPEG's APP1 segment holds them after "Exif\0\0".
    std::string xmp;         // One XMP packet, UTF-8.
    // The extended part of a JPEG's packet, whole: a packet of its own, which the main packet names by its digest in
    // xmpNote:HasExtendedXMP. A JPEG written from the document holds it in segments of its own, and another format in
    // the main packet, merged.
    std::string xmpExtension;
    std::string tiffIptc;  // A TIFF's IPTC tag (33723) as stored, or a JPEG's, for a TIFF.
    // A TIFF's image resources (34377) as stored, or those of a JPEG's APP13 segments, for a TIFF.
    std::string tiffResources;
    std::optional<JpegCoding> jpeg;       // Only from a JPEG file.
    std::optional<TiffCompression> tiff;  // Only from a TIFF file compressed without loss.
    std::optional<PngColour> pngColour;   // Only from a PNG file that has any of them.
    bool xmpDeflated = false;             // A PNG's packet was stored compressed, and is written so again.
    // What only a file of the format that it came from holds, and only a file of that format is written with: its
    // reader fills it, and PictureFile names each that is left out of a file of another format.
    std::vector<std::string> jpegIptc;      // A JPEG's APP13 segments, which hold its IPTC block, in their order.
    std::vector<std::string> jpegComments;  // A JPEG's COM segments, in their order.
    std::vector<PngChunk> pngText;          // A PNG's text chunks but the XMP packet, and its tIME, in their order.
    std::optional<PngBackground> pngBackground;
    // What the reader found damaged or too large and left out while it read the picture, each a line for the person
    // who ran it.
    std::vector<std::string> leftOut;
};

// The colour space that a colour profile's header names; nothing for one that the host has no mode of, or no profile.
[[nodiscard]] std::optional<ColorSpace> SpaceOfProfile(std::string_view iccProfile);

// A document's samples. Fresh room that it grows into reads 0 and costs no memory until it is written, so that a file
// which claims a huge picture pays only for the rows that it really holds. Room that it gives up and takes back keeps
// what it held (see ZeroedAllocator), so it suits a picture that grows once, not a scratch buffer used over again.
using Pixels = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

struct Document {
    // All samples 0, and none of them in memory yet.
    static Document Blank(ImageMode mode, int width, int height, bool hasTransparency = false);

    [[nodiscard]] int Depth() const { return TraitsOf(mode).bitsPerChannel; }
    [[nodiscard]] int Colors() const { return TraitsOf(mode).colorChannels; }
    [[nodiscard]] ColorSpace Space() const { return TraitsOf(mode).colorSpace; }
    [[nodiscard]] int Planes() const { return Colors() + (hasTransparency ? 1 : 0); }
    [[nodiscard]] size_t SampleBytes() const { return Depth() / 8; }
    [[nodiscard]] size_t PixelBytes() const { return SampleBytes() * Planes(); }
    [[nodiscard]] size_t RowBytes() const { return PixelBytes() * width; }
    // No pixel is less than fully opaque.
    [[nodiscard]] bool IsOpaque() const;
    [[nodiscard]] size_t OffsetOf(int x, int y, int plane = 0) const {
        return y * RowBytes() + x * PixelBytes() + plane * SampleBytes();
    }

    // Samples as fractions of their range. Integer samples are rounded and clamped; floats are stored as they are.
    [[nodiscard]] float Sample(int x, int y, int plane) const;
    void SetSample(int x, int y, int plane, float value);

    ImageMode mode = ImageMode::RGB8;
    int width = 0;
    int height = 0;
    bool hasTransparency = false;
    Pixels pixels;  // Interleaved, the transparency last, rows without padding.
    std::optional<Selection> selection;
    double horizontalResolution = 72.0;  // pixels per inch
    double verticalResolution = 72.0;
    // Else the file gave none, and the resolution above is the host's default, which a file written from the
    // document does not claim.
    bool resolutionStated = true;
    std::wstring name = L"Untitled";
    Metadata metadata;
};

// What a reader checks of a picture's size once it has read its header, before it makes room for a pixel: throws
// Error to refuse the picture.
using SizeCheck = void (*)(uint64_t width, uint64_t height);

// Writes into `document` every pixel that `filtered`'s selection selects (within its bounds, of a mask above 0),
// converted to the document's mode: `filtered` is the same picture in any mode. Without a selection, all of them.
void TakeSelected(Document& document, const Document& filtered);

// Lab and CMYK have no 32-bit mode; they answer their 16-bit one.
[[nodiscard]] ImageMode ModeFor(ColorSpace space, int depth);

// A dropped transparency is flattened over white; an added one is opaque.
[[nodiscard]] Document Convert(Document document, ImageMode mode, bool hasTransparency);
// As Convert, beside the document, which stays as it is.
[[nodiscard]] Document Converted(const Document& document, ImageMode mode, bool hasTransparency);

// The channels of one colour as fractions of their range; unused ones are ignored.
using Color = std::array<float, 4>;
[[nodiscard]] Color ToRgb(ColorSpace space, const Color& color);
[[nodiscard]] Color FromRgb(ColorSpace space, const Color& rgb);

// The nearest of 0 to `largest`; 0 for NaN.
[[nodiscard]] inline int Quantize(float fraction, int largest) {
    return fraction >= 1.0f ? largest : fraction > 0.0f ? static_cast<int>(fraction * largest + 0.5f) : 0;
}

inline constexpr int kLargest8 = 255;
inline constexpr int kLargest16 = 32768;

}  // namespace StandIn
