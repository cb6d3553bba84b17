/*
 * Turns a PNG stream into a planar pixmap with 8 bits per sample. The header is read first,
 * because it fixes the sub-image geometry and the samples per pixel that later steps use. The
 * chunks up to the end chunk then fill the palette, the transparency and one buffer of compressed
 * data. That buffer is inflated in one go, unfiltered in place and spread over the planes. What
 * passes between these steps lives in the base class and in the compressed buffer, so both are
 * reset before and after a decode.
 */
#include "welkin/pixels/png/CPNGDecoder.h"

#include <zlib.h>

#include <algorithm>

#include "welkin/pixels/png/RowFilters.h"
#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/FourCC.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {
namespace {

constexpr std::array<uint8_t, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};

constexpr uint32_t kHeaderChunk = FourCC("IHDR");
constexpr uint32_t kPaletteChunk = FourCC("PLTE");
constexpr uint32_t kTransparencyChunk = FourCC("tRNS");
constexpr uint32_t kImageDataChunk = FourCC("IDAT");
constexpr uint32_t kEndChunk = FourCC("IEND");

constexpr uint32_t kHeaderLength = 13;
constexpr uint64_t kChunkGranularity = 4096;
constexpr int kSupportedDepth = 8;
constexpr size_t kColorCount = 3;
constexpr size_t kAlphaIndex = 3;

constexpr const char* kInvalidSignatureText =
    "$$$/Welkin/PNGDecoder/Error/InvalidSig=This is not valid PNG data. It does not begin with a proper signature.";
constexpr const char* kInvalidHeaderText =
    "$$$/Welkin/PNGDecoder/Error/InvalidHeader=The PNG header data is not valid.";
constexpr const char* kInvalidDepthText =
    "$$$/Welkin/PNGDecoder/Error/InvalidDepth=The PNG pixel depth is not supported.";
// Covers any failure of Inflate, including damaged data and data that ends too early.
constexpr const char* kInflateFailedText = "$$$/Welkin/CPNGDecoder/Error/MemoryError=PNG Decoder Memory Error.";

uint8_t AlphaFor(bool isTransparent) {
    return isTransparent ? 0 : 255;
}

}  // namespace

std::unique_ptr<CMemoryPixmap> CPNGDecoder::Decode(CStream& stream) {
    Reset();
    // Runs on return and on a throw alike, so a failed decode leaves no chunks behind. ReadImage
    // can keep a reference to the header, since the reset comes after it has returned.
    const ScopeExit reset([this] { Reset(); });
    return ReadImage(stream);
}

std::unique_ptr<CMemoryPixmap> CPNGDecoder::DecodeFromContainer(CContainer& container) {
    container.SetPosition(0);
    return Decode(container);
}

bool CPNGDecoder::CheckSignature(CStream& stream) {
    std::array<uint8_t, kSignature.size()> signature{};
    stream.Read(signature.data(), signature.size());
    return signature == kSignature;
}

void CPNGDecoder::Reset() {
    CPNGFormat::Reset();
    compressed_.Clear();
}

bool CPNGDecoder::HandleChunk(CMemoryContainer& data, uint32_t type, uint32_t length) {
    if (type == kImageDataChunk) {
        ReadImageData(data, length);
    } else if (type == kPaletteChunk) {
        ReadPalette(data, length);
    } else if (type == kTransparencyChunk) {
        ReadTransparency(data, length);
    }
    return true;
}

