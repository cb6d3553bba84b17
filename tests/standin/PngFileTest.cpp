#include "standin/PngFile.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <fstream>
#include <random>

#include "standin/Files.h"
#include "standin/PictureFile.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"
#include "tests/support/ProcessUsage.h"

namespace StandIn {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using enum ImageMode;
using Testing::BigEndian;
using Testing::ColourProfile;
using Testing::Deflated;
using Testing::PeakResidentBytes;
constexpr auto& Chunk = Testing::PngChunk;

// The fingerprints were taken from what the platform's own PNG codec gave for the same files.
uint64_t Fingerprint(const Document& document) {
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t byte : document.pixels) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// Where the first chunk of that type starts.
size_t ChunkAt(std::string_view file, std::string_view type) {
    return file.find(type) - 4;
}

uint32_t LengthAt(std::string_view file, size_t chunk) {
    uint32_t length = 0;
    for (size_t i = 0; i < 4; ++i) {
        length = length << 8 | static_cast<uint8_t>(file[chunk + i]);
    }
    return length;
}

std::string Inserted(std::string file, std::string_view type, const std::string& chunk) {
    return file.insert(ChunkAt(file, type), chunk);
}

std::string WithoutGamma(std::string file) {
    return file.erase(ChunkAt(file, "gAMA"), 12 + 4);
}

// The types of the chunks, in their order.
std::vector<std::string> TypesOf(std::string_view file) {
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= file.size(); at += 12 + LengthAt(file, at)) {
        types.emplace_back(file.substr(at + 4, 4));
    }
    return types;
}

// The data of the first chunk of that type.
std::string DataOf(std::string_view file, std::string_view type) {
    const size_t at = ChunkAt(file, type);
    return std::string(file.substr(at + 8, LengthAt(file, at)));
}

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr int kGray = 0;  // colour types
constexpr int kRgb = 2;
constexpr int kPalette = 3;

std::string Header(uint32_t width, uint32_t height, int depth, int colorType, bool interlaced = false) {
    const char fields[] = {static_cast<char>(depth), static_cast<char>(colorType), 0, 0, interlaced ? '\1' : '\0'};
    return std::string(kSignature) + Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string(fields, 5));
}

// A zlib stream of `head`, then `fill` up to `bytes` in all, made a piece at a time, so that nothing of their size is
// ever held. `finished` ends the stream; else whatever follows it is read as more of it.
std::string DeflatedFilling(std::string_view head, char fill, size_t bytes, bool finished = true) {
    const std::string piece(std::min<size_t>(bytes, 1 << 20), fill);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string deflated;
    for (size_t left = bytes, pieces = 0; left > 0; ++pieces) {
        const std::string_view now = pieces == 0 ? head : std::string_view(piece).substr(0, left);
        left -= now.size();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(now.data()));
        stream.avail_in = static_cast<uInt>(now.size());
        const int flush = left > 0 ? Z_NO_FLUSH : finished ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            char out[1 << 14];
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            deflated.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return deflated;
}

std::string Inflated(std::string_view deflated, size_t length) {
    std::string bytes(length + 1, '\0');
    uLongf inflated = bytes.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &inflated,
                         reinterpret_cast<const Bytef*>(deflated.data()), deflated.size()),
              Z_OK);
    bytes.resize(inflated);
    return bytes;
}

struct Expected {
    ImageMode mode;
    bool hasTransparency;
    uint64_t fingerprint;
    double horizontalResolution = 96.0;
    double verticalResolution = 96.0;
};

class PngFile : public testing::Test {
protected:
    static std::string Suite(const char* name) { return ReadWholeFile(Testing::PngSuiteFolder() / name); }

    Document Load(std::string_view bytes, SizeCheck checkSize = nullptr) const {
        const std::filesystem::path path = folder_ / "picture.png";
        PendingFile file(path);
        file.Write(bytes);
        file.Commit();
        return LoadPicture(path, checkSize);
    }

    static void ExpectRead(const Document& loaded, const Expected& expected) {
        EXPECT_EQ(loaded.mode, expected.mode);
        EXPECT_EQ(loaded.hasTransparency, expected.hasTransparency);
        EXPECT_EQ(Fingerprint(loaded), expected.fingerprint);
        EXPECT_NEAR(loaded.horizontalResolution, expected.horizontalResolution, 1e-3);
        EXPECT_NEAR(loaded.verticalResolution, expected.verticalResolution, 1e-3);
    }

    Testing::TemporaryFolder folder_;
};

// Gray, which the platform codec gave as RGB where the file had fewer than 8 bits or transparency: in that mode the
// pixels are what it gave.
Document AsPlatformCodecGaveIt(const Document& document, ImageMode mode) {
    return Convert(document, mode, document.hasTransparency);
}

TEST_F(PngFile, ReadsEveryDepthColourTypeAndTransparencyAsThePlatformCodecDidAndKeepsGray) {
    const std::pair<const char*, Expected> grayOnce[] = {
        {"basn0g01.png", {RGB8, false, 0x16a22971f6e37aa3ull}},  {"basn0g02.png", {RGB8, false, 0x2e766409b1ffd325ull}},
        {"basn0g04.png", {RGB8, false, 0x9c902896caa85aa5ull}},  {"basn4a08.png", {RGB8, true, 0x4b4e70fc7720494dull}},
        {"basn4a16.png", {RGB16, true, 0x0595c37a4f997575ull}},  {"ftbbn0g01.png", {RGB8, true, 0x375832c5d544f7a1ull}},
        {"ftbbn0g02.png", {RGB8, true, 0xa515a0f40cc67686ull}},  {"ftbbn0g04.png", {RGB8, true, 0x39883b6d2d852264ull}},
        {"ftbwn0g16.png", {RGB16, true, 0xa09c23f35b709f11ull}},
    };
    for (const auto& [name, expected] : grayOnce) {
        SCOPED_TRACE(name);
        const Document loaded = LoadPicture(Testing::PngSuiteFolder() / name);
        EXPECT_EQ(loaded.Space(), ColorSpace::Gray);
        ExpectRead(AsPlatformCodecGaveIt(loaded, expected.mode), expected);
    }
    const std::pair<const char*, Expected> cases[] = {
        {"basn0g08.png", {Gray8, false, 0x41d4d925c29e1249ull}},
        {"basn0g16.png", {Gray16, false, 0x8d8d9081131cb395ull}},
        {"basn2c08.png", {RGB8, false, 0x20362d9a3ff2e125ull}},
        {"basn2c16.png", {RGB16, false, 0xcb7817be09d09f90ull}},
        {"basn3p01.png", {RGB8, false, 0xf193525f5d1a3b25ull}},
        {"basn3p02.png", {RGB8, false, 0x36b37a2644408625ull}},
        {"basn3p04.png", {RGB8, false, 0x0908649a6b34bb05ull}},
        {"basn3p08.png", {RGB8, false, 0x028ba631a921e8c5ull}},
        {"basn6a08.png", {RGB8, true, 0xf9ed41b6375b125dull}},
        {"basn6a16.png", {RGB16, true, 0xd94beeb4d17d7801ull}},
        {"ftbbn2c16.png", {RGB16, true, 0x03004e8af4f38a25ull}},
        {"ftbbn3p08.png", {RGB8, true, 0x6cdff609c65aac37ull}},
        {"ftbgn2c16.png", {RGB16, true, 0x03004e8af4f38a25ull}},
        {"ftbgn3p08.png", {RGB8, true, 0x6cdff609c65aac37ull}},
        {"ftbrn2c08.png", {RGB8, true, 0x1e1f86e420f8ad04ull}},
        {"ftbwn3p08.png", {RGB8, true, 0x6cdff609c65aac37ull}},
        {"ftbyn3p08.png", {RGB8, true, 0x6cdff609c65aac37ull}},
        {"ftp0n0g08.png", {Gray8, false, 0xb8415f3c474a13ecull}},
        {"ftp0n2c08.png", {RGB8, false, 0xa64ba09becb56ab7ull}},
        {"ftp0n3p08.png", {RGB8, false, 0xab71151ace2b5297ull}},
        {"ftp1n3p08.png", {RGB8, true, 0x6cdff609c65aac37ull}},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        ExpectRead(LoadPicture(Testing::PngSuiteFolder() / name), expected);
    }
    // Transparent colours, whether or not a pixel has them; a palette that is opaque throughout has none.
    const std::pair<std::string, Expected> transparentGray[] = {
        {Inserted(Suite("basn0g16.png"), "IDAT", Chunk("tRNS", "\x12\x35")), {RGB16, true, 0xeb71b18edb39ef65ull}},
        {Inserted(Suite("basn0g08.png"), "IDAT", Chunk("tRNS", "\0\x10"s)), {RGB8, true, 0x23608b359d91682dull}},
        {Inserted(Suite("basn0g02.png"), "IDAT", Chunk("tRNS", "\0\1"s)), {RGB8, true, 0x4bf9655e43e8db25ull}},
    };
    for (size_t i = 0; i < std::size(transparentGray); ++i) {
        SCOPED_TRACE(i);
        const Document loaded = Load(transparentGray[i].first);
        EXPECT_EQ(loaded.Space(), ColorSpace::Gray);
        ExpectRead(AsPlatformCodecGaveIt(loaded, transparentGray[i].second.mode), transparentGray[i].second);
    }
    const std::pair<std::string, Expected> transparent[] = {
        {Inserted(Suite("basn2c08.png"), "IDAT", Chunk("tRNS", "\0\1\0\2\0\3"s)), {RGB8, true, 0x6d0a594462868f25ull}},
        {Inserted(Suite("basn3p08.png"), "IDAT", Chunk("tRNS", "\xff\xff")), {RGB8, false, 0x028ba631a921e8c5ull}},
        {Inserted(Suite("basn3p01.png"), "IDAT", Chunk("tRNS", "\xff")), {RGB8, false, 0xf193525f5d1a3b25ull}},
    };
    for (size_t i = 0; i < std::size(transparent); ++i) {
        SCOPED_TRACE(i);
        ExpectRead(Load(transparent[i].first), transparent[i].second);
    }
}

