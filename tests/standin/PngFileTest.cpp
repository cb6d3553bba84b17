#include "standin/PngFile.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <random>

#include "standin/Files.h"
#include "standin/PictureFile.h"
#include "tests/support/Paths.h"

namespace StandIn {
namespace {

using namespace std::string_literals;
using enum ImageMode;

// The fingerprints were taken from what the platform's own PNG codec gave for the same files.
uint64_t Fingerprint(const Document& document) {
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t byte : document.pixels) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(std::string_view type, std::string_view body) {
    const std::string typed = std::string(type) + std::string(body);
    return BigEndian(static_cast<uint32_t>(body.size())) + typed +
           BigEndian(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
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

    Document Load(std::string_view bytes) const {
        const std::filesystem::path path = folder_ / "picture.png";
        PendingFile file(path);
        file.Write(bytes);
        file.Commit();
        return LoadPicture(path);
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

TEST_F(PngFile, ReadsEveryDepthColourTypeAndTransparencyAsThePlatformCodecDid) {
    const std::pair<const char*, Expected> cases[] = {
        {"basn0g01.png", {RGB8, false, 0x16a22971f6e37aa3ull}},
        {"basn0g02.png", {RGB8, false, 0x2e766409b1ffd325ull}},
        {"basn0g04.png", {RGB8, false, 0x9c902896caa85aa5ull}},
        {"basn0g08.png", {Gray8, false, 0x41d4d925c29e1249ull}},
        {"basn0g16.png", {Gray16, false, 0x8d8d9081131cb395ull}},
        {"basn2c08.png", {RGB8, false, 0x20362d9a3ff2e125ull}},
        {"basn2c16.png", {RGB16, false, 0xcb7817be09d09f90ull}},
        {"basn3p01.png", {RGB8, false, 0xf193525f5d1a3b25ull}},
        {"basn3p02.png", {RGB8, false, 0x36b37a2644408625ull}},
        {"basn3p04.png", {RGB8, false, 0x0908649a6b34bb05ull}},
        {"basn3p08.png", {RGB8, false, 0x028ba631a921e8c5ull}},
        {"basn4a08.png", {RGB8, true, 0x4b4e70fc7720494dull}},
        {"basn4a16.png", {RGB16, true, 0x0595c37a4f997575ull}},
        {"basn6a08.png", {RGB8, true, 0xf9ed41b6375b125dull}},
        {"basn6a16.png", {RGB16, true, 0xd94beeb4d17d7801ull}},
        {"ftbbn0g01.png", {RGB8, true, 0x375832c5d544f7a1ull}},
        {"ftbbn0g02.png", {RGB8, true, 0xa515a0f40cc67686ull}},
        {"ftbbn0g04.png", {RGB8, true, 0x39883b6d2d852264ull}},
        {"ftbbn2c16.png", {RGB16, true, 0x03004e8af4f38a25ull}},
        {"ftbbn3p08.png", {RGB8, true, 0x6cdff609c65aac37ull}},
        {"ftbgn2c16.png", {RGB16, true, 0x03004e8af4f38a25ull}},
        {"ftbgn3p08.png", {RGB8, true, 0x6cdff609c65aac37ull}},
        {"ftbrn2c08.png", {RGB8, true, 0x1e1f86e420f8ad04ull}},
        {"ftbwn0g16.png", {RGB16, true, 0xa09c23f35b709f11ull}},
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
    const std::pair<std::string, Expected> transparent[] = {
        {Inserted(Suite("basn0g16.png"), "IDAT", Chunk("tRNS", "\x12\x35")), {RGB16, true, 0xeb71b18edb39ef65ull}},
        {Inserted(Suite("basn0g08.png"), "IDAT", Chunk("tRNS", "\0\x10"s)), {RGB8, true, 0x23608b359d91682dull}},
        {Inserted(Suite("basn0g02.png"), "IDAT", Chunk("tRNS", "\0\1"s)), {RGB8, true, 0x4bf9655e43e8db25ull}},
        {Inserted(Suite("basn2c08.png"), "IDAT", Chunk("tRNS", "\0\1\0\2\0\3"s)), {RGB8, true, 0x6d0a594462868f25ull}},
        {Inserted(Suite("basn3p08.png"), "IDAT", Chunk("tRNS", "\xff\xff")), {RGB8, false, 0x028ba631a921e8c5ull}},
        {Inserted(Suite("basn3p01.png"), "IDAT", Chunk("tRNS", "\xff")), {RGB8, false, 0xf193525f5d1a3b25ull}},
    };
    for (size_t i = 0; i < std::size(transparent); ++i) {
        SCOPED_TRACE(i);
        ExpectRead(Load(transparent[i].first), transparent[i].second);
    }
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

TEST_F(PngFile, TakesTheResolutionAndOverlooksWhatThePlatformCodecOverlooked) {
    const std::string plain = Suite("basn2c08.png");
    const uint64_t fingerprint = 0x20362d9a3ff2e125ull;
    const std::string perMetre = Chunk("pHYs", BigEndian(11811) + BigEndian(5906) + "\1");
    std::string wrongChecksums = Inserted(plain, "IDAT", Chunk("pHYs", BigEndian(11811) + BigEndian(11811) + "\1"));
    for (const std::string_view type : {"pHYs", "IHDR", "IDAT"}) {
        const size_t at = ChunkAt(wrongChecksums, type);
        wrongChecksums[at + 8 + LengthAt(wrongChecksums, at)] ^= 1;
    }
    const std::pair<std::string, Expected> cases[] = {
        {Inserted(plain, "IDAT", perMetre), {RGB8, false, fingerprint, 299.9994, 150.0124}},
        {Inserted(plain, "IDAT", Chunk("pHYs", BigEndian(2) + BigEndian(1) + "\0"s)), {RGB8, false, fingerprint}},
        {Inserted(plain, "IDAT", Chunk("pHYs", BigEndian(10) + BigEndian(10) + "\1")),
         {RGB8, false, fingerprint, 72.0, 72.0}},
        {wrongChecksums, {RGB8, false, fingerprint, 299.9994, 299.9994}},
        {plain.substr(0, ChunkAt(plain, "IEND")), {RGB8, false, fingerprint}},
        {plain + "more", {RGB8, false, fingerprint}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectRead(Load(cases[i].first), cases[i].second);
    }
}

TEST_F(PngFile, RefusesAFileWhosePixelsAreIncompleteOrDamaged) {
    const std::string plain = Suite("basn2c08.png");
    const size_t data = ChunkAt(plain, "IDAT");
    const size_t dataBytes = LengthAt(plain, data);
    const auto withData = [&](std::string deflated) {
        return plain.substr(0, data) + Chunk("IDAT", deflated) + plain.substr(data + 12 + dataBytes);
    };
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
    std::string wrongSignature = plain;
    wrongSignature[1] = 'X';
    for (const std::string& damaged :
         {plain.substr(0, plain.size() / 2), plain.substr(0, data), plain.substr(0, 8), ""s, wrongSignature,
          withData(scrambled), withData(wrongSum), checksumApart, withData(plain.substr(data + 8, dataBytes / 2))}) {
        EXPECT_THAT([&] { (void)Load(damaged); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("it is damaged or not a picture")));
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

TEST_F(PngFile, WritesEveryModeSoThatItReadsBackAsBefore) {
    const struct {
        ImageMode mode;
        bool hasTransparency;
        Expected expected;
    } cases[] = {
        {Gray8, false, {Gray8, false, 0x648cfc983b6af53cull}},   {Gray8, true, {RGB8, true, 0x45557c9bc841e012ull}},
        {Gray16, false, {Gray16, false, 0xc3846aa05c499b01ull}}, {Gray16, true, {RGB16, true, 0x0f1a3d22d9b4c6aeull}},
        {Gray32, false, {Gray16, false, 0xc3846aa05c499b01ull}}, {Gray32, true, {RGB16, true, 0x0f1a3d22d9b4c6aeull}},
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
        ExpectRead(Load(EncodePicture(Textured(mode, hasTransparency), PictureFormat::Png)), withResolution);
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
