/*
 * Decodes PNG files with CPNGDecoder and compares the samples with what libpng makes of the same
 * bytes. The files come from three sources: noise encoded by libpng, the PngSuite folder, and
 * images assembled byte by byte to be wrong in one chosen way. Every decode goes through one
 * shared decoder, so a failed image is followed by a good one to show that the decoder still
 * works. Samples are compared plane by plane, which is why libpng's interleaved rows are regrouped
 * first.
 */
#include "welkin/pixels/png/CPNGDecoder.h"

#include <gmock/gmock.h>
#include <png.h>
#include <zlib.h>

#include <fstream>
#include <random>

#include "tests/support/Paths.h"
#include "tests/support/PixmapSamples.h"
#include "tests/welkin/pixels/FailureText.h"
#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/FourCC.h"

namespace Welkin {
namespace {

using namespace Testing;
using testing::HasSubstr;

using Bytes = std::vector<uint8_t>;

// The result is null for a colour type the decoder does not know, while the other defects tested
// here surface as exceptions, so callers that dereference the result rely on a known colour type.
std::unique_ptr<CMemoryPixmap> Decode(const Bytes& file) {
    // One for all, so that every image also shows that the one before left nothing behind.
    static CPNGDecoder decoder;
    CMemoryContainer container(file);
    return decoder.DecodeFromContainer(container);
}

// With palette and transparency expanded, and no colour management.
Samples DecodeWithLibpng(const Bytes& file) {
    CMemoryContainer input(file);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &input, [](png_structp reader, png_bytep data, size_t length) {
        static_cast<CStream*>(png_get_io_ptr(reader))->Read(data, length);
    });
    png_read_png(png, info, PNG_TRANSFORM_EXPAND, nullptr);

    Samples samples;
    // Asked for after the read, the channel count includes the expansion: a palette image has
    // three channels here, or four when it carries transparency.
    const size_t channels = png_get_channels(png, info);
    for (size_t plane = 0; plane < channels; ++plane) {
        for (const png_byte* row : std::span(png_get_rows(png, info), png_get_image_height(png, info))) {
            for (size_t x = 0; x < png_get_image_width(png, info); ++x) {
                samples.push_back(row[x * channels + plane]);
            }
        }
    }
    // This also frees the rows that png_read_png allocated, so the samples have to be copied out
    // before it.
    png_destroy_read_struct(&png, &info, nullptr);
    return samples;
}

struct Encoding {
    CIntPoint size;
    int colorType;
    int filter;
    int interlace;
    bool hasTransparency;
};

// Noise in which many pixels have the transparent value, 255.
Bytes EncodeWithLibpng(const Encoding& encoding) {
    CMemoryContainer output;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &output,
        [](png_structp writer, png_bytep data, size_t length) {
            static_cast<CStream*>(png_get_io_ptr(writer))->Write(data, length);
        },
        [](png_structp) {});
    // libpng writes an IDAT chunk whenever this buffer fills, so compressed data beyond 100 bytes
    // is split over several chunks and the decoder has to join them.
    png_set_compression_buffer_size(png, 100);
    png_set_filter(png, 0, encoding.filter);
    const CPointT<png_uint_32> size(encoding.size);
    png_set_IHDR(png, info, size.x, size.y, 8, encoding.colorType, encoding.interlace, 0, 0);

    // The fixed seed makes each encoding produce the same file on every run.
    std::mt19937 random(1);
    const auto noise = [&] { return static_cast<uint8_t>(random() % 2 == 0 ? 255 : random()); };
    if (encoding.colorType == PNG_COLOR_TYPE_PALETTE) {
        // Row bytes are arbitrary, so the palette needs all 256 entries for every index to be
        // valid.
        std::array<png_color, 256> palette{};
        std::ranges::generate(palette, [&] { return png_color{noise(), noise(), noise()}; });
        png_set_PLTE(png, info, palette.data(), palette.size());
    }
    // Types 4 and 6 carry their own alpha channel and may not have a tRNS chunk, so the flag
    // changes nothing for them.
    if (encoding.hasTransparency && (encoding.colorType & PNG_COLOR_MASK_ALPHA) == 0) {
        // Fewer alphas than palette entries: indices 200 to 255 have none and must come out
        // opaque.
        std::array<png_byte, 200> alphas{};
        std::ranges::generate(alphas, noise);
        // Gray images use the last field and RGB images the three before it. A gray pixel matches
        // slightly more than half the time, an RGB pixel about once in eight, since all three
        // channels must be 255.
        png_color_16 transparent{0, 255, 255, 255, 255};
        png_set_tRNS(png, info, alphas.data(), alphas.size(), &transparent);
    }