// An animation's frames after the picture that every reader shows, and the count of significant bits, are not kept.
TEST_F(PngFile, SaysThatItLeavesOutAnAnimationAndTheCountOfSignificantBits) {
    const std::string plain = Suite("basn2c08.png");
    const std::string animation = Chunk("acTL", BigEndian(2) + BigEndian(0));
    const std::string frame = Chunk("fcTL", BigEndian(1) + std::string(22, '\0'));
    const std::string later = Chunk("fdAT", BigEndian(2) + DataOf(plain, "IDAT"));
    const std::string animated =
        Inserted(Inserted(Inserted(plain, "IDAT", animation + Chunk("sBIT", "\5\6\5"s)), "IEND", frame), "IEND", later);
    const Document read = Load(animated);
    EXPECT_EQ(read.pixels, Load(plain).pixels);
    EXPECT_THAT(read.metadata.leftOut,
                testing::ElementsAre("the file's animation was left out, as the host reads its first picture alone",
                                     "the file's count of significant bits (sBIT) was left out"));
}

TEST_F(PngFile, ReadsAnInterlacedFileAsItsTwin) {
    int twins = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::PngSuiteFolder())) {
        const std::wstring name = entry.path().filename();
        if (entry.path().extension() == ".png" && name.starts_with(L"i")) {
            SCOPED_TRACE(ToUtf8(name));
            const Document interlaced = LoadPicture(entry.path());
            const Document twin = LoadPicture(Testing::PngSuiteFolder() / name.substr(1));
            EXPECT_EQ(interlaced.mode, twin.mode);
            EXPECT_EQ(interlaced.hasTransparency, twin.hasTransparency);
            EXPECT_TRUE(interlaced.pixels == twin.pixels);
            ++twins;
        }
    }
    EXPECT_GT(twins, 20);
}

// The rows of a picture as stored, each after the byte of a filter of none, in the seven passes of Adam7.
std::string Adam7Rows(const std::vector<std::string>& rows, int width, int bitsPerPixel) {
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};  // first column and row, and steps
    const auto bitAt = [](std::string_view row, size_t bit) { return row[bit / 8] >> (7 - bit % 8) & 1; };
    std::string stored;
    for (const auto& [firstX, firstY, stepX, stepY] : kPasses) {
        for (size_t y = firstY; firstX < width && y < rows.size(); y += stepY) {
            std::string row(1 + ((width - firstX + stepX - 1) / stepX * bitsPerPixel + 7) / 8, '\0');
            size_t to = 8;  // after the filter's byte
            for (int x = firstX; x < width; x += stepX) {
                for (int bit = 0; bit < bitsPerPixel; ++bit, ++to) {
                    row[to / 8] =
                        static_cast<char>(row[to / 8] | bitAt(rows[y], x * bitsPerPixel + bit) << (7 - to % 8));
                }
            }
            stored += row;
        }
    }
    return stored;
}

// Interlaced files are read as stored and expanded by the host, the others by libpng: both give the same pixels for
// every transparent colour and palette, one whose pixels reach past its colours among them.
TEST_F(PngFile, ReadsAnInterlacedFileWithATransparentColourAsItsTwin) {
    // An entry for every index of the depth, fewer of them transparent.
    const auto palette = [](int depth) {
        std::string entries;
        for (int i = 0; i < 1 << depth; ++i) {
            entries += {static_cast<char>(i * 3 + 1), static_cast<char>(i * 5 + 2), static_cast<char>(255 - i)};
        }
        return Chunk("PLTE", entries);
    };
    const struct {
        int colorType, depth;
        std::string chunks;  // before the pixels
    } cases[] = {
        {kGray, 1, Chunk("tRNS", "\0\1"s)},
        {kGray, 2, Chunk("tRNS", "\0\3"s)},
        {kGray, 4, Chunk("tRNS", "\0\x12"s)},  // beyond 4 bits, which count alone
        {kGray, 8, Chunk("tRNS", "\0\x12"s)},
        {kGray, 16, Chunk("tRNS", "\x12\xff"s)},
        {kRgb, 8, Chunk("tRNS", "\0\xff\0\x12\0\xff"s)},
        {kRgb, 16, Chunk("tRNS", "\xff\x12\x12\x12\0\0"s)},
        {kPalette, 1, palette(1) + Chunk("tRNS", "\x80"s)},
        {kPalette, 2, palette(2) + Chunk("tRNS", "\x80\0"s)},
        {kPalette, 4, palette(4) + Chunk("tRNS", "\x80\x10\x20"s)},
        {kPalette, 8, palette(8) + Chunk("tRNS", "\x80"s)},
    };
    constexpr int kWidth = 61, kHeight = 37;
    std::minstd_rand random(11);
    for (const auto& [colorType, depth, chunks] : cases) {
        SCOPED_TRACE(testing::Message() << "colour type " << colorType << " of " << depth << " bits");
        const int bitsPerPixel = depth * (colorType == kRgb ? 3 : 1);
        // Few different bytes, so that the transparent colour comes often.
        std::vector<std::string> rows(kHeight, std::string((kWidth * bitsPerPixel + 7) / 8, '\0'));
        std::string filtered;
        for (std::string& row : rows) {
            std::ranges::generate(row, [&] { return "\0\x12\xff"[random() % 3]; });
            filtered += '\0' + row;
        }
        const auto file = [&](bool interlaced, const std::string& stored) {
            return Header(kWidth, kHeight, depth, colorType, interlaced) + chunks + Chunk("IDAT", Deflated(stored)) +
                   Chunk("IEND", "");
        };
        const Document interlaced = DecodePng(file(true, Adam7Rows(rows, kWidth, bitsPerPixel)));
        const Document twin = DecodePng(file(false, filtered));
        EXPECT_TRUE(twin.hasTransparency);
        EXPECT_FALSE(twin.IsOpaque());
        EXPECT_EQ(interlaced.mode, twin.mode);
        EXPECT_EQ(interlaced.hasTransparency, twin.hasTransparency);
        EXPECT_TRUE(interlaced.pixels == twin.pixels);
    }
}

// The file with its one IDAT chunk replaced by one for each part of the data.
std::string WithData(std::string_view file, std::initializer_list<std::string_view> parts) {
    const size_t at = ChunkAt(file, "IDAT");
    std::string changed(file.substr(0, at));
    for (const std::string_view part : parts) {
        changed += Chunk("IDAT", part);
    }
    return changed + std::string(file.substr(at + 12 + LengthAt(file, at)));
}