std::unique_ptr<CMemoryPixmap> CPNGDecoder::ReadImage(CStream& stream) {
    // PNG stores its integers big-endian, so this has to come before the first chunk length is
    // read.
    stream.SetSwapped(true);
    ReadSignature(stream);
    ReadHeader(stream);
    // SetHeader accepts an unknown colour type, so it is caught here, before any chunk is
    // interpreted with zero samples per pixel.
    if (GetSamplesPerPixel() == 0) {
        return nullptr;
    }
    ReadChunks(stream);

    CMemoryBlock inflated = Inflate();
    const Header& header = GetHeader();
    // The steps below take one byte as one sample: UnfilterRows gets the samples per pixel as its
    // bytes per pixel, and ExpandPixel indexes bytes.
    if (header.bitDepth != kSupportedDepth) {
        throw CError(kInvalidDepthText);
    }

    // The plane count depends on whether a transparency chunk was taken in, so the pixmap can't be
    // created before ReadChunks is done.
    auto pixmap = std::make_unique<CMemoryPixmap>(kSupportedDepth, static_cast<int>(header.width),
                                                  static_cast<int>(header.height), CountPlanes());
    PixelPlaneLayout planes;
    pixmap->LayoutAllPlanes(planes);
    uint8_t* rows = inflated.Data();
    // The sub-images lie back to back in the inflated data, in the order of this list. Each is
    // unfiltered on its own, because the first row of an Adam7 pass has no row above it.
    for (const SubImage& subImage : GetSubImages()) {
        UnfilterRows({rows, subImage.GetByteCount()}, subImage.rowBytes, GetSamplesPerPixel());
        StoreSubImage(subImage, rows, planes);
        rows += subImage.GetByteCount();
    }
    return pixmap;
}

void CPNGDecoder::ReadSignature(CStream& stream) {
    if (!CheckSignature(stream)) {
        throw CError(kInvalidSignatureText);
    }
}

CPNGDecoder::Chunk CPNGDecoder::ReadChunk(CStream& stream, CMemoryContainer& data) {
    Chunk chunk;
    chunk.length = stream.ReadUInt32();
    chunk.type = stream.ReadUInt32();
    stream.ReadIntoContainer(data, chunk.length);
    // Nothing compares the CRC, but its four bytes must be consumed, or the next chunk's length
    // would be read from them.
    chunk.crc = stream.ReadUInt32();
    return chunk;
}

void CPNGDecoder::ReadHeader(CStream& stream) {
    CMemoryContainer data(kChunkGranularity);
    const Chunk chunk = ReadChunk(stream, data);
    // The fields below take 4 + 4 + 5 = 13 bytes. A longer chunk is accepted and the rest of it
    // ignored.
    if (chunk.type != kHeaderChunk || chunk.length < kHeaderLength) {
        throw CError(kInvalidHeaderText);
    }
    Header header;
    header.width = data.ReadUInt32();
    header.height = data.ReadUInt32();
    header.bitDepth = data.ReadByte();
    header.colorType = static_cast<ColorType>(data.ReadByte());
    data.Skip(1);  // The compression method: there is only one.
    header.filterMethod = data.ReadByte();
    header.interlaceMethod = data.ReadByte();
    if (!SetHeader(header)) {
        throw CError(kInvalidHeaderText);
    }
}

void CPNGDecoder::ReadChunks(CStream& stream) {
    CMemoryContainer data(kChunkGranularity);
    Chunk chunk;
    // The end chunk is read whole, CRC included, but never reaches HandleChunk.
    do {
        chunk = ReadChunk(stream, data);
    } while (chunk.type != kEndChunk && HandleChunk(data, chunk.type, chunk.length));
}

void CPNGDecoder::ReadImageData(CStream& data, uint32_t length) {
    // An encoder may split the zlib stream over several IDAT chunks at any byte, so the pieces are
    // appended here and can't be inflated one by one.
    data.Read(compressed_.Splice(compressed_.Size(), 0, length), length);
}

void CPNGDecoder::ReadPalette(CStream& data, uint32_t length) {
    // A length of 10 gives 10 / 3 = 3 colours, and anything beyond 256 is ignored. Only red, green
    // and blue are written, so an entry keeps the alpha of 255 it was constructed with until
    // ReadTransparency changes it.
    for (Colors::Entry& entry : std::span(GetColors().palette).first(std::min(length / kColorCount, kPaletteSize))) {
        data.Read(entry.data(), kColorCount);
    }
}