    // The row size is known only once png_set_IHDR has been called. png_set_rows keeps the
    // addresses without copying, so these vectors must stay in place until png_write_png returns.
    std::vector<Bytes> rows(size.y, Bytes(png_get_rowbytes(png, info)));
    std::vector<png_bytep> rowAddresses;
    for (Bytes& row : rows) {
        std::ranges::generate(row, noise);
        rowAddresses.push_back(row.data());
    }
    png_set_rows(png, info, rowAddresses.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return {output.Bytes().begin(), output.Bytes().end()};
}

TEST(CPNGDecoder, DecodesEveryKindOfEightBitImageAsLibpngDoes) {
    // Interlacing a 1 by 1 or 3 by 3 image leaves some of the seven passes empty, as the second
    // starts at column 4 and the third at row 4.
    for (const CIntPoint size : {CIntPoint(1, 1), CIntPoint(3, 3), CIntPoint(21, 13)}) {
        for (const int colorType : {0, 2, 3, 4, 6}) {
            for (const int filter :
                 {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH}) {
                for (int variant = 0; variant < 4; ++variant) {
                    SCOPED_TRACE(testing::Message() << size.x << ' ' << colorType << ' ' << filter << ' ' << variant);
                    // The low bit of the variant selects interlacing and the upper two variants
                    // add transparency, so variant 3 has both.
                    const Bytes file = EncodeWithLibpng({size, colorType, filter, variant % 2, variant >= 2});
                    const auto pixmap = Decode(file);
                    ASSERT_EQ(pixmap->GetSize(), size);
                    ASSERT_EQ(ReadSamples(*pixmap), DecodeWithLibpng(file));
                }
            }
        }
    }
}

TEST(CPNGDecoder, ReadsTheEightBitFilesOfPngSuiteAndRefusesTheRest) {
    // The depth byte follows the 8-byte signature, the chunk's length and type, and the width and
    // height: 8 + 4 + 4 + 4 + 4 = 24.
    constexpr size_t kDepthOffset = 24;
    int decoded = 0;
    int refused = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PngSuiteFolder())) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream stream(entry.path(), std::ios::binary);
        const Bytes file(std::istreambuf_iterator<char>(stream), {});
        if (file.at(kDepthOffset) == 8) {
            EXPECT_TRUE(ReadSamples(*Decode(file)) == DecodeWithLibpng(file));
            ++decoded;
        } else {
            EXPECT_THAT(FailureText([&] { Decode(file); }), HasSubstr("InvalidDepth"));
            ++refused;
        }
    }
    // Without these minimums, an empty folder would pass with nothing compared.
    EXPECT_GE(decoded, 10);
    EXPECT_GE(refused, 10);
}

// A file put together by hand, with no valid CRC. The defaults describe two gray pixels.
struct Handmade {
    uint8_t firstByte = 137;
    uint32_t headerType = FourCC("IHDR");
    uint32_t width = 2;
    uint32_t height = 1;
    uint8_t depth = 8;
    uint8_t colorType = 0;
    uint8_t filterMethod = 0;
    // Each row starts with its filter type, here 0 for none, followed by the pixels 10 and 20.
    Bytes rows{0, 10, 20};
    size_t missingBytes = 0;

    [[nodiscard]] Bytes Write() const {
        CMemoryContainer file;
        // PNG stores its numbers with the high byte first.
        file.SetSwapped(true);
        const auto writeBytes = [&](const Bytes& bytes) { file.Write(bytes.data(), bytes.size()); };
        const auto writeWords = [&](std::initializer_list<uint32_t> words) {
            std::ranges::for_each(words, [&](uint32_t word) { file.WriteUInt32(word); });
        };
        // compressBound gives the largest size the data can need; compress then puts the real size
        // in length, and the buffer is cut to it.
        uLongf length = ::compressBound(static_cast<uLong>(rows.size()));
        Bytes compressed(length);
        ::compress(compressed.data(), &length, rows.data(), static_cast<uLong>(rows.size()));
        compressed.resize(length);

        writeBytes({firstByte, 'P', 'N', 'G', 13, 10, 26, 10});
        // The 13 is the byte count of the header data: two words and the five single bytes written
        // next.
        writeWords({13, headerType, width, height});
        writeBytes({depth, colorType, 0, filterMethod, 0});
        // The leading zero stands where the header's CRC belongs; the compressed data is likewise
        // followed by a zero CRC.
        writeWords({0, static_cast<uint32_t>(length), FourCC("IDAT")});
        writeBytes(compressed);
        writeWords({0, 0, FourCC("IEND"), 0});
        return {file.Bytes().begin(), file.Bytes().end() - static_cast<ptrdiff_t>(missingBytes)};
    }
};

TEST(CPNGDecoder, NamesWhatIsWrongAndWorksAfterwards) {
    // Counting the filter byte, 3 * 0x80000001 wraps to 0x80000003, and 7 * 0x24924925 is 2^32 +
    // 3, which wraps to 3, the size of the default rows. The 16-bit pixel also needs just 1 + 2 =
    // 3 bytes, so nothing but its depth is wrong. The two row cases are one byte short and one
    // byte long. Dropping 12 bytes removes exactly the IEND chunk.
    const std::vector<std::pair<Handmade, const char*>> cases{
        {{.firstByte = 0}, "InvalidSig"},
        {{.headerType = FourCC("tEXt")}, "InvalidHeader"},
        {{.filterMethod = 1}, "InvalidHeader"},
        // The byte counts of these two wrap in 32 bits, the second to that of the data.
        {{.width = 2, .height = 0x80000001}, "InvalidHeader"},
        {{.width = 6, .height = 0x24924925}, "InvalidHeader"},
        {{.width = 1, .depth = 16}, "InvalidDepth"},
        {{.rows = {0, 10}}, "MemoryError"},
        {{.rows = {0, 10, 20, 30}}, "MemoryError"},
        {{.missingBytes = 12}, "EndOfData"},
    };
    for (const auto& [image, key] : cases) {
        EXPECT_THAT(FailureText([&] { Decode(image.Write()); }), HasSubstr(key));
        EXPECT_THAT(ReadSamples(*Decode(Handmade().Write())), testing::ElementsAre(10, 20));
    }
}

TEST(CPNGDecoder, PassesOverUnknownColorAndFilterTypes) {
    EXPECT_EQ(Decode(Handmade{.colorType = 5}.Write()), nullptr);
    // Filter types end at 4; a row marked 5 is taken as if unfiltered.
    EXPECT_THAT(ReadSamples(*Decode(Handmade{.rows = {5, 10, 20}}.Write())), testing::ElementsAre(10, 20));
}

}  // namespace
}  // namespace Welkin