TEST_F(PngFile, TakesTheResolutionAndOverlooksWhatThePlatformCodecOverlooked) {
    const std::string plain = Suite("basn2c08.png");
    const uint64_t fingerprint = 0x20362d9a3ff2e125ull;
    // Its 32 rows of 32 pixels, each row with the byte of its filter.
    const std::string rows = Inflated(DataOf(plain, "IDAT"), 32 * 97);
    const std::string moreRows = rows + rows.substr(0, 3 * 97);
    // Beyond what libpng expects of a chunk of such a picture.
    const std::string junk(100'000, 'x');
    const std::string perMetre = Chunk("pHYs", BigEndian(11811) + BigEndian(5906) + "\1");
    // An ancillary chunk whose checksum is wrong is passed over.
    std::string wrongChecksum = Inserted(plain, "IDAT", Chunk("pHYs", BigEndian(11811) + BigEndian(11811) + "\1"));
    wrongChecksum[ChunkAt(wrongChecksum, "pHYs") + 8 + 9] ^= 1;
    const std::pair<std::string, Expected> cases[] = {
        {Inserted(plain, "IDAT", perMetre), {RGB8, false, fingerprint, 299.9994, 150.0124}},
        {Inserted(plain, "IDAT", Chunk("pHYs", BigEndian(2) + BigEndian(1) + "\0"s)), {RGB8, false, fingerprint}},
        {Inserted(plain, "IDAT", Chunk("pHYs", BigEndian(10) + BigEndian(10) + "\1")), {RGB8, false, fingerprint}},
        {Inserted(wrongChecksum, "IDAT", perMetre), {RGB8, false, fingerprint, 299.9994, 150.0124}},
        {wrongChecksum, {RGB8, false, fingerprint}},
        {plain.substr(0, ChunkAt(plain, "IEND")), {RGB8, false, fingerprint}},
        {plain + "more", {RGB8, false, fingerprint}},
        // Whole, as libpng says of bytes after the end of the stream and of rows beyond the last.
        {WithData(plain, {DataOf(plain, "IDAT") + "after the end"}), {RGB8, false, fingerprint}},
        {WithData(plain, {Deflated(moreRows)}), {RGB8, false, fingerprint}},
        {WithData(plain, {DataOf(plain, "IDAT").substr(0, 10), DataOf(plain, "IDAT").substr(10) + junk}),
         {RGB8, false, fingerprint}},
        // Damage in a chunk after the pixels.
        {Inserted(plain, "IEND", BigEndian(1'000'000) + "iTXt"), {RGB8, false, fingerprint}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectRead(Load(cases[i].first), cases[i].second);
    }

    // What a file did not state is not claimed for it when it is written again.
    EXPECT_THAT(TypesOf(EncodePicture(Load(plain), PictureFormat::Png)), testing::Not(testing::Contains("pHYs")));
    EXPECT_THAT(TypesOf(EncodePicture(Load(Inserted(plain, "IDAT", perMetre)), PictureFormat::Png)),
                testing::Contains("pHYs"));
}

TEST_F(PngFile, RefusesAFileWhosePixelsAreIncompleteOrDamaged) {
    const std::string plain = Suite("basn2c08.png");
    const size_t data = ChunkAt(plain, "IDAT");
    const size_t dataBytes = LengthAt(plain, data);
    const auto withData = [&](std::string_view deflated) { return WithData(plain, {deflated}); };
    // A stream that ends a row too early, with bytes after its end as in a whole file.
    const std::string rows = Inflated(DataOf(plain, "IDAT"), 32 * 97);
    const std::string endsEarly = Deflated(rows.substr(0, rows.size() - 97)) + "after the end";
    std::string scrambled = plain.substr(data + 8, dataBytes);
    for (size_t i = scrambled.size() / 3; i < scrambled.size() / 3 + 40; ++i) {
        scrambled[i] ^= 0x5A;
    }
    std::string wrongSum = plain.substr(data + 8, dataBytes);
    wrongSum.back() ^= 1;
    // Also where the checksum comes in a chunk of its own, after the last row is complete.
    const std::string checksumApart = plain.substr(0, data) + Chunk("IDAT", wrongSum.substr(0, dataBytes - 4)) +
                                      Chunk("IDAT", wrongSum.substr(dataBytes - 4)) +
                                      plain.substr(data + 12 + dataBytes);
    // Rows beyond the last are overlooked only in a stream that holds its checksum.
    std::string moreRowsWrongSum = Deflated(rows + rows.substr(0, 3 * 97));
    moreRowsWrongSum.back() ^= 1;
    std::string wrongSignature = plain;
    wrongSignature[1] = 'X';
    // A critical chunk changed, and its checksum not: the header of a picture 2 rows shorter, a palette of another
    // colour, and the pixel data.
    std::string shorter = plain;
    shorter[ChunkAt(plain, "IHDR") + 8 + 7] -= 2;
    std::string recoloured = Suite("basn3p08.png");
    recoloured[ChunkAt(recoloured, "PLTE") + 8 + 30] ^= 0x40;
    std::string changedData = plain;
    changedData[data + 8 + dataBytes / 2] ^= 0x01;
    for (const std::string& damaged :
         {plain.substr(0, plain.size() / 2), plain.substr(0, data), plain.substr(0, 8), ""s, wrongSignature,
          withData(scrambled), withData(wrongSum), checksumApart, withData(plain.substr(data + 8, dataBytes / 2)),
          withData(endsEarly), withData(moreRowsWrongSum), shorter, recoloured, changedData}) {
        EXPECT_THAT([&] { (void)Load(damaged); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("it is damaged or not a picture")));
    }
}

// A pixel whose index has no entry in the palette is damage, whether the file is interlaced or not; where every index
// used has one, the palette may be shorter than the depth allows.
TEST_F(PngFile, RefusesAPaletteShorterThanTheIndicesThatThePixelsUse) {
    constexpr int kWidth = 61, kHeight = 50;
    const std::string fiveColours = Chunk("PLTE", "\0\0\0\x40\x50\x60\xff\xfe\xfd\x10\x20\x30\x99\x88\x77"s);
    const auto file = [&](int depth, uint8_t largestIndex, bool interlaced) {
        std::vector<std::string> rows(kHeight, std::string((kWidth * depth + 7) / 8, '\0'));
        std::string filtered;
        for (size_t y = 0; y < rows.size(); ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int index = (x + static_cast<int>(y)) % (largestIndex + 1);
                rows[y][x * depth / 8] =
                    static_cast<char>(rows[y][x * depth / 8] | index << (8 - depth - x * depth % 8));
            }
            filtered += '\0' + rows[y];
        }
        return Header(kWidth, kHeight, depth, kPalette, interlaced) + fiveColours +
               Chunk("IDAT", Deflated(interlaced ? Adam7Rows(rows, kWidth, depth) : filtered)) + Chunk("IEND", "");
    };
    for (const int depth : {4, 8}) {
        for (const bool interlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, interlaced " << interlaced);
            EXPECT_THAT([&] { (void)Load(file(depth, 5, interlaced)); },
                        testing::ThrowsMessage<Error>(testing::HasSubstr("it is damaged or not a picture")));
            const Document read = Load(file(depth, 4, interlaced));
            EXPECT_EQ(read.mode, RGB8);
            EXPECT_FLOAT_EQ(read.Sample(4, 0, 0), 0x99 / 255.0f);
            EXPECT_FLOAT_EQ(read.Sample(1, 1, 1), 0xfe / 255.0f);
        }
    }
}

// A reader must know every critical chunk, and the header comes first and once; an unknown ancillary chunk, or text,
// after the pixels is passed over.
TEST_F(PngFile, RefusesAChunkWhereTheFormatAllowsNone) {
    const std::string plain = Suite("basn2c08.png");
    const std::string header = plain.substr(8, 12 + LengthAt(plain, 8));
    const struct {
        const char* name;
        std::string file;
        bool damaged;
    } cases[] = {
        {"text before the header", Inserted(plain, "IHDR", Chunk("tEXt", "Title\0Harbour"s)), true},
        {"compressed text before the header", Inserted(plain, "IHDR", Chunk("zTXt", "Title\0\0"s + Deflated("x"))),
         true},
        {"the gamma before the header", Inserted(plain, "IHDR", Chunk("gAMA", BigEndian(45455))), true},
        {"the time before the header", Inserted(plain, "IHDR", Chunk("tIME", "\x07\xE6\1\1\0\0\0"s)), true},
        {"an unknown ancillary chunk before the header", Inserted(plain, "IHDR", Chunk("prIv", "x")), true},
        {"a second header after the pixels", Inserted(plain, "IEND", header), true},
        {"a second header before the pixels", Inserted(plain, "IDAT", header), true},
        {"an unknown critical chunk after the pixels", Inserted(plain, "IEND", Chunk("PRIV", "x")), true},
        {"a palette after the pixels", Inserted(plain, "IEND", Chunk("PLTE", "\0\0\0"s)), true},
        {"pixel data after another chunk after the pixels",
         Inserted(plain, "IEND", Chunk("tEXt", "Title\0Harbour"s) + Chunk("IDAT", "x")), true},
        {"an unknown ancillary chunk after the pixels", Inserted(plain, "IEND", Chunk("prIv", "x")), false},
        {"text after the pixels", Inserted(plain, "IEND", Chunk("tEXt", "Title\0Harbour"s)), false},
    };
    const Pixels pixels = Load(plain).pixels;
    for (const auto& [name, file, damaged] : cases) {
        SCOPED_TRACE(name);
        if (damaged) {
            EXPECT_THAT([&] { (void)Load(file); },
                        testing::ThrowsMessage<Error>(testing::HasSubstr("it is damaged or not a picture")));
        } else {
            EXPECT_TRUE(Load(file).pixels == pixels);
        }
    }
}

// libpng drops a tRNS chunk that gives more opacities than the palette has entries, of which it counts no more than
// the depth can index, and one before the palette: those of the entries are kept.
TEST_F(PngFile, KeepsTheOpacitiesOfThePalettesEntriesFromALongOrEarlyTransparencyChunk) {
    constexpr int kSide = 16, kEntries = 16;
    std::string palette, opacities, filtered;
    for (int entry = 0; entry < kEntries; ++entry) {
        palette += {static_cast<char>(entry * 16), static_cast<char>(255 - entry * 16), '\x80'};
        opacities += static_cast<char>(entry * 17);
    }
    for (int y = 0; y < kSide; ++y) {
        filtered += '\0';
        for (int x = 0; x < kSide; x += 2) {
            filtered += static_cast<char>((x + y) % kEntries << 4 | (x + y + 1) % kEntries);
        }
    }
    const auto file = [&](const std::string& entries, const std::string& transparency, bool paletteFirst = true) {
        const std::string chunks = paletteFirst ? Chunk("PLTE", entries) + Chunk("tRNS", transparency)
                                                : Chunk("tRNS", transparency) + Chunk("PLTE", entries);
        return Header(kSide, kSide, 4, kPalette) + chunks + Chunk("IDAT", Deflated(filtered)) + Chunk("IEND", "");
    };
    const Document exact = Load(file(palette, opacities));
    const std::string more = "\x10\x20\x30\x40"s;
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"more opacities than entries", file(palette, opacities + more)},
        {"20 entries, of which 4 bits index 16, and 18 opacities",
         file(palette + std::string(12, '\x33'), opacities + more.substr(0, 2))},
        {"the opacities before the palette", file(palette, opacities, /*paletteFirst=*/false)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const Document read = Load(bytes);
        EXPECT_TRUE(read.hasTransparency);
        EXPECT_EQ(read.mode, exact.mode);
        EXPECT_TRUE(read.pixels == exact.pixels);
        EXPECT_FLOAT_EQ(read.Sample(5, 0, 3), 5 * 17 / 255.0f);
    }
}

// Smooth, with a little texture, and different in every plane and direction.
Document Textured(ImageMode mode, bool hasTransparency) {
    Document document = Document::Blank(mode, 61, 40, hasTransparency);
    for (int y = 0; y < document.height; ++y) {
        for (int x = 0; x < document.width; ++x) {
            for (int plane = 0; plane < document.Planes(); ++plane) {
                const float texture = static_cast<float>((x * 7 + y * 13) % 5) / 9.0f;
                document.SetSample(x, y, plane, 0.1f + 0.15f * plane + x / 300.0f + y / 700.0f + texture);
            }
        }
    }
    document.horizontalResolution = 300.0;
    document.verticalResolution = 150.0;
    return document;
}

// IFD0 holding a make and an orientation, which is the second entry's value, at byte 30.
std::string CameraData(uint16_t orientation) {
    return "MM\0*\0\0\0\x08\0\x02"s +
           "\x01\x0f\0\x02\0\0\0\x04"
           "Cam\0"s +
           "\x01\x12\0\x03\0\0\0\x01"s + static_cast<char>(orientation >> 8) + static_cast<char>(orientation) +
           "\0\0\0\0\0\0"s;
}
constexpr size_t kOrientationAt = 30;

std::string Packet(std::string_view xmp) {
    return "XML:com.adobe.xmp\0\0\0\0\0"s + std::string(xmp);
}