void CPNGDecoder::ReadTransparency(CStream& data, uint32_t length) {
    Colors& colors = GetColors();
    switch (GetHeader().colorType) {
        case ColorType::kGray:
        case ColorType::kRGB:
            // Gray has one value and RGB three, which is all the array holds. They take 16 bits
            // each in the chunk even when the samples have 8.
            for (uint16_t& value : std::span(colors.transparent).first(GetSamplesPerPixel())) {
                value = data.ReadUInt16();
            }
            colors.hasTransparency = true;
            break;
        case ColorType::kPalette:
            // One alpha byte per palette entry, from the first on. With a length of 2, entries 0
            // and 1 are set and the others stay opaque.
            for (Colors::Entry& entry : std::span(colors.palette).first(std::min<size_t>(length, kPaletteSize))) {
                entry[kAlphaIndex] = data.ReadByte();
            }
            colors.hasTransparency = length > 0;
            break;
        // The types with their own alpha samples leave hasTransparency false, so CountPlanes
        // doesn't add a second alpha plane.
        default: break;
    }
}

CMemoryBlock CPNGDecoder::Inflate() {
    CMemoryBlock inflated(GetTotalByteCount());
    // Goes in as the room in the buffer and comes back as the bytes written. Data that inflates to
    // more than the image needs gives an error code, not a write past the end.
    uLongf length = GetTotalByteCount();
    const int result =
        ::uncompress(inflated.Data(), &length, compressed_.Data(), static_cast<uLong>(compressed_.Size()));
    // zlib is also content with data that ends before the image does.
    if (result != Z_OK || length != GetTotalByteCount()) {
        throw CError(kInflateFailedText);
    }
    compressed_.Clear();
    return inflated;
}

int CPNGDecoder::CountPlanes() const {
    // A palette image has one sample per pixel but three colour planes. With transparency it gets
    // 3 + 1 = 4 planes, plain gray gets 1 and RGBA 4 + 0 = 4, so the count never exceeds the four
    // values of an Entry.
    const size_t samples = GetHeader().colorType == ColorType::kPalette ? kColorCount : GetSamplesPerPixel();
    return static_cast<int>(samples) + (GetColors().hasTransparency ? 1 : 0);
}

void CPNGDecoder::StoreSubImage(const SubImage& subImage, const uint8_t* rows, const PixelPlaneLayout& planes) const {
    const size_t samplesPerPixel = GetSamplesPerPixel();
    for (uint32_t j = 0; j < subImage.height; ++j) {
        // The 1 steps over the filter-type byte, which UnfilterRows leaves in place.
        const uint8_t* samples = rows + j * subImage.rowBytes + 1;
        const auto y = static_cast<int>(subImage.y + j * subImage.yStep);
        for (uint32_t i = 0; i < subImage.width; ++i) {
            const Colors::Entry pixel = ExpandPixel(samples + i * samplesPerPixel);
            for (int plane = 0; plane < planes.planeCount; ++plane) {
                // In the Adam7 pass with x = 4 and xStep = 8, pixel i = 1 lands in column 4 + 1 *
                // 8 = 12. Without an alpha plane the loop ends before it reaches the alpha value.
                planes.GetRow(plane, y)[subImage.x + i * subImage.xStep] = pixel[static_cast<size_t>(plane)];
            }
        }
    }
}

// One value per plane, with alpha whether or not the image has a plane for it.
CPNGFormat::Colors::Entry CPNGDecoder::ExpandPixel(const uint8_t* samples) const {
    const Colors& colors = GetColors();
    switch (GetHeader().colorType) {
        // Without a transparency chunk the transparent value is 0, so black gets alpha 0 here.
        // That has no effect, as there is then no plane to store it in.
        case ColorType::kGray: return {samples[0], AlphaFor(samples[0] == colors.transparent[0])};
        case ColorType::kGrayAlpha: return {samples[0], samples[1]};
        case ColorType::kRGB:
            return {samples[0], samples[1], samples[2],
                    AlphaFor(std::equal(samples, samples + kColorCount, colors.transparent.begin()))};
        // A byte can't index past the 256 entries, and entries that the chunk didn't supply are
        // opaque black.
        case ColorType::kPalette: return colors.palette[samples[0]];
        default: return {samples[0], samples[1], samples[2], samples[kAlphaIndex]};
    }
}

}  // namespace Welkin