// Headers that promise more than their few bytes hold, a chunk that claims more than the file, and pixel data that
// stops at once or turns to junk. Each is refused before anything is made in proportion to what it promises; a profile
// that claims more than its own chunk can inflate to is left out as damaged, whatever else the file holds, and
// metadata that inflates to more than the host keeps is never made.
TEST_F(PngFile, RefusesOrPassesOverWhatTheFileCannotHoldWithoutMakingRoomForIt) {
    const std::string end = Chunk("IEND", "");
    const std::string fourRows = Chunk("IDAT", Deflated(std::string(8, '\0'))) + end;
    const std::string oneByte = Chunk("IDAT", Deflated("\0"s)) + end;
    // As many bytes as the rows of a 26000 x 27000 picture of one bit a pixel need by the bound of deflate; the rows
    // come as 2 GB of colour.
    std::string noise(86'000, '\0');
    std::minstd_rand random(5);
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
    const std::string twoColours = Chunk("PLTE", "\0\0\0\xff\xff\xff"s);
    const std::string cases[] = {
        Header(1, 1u << 27, 8, kGray) + fourRows,
        Header(1, 0x7fffffff, 8, kGray) + fourRows,
        Header(1, 0x7fffffff, 1, kGray, /*interlaced=*/true) + fourRows,
        Header(26000, 27000, 8, kRgb) + oneByte,
        Header(715'827'882, 1, 8, kRgb) + oneByte,
        Header(30000, 30000, 16, kGray, /*interlaced=*/true) + oneByte,
        Header(1, 1, 8, kGray) + BigEndian(0x7fffffff) + "tEXtTitle",
        Header(1, 1, 8, kGray) + BigEndian(0x7fffffff) + "iCCPname",
        Header(1, 1, 8, kGray) + BigEndian(0x7fffffff) + "IDAT" + Deflated("\0\0"s),
        Header(26000, 27000, 1, kPalette) + twoColours + Chunk("IDAT", "\x78\x01"s + noise) + end,
        // A whole first pass, which reaches the last row, then junk: 8 MB of rows as stored, 256 MB as expanded.
        Header(8192, 8192, 1, kPalette, /*interlaced=*/true) + twoColours + Chunk("tRNS", "\x80") +
            Chunk("IDAT", DeflatedFilling("", '\0', 1024 * (1 + 128), /*finished=*/false) + noise.substr(0, 9000)) +
            end,
    };
    // The second profile claims a gigabyte: no more than the megabyte of text beside it could inflate to, but far more
    // than its own chunk can.
    const std::string text = Chunk("iTXt", "Comment\0\0\0\0\0"s + std::string(1'000'000, 't'));
    const auto withProfile = [&](const std::string& profile, const std::string& beside) {
        return Inserted(Inserted(Suite("basn2c08.png"), "IDAT", beside), "IDAT",
                        Chunk("iCCP", "icc\0\0"s + Deflated(profile)));
    };
    const auto claiming = [](uint32_t bytes) { return ColourProfile("RGB ").replace(0, 4, BigEndian(bytes)); };
    ASSERT_EQ(DecodePng(withProfile(ColourProfile("RGB "), text)).metadata.iccProfile, ColourProfile("RGB "));
    const std::string claimsProfile[] = {withProfile(claiming(0x7fff0000), ""),
                                         withProfile(claiming(1'000'000'000), text)};
    // Metadata that inflates to 40 MB: text, a packet or a profile past the limit is left out with a line saying so.
    constexpr size_t k40MB = 40 << 20;
    const auto deflatedText = [&](std::string_view keyword) {
        return Chunk("iTXt", std::string(keyword) + "\0\1\0\0\0"s + DeflatedFilling("", ' ', k40MB));
    };
    const std::string plain = Suite("basn2c08.png");
    const struct {
        std::string file;
        std::vector<std::string> leftOut;
    } bombs[] = {
        {Inserted(plain, "IDAT", deflatedText("Comment")),
         {"the text is larger than the 32 MB that the host keeps, and was left out"}},
        {Inserted(plain, "IDAT", deflatedText("XML:com.adobe.xmp")),
         {"the XMP packet is larger than the 32 MB that the host keeps, and was left out"}},
        {Inserted(plain, "IDAT", Chunk("iCCP", "icc\0\0"s + DeflatedFilling(claiming(k40MB), '\0', k40MB))),
         {"the colour profile is larger than the 32 MB that the host keeps, and was left out"}},
    };

    const int64_t peak = PeakResidentBytes();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT([&] { (void)DecodePng(cases[i]); },
                    testing::ThrowsMessage<Error>(testing::StrEq("it is damaged or not a picture")));
    }
    for (const std::string& file : claimsProfile) {
        const Document withoutProfile = DecodePng(file);
        EXPECT_EQ(withoutProfile.width, 32);
        EXPECT_EQ(withoutProfile.metadata.iccProfile, "");
        EXPECT_THAT(withoutProfile.metadata.leftOut, testing::ElementsAre(LeftOutAsDamaged("colour profile")));
    }
    for (size_t i = 0; i < std::size(bombs); ++i) {
        SCOPED_TRACE(i);
        const Document read = DecodePng(bombs[i].file);
        EXPECT_EQ(Fingerprint(read), 0x20362d9a3ff2e125ull);
        EXPECT_EQ(read.metadata.iccProfile, "");
        EXPECT_EQ(read.metadata.xmp, "");
        EXPECT_EQ(read.metadata.leftOut, bombs[i].leftOut);
    }
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT((PeakResidentBytes() - peak) / kMegabyte, 16);
}

// A side under 50 pixels is refused from the header, before a row is made: even where 64 MB of rows follow it, and
// whatever comes after them.
TEST_F(PngFile, RefusesAPictureOfASideUnderFiftyPixelsFromItsHeader) {
    const std::string end = Chunk("IEND", "");
    const std::string rows = Chunk("IDAT", DeflatedFilling("", '\0', size_t{64} << 20, /*finished=*/false)) + end;
    const auto flat = [&](uint32_t width, uint32_t height) {
        return Header(width, height, 8, kGray) + Chunk("IDAT", Deflated(std::string((width + 1) * height, '\0'))) + end;
    };
    const std::string tooSmall[] = {Header(1, 0x7fffffff, 8, kGray) + rows, Header(0x7fffffff, 1, 8, kGray) + rows,
                                    Header(1, 0x7fffffff, 1, kGray, /*interlaced=*/true) + rows, flat(49, 60),
                                    flat(60, 49)};
    const int64_t peak = PeakResidentBytes();
    for (size_t i = 0; i < std::size(tooSmall); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(
            [&] { (void)Load(tooSmall[i], RefuseTooSmall); },
            testing::ThrowsMessage<Error>(testing::StrEq("The picture must be at least 50 pixels wide and high.")));
    }
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT((PeakResidentBytes() - peak) / kMegabyte, 16);
    EXPECT_EQ(Load(flat(50, 50), RefuseTooSmall).width, 50);
}

TEST_F(PngFile, KeepsTheColourProfileCameraDataAndXmpPacketByteForByte) {
    const std::string profile = ColourProfile("RGB ");
    const std::string camera = CameraData(1);
    const std::string xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
    const std::string iccp = Chunk("iCCP", "Wide gamut\0\0"s + Deflated(profile));
    const std::string plain = Suite("basn2c08.png");
    const std::string before = Inserted(Inserted(Inserted(plain, "IDAT", iccp), "IDAT", Chunk("eXIf", camera)), "IDAT",
                                        Chunk("iTXt", Packet(xmp)));
    // XMP and camera data may also follow the pixels, and the XMP be compressed.
    const std::string after = Inserted(Inserted(Inserted(plain, "IDAT", iccp), "IEND", Chunk("eXIf", camera)), "IEND",
                                       Chunk("iTXt", "XML:com.adobe.xmp\0\1\0\0\0"s + Deflated(xmp)));
    for (const auto& [file, deflated] : {std::pair(before, false), std::pair(after, true)}) {
        const Document read = Load(file);
        EXPECT_EQ(Fingerprint(read), 0x20362d9a3ff2e125ull);
        EXPECT_TRUE(read.metadata.iccProfile == profile);
        EXPECT_EQ(read.metadata.exif, camera);
        EXPECT_EQ(read.metadata.xmp, xmp);

        // The file's gamma travels with its profile.
        const std::string written = EncodePicture(read, PictureFormat::Png);
        EXPECT_THAT(TypesOf(written), testing::ElementsAre("IHDR", "iCCP", "gAMA", "eXIf", "iTXt", "IDAT", "IEND"));
        EXPECT_EQ(DataOf(written, "gAMA"), DataOf(plain, "gAMA"));
        const std::string writtenProfile = DataOf(written, "iCCP");
        const size_t nameEnd = writtenProfile.find('\0');
        ASSERT_NE(nameEnd, std::string::npos);
        EXPECT_EQ(writtenProfile[nameEnd + 1], '\0') << "deflated";
        EXPECT_TRUE(Inflated(writtenProfile.substr(nameEnd + 2), profile.size()) == profile);
        EXPECT_EQ(DataOf(written, "eXIf"), camera);
        // A packet that was deflated is written deflated.
        const std::string packet = DataOf(written, "iTXt");
        if (deflated) {
            EXPECT_EQ(packet.substr(0, 22), "XML:com.adobe.xmp\0\1\0\0\0"s);
            EXPECT_EQ(Inflated(packet.substr(22), xmp.size()), xmp);
        } else {
            EXPECT_EQ(packet, Packet(xmp));
        }
    }
}

// The chunks of each type, data only, in their order.
std::vector<std::string> AllOf(std::string_view file, std::string_view type) {
    std::vector<std::string> bodies;
    for (size_t at = 8; at + 12 <= file.size(); at += 12 + LengthAt(file, at)) {
        if (file.substr(at + 4, 4) == type) {
            bodies.emplace_back(file.substr(at + 8, LengthAt(file, at)));
        }
    }
    return bodies;
}

// What a photographer wrote, before the pixels or after them, comes through as it was stored, and a text chunk that
// fails its checksum is passed over; the background colour is written at the depth of the file, and from a palette
// as its entry. Another format names what it leaves out.
TEST_F(PngFile, KeepsTheTextTimeAndBackgroundColourOfAPng) {
    const std::string author = "Author\0Ada Lovelace"s;
    const std::string description = "Description\0\0"s + Deflated("A cup of coffee, shaken.");
    const std::string copyright = "Copyright\0\0\0en\0Copyright\0\u00A9 2026 Ada"s;
    const std::string time = "\x07\xEA\x0C\x1D\x15\x28\x00"s;
    std::string broken = Chunk("tEXt", "Title\0Broken"s);
    broken.back() ^= 1;
    const std::string rgb =
        Inserted(Inserted(Inserted(Inserted(Inserted(Inserted(Suite("basn2c08.png"), "IDAT", Chunk("tEXt", author)),
                                                     "IDAT", Chunk("bKGD", "\0\x10\0\x20\0\x30"s)),
                                            "IDAT", broken),
                                   "IEND", Chunk("zTXt", description)),
                          "IEND", Chunk("iTXt", copyright)),
                 "IEND", Chunk("tIME", time));
    const Document read = Load(rgb);
    const std::string written = EncodePicture(read, PictureFormat::Png);
    EXPECT_THAT(AllOf(written, "tEXt"), testing::ElementsAre(author));
    EXPECT_THAT(AllOf(written, "zTXt"), testing::ElementsAre(description));
    EXPECT_THAT(AllOf(written, "iTXt"), testing::ElementsAre(copyright));
    EXPECT_THAT(AllOf(written, "tIME"), testing::ElementsAre(time));
    EXPECT_THAT(AllOf(written, "bKGD"), testing::ElementsAre("\0\x10\0\x20\0\x30"s));
    std::vector<std::string> leftOut;
    (void)EncodePicture(read, PictureFormat::Jpeg, &leftOut);
    EXPECT_THAT(leftOut, testing::ElementsAre("the file's text, time stamp and background colour were left out, as "
                                              "only a PNG file holds them"));
    Document sixteen = Convert(read, RGB16, false);
    EXPECT_THAT(AllOf(EncodePicture(sixteen, PictureFormat::Png), "bKGD"),
                testing::ElementsAre("\x10\x10\x20\x20\x30\x30"s));

    std::string palette = Suite("basn3p08.png");
    const size_t entry = ChunkAt(palette, "PLTE") + 8 + 3 * 7;
    const std::string seventh = palette.substr(entry, 3);
    palette = Inserted(palette, "IDAT", Chunk("bKGD", "\7"s));
    EXPECT_THAT(AllOf(EncodePicture(Load(palette), PictureFormat::Png), "bKGD"),
                testing::ElementsAre("\0"s + seventh[0] + "\0"s + seventh[1] + "\0"s + seventh[2]));
}

// Compressed text is inflated under the host's limit, only counted, and kept as stored only when its stream is whole;
// past the limit all text is left out, as plain text is, and camera data past it too. What cannot be inflated is left
// out alone, each kind with its line, and nothing of the rest is made meanwhile.
TEST_F(PngFile, KeepsCompressedTextOnlyWhenItIsWholeAndWithinTheLimitAndCameraDataOnlyWithinIt) {
    const std::string plain = Suite("basn2c08.png");
    const std::string author = Chunk("tEXt", "Author\0Ada"s);
    const std::string fine = Chunk("zTXt", "Title\0\0"s + Deflated("Coffee"));
    const std::string twentyMegabytes = DeflatedFilling("", ' ', size_t{20} << 20);
    const std::string thirtyThree = Chunk("zTXt", "Comment\0\0"s + DeflatedFilling("", ' ', size_t{33} << 20));
    const std::string cutTwenty = twentyMegabytes.substr(0, twentyMegabytes.size() - 8);
    const std::string junk = "\x78\x9c"s + std::string(200, '\x55');
    const auto with = [&](std::initializer_list<std::string> chunks) {
        std::string file = plain;
        for (const std::string& chunk : chunks) {
            file = Inserted(file, "IEND", chunk);
        }
        return file;
    };
    const std::string tooLarge = LeftOutAsTooLarge("text");
    const std::string damaged = LeftOutAsDamaged("text");
    const struct {
        std::string file;
        std::vector<std::string> text;  // the chunks written back
        std::vector<std::string> leftOut;
    } cases[] = {
        {with({author, fine}), {author, fine}, {}},
        {with({author, thirtyThree}), {}, {tooLarge}},
        {with({fine, Chunk("zTXt", "A\0\0"s + twentyMegabytes), Chunk("zTXt", "B\0\0"s + twentyMegabytes)}),
         {},
         {tooLarge}},
        {with({Chunk("iTXt", "A\0\1\0\0\0"s + twentyMegabytes), Chunk("iTXt", "B\0\1\0en\0\0"s + twentyMegabytes)}),
         {},
         {tooLarge}},
        {with({author, Chunk("zTXt", "Comment\0\0"s + junk), fine}), {author, fine}, {damaged}},
        // Whatever follows the end of a stream is kept with it, as stored.
        {with({Chunk("zTXt", "Comment\0\0"s + Deflated("Coffee") + junk)}),
         {Chunk("zTXt", "Comment\0\0"s + Deflated("Coffee") + junk)},
         {}},
        {with({author, Chunk("zTXt", "Comment\0\1"s + Deflated("Coffee"))}), {author}, {damaged}},
        {with({Chunk("zTXt", "Comment\0\0"s + Deflated("Coffee").substr(0, 6)), fine}), {fine}, {damaged}},
        // Cut streams cost what they inflate to, so that no number of them makes the text be inflated on and on.
        {with({Chunk("zTXt", "A\0\0"s + cutTwenty), Chunk("zTXt", "B\0\0"s + cutTwenty), fine}),
         {},
         {damaged, tooLarge}},
        {with({Chunk("iTXt", "Comment\0\1\0\0\0"s + junk), fine}), {fine}, {damaged}},
        {with({Chunk("iTXt", "Comment\0\1\1\0\0"s + Deflated("Coffee")), fine}), {fine}, {damaged}},
        {with({Chunk("iTXt", "Comment\0\2\0\0\0Coffee"s), fine}), {fine}, {damaged}},
        {with({Chunk("iTXt", "XML:com.adobe.xmp\0\1\0\0\0"s + junk), fine}), {fine}, {LeftOutAsDamaged("XMP packet")}},
        {with({Chunk("eXIf", "XX\0*\0\0\0\x08"s), author}), {author}, {LeftOutAsDamaged("camera data")}},
    };
    const int64_t peak = PeakResidentBytes();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Document read = DecodePng(cases[i].file);
        EXPECT_EQ(Fingerprint(read), 0x20362d9a3ff2e125ull);
        EXPECT_EQ(read.metadata.exif, "");
        EXPECT_EQ(read.metadata.leftOut, cases[i].leftOut);
        const std::string written = EncodePicture(read, PictureFormat::Png);
        std::vector<std::string> text;
        for (const std::string_view type : {"tEXt", "zTXt", "iTXt"}) {
            for (const std::string& data : AllOf(written, type)) {
                text.push_back(Chunk(type, data));
            }
        }
        EXPECT_THAT(text, testing::UnorderedElementsAreArray(cases[i].text));
    }
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT((PeakResidentBytes() - peak) / kMegabyte, 16);

    // Built in place, so that the file is held once before it is read.
    const size_t end = ChunkAt(plain, "IEND");
    const size_t exifBytes = kLargestKeptMetadata + 1;
    std::string large;
    large.reserve(plain.size() + 12 + exifBytes);
    large.assign(plain, 0, end);
    large += BigEndian(static_cast<uint32_t>(exifBytes)) + "eXIfMM\0*"s;
    large.append(exifBytes - 4, '\0');
    large += BigEndian(crc32(0, reinterpret_cast<const Bytef*>(large.data() + end + 4), exifBytes + 4));
    large.append(plain, end);
    const int64_t before = PeakResidentBytes();
    const Document read = DecodePng(large);
    EXPECT_LT((PeakResidentBytes() - before) / kMegabyte, 16);
    EXPECT_EQ(read.metadata.exif, "");
    EXPECT_THAT(read.metadata.leftOut, testing::ElementsAre(LeftOutAsTooLarge("camera data")));
}

// An ancillary chunk that the host leaves out for its size, whatever it holds, is never held: a file of one costs
// what the picture does. Nor is a profile or compressed text beyond what tells whether it is kept: it inflates past the
// limit, ends, or is damaged, and the rest is passed over; a profile or XMP packet is inflated up to the end of its
// stream, whatever follows. Its checksum is still proven, and still tells a chunk that is left out with its line from a
// damaged one that is passed over.
TEST_F(PngFile, HoldsNoChunkThatItLeavesOutForItsSizeAlone) {
    const std::string plain = Suite("basn2c08.png");
    constexpr size_t kChunkBytes = kLargestKeptMetadata + (size_t{8} << 20);
    const std::filesystem::path path = folder_ / "picture.png";
    // Written a piece at a time, so that nothing of the chunk's size is ever held. Past its head the chunk holds 'q',
    // which is no zlib stream.
    const auto write = [&](std::string_view type, std::string_view head, std::string_view before, bool holds) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const size_t at = ChunkAt(plain, before);
        const std::string framed =
            BigEndian(static_cast<uint32_t>(kChunkBytes)) + std::string(type) + std::string(head);
        file << plain.substr(0, at) << framed;
        uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(framed.data() + 4), framed.size() - 4);
        const std::string piece(size_t{1} << 20, 'q');
        for (size_t left = kChunkBytes - head.size(); left > 0;) {
            const size_t now = std::min(left, piece.size());
            file.write(piece.data(), static_cast<std::streamsize>(now));
            checksum = crc32(checksum, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(now));
            left -= now;
        }
        file << BigEndian(static_cast<uint32_t>(checksum) ^ (holds ? 0 : 1)) << plain.substr(at);
    };
    const std::string bomb = DeflatedFilling("", ' ', kChunkBytes);
    const std::string profile = ColourProfile("RGB ");
    const std::string xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
    const struct {
        std::string_view type;
        std::string head;
        std::string_view before;
        bool checksumHolds;
        std::vector<std::string> leftOut;
        std::string kept = {};  // the profile or XMP packet
    } cases[] = {
        {"eXIf", "MM\0*"s, "IDAT", true, {LeftOutAsTooLarge("camera data")}},
        {"eXIf", "MM\0*"s, "IEND", false, {}},
        {"tEXt", "Comment\0"s, "IEND", true, {LeftOutAsTooLarge("text")}},
        {"tEXt", "Comment\0"s, "IDAT", false, {}},
        {"quIt", "", "IDAT", true, {}},
        {"quIt", "", "IEND", false, {}},
        // libpng refuses a palette of so many entries, but in a picture of colours, and reads no end marker's data.
        {"PLTE", "", "IDAT", true, {}},
        {"IEND", "", "IEND", true, {}},
        {"zTXt", "Comment\0\0"s + bomb, "IDAT", true, {LeftOutAsTooLarge("text")}},
        {"zTXt", "Comment\0\0"s, "IEND", true, {LeftOutAsDamaged("text"), LeftOutAsTooLarge("text")}},
        {"zTXt", "Comment\0\1"s, "IEND", true, {LeftOutAsDamaged("text"), LeftOutAsTooLarge("text")}},
        {"zTXt", "Comment\0\0"s + bomb, "IEND", false, {}},
        // Text is kept as stored: a short stream that the rest of a large chunk follows is too large all the same.
        {"zTXt", "Comment\0\0"s + Deflated("Coffee"), "IEND", true, {LeftOutAsTooLarge("text")}},
        {"iTXt", "Comment\0\1\0en\0\0"s + bomb, "IEND", true, {LeftOutAsTooLarge("text")}},
        {"iTXt", "Comment\0\1\0\0\0"s, "IDAT", true, {LeftOutAsDamaged("text"), LeftOutAsTooLarge("text")}},
        {"iTXt", "Comment\0\2\0\0\0"s, "IDAT", true, {LeftOutAsDamaged("text"), LeftOutAsTooLarge("text")}},
        {"iTXt", "Comment\0\0\0\0\0"s, "IDAT", true, {LeftOutAsTooLarge("text")}},
        {"iTXt", "XML:com.adobe.xmp\0\1\0\0\0"s + bomb, "IEND", true, {LeftOutAsTooLarge("XMP packet")}},
        {"iTXt", "XML:com.adobe.xmp\0\1\0\0\0"s, "IEND", true, {LeftOutAsDamaged("XMP packet")}},
        {"iTXt", "XML:com.adobe.xmp\0\1\0\0\0"s + Deflated(xmp), "IEND", true, {}, xmp},
        {"iCCP", "icc\0\0"s + bomb, "IDAT", true, {LeftOutAsTooLarge("colour profile")}},
        {"iCCP", "icc\0\0"s, "IDAT", true, {LeftOutAsDamaged("colour profile")}},
        {"iCCP", "icc\0\0"s + Deflated(profile), "IDAT", true, {}, profile},
        {"iCCP", "icc\0\0"s + Deflated(profile), "IDAT", false, {}},
    };
    constexpr int64_t kMegabyte = 1 << 20;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        write(cases[i].type, cases[i].head, cases[i].before, cases[i].checksumHolds);
        const int64_t peak = PeakResidentBytes();
        const Document read = LoadPicture(path);
        EXPECT_LT((PeakResidentBytes() - peak) / kMegabyte, 16);
        EXPECT_EQ(Fingerprint(read), 0x20362d9a3ff2e125ull);
        EXPECT_EQ(read.metadata.exif, "");
        EXPECT_THAT(read.metadata.pngText, testing::IsEmpty());
        EXPECT_EQ(read.metadata.leftOut, cases[i].leftOut);
        EXPECT_TRUE(read.metadata.iccProfile + read.metadata.xmp == cases[i].kept);
    }
}

// Empty blocks of a zlib stream give nothing for any number of bytes: a stream is read no further than one of the most
// that the host keeps takes, and is damaged past that.
TEST_F(PngFile, ReadsAStreamNoFurtherThanOneOfTheMostThatItKeepsTakes) {
    const std::string plain = Suite("basn2c08.png");
    const std::filesystem::path path = folder_ / "picture.png";
    constexpr size_t kMegabyte = size_t{1} << 20;
    constexpr char kEmptyBlock[] = "\0\0\0\xFF\xFF";  // stored, of no bytes
    std::string blocks;
    for (size_t i = 0; i < kMegabyte / 5; ++i) {
        blocks.append(kEmptyBlock, 5);
    }
    const auto write = [&](std::string_view type, const std::string& head, std::string_view before) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const size_t at = ChunkAt(plain, before);
        const std::string data = head + "\x78\x01";  // and the blocks
        const std::string framed =
            BigEndian(static_cast<uint32_t>(data.size() + 96 * blocks.size())) + std::string(type) + data;
        file << plain.substr(0, at) << framed;
        uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(framed.data() + 4), framed.size() - 4);
        for (int i = 0; i < 96; ++i) {
            file << blocks;
            checksum = crc32(checksum, reinterpret_cast<const Bytef*>(blocks.data()), blocks.size());
        }
        file << BigEndian(static_cast<uint32_t>(checksum)) << plain.substr(at);
    };
    const struct {
        std::string_view type;
        std::string head;
        std::string_view before;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"zTXt", "Comment\0\0"s, "IEND", {LeftOutAsDamaged("text"), LeftOutAsTooLarge("text")}},
        {"iTXt", "XML:com.adobe.xmp\0\1\0\0\0"s, "IEND", {LeftOutAsDamaged("XMP packet")}},
        {"iCCP", "icc\0\0"s, "IDAT", {LeftOutAsDamaged("colour profile")}},
    };
    for (const auto& [type, head, before, leftOut] : cases) {
        SCOPED_TRACE(type);
        write(type, head, before);
        const int64_t peak = PeakResidentBytes();
        const Document read = LoadPicture(path);
        EXPECT_LT((PeakResidentBytes() - peak) / int64_t{kMegabyte}, (kLargestKeptMetadata >> 20) + 16);
        EXPECT_EQ(Fingerprint(read), 0x20362d9a3ff2e125ull);
        EXPECT_EQ(read.metadata.leftOut, leftOut);
    }
}

// Nor are many chunks each within the limit, where none can be kept for what they hold: text past the total that the
// host keeps, camera data, a profile or an XMP packet after the first, chunks that nothing reads, and those whose
// checksum is wrong. What is kept is held and kept as it was, and the lines are those of a file read whole.
TEST_F(PngFile, HoldsNoneOfManyChunksThatItCannotKeep) {
    const std::string plain = Suite("basn2c08.png");
    constexpr size_t kMegabyte = size_t{1} << 20;
    constexpr size_t kChunkBytes = 20 * kMegabyte;
    const std::filesystem::path path = folder_ / "picture.png";
    // Chunks of a kind, each of `bytes` whose data holds 'q' past its head: written a piece at a time before the end.
    struct Chunks {
        std::string_view type;
        std::string head;
        int count = 6;
        size_t bytes = kChunkBytes;
        bool checksumHolds = true;
    };
    const auto write = [&](std::string_view place, const std::string& before, const std::vector<Chunks>& runs) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const size_t end = ChunkAt(plain, place);
        file << plain.substr(0, end) << before;
        const std::string piece(kMegabyte, 'q');
        for (const Chunks& run : runs) {
            for (int i = 0; i < run.count; ++i) {
                const std::string framed =
                    BigEndian(static_cast<uint32_t>(run.bytes)) + std::string(run.type) + run.head;
                file << framed;
                uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(framed.data() + 4), framed.size() - 4);
                for (size_t left = run.bytes - run.head.size(); left > 0;) {
                    const size_t now = std::min(left, piece.size());
                    file.write(piece.data(), static_cast<std::streamsize>(now));
                    checksum = crc32(checksum, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(now));
                    left -= now;
                }
                file << BigEndian(static_cast<uint32_t>(checksum) ^ (run.checksumHolds ? 0 : 1));
            }
        }
        file << plain.substr(end);
    };
    const std::string author = Chunk("tEXt", "Author\0Ada"s);
    const std::string camera = CameraData(1);
    const std::string profile = ColourProfile("RGB ");
    const std::string xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
    const std::string tooLarge = LeftOutAsTooLarge("text");
    const Chunks overTheLimit{.type = "tEXt", .head = "Comment\0"s, .count = 1, .bytes = kLargestKeptMetadata + 1};
    const struct {
        std::string before;  // chunks of a few bytes
        std::vector<Chunks> runs;
        size_t held;  // in megabytes: what the host keeps, or must read to tell whether it does
        std::vector<std::string> leftOut;
        std::vector<std::string> text = {};  // the chunks kept
        std::string kept = {};               // the camera data, profile and XMP packet
        std::string_view place = "IEND";     // the chunk that they all come before
    } cases[] = {
        {author, {{.type = "quIt", .head = ""}, {.type = "sPLT", .head = "Palette\0"s}}, 0, {}, {author}},
        {author, {overTheLimit, {.type = "tEXt", .head = "Comment\0"s}}, 0, {tooLarge}},
        {author, {overTheLimit, {.type = "zTXt", .head = "Comment\0\0"s + Deflated("Coffee")}}, 0, {tooLarge}},
        {author, {overTheLimit, {.type = "iTXt", .head = "Comment\0\0\0\0\0"s}}, 0, {tooLarge}},
        {Chunk("eXIf", camera), {{.type = "eXIf", .head = "MM\0*"s}}, 0, {}, {}, camera},
        {Chunk("iCCP", "icc\0\0"s + Deflated(profile)),
         {{.type = "iCCP", .head = "icc\0\0"s}},
         0,
         {},
         {},
         profile,
         "IDAT"},
        {Chunk("iTXt", "XML:com.adobe.xmp\0\0\0\0\0"s + xmp),
         {{.type = "iTXt", .head = "XML:com.adobe.xmp\0\0\0\0\0"s}},
         0,
         {},
         {},
         xmp},
        // The first chunk of text within the limit is kept until a later one passes it.
        {author, {{.type = "tEXt", .head = "Comment\0"s}}, 20, {tooLarge}},
        // Nor is a chunk whose checksum proves wrong, once it is read.
        {author,
         {{.type = "tEXt", .head = "Comment\0"s, .count = 3, .checksumHolds = false},
          {.type = "eXIf", .head = "MM\0*"s, .count = 3, .checksumHolds = false},
          {.type = "iTXt", .head = "XML:com.adobe.xmp\0\0\0\0\0"s, .count = 3, .checksumHolds = false}},
         20,
         {},
         {author}},
        {author, {{.type = "iTXt", .head = "Comment\0\0\0\0\0"s}}, 40, {tooLarge}},
        {author, {{.type = "zTXt", .head = "Comment\0\0"s + Deflated("Coffee")}}, 40, {tooLarge}},
        // A damaged stream costs its stored bytes all the same.
        {author, {{.type = "zTXt", .head = "Comment\0\0"s}}, 40, {LeftOutAsDamaged("text"), tooLarge}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        write(cases[i].place, cases[i].before, cases[i].runs);
        // The cases hold more and more, so that the peak grows by at most what each holds.
        const int64_t peak = PeakResidentBytes();
        const Document read = LoadPicture(path);
        EXPECT_LT((PeakResidentBytes() - peak) / int64_t{kMegabyte}, cases[i].held + 16);
        EXPECT_EQ(Fingerprint(read), 0x20362d9a3ff2e125ull);
        EXPECT_EQ(read.metadata.leftOut, cases[i].leftOut);
        EXPECT_TRUE(read.metadata.exif + read.metadata.iccProfile + read.metadata.xmp == cases[i].kept);
        std::vector<std::string> text;
        for (const PngChunk& chunk : read.metadata.pngText) {
            text.push_back(Chunk(chunk.type, chunk.data));
        }
        EXPECT_EQ(text, cases[i].text);
    }
}

// Nor is anything past where the chunks end: bytes after the end marker, the rest of a chunk that the file cuts short
// after the pixels, which it reads without its end marker, and what follows a misplaced chunk, which it refuses.
TEST_F(PngFile, HoldsNothingPastWhereItsChunksEnd) {
    const std::string plain = Suite("basn2c08.png");
    const std::filesystem::path path = folder_ / "picture.png";
    constexpr size_t kMegabyte = size_t{1} << 20;
    // The head, then 40 MB of 'q', before the chunk `before` or at the end.
    const auto write = [&](std::string_view before, const std::string& head) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const size_t at = before.empty() ? plain.size() : ChunkAt(plain, before);
        file << plain.substr(0, at) << head;
        const std::string piece(kMegabyte, 'q');
        for (int i = 0; i < 40; ++i) {
            file << piece;
        }
        file << plain.substr(at);
    };
    const struct {
        const char* name;
        std::string_view before;
        std::string head;
        bool damaged;
    } cases[] = {
        {"after the end marker", "", "", false},
        {"a chunk cut short", "IEND", BigEndian(0x7FFFFFFF) + "quIt", false},
        {"after pixel data out of place", "IEND", Chunk("tEXt", "Title\0Harbour"s) + Chunk("IDAT", "x"), true},
    };
    for (const auto& [name, before, head, damaged] : cases) {
        SCOPED_TRACE(name);
        write(before, head);
        const int64_t peak = PeakResidentBytes();
        if (damaged) {
            EXPECT_THAT([&] { (void)LoadPicture(path); },
                        testing::ThrowsMessage<Error>(testing::HasSubstr("it is damaged or not a picture")));
        } else {
            EXPECT_EQ(Fingerprint(LoadPicture(path)), 0x20362d9a3ff2e125ull);
        }
        EXPECT_LT((PeakResidentBytes() - peak) / int64_t{kMegabyte}, 16);
    }
}

// The header and checksum of a chunk are held in place, and the whole of a small one: so a file of many a memory page
// apart would cost a page each, however little the host keeps of them. Past the most that it reads, it is refused,
// having held no more than those.
TEST_F(PngFile, RefusesMoreAncillaryChunksThanItReadsAtTheirCost) {
    const std::string plain = Suite("basn2c08.png");
    const std::string page = Chunk("quIt", std::string(kPageBytes - 12, 'q'));  // with its length, type and checksum
    const std::filesystem::path path = folder_ / "picture.png";
    const auto write = [&](int chunks) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const size_t end = ChunkAt(plain, "IEND");
        file << plain.substr(0, end);
        for (int i = 0; i < chunks; ++i) {
            file << page;
        }
        file << plain.substr(end);
    };
    write(40'000);
    const int64_t peak = PeakResidentBytes();
    EXPECT_THAT([&] { (void)LoadPicture(path); },
                testing::ThrowsMessage<Error>(testing::EndsWith(
                    ": it has more ancillary chunks than the host reads, at most those on 16384 of its 4 KB pages")));
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT(PeakResidentBytes() - peak, int64_t{kMostPagesOfPieces} * int64_t{kPageBytes} + 16 * kMegabyte);
    write(kMostPagesOfPieces - 8);  // beside the picture's own
    EXPECT_EQ(Fingerprint(LoadPicture(path)), 0x20362d9a3ff2e125ull);
}

// The reader passes over the data of chunks that can count for nothing, and reads the rest: so a PNG reads from what it
// kept as from the whole file, whatever its chunks hold, in whatever order and number, right or wrong by their
// checksums, past the text that the host keeps or within it, and however the file is damaged by changed bytes or a cut.
TEST_F(PngFile, ReadsFromWhatItsReaderKeepsAsFromTheWholeFileWhateverItsChunksHold) {
    const std::string pictures[] = {Suite("basn2c08.png"), Suite("basn3p08.png")};
    std::minstd_rand random(38);
    const auto below = [&](size_t count) { return static_cast<size_t>(random() % count); };
    const auto junk = [&](size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) {  // zeros among them, which end keywords and fields
            byte = below(8) == 0 ? '\0' : static_cast<char>(below(256));
        }
        return bytes;
    };
    const std::string profile = ColourProfile("RGB ");
    const std::string xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
    // Of a size that is passed over, and now and then one that is not.
    const auto filling = [&] { return junk(below(4) == 0 ? below(200) : (size_t{16} << 10) + below(40000)); };
    const auto chunk = [&] {
        const std::string fill = filling();
        switch (below(12)) {
            case 0: return Chunk("tEXt", "Comment\0"s + fill);
            case 1: return Chunk("zTXt", "Comment\0\0"s + (below(2) ? Deflated(fill) : Deflated("Coffee") + fill));
            case 2: return Chunk("iTXt", "Comment\0\0\0\0\0"s + fill);
            case 3: return Chunk("iTXt", "Comment\0\1\0en\0\0"s + Deflated(fill));
            case 4: return Chunk("iTXt", "XML:com.adobe.xmp\0\0\0\0\0"s + (below(2) ? xmp : fill));
            case 5: return Chunk("eXIf", (below(2) ? "MM\0*"s : ""s) + fill);
            case 6: return Chunk("iCCP", "icc\0\0"s + (below(2) ? Deflated(profile) : fill));
            case 7: return Chunk("tRNS", fill.substr(0, below(2) ? 16 : fill.size()));
            case 8: return Chunk(std::array{"pHYs", "gAMA", "tIME", "bKGD", "sRGB"}[below(5)], fill);
            case 9: return Chunk("sPLT", "Palette\0\x08"s + fill);
            case 10: return Chunk("quIt", fill);
            default: return Chunk("fdAT", fill);
        }
    };
    // The outcome of decoding, as far as it goes.
    const auto outcome = [](std::string_view file) {
        try {
            const Document read = DecodePng(file);
            std::string joined = std::to_string(read.width) + "x" + std::to_string(read.height) + read.metadata.exif +
                                 read.metadata.xmp + read.metadata.iccProfile;
            for (const std::string& line : read.metadata.leftOut) {
                joined += "|" + line;
            }
            for (const PngChunk& text : read.metadata.pngText) {
                joined += "|" + text.type + text.data;
            }
            if (read.metadata.pngColour) {
                joined += "|" + read.metadata.pngColour->gamma + read.metadata.pngColour->primaries +
                          read.metadata.pngColour->intent;
            }
            if (read.metadata.pngBackground) {
                joined += "|" + std::to_string(read.metadata.pngBackground->samples[0]);
            }
            return joined + "|" + std::to_string(Fingerprint(read));
        } catch (const Error& error) {
            return "refused: "s + error.what();
        }
    };
    const std::filesystem::path path = folder_ / "trial.png";
    int refused = 0;
    for (int trial = 0; trial < 160; ++trial) {
        std::string file = pictures[trial % std::size(pictures)];
        // Text within what the host keeps, which the next chunk of text may pass.
        if (trial % 10 == 0) {
            const size_t bytes = kLargestKeptMetadata - 128 - 8 - below(120000);
            file = Inserted(file, "IDAT", Chunk("tEXt", "Comment\0"s + std::string(bytes, 'q')));
        }
        for (size_t count = 1 + below(8); count > 0; --count) {
            std::string inserted = chunk();
            if (below(4) == 0) {
                inserted.back() ^= 1;
            }
            file = Inserted(file, std::array{"IDAT", "IEND", "PLTE"}[below(trial % 2 == 0 ? 2 : 3)], inserted);
        }
        Testing::DamageAtRandom(file, random);
        SCOPED_TRACE(trial);
        const std::string whole = outcome(file);
        EXPECT_EQ(Testing::OutcomeAsRead(path, file, outcome), whole);
        refused += whole.starts_with("refused");
    }
    EXPECT_GT(refused, 10);
    EXPECT_LT(refused, 150);
}

// A profile travels only with the colours it describes, and one that libpng finds unfit costs the file nothing.
TEST_F(PngFile, KeepsAProfileOnlyWhereItDescribesTheFilesColours) {
    const std::string plain = Suite("basn2c08.png");
    const auto withProfile = [](const std::string& file, const std::string& profile) {
        return Inserted(file, "IDAT", Chunk("iCCP", "icc\0\0"s + Deflated(profile)));
    };
    EXPECT_EQ(Load(withProfile(plain, ColourProfile("GRAY"))).metadata.iccProfile, "");
    EXPECT_EQ(Load(withProfile(Suite("basn0g08.png"), ColourProfile("RGB "))).metadata.iccProfile, "");
    EXPECT_EQ(Load(withProfile(Suite("basn0g08.png"), ColourProfile("GRAY"))).metadata.iccProfile,
              ColourProfile("GRAY"));

    const struct {
        ImageMode mode;
        std::string profile;
        bool kept;
    } cases[] = {
        {Gray8, ColourProfile("GRAY"), true},   {RGB16, ColourProfile("RGB "), true},
        {Gray16, ColourProfile("RGB "), false}, {RGB8, ColourProfile("GRAY"), false},
        {CMYK8, ColourProfile("CMYK"), false},  {RGB8, ColourProfile("RGB ").substr(0, 140), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Document document = Textured(cases[i].mode, /*hasTransparency=*/true);
        document.metadata.iccProfile = cases[i].profile;
        const std::string written = EncodePicture(document, PictureFormat::Png);
        EXPECT_EQ(std::ranges::count(TypesOf(written), "iCCP"), cases[i].kept ? 1 : 0);
        EXPECT_EQ(Load(written).pixels, Load(EncodePicture(Textured(cases[i].mode, true), PictureFormat::Png)).pixels);
    }
}

// The gamma, primaries and intent hold for the file's colours, as a profile does: they are kept as stored where a
// profile of the same colours would be, and only if they come before the pixels, where they count.
TEST_F(PngFile, KeepsTheGammaPrimariesAndIntentWhereItWouldKeepTheProfile) {
    const std::string primaries =
        Chunk("cHRM", BigEndian(31270) + BigEndian(32900) + BigEndian(64000) + BigEndian(33000) + BigEndian(30000) +
                          BigEndian(60000) + BigEndian(15000) + BigEndian(6000));
    const std::string intent = Chunk("sRGB", "\1"s);
    const std::string colour = Suite("basn2c08.png");  // with a gamma of 1.0
    const std::string gray = Suite("basn0g08.png");
    ASSERT_THAT(TypesOf(colour), testing::Contains("gAMA"));
    const auto written = [&](const std::string& file, std::optional<ImageMode> mode = {}) {
        Document document = Load(file);
        return EncodePicture(mode ? Convert(document, *mode, false) : document, PictureFormat::Png);
    };
    Document profiled = Load(Inserted(Inserted(colour, "IDAT", primaries), "IDAT", intent));
    profiled.metadata.iccProfile = ColourProfile("RGB ");
    const struct {
        const char* what;
        std::string output;
        std::vector<std::string> kept;
    } cases[] = {
        {"all three", written(Inserted(Inserted(colour, "IDAT", primaries), "IDAT", intent)), {"gAMA", "cHRM", "sRGB"}},
        {"beside a profile, which stands for the intent",
         EncodePicture(profiled, PictureFormat::Png),
         {"gAMA", "cHRM"}},
        {"gray", written(gray), {"gAMA"}},
        {"colour turned gray", written(colour, Gray8), {}},
        {"gray turned colour", written(gray, RGB16), {}},
        {"after the pixels", written(Inserted(WithoutGamma(colour), "IEND", primaries)), {}},
    };
    for (const auto& [what, output, kept] : cases) {
        SCOPED_TRACE(what);
        std::vector<std::string> types = TypesOf(output);
        std::erase_if(types,
                      [](const std::string& type) { return type != "gAMA" && type != "cHRM" && type != "sRGB"; });
        EXPECT_EQ(types, kept);
    }
    EXPECT_EQ(DataOf(cases[0].output, "gAMA"), DataOf(colour, "gAMA"));
    EXPECT_EQ(DataOf(cases[0].output, "cHRM"), primaries.substr(8, 32));
    EXPECT_EQ(DataOf(cases[0].output, "sRGB"), "\1");
}

// Camera data that says the picture lies turned: it comes upright, and then the camera data says upright.
TEST_F(PngFile, TurnsThePictureUprightAsItsCameraDataSays) {
    const Document stored = Textured(RGB8, /*hasTransparency=*/false);
    const std::string file = Inserted(EncodePng(stored), "IDAT", Chunk("eXIf", CameraData(6)));
    const Document upright = Load(file);
    ASSERT_EQ(upright.width, stored.height);
    ASSERT_EQ(upright.height, stored.width);
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            ASSERT_EQ(std::memcmp(&upright.pixels[upright.OffsetOf(x, y)],
                                  &stored.pixels[stored.OffsetOf(y, stored.height - 1 - x)], 3),
                      0)
                << x << ", " << y;
        }
    }
    std::string uprightCamera = CameraData(6);
    uprightCamera[kOrientationAt + 1] = 1;
    EXPECT_EQ(upright.metadata.exif, uprightCamera);
    EXPECT_EQ(DataOf(EncodePng(upright), "eXIf"), uprightCamera);
}

TEST_F(PngFile, WritesEveryModeSoThatItReadsBackAsBefore) {
    const struct {
        ImageMode mode;
        bool hasTransparency;
        Expected expected;
    } cases[] = {
        {Gray8, false, {Gray8, false, 0x648cfc983b6af53cull}},   {Gray8, true, {Gray8, true, 0x88231de296abc44cull}},
        {Gray16, false, {Gray16, false, 0xc3846aa05c499b01ull}}, {Gray16, true, {Gray16, true, 0x78601a244611dd06ull}},
        {Gray32, false, {Gray16, false, 0xc3846aa05c499b01ull}}, {Gray32, true, {Gray16, true, 0x78601a244611dd06ull}},
        {RGB8, false, {RGB8, false, 0xa4cadb4adf3ee508ull}},     {RGB8, true, {RGB8, true, 0x14dd1e9b1965ffddull}},
        {RGB16, false, {RGB16, false, 0xbd51737bed943448ull}},   {RGB16, true, {RGB16, true, 0x46cd97183701d8c7ull}},
        {RGB32, false, {RGB16, false, 0xbd51737bed943448ull}},   {RGB32, true, {RGB16, true, 0x46cd97183701d8c7ull}},
        {CMYK8, false, {RGB8, false, 0x8ab69fb72cf1eb83ull}},    {CMYK8, true, {RGB8, true, 0x9191021b9e832c12ull}},
        {CMYK16, false, {RGB16, false, 0x5c7e583f8555d6fbull}},  {CMYK16, true, {RGB16, true, 0xe6654499d85b8d1aull}},
        {Lab8, false, {RGB8, false, 0xeeceef79b38df018ull}},     {Lab8, true, {RGB8, true, 0x5aa9248e072b16bfull}},
        {Lab16, false, {RGB16, false, 0x6117f12486a5231eull}},   {Lab16, true, {RGB16, true, 0xc3f345b078c39ec1ull}},
    };
    for (const auto& [mode, hasTransparency, expected] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << (hasTransparency ? " with transparency" : ""));
        Expected withResolution = expected;
        withResolution.horizontalResolution = 299.9994;
        withResolution.verticalResolution = 150.0124;
        const Document written = Textured(mode, hasTransparency);
        const Document read = Load(EncodePicture(written, PictureFormat::Png));
        ExpectRead(read, withResolution);
        // A mode that PNG holds comes back sample for sample.
        EXPECT_EQ(read.pixels == written.pixels, mode == expected.mode);
    }
}

TEST_F(PngFile, WritesAPictureOfAnyWidthAndRefusesOneWithoutPixels) {
    Document wide = Document::Blank(RGB8, 1'000'001, 2);
    for (size_t sample = 0; sample < wide.pixels.size(); sample += 7) {
        wide.pixels[sample] = static_cast<uint8_t>(sample / 7);
    }
    const Document read = DecodePng(EncodePng(wide));
    EXPECT_EQ(read.width, wide.width);
    EXPECT_TRUE(read.pixels == wide.pixels);

    EXPECT_THROW((void)EncodePng(Document::Blank(Gray8, 0, 0)), Error);
}

TEST_F(PngFile, BandsDeflatedApartMakeOneStreamThatAnyReaderTakes) {
    Document noise = Document::Blank(RGB16, 700, 900, /*hasTransparency=*/false);
    std::minstd_rand random(17);
    for (size_t sample = 0; sample < noise.pixels.size(); sample += 2) {
        const auto value = static_cast<uint16_t>(random() % (kLargest16 + 1));
        std::memcpy(&noise.pixels[sample], &value, sizeof value);
    }
    const std::string file = EncodePng(noise);
    EXPECT_TRUE(DecodePng(file).pixels == noise.pixels);

    std::string deflated;
    int chunks = 0;
    for (size_t at = ChunkAt(file, "IDAT"); file.compare(at + 4, 4, "IDAT") == 0; ++chunks) {
        const size_t length = LengthAt(file, at);
        deflated += file.substr(at + 8, length);
        at += 12 + length;
    }
    EXPECT_GT(chunks, 2);
    std::vector<Bytef> rows(noise.height * (noise.RowBytes() + 1) + 1);
    uLongf rowBytes = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &rowBytes, reinterpret_cast<const Bytef*>(deflated.data()), deflated.size()),
              Z_OK);
    EXPECT_EQ(rowBytes, rows.size() - 1);
}

}  // namespace
}  // namespace StandIn
