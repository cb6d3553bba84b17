#include "standin/PictureFile.h"

#include <gmock/gmock.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

#include "standin/Exif.h"
#include "standin/Files.h"
#include "standin/ImageResources.h"
#include "standin/JpegFile.h"
#include "standin/Orientation.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"
#include "welkin/runtime/base/Win32.h"

#include <psapi.h>

// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <jpeglib.h>
// clang-format on
#include <tiffio.h>

namespace StandIn {
namespace {

using namespace std::string_literals;
using enum ImageMode;
using Testing::BigEndian;
using Testing::Deflated;
using Testing::PngChunk;
using Testing::Ramps;

float LargestDifference(const Document& a, const Document& b) {
    float largest = 0.0f;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            for (int plane = 0; plane < a.Planes(); ++plane) {
                largest = std::max(largest, std::abs(a.Sample(x, y, plane) - b.Sample(x, y, plane)));
            }
        }
    }
    return largest;
}

class PictureFile : public testing::Test {
protected:
    std::filesystem::path Store(const std::filesystem::path& name, std::string_view bytes) const {
        PendingFile file(folder_ / name);
        file.Write(bytes);
        file.Commit();
        return folder_ / name;
    }

    Testing::TemporaryFolder folder_;
};

// ---- JPEG streams as libjpeg writes them, apart from the code under test ----

constexpr int kStreamWidth = 320, kStreamHeight = 240;

struct Coding {
    int restartRows = 0;  // none
    bool progressive = false;
};

// A colour picture of noise over a slope, dense in coded data as a photograph is, its components red, green and blue.
std::string JpegStream(const Coding& coding) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &bytes, &size);
    jpeg.image_width = kStreamWidth;
    jpeg.image_height = kStreamHeight;
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_colorspace(&jpeg, JCS_RGB);
    jpeg_set_quality(&jpeg, 90, TRUE);
    jpeg.restart_in_rows = coding.restartRows;
    if (coding.progressive) {
        jpeg_simple_progression(&jpeg);
    }
    jpeg_start_compress(&jpeg, TRUE);
    std::minstd_rand random(38);
    std::vector<uint8_t> row(kStreamWidth * 3);
    while (jpeg.next_scanline < jpeg.image_height) {
        for (size_t i = 0; i < row.size(); ++i) {
            row[i] = static_cast<uint8_t>(40 + (i / 3 + jpeg.next_scanline) / 4 + random() % 64);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    std::string stream(reinterpret_cast<const char*>(bytes), size);
    jpeg_destroy_compress(&jpeg);
    std::free(bytes);
    return stream;
}

// Where the coded data of the stream's `scan`th scan lies: from the end of its header to its first marker but a
// restart.
std::pair<size_t, size_t> ScanData(std::string_view stream, int scan) {
    size_t at = 0;
    for (int i = 0; i <= scan; ++i) {
        at = stream.find("\xFF\xDA"s, at + 1);
    }
    at += 2 + (static_cast<uint8_t>(stream[at + 2]) << 8 | static_cast<uint8_t>(stream[at + 3]));
    size_t end = at;
    const auto byte = [stream](size_t at) { return static_cast<uint8_t>(stream[at]); };
    while (byte(end) != 0xFF || byte(end + 1) == 0 || (byte(end + 1) & 0xF8) == 0xD0) {
        ++end;
    }
    return {at, end};
}

// The byte at `at` changed, as a fault in storage or transfer changes bits.
std::string Changed(std::string stream, size_t at) {
    stream[at] = static_cast<char>(stream[at] ^ 0x5A);
    return stream;
}

std::string Inserted(std::string stream, size_t at, std::string_view bytes) {
    return stream.insert(at, bytes);
}

std::string BeforeTheEnd(std::string stream, std::string_view bytes) {
    return stream.insert(stream.size() - 2, bytes);
}

// A JPEG-compressed TIFF of one strip of `chunks[0]`, or of tiles side by side, each chunk a stream as it is.
std::string JpegTiff(const std::filesystem::path& path, const std::vector<std::string>& chunks, bool tiled) {
    {
        const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpenW(path.c_str(), "w"), TIFFClose);
        if (!tiff) {
            throw Error("libtiff cannot open the file");
        }
        TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, kStreamWidth * static_cast<int>(tiled ? chunks.size() : 1));
        TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, kStreamHeight);
        TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
        if (tiled) {
            TIFFSetField(tiff.get(), TIFFTAG_TILEWIDTH, kStreamWidth);
            TIFFSetField(tiff.get(), TIFFTAG_TILELENGTH, kStreamHeight);
        } else {
            TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, kStreamHeight);
        }
        for (uint32_t chunk = 0; chunk < chunks.size(); ++chunk) {
            void* data = const_cast<char*>(chunks[chunk].data());
            const auto size = static_cast<tmsize_t>(chunks[chunk].size());
            EXPECT_EQ(tiled ? TIFFWriteRawTile(tiff.get(), chunk, data, size)
                            : TIFFWriteRawStrip(tiff.get(), chunk, data, size),
                      size);
        }
    }
    return ReadWholeFile(path);
}

// A scan that damage ended early leaves coded data before the next marker, and libjpeg makes the picture from what it
// read; but an encoder may pad a sequential picture with zeros or 0xFF before its end. Each stream is read as a JPEG
// file, as a TIFF's strip and as the second of two tiles. The damage of each was chosen where libjpeg-turbo warns of
// what it left over, as djpeg does, which the TIFF reader's line repeats.
TEST_F(PictureFile, RefusesAJpegScanThatLeavesCodedDataOverAndReadsAnEncodersPadding) {
    const std::string baseline = JpegStream({}), restarted = JpegStream({.restartRows = 1}),
                      progressive = JpegStream({.progressive = true});
    const auto middle = [](std::string_view stream, int scan) {
        const auto [start, end] = ScanData(stream, scan);
        return (start + end) / 2;
    };
    const size_t restart = restarted.find("\xFF\xD7"s, middle(restarted, 0));
    const std::string zeros(64, '\0'), fill(64, '\xFF');
    const std::string laterJfif = "\xFF\xE0\0\x10JFIF\0\x02\x01\0\0\x01\0\x01\0\0"s;
    const struct {
        const char* what;
        std::string stream;
        const char* warning;  // of libjpeg's, that the TIFF reader repeats; none for a stream that is read
        const std::string& whole;
    } cases[] = {
        {"a byte in the middle of a baseline scan", Changed(baseline, middle(baseline, 0) + 2),
         "Corrupt JPEG data: 22 extraneous bytes before marker 0xd9", baseline},
        // libtiff hears only the first warning of a strip's stream.
        {"a byte in the middle of a baseline scan behind a segment of a later JFIF",
         Changed(Inserted(baseline, 2, laterJfif), middle(baseline, 0) + laterJfif.size() + 2),
         "Warning: unknown JFIF revision number 2.01", baseline},
        {"a byte among zeros before the end", BeforeTheEnd(baseline, zeros + "\x01" + zeros),
         "Corrupt JPEG data: 129 extraneous bytes before marker 0xd9", baseline},
        {"a byte before a restart marker", Changed(restarted, restart - 2),
         "Corrupt JPEG data: 1 extraneous bytes before marker 0xd7", restarted},
        // libjpeg counts what its last read before the marker took in at the next marker that it looks for.
        {"zeros before a restart marker", Inserted(restarted, restart, zeros.substr(0, 4)),
         "Corrupt JPEG data: 4 extraneous bytes before marker 0xd1", restarted},
        {"a byte in a progressive scan", Changed(progressive, middle(progressive, 2) + 1),
         "Corrupt JPEG data: 772 extraneous bytes before marker 0xc4", progressive},
        {"zeros after a progressive picture's scans", BeforeTheEnd(progressive, zeros),
         "Corrupt JPEG data: 58 extraneous bytes before marker 0xd9", progressive},
        {"zeros before the end", BeforeTheEnd(baseline, zeros), nullptr, baseline},
        {"0xFF before the end", BeforeTheEnd(baseline, fill), nullptr, baseline},
        {"zeros and then 0xFF before the end", BeforeTheEnd(baseline, zeros + fill), nullptr, baseline},
        {"zeros before the end of restarted scans", BeforeTheEnd(restarted, zeros), nullptr, restarted},
        {"0xFF before a restart marker", Inserted(restarted, restart, fill), nullptr, restarted},
        {"0xFF after a progressive picture's scans", BeforeTheEnd(progressive, fill), nullptr, progressive},
    };
    for (const auto& [what, stream, warning, whole] : cases) {
        SCOPED_TRACE(what);
        const struct {
            const char* name;
            std::string file, wholeFile;
        } files[] = {
            {"file.jpg", stream, whole},
            {"strip.tif", JpegTiff(folder_ / "strip", {stream}, false), JpegTiff(folder_ / "whole", {whole}, false)},
            {"tiles.tif", JpegTiff(folder_ / "tiles", {whole, stream}, true),
             JpegTiff(folder_ / "whole", {whole, whole}, true)},
        };
        for (const auto& [name, file, wholeFile] : files) {
            SCOPED_TRACE(name);
            const std::filesystem::path path = Store(name, file);
            if (warning == nullptr) {
                EXPECT_TRUE(LoadPicture(path).pixels == LoadPicture(Store(name, wholeFile)).pixels);
            } else {
                const std::string line = path.extension() == ".tif"
                                             ? "it is damaged or not a picture ("s + warning + ")"
                                             : "it is damaged or not a picture";
                EXPECT_THAT([&] { (void)LoadPicture(path); }, testing::ThrowsMessage<Error>(testing::EndsWith(line)));
            }
        }
    }
}

// The reader passes over the segments that it keeps nothing of and what follows the picture, and reads the rest: so
// a JPEG reads from what it kept as from the whole file, whatever lies in those segments and however the file is
// damaged, by segments that lie about their length, stray bytes, changed bytes or a cut.
TEST_F(PictureFile, AJpegReadsFromWhatItsReaderKeepsAsFromTheWholeFileWhateverIsDamaged) {
    const std::string streams[] = {JpegStream({}), JpegStream({.restartRows = 1}), JpegStream({.progressive = true})};
    std::minstd_rand random(38);
    const auto below = [&](size_t count) { return static_cast<size_t>(random() % count); };
    const auto junk = [&](size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) {  // markers of every kind among them
            byte = below(4) == 0 ? '\xFF' : static_cast<char>(below(256));
        }
        return bytes;
    };
    const auto segment = [](uint8_t marker, std::string_view body) {
        const size_t length = body.size() + 2;
        return "\xFF"s + static_cast<char>(marker) + static_cast<char>(length >> 8) + static_cast<char>(length) +
               std::string(body);
    };
    // The outcome of decoding, as far as it goes.
    const auto outcome = [](std::string_view file) {
        try {
            const Document read = DecodeJpeg(file);
            std::string joined = std::to_string(read.width) + "x" + std::to_string(read.height) + read.metadata.exif +
                                 read.metadata.xmp + read.metadata.xmpExtension + read.metadata.iccProfile;
            for (const auto& lines : {read.metadata.leftOut, read.metadata.jpegIptc, read.metadata.jpegComments}) {
                for (const std::string& line : lines) {
                    joined += "|" + line;
                }
            }
            uint64_t pixels = 14695981039346656037ull;
            for (const uint8_t byte : read.pixels) {
                pixels = (pixels ^ byte) * 1099511628211ull;
            }
            return joined + "|" + std::to_string(pixels);
        } catch (const Error& error) {
            return "refused: "s + error.what();
        }
    };
    int refused = 0;
    for (int trial = 0; trial < 600; ++trial) {
        std::string file = streams[trial % std::size(streams)];
        std::vector<size_t> markers;  // where a segment may go
        for (size_t at = file.find('\xFF', 2); at < file.size() - 1; at = file.find('\xFF', at + 1)) {
            if (file[at + 1] != '\0' && file[at + 1] != '\xFF') {
                markers.push_back(at);
            }
        }
        std::string inserted;
        const std::string body = junk(1 + below(3000));
        switch (below(8)) {
            case 0: inserted = segment(JPEG_APP0 + 5, body); break;
            case 1: inserted = segment(JPEG_APP0, "JFXX\0\x10"s + body); break;
            case 2: inserted = segment(JPEG_APP0 + 1, "Exif\0\0"s + body); break;
            case 3: inserted = segment(JPEG_APP0 + 2, "ICC_PROFILE\0"s + body); break;
            case 4: inserted = segment(JPEG_APP0 + 14, "Adobe"s + body); break;
            case 5: inserted = segment(JPEG_COM, body) + segment(JPEG_APP0 + 13, body); break;
            case 6: inserted = "\xFF\xDC\0\x01"s + junk(8); break;  // too short for its length
            default: inserted = "\xFF\xE0\0\x01"s + junk(8); break;
        }
        file.insert(markers[below(markers.size())], segment(JPEG_APP0 + 1, "Exif\0\0MM"s) + inserted);
        file += std::array<std::string, 4>{"", junk(500), std::string(500, '\0'), streams[0]}[below(4)];
        Testing::DamageAtRandom(file, random);
        SCOPED_TRACE(trial);
        const std::string whole = outcome(file);
        EXPECT_EQ(Testing::OutcomeAsRead(folder_ / "trial.jpg", file, outcome), whole);
        refused += whole.starts_with("refused");
    }
    EXPECT_GT(refused, 100);
    EXPECT_LT(refused, 500);
}

TEST_F(PictureFile, KeepsDepthTransparencyAndResolutionWhereTheFormatCan) {
    const struct {
        const wchar_t* name;
        ImageMode mode;
        bool hasTransparency;
        ImageMode modeInFile;
        float tolerance;
    } cases[] = {
        {L"é 写.png", RGB8, false, RGB8, 0},     {L"a.PNG", RGB8, true, RGB8, 0},
        {L"b.png", RGB16, true, RGB16, 0},       {L"c.png", Gray16, false, Gray16, 0},
        {L"d.png", Gray8, true, Gray8, 0},       {L"e.png", RGB32, false, RGB16, 1e-4f},
        {L"f.png", CMYK8, false, RGB8, 0},       {L"g.tif", RGB16, false, RGB16, 0},
        {L"h.tiff", Gray8, false, Gray8, 0},     {L"i.jpg", RGB16, false, RGB8, 0.02f},
        {L"j.jpeg", CMYK8, false, CMYK8, 0.02f},
    };
    for (const auto& [name, mode, hasTransparency, modeInFile, tolerance] : cases) {
        SCOPED_TRACE(ToUtf8(name));
        const Document saved = Ramps(mode, hasTransparency);
        const Document loaded = LoadPicture(Store(name, EncodePicture(saved, FormatOfName(name).value())));
        ASSERT_EQ(loaded.mode, modeInFile);
        ASSERT_EQ(loaded.hasTransparency, hasTransparency);
        EXPECT_LE(LargestDifference(loaded, Convert(saved, modeInFile, hasTransparency)), tolerance);
        EXPECT_NEAR(loaded.horizontalResolution, 300.0, 0.1);
    }
}

// A profile's header names the colour space that it describes.
std::string ProfileOf(std::string_view space) {
    std::string profile(200, 'p');
    return profile.replace(16, 4, space);
}

// Each change that a format forces on the colours gets its line, and none where the file holds the picture as it is.
TEST_F(PictureFile, SaysWhatTheFormatChangesOfTheColours) {
    using enum PictureFormat;
    const auto ramps = [](ImageMode mode, bool hasTransparency = false, std::string_view profile = "") {
        Document document = Ramps(mode, hasTransparency);
        document.metadata.iccProfile = profile.empty() ? "" : ProfileOf(profile);
        return document;
    };
    Document bright = ramps(RGB32);
    bright.SetSample(3, 4, 1, 6.0f);
    Document seeThrough = Convert(ramps(RGB8), RGB8, true);
    seeThrough.SetSample(3, 4, 3, 0.5f);
    const std::string cmykToRgb = "the picture's CMYK colours were turned into RGB, as a PNG file holds no CMYK";
    const std::string floatsTo16 =
        "the picture's floating-point samples were rounded to 16 bits, as a PNG file holds no "
        "more";
    const struct {
        const char* what;
        Document document;
        PictureFormat format;
        std::vector<std::string> said;
    } cases[] = {
        {"CMYK",
         ramps(CMYK8, false, "CMYK"),
         Png,
         {cmykToRgb, "the colour profile was left out, as it describes CMYK and the file holds RGB"}},
        {"Lab",
         ramps(Lab16),
         Jpeg,
         {"the picture's Lab colours were turned into RGB, as a JPEG file holds no Lab",
          "the picture's 16-bit samples were rounded to 8 bits, as a JPEG file holds no more"}},
        {"floats above 1",
         bright,
         Png,
         {floatsTo16, "the picture's samples below 0 or above 1 were clipped, as a PNG file holds none"}},
        {"floats within 0 to 1", ramps(RGB32), Png, {floatsTo16}},
        {"transparency",
         seeThrough,
         Jpeg,
         {"the picture's transparency was left out, flattened over white, as a JPEG file holds none"}},
        {"gray with a colour profile",
         ramps(Gray8, false, "RGB "),
         Tiff,
         {"the colour profile was left out, as it describes RGB and the file holds gray"}},
        {"a profile of no mode",
         ramps(RGB8, false, "XYZ "),
         Jpeg,
         {"the colour profile was left out, as it describes no colour space that the host has"}},
        {"opaque transparency", Convert(ramps(RGB8, false, "RGB "), RGB8, true), Jpeg, {}},
        {"Lab", ramps(Lab8, true, "Lab "), Tiff, {}},
        {"CMYK", ramps(CMYK16, false, "CMYK"), Tiff, {}},
        {"floats above 1", bright, Tiff, {}},
        {"16 bits", ramps(RGB16, true), Png, {}},
    };
    for (const auto& [what, document, format, said] : cases) {
        SCOPED_TRACE(testing::Message() << what << " into " << static_cast<int>(format));
        std::vector<std::string> leftOut;
        (void)EncodePicture(document, format, &leftOut);
        EXPECT_EQ(leftOut, said);
    }
}

TEST_F(PictureFile, ReadsRedFirst) {
    const Document coffee = LoadPicture(Testing::PhotographPath("coffee"));
    EXPECT_GT(coffee.Sample(10, 300, 0), coffee.Sample(10, 300, 2) + 0.2f) << "the table is brown";
}

TEST_F(PictureFile, ReadsTheHighByteFirst) {
    const Document deep = LoadPicture(Testing::PngSuiteFolder() / "basn0g16.png");
    EXPECT_NEAR(deep.Sample(10, 0, 0), 23040 / 65535.0f, 1e-4f);
}

// Where the ends of the stored picture's first row stand once it is upright, as the Exif standard draws each turn.
TEST_F(PictureFile, TurnsACameraPictureUprightInEachOfTheEightWays) {
    const Document stored = Ramps(Gray8);
    const std::string jpeg = EncodePicture(stored, PictureFormat::Jpeg);
    const int w = stored.width, h = stored.height;
    constexpr size_t kOrientationAt = 29;  // the low byte of the one entry's value
    const struct {
        int orientation;
        bool turnedAQuarter;
        std::array<int, 2> firstPixel, lastOfTheRow;  // in the upright picture, whose width is w or h
    } cases[] = {
        {1, false, {0, 0}, {w - 1, 0}},         {2, false, {w - 1, 0}, {0, 0}}, {3, false, {w - 1, h - 1}, {0, h - 1}},
        {4, false, {0, h - 1}, {w - 1, h - 1}}, {5, true, {0, 0}, {0, w - 1}},  {6, true, {h - 1, 0}, {h - 1, w - 1}},
        {7, true, {h - 1, w - 1}, {h - 1, 0}},  {8, true, {0, w - 1}, {0, 0}},
    };
    // The Exif segment first, after `fill`: a marker may follow fill bytes.
    const auto turned = [&](int orientation, std::string_view fill) {
        std::string segment =
            "\xFF\xE1\0\x22"
            "Exif\0\0"
            "MM\0*\0\0\0\x08"
            "\0\1"
            "\x01\x12\0\3\0\0\0\1\0\1\0\0"
            "\0\0\0\0"s;
        segment[kOrientationAt] = static_cast<char>(orientation);
        return LoadPicture(Store("turned.jpg", std::string(jpeg).insert(2, std::string(fill) + segment)));
    };
    for (const auto& [orientation, turnedAQuarter, firstPixel, lastOfTheRow] : cases) {
        SCOPED_TRACE(orientation);
        const Document upright = turned(orientation, "");
        ASSERT_EQ(upright.width, turnedAQuarter ? h : w);
        EXPECT_NEAR(upright.Sample(firstPixel[0], firstPixel[1], 0), stored.Sample(0, 0, 0), 0.02f);
        EXPECT_NEAR(upright.Sample(lastOfTheRow[0], lastOfTheRow[1], 0), stored.Sample(w - 1, 0, 0), 0.02f);
    }
    EXPECT_EQ(turned(6, "\xFF\xFF").width, h);
}

// IFD0 with `orientation`, and the Exif directory's record of the stored picture as 400 x 600.
std::string CameraData(std::string_view orientation) {
    using enum Exif::Directory;
    return Exif::Compose({.entries = {{Image, Exif::kOrientationTag, Exif::Type::Short, 1, std::string(orientation)},
                                      {Exif, 40962, Exif::Type::Long, 1, "\x90\x01\0\0"s},
                                      {Exif, 40963, Exif::Type::Long, 1, "\x58\x02\0\0"s}}});
}

// Pixels that stay as they are stored leave the camera data and the packet as they were.
TEST_F(PictureFile, AnOrientationThatTurnsNothingLeavesTheMetadataAsItWas) {
    const std::string packet = R"(<rdf:Description tiff:Orientation="6" exif:PixelXDimension="400")"
                               R"( exif:PixelYDimension="600"/>)";
    const struct {
        const char* what;
        Metadata metadata;
    } cases[] = {
        {"only the packet's", {.xmp = packet}},
        {"9", {.exif = CameraData("\x09\0"s), .xmp = packet}},
        {"65535", {.exif = CameraData("\xFF\xFF"s)}},
    };
    for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Jpeg}) {
        for (const auto& [what, metadata] : cases) {
            SCOPED_TRACE(what);
            Document stored = Ramps(RGB8);
            stored.metadata = metadata;
            const Document read = LoadPicture(Store("stored", EncodePicture(stored, format)));
            EXPECT_EQ(read.width, stored.width);
            EXPECT_EQ(read.metadata.exif, metadata.exif);
            EXPECT_EQ(read.metadata.xmp, metadata.xmp);
        }
    }
}

// A TIFF's orientation is among the page's own tags; its camera data's record of the stored picture turns all the same.
TEST_F(PictureFile, ATurnedTiffSwapsThePixelWidthAndHeightOfItsCameraDataAndPacket) {
    using enum Exif::Directory;
    using Exif::Type;
    const auto number = [](uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    const auto page = [&](uint32_t pixelsAt) {
        std::string camera = CameraData("\x06\0"s);
        Exif::Block block = Exif::Parse(camera).value();
        const auto tag = [&](uint16_t tag, Type type, std::string value) {
            block.entries.push_back({Image, tag, type, 1, std::move(value)});
        };
        tag(256, Type::Long, number(3));  // 3 x 2 grey pixels
        tag(257, Type::Long, number(2));
        tag(258, Type::Short, "\x08\0"s);
        tag(262, Type::Short, "\x01\0"s);
        tag(273, Type::Long, number(pixelsAt));
        tag(278, Type::Long, number(2));
        tag(279, Type::Long, number(6));
        tag(700, Type::Byte, "<d tiff:ImageWidth='3' tiff:ImageLength='2'/>"s);
        block.entries.back().count = static_cast<uint32_t>(block.entries.back().value.size());
        return Exif::Compose(block);
    };
    const std::string file = page(static_cast<uint32_t>(page(0).size())) + "\x01\x02\x03\x04\x05\x06"s;
    const Document upright = LoadPicture(Store("turned.tif", file));
    ASSERT_EQ(upright.width, 2);
    EXPECT_EQ(upright.pixels, (Pixels{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(upright.metadata.xmp, "<d tiff:ImageWidth='2' tiff:ImageLength='3'/>");
    std::vector<std::string> dimensions;
    const Exif::Block camera = Exif::Parse(upright.metadata.exif).value();
    for (const Exif::Entry& entry : camera.entries) {
        if (entry.directory == Exif) {
            dimensions.push_back(entry.value);
        }
    }
    EXPECT_THAT(dimensions, testing::ElementsAre("\x58\x02\0\0"s, "\x90\x01\0\0"s));
}

// The tags that point from one directory to another do so only from the directory above: elsewhere they are plain
// values, here one that names where IFD0 starts.
TEST_F(PictureFile, ATiffKeepsCameraDataWhosePointerTagsStandInOtherDirectories) {
    using enum Exif::Directory;
    using Exif::Type;
    const std::string exposure("\x01\0\0\0\x3C\0\0\0", 8);
    const std::vector<Exif::Entry> entries = {
        {Exif, 33434, Type::Rational, 1, exposure},
        {Exif, 34853, Type::Long, 1, "\x08\0\0\0"s},
        {Exif, 40962, Type::Long, 1, "\x40\0\0\0"s},
        {Interoperability, 1, Type::Ascii, 4, "R98\0"s},
        {Gps, 1, Type::Ascii, 2, "N\0"s},
        {Gps, 34665, Type::Long, 1, "\x08\0\0\0"s},
        {Gps, 40965, Type::Long, 1, "\x08\0\0\0"s},
    };
    Document document = Ramps(RGB8);
    document.metadata.exif = Exif::Compose({.entries = entries});
    const Document read = LoadPicture(Store("camera.tif", EncodePicture(document, PictureFormat::Tiff)));
    const std::optional<Exif::Block> camera = Exif::Parse(read.metadata.exif);
    ASSERT_TRUE(camera);
    std::vector<testing::Matcher<const Exif::Entry&>> expected;
    for (const Exif::Entry& entry : entries) {
        expected.push_back(testing::AllOf(testing::Field(&Exif::Entry::directory, entry.directory),
                                          testing::Field(&Exif::Entry::tag, entry.tag),
                                          testing::Field(&Exif::Entry::value, entry.value)));
    }
    EXPECT_THAT(camera->entries, testing::UnorderedElementsAreArray(expected));
}

// What IFD0 says of the photograph: Windows' title and stars, names of the document and the page, a tag that the host
// does not know, and texts of Exif 3.0's UTF-8; beside them, tags that would lay out a page other than it is.
std::vector<Exif::Entry> OwnTags() {
    using enum Exif::Directory;
    using Exif::Type;
    const auto utf16 = [](std::u16string_view text) {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2) + "\0\0"s;
    };
    const auto entry = [](uint16_t tag, Type type, std::string value) {
        const auto count = static_cast<uint32_t>(value.size() / Exif::ComponentBytes(type));
        return Exif::Entry{Image, tag, type, count, std::move(value)};
    };
    return {
        entry(269, Type::Ascii, "Document\0"s),    entry(270, Type::Utf8, "Blätter\0"s),
        entry(285, Type::Ascii, "Page\0"s),        entry(315, Type::Utf8, "Zoë\0"s),
        entry(18246, Type::Short, "\x04\0"s),      entry(18249, Type::Short, "\x4b\0"s),
        entry(40091, Type::Byte, utf16(u"Titel")), entry(40094, Type::Byte, utf16(u"a;b")),
        entry(50735, Type::Ascii, "SN123\0"s),     entry(61234, Type::Undefined, "\1\2\3\4\5"s),
    };
}

TEST_F(PictureFile, APicturesOwnTagsGoFromEveryFormatIntoEveryOther) {
    using enum Exif::Directory;
    using Exif::Type;
    using enum PictureFormat;
    const std::vector<Exif::Entry> own = OwnTags();
    Document source = Ramps(RGB8);
    std::vector<Exif::Entry> entries = own;
    entries.push_back({Image, 258, Type::Short, 1, "\x10\0"s});  // 16 bits
    entries.push_back({Image, 262, Type::Short, 1, "\x06\0"s});  // YCbCr
    entries.push_back({Image, 274, Type::Short, 1, "\x01\0"s});
    entries.push_back({Image, 61235, Type::Ifd, 1, "\x08\0\0\0"s});  // where a directory stood in the source
    entries.push_back({Image, 61236, Type::Byte, 0, ""});            // which libtiff calls an error
    entries.push_back({Exif, 33434, Type::Rational, 1, "\x01\0\0\0\x3C\0\0\0"s});
    source.metadata.exif = Exif::Compose({.entries = entries});

    const auto ownTagsOf = [](const Document& read) {
        std::vector<Exif::Entry> image;
        for (const Exif::Entry& entry : Exif::Parse(read.metadata.exif).value_or(Exif::Block{}).entries) {
            if (entry.directory == Image) {
                image.push_back(entry);
            }
        }
        return image;
    };
    const auto matches = [](const std::vector<Exif::Entry>& entries) {
        std::vector<testing::Matcher<const Exif::Entry&>> matchers;
        for (const Exif::Entry& entry : entries) {
            matchers.push_back(testing::AllOf(testing::Field(&Exif::Entry::tag, entry.tag),
                                              testing::Field(&Exif::Entry::type, entry.type),
                                              testing::Field(&Exif::Entry::value, entry.value)));
        }
        return testing::UnorderedElementsAreArray(matchers);
    };
    for (const PictureFormat from : {Png, Jpeg, Tiff}) {
        const Document read = LoadPicture(Store("from", EncodePicture(source, from)));
        // A TIFF's page has its own layout; the other formats keep the camera data whole.
        EXPECT_THAT(ownTagsOf(read), from == Tiff ? matches(own) : matches(ownTagsOf(source)))
            << static_cast<int>(from);
        for (const PictureFormat to : {Png, Jpeg, Tiff}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(from) << " to " << static_cast<int>(to));
            const Document written = LoadPicture(Store("to", EncodePicture(read, to)));
            EXPECT_EQ(written.mode, RGB8);
            EXPECT_LE(LargestDifference(written, source), to == Jpeg || from == Jpeg ? 0.05f : 0.0f);
            if (to == Tiff || from == Tiff) {
                EXPECT_THAT(ownTagsOf(written), matches(own));
            }
            EXPECT_THAT(Exif::Parse(written.metadata.exif).value().entries,
                        testing::Contains(testing::Field(&Exif::Entry::tag, 33434)));
        }
    }
}

// A JPEG holds IPTC data as a resource of its APP13 segments, beside others; a TIFF holds the resources in one tag and
// the IPTC data in another. Resources too long for one segment go on in the next, as readers join them.
TEST_F(PictureFile, IptcDataAndImageResourcesGoBetweenJpegAndTiff) {
    const std::string caption =
        "\x1c\x02\x78\x00\x07"
        "Caption"s;
    const std::string keywords = [] {
        std::string records;
        for (int i = 0; i < 9000; ++i) {
            records += "\x1c\x02\x19\x00\x04Tree"s;
        }
        return records;
    }();
    for (const std::string& iptc : {caption, keywords}) {
        SCOPED_TRACE(iptc.size());
        Document tiff = Ramps(RGB8);
        tiff.metadata.tiffIptc = iptc;
        std::vector<std::string> leftOut;
        const Document jpeg = LoadPicture(Store("iptc.jpg", EncodePicture(tiff, PictureFormat::Jpeg, &leftOut)));
        EXPECT_EQ(jpeg.metadata.jpegIptc.size(), iptc.size() < 65'000 ? 1u : 2u);
        EXPECT_THAT(jpeg.metadata.jpegIptc, testing::Each(testing::SizeIs(testing::Le(65533u))));
        EXPECT_EQ(IptcOfResources(jpeg.metadata.jpegIptc).iptc, iptc);
        const Document back = LoadPicture(Store("iptc.tif", EncodePicture(jpeg, PictureFormat::Tiff, &leftOut)));
        EXPECT_EQ(back.metadata.tiffIptc, iptc);
        EXPECT_EQ(back.metadata.tiffResources, "");
        EXPECT_THAT(leftOut, testing::IsEmpty());
    }

    const std::string resolution = "8BIM\x03\xED\0\0\0\0\0\x10"s + std::string(16, '\x01');
    const std::string resources = resolution + JoinedResources(ResourcesOfIptc(caption));
    Document jpeg = Ramps(RGB8);
    jpeg.metadata.jpegIptc = SegmentsOfResources(resources);
    std::vector<std::string> leftOut;
    const Document tiff = LoadPicture(Store("iptc.tif", EncodePicture(jpeg, PictureFormat::Tiff, &leftOut)));
    EXPECT_EQ(tiff.metadata.tiffIptc, caption);
    EXPECT_EQ(tiff.metadata.tiffResources, resources);
    const Document again = LoadPicture(Store("iptc.jpg", EncodePicture(tiff, PictureFormat::Jpeg, &leftOut)));
    EXPECT_EQ(again.metadata.jpegIptc, jpeg.metadata.jpegIptc);
    EXPECT_THAT(leftOut, testing::IsEmpty());
    (void)EncodePicture(tiff, PictureFormat::Png, &leftOut);
    EXPECT_THAT(leftOut, testing::ElementsAre("the file's IPTC data and image resources were left out, as only a JPEG "
                                              "or TIFF file holds them"));

    // A segment of another kind than resources has no place in a TIFF, and is named as it is left out.
    Document foreign = jpeg;
    foreign.metadata.jpegIptc.push_back("Colour notes\0\1\2"s);
    leftOut.clear();
    const Document kept = LoadPicture(Store("iptc.tif", EncodePicture(foreign, PictureFormat::Tiff, &leftOut)));
    EXPECT_EQ(kept.metadata.tiffResources, resources);
    EXPECT_THAT(leftOut,
                testing::ElementsAre("the file's APP13 segments that hold no image resources were left out, as "
                                     "only a JPEG file holds them"));

    // Cut short anywhere, the resources yield what they hold whole, and never read past their end.
    const std::string whole = jpeg.metadata.jpegIptc.front();
    for (size_t length = 0; length < whole.size(); ++length) {
        const IptcOfSegments cut = IptcOfResources({whole.substr(0, length)});
        EXPECT_TRUE(cut.iptc.empty() || cut.iptc == caption) << length;
    }
}

TEST(Orientation, TheXmpPacketIsSetUprightWhereverItNamesTheOrientation) {
    constexpr int kSide = 100;  // of a picture that the packet's numbers need not match
    const struct {
        std::string packet, upright;
    } cases[] = {
        {R"(<rdf:Description tiff:Orientation="6" tiff:Make="X"/>)",
         R"(<rdf:Description tiff:Orientation="1" tiff:Make="X"/>)"},
        {"<d tiff:Orientation = '8'/>", "<d tiff:Orientation = '1'/>"},
        {"<tiff:Orientation>3</tiff:Orientation>", "<tiff:Orientation>1</tiff:Orientation>"},
        {R"(<d tiff:Orientation="12"/>)", R"(<d tiff:Orientation="12"/>)"},
        {"<d tiff:OrientationNote='6'/>", "<d tiff:OrientationNote='6'/>"},
        {"tiff:Orientation=", "tiff:Orientation="},
        {"", ""},
    };
    for (const auto& [packet, upright] : cases) {
        SCOPED_TRACE(packet);
        Metadata metadata{.xmp = packet};
        SetUpright(metadata, 3, kSide, kSide);
        EXPECT_EQ(metadata.xmp, upright);
        for (const int unturned : {1, 9}) {
            Metadata kept{.xmp = packet};
            SetUpright(kept, unturned, kSide, kSide);
            EXPECT_EQ(kept.xmp, packet);
        }
    }

    // A quarter turn swaps the packet's record of the width and the height, and of the resolution across and down,
    // in either form, and a half turn does not.
    const std::string stored = R"(<d exif:PixelXDimension="4000" exif:PixelYDimension='300' tiff:XResolution="300/1")"
                               R"( tiff:YResolution="72/1">)"
                               "<tiff:ImageWidth>4000</tiff:ImageWidth><tiff:ImageLength>30</tiff:ImageLength></d>";
    Metadata turned{.xmp = stored};
    SetUpright(turned, 6, kSide, kSide);
    EXPECT_EQ(turned.xmp, R"(<d exif:PixelXDimension="300" exif:PixelYDimension='4000' tiff:XResolution="72/1")"
                          R"( tiff:YResolution="300/1">)"
                          "<tiff:ImageWidth>30</tiff:ImageWidth><tiff:ImageLength>4000</tiff:ImageLength></d>");
    Metadata halfTurned{.xmp = stored};
    SetUpright(halfTurned, 3, kSide, kSide);
    EXPECT_EQ(halfTurned.xmp, stored);

    // Where the packet holds no plain value of both, it stays as it was: a value that is no text of its own, a name
    // only in another value or a closing tag, one value inside the other, or a quote that would end an attribute.
    const std::string odd[] = {
        R"(<tiff:ImageWidth rdf:datatype="int">4000</tiff:ImageWidth>)"
        "\n<tiff:ImageLength>30</tiff:ImageLength>",
        "<tiff:ImageWidth><rdf:Alt>4000</rdf:Alt></tiff:ImageWidth><tiff:ImageLength>30</tiff:ImageLength>",
        R"(<d dc:title="tiff:ImageWidth='9'" tiff:ImageLength="30"/>)",
        "<d tiff:ImageWidth='4000'/></tiff:ImageLength> <e/>",
        R"(<d tiff:ImageWidth="<tiff:ImageLength>30</tiff:ImageLength>"/>)",
        R"(<d tiff:ImageWidth='4"0' tiff:ImageLength="30"/>)",
    };
    for (const std::string& packet : odd) {
        SCOPED_TRACE(packet);
        Metadata metadata{.xmp = packet};
        SetUpright(metadata, 8, kSide, kSide);
        EXPECT_EQ(metadata.xmp, packet);
    }
}

// Most makers count the offsets inside their note from the camera data's start, so the note keeps its place or is
// left out with a line: out of a TIFF into a JPEG where it stands within 64 KB of the file's start, never into a TIFF,
// which lays the camera data out after the page.
TEST_F(PictureFile, AMakerNoteComesOutOfATiffAtItsPlaceAndNeverGoesIntoOne) {
    using enum Exif::Directory;
    using Exif::Type;
    std::string value(3000, '\0');
    for (size_t i = 0; i < value.size(); ++i) {
        value[i] = static_cast<char>(i * 13 % 251);
    }
    const Exif::Entry make{Image, 271, Type::Ascii, 6, "Canon\0"s};
    const Exif::Entry note{Exif, Exif::kMakerNoteTag, Type::Undefined, 3000, value};
    const auto placeOf = [](std::string_view bytes) -> std::optional<uint64_t> {
        const std::optional<Exif::Block> block = Exif::Parse(bytes);
        const bool held = block && std::ranges::any_of(block->entries, Exif::IsMakerNote);
        return held ? block->makerNoteAt : std::nullopt;
    };

    Document document = Ramps(RGB8);
    document.metadata.exif = Exif::Compose({.entries = {make, note}});
    std::vector<std::string> lines;
    const std::string tiff = EncodePicture(document, PictureFormat::Tiff, &lines);
    EXPECT_THAT(lines, testing::ElementsAre("the camera data's maker note was left out, as a TIFF file would move it, "
                                            "and its own offsets would no longer point at its values"));
    EXPECT_EQ(placeOf(LoadPicture(Store("written.tif", tiff)).metadata.exif), std::nullopt);
    lines.clear();
    (void)EncodePicture(document, PictureFormat::Jpeg, &lines);
    EXPECT_THAT(lines, testing::IsEmpty());

    // 3 x 2 grey pixels after the directories, whose maker note stands where Compose puts it or at `place`.
    const auto file = [&](std::optional<uint64_t> place) {
        const auto number = [](uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
        Exif::Block block{.entries = {make, note}, .makerNoteAt = place};
        const auto tag = [&](uint16_t tag, Type type, std::string value) {
            block.entries.push_back({Image, tag, type, 1, std::move(value)});
        };
        tag(256, Type::Long, number(3));
        tag(257, Type::Long, number(2));
        tag(258, Type::Short, "\x08\0"s);
        tag(262, Type::Short, "\x01\0"s);
        tag(273, Type::Long, number(0));
        tag(278, Type::Long, number(2));
        tag(279, Type::Long, number(6));
        const auto pixelsAt = static_cast<uint32_t>(Exif::Compose(block).size());
        block.entries[6].value = number(pixelsAt);
        return Exif::Compose(block) + "\x01\x02\x03\x04\x05\x06"s;
    };
    const std::string nearby = file(std::nullopt);
    const Document read = LoadPicture(Store("near.tif", nearby));
    EXPECT_THAT(read.metadata.leftOut, testing::IsEmpty());
    EXPECT_EQ(placeOf(read.metadata.exif), placeOf(nearby));
    const std::string jpeg = EncodePicture(read, PictureFormat::Jpeg, &lines);
    EXPECT_THAT(lines, testing::IsEmpty());
    const Document again = LoadPicture(Store("near.jpg", jpeg));
    EXPECT_EQ(placeOf(again.metadata.exif), placeOf(nearby));
    EXPECT_EQ(std::ranges::find_if(Exif::Parse(again.metadata.exif)->entries, Exif::IsMakerNote)->value, value);

    const Document distant = LoadPicture(Store("far.tif", file(100'000)));
    EXPECT_THAT(distant.metadata.leftOut,
                testing::ElementsAre("the camera data's maker note was left out, as it lies too far into the file to "
                                     "keep its place, and its own offsets would no longer point at its values"));
    EXPECT_EQ(placeOf(distant.metadata.exif), std::nullopt);
    EXPECT_NE(Exif::Parse(distant.metadata.exif), std::nullopt);
}

// An RGB picture in the format, its profile stored as given, however damaged: for a PNG, an iCCP chunk's data after
// its name; for a JPEG, the chunks of APP2 segments after their numbers, each numbered as given.
class ProfileStore {
public:
    explicit ProfileStore(const std::filesystem::path& folder) : folder_(folder) {}

    std::string Png(std::string_view iccp) const {
        std::string file = EncodePicture(Ramps(RGB8), PictureFormat::Png);
        return file.insert(file.find("IDAT") - 4, PngChunk("iCCP", "icc\0"s + std::string(iccp)));
    }
    std::string Jpeg(const std::vector<std::pair<int, std::string>>& chunks) const {
        std::string segments;
        for (const auto& [number, chunk] : chunks) {
            const auto length = static_cast<uint16_t>(2 + 14 + chunk.size());
            segments += "\xFF\xE2"s + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) +
                        "ICC_PROFILE\0"s + static_cast<char>(number) + static_cast<char>(chunks.size()) + chunk;
        }
        return EncodePicture(Ramps(RGB8), PictureFormat::Jpeg).insert(2, segments);
    }
    std::string Tiff(std::string_view profile) const {
        const std::filesystem::path path = folder_ / "profiled.tif";
        {
            TIFF* tiff = TIFFOpenW(path.c_str(), "w");
            const Document picture = Ramps(RGB8);
            TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(picture.width));
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(picture.height));
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t{8});
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t{3});
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t{PHOTOMETRIC_RGB});
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(picture.height));
            TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(profile.size()), profile.data());
            TIFFWriteEncodedStrip(tiff, 0, const_cast<uint8_t*>(picture.pixels.data()),
                                  static_cast<tmsize_t>(picture.pixels.size()));
            TIFFClose(tiff);
        }
        return ReadWholeFile(path);
    }

private:
    std::filesystem::path folder_;
};

// Each reader keeps a profile only where it is whole (its size field is its length, it is signed as a profile) and
// describes the picture's colours, and says why it leaves out any other; a JPEG's chunks go together by their numbers.
TEST_F(PictureFile, EveryReaderKeepsAWholeProfileOfThePicturesColoursAndSaysWhyItLeavesOutAnother) {
    const std::string whole = Testing::ColourProfile("RGB ", 588);
    const auto sized = [&](uint32_t size) { return std::string(whole).replace(0, 4, BigEndian(size)); };
    const std::string damaged = LeftOutAsDamaged("colour profile");
    const std::string otherSpace =
        "the file's colour profile describes another colour space than the picture's, and was left out";
    const struct {
        const char* what;
        std::string profile;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"whole", whole, {}},
        {"cut to 100 bytes", whole.substr(0, 100), {damaged}},
        {"5000 bytes larger than its size field says", sized(588 + 5000), {damaged}},
        {"of the largest size field", sized(0xFFFFFFFF), {damaged}},
        {"unsigned", std::string(whole).replace(36, 4, "acsq"), {damaged}},
        {"of a byte", "\x02"s, {damaged}},
        {"of grey", Testing::ColourProfile("GRAY"), {otherSpace}},
        {"of CMYK", Testing::ColourProfile("CMYK"), {otherSpace}},
    };
    const ProfileStore store(folder_.Path());
    for (const auto& [what, profile, leftOut] : cases) {
        for (const auto& [format, file] :
             {std::pair("PNG", store.Png("\0"s + Deflated(profile))), std::pair("JPEG", store.Jpeg({{1, profile}})),
              std::pair("TIFF", store.Tiff(profile))}) {
            SCOPED_TRACE(std::string(format) + ", " + what);
            const Document read = LoadPicture(Store("profiled", file));
            EXPECT_TRUE(read.metadata.iccProfile == (leftOut.empty() ? profile : ""));
            EXPECT_EQ(read.metadata.leftOut, leftOut);
        }
    }

    const std::string deflated = Deflated(whole);
    const std::string streams[] = {"\1"s + deflated, "\0"s + deflated.substr(0, deflated.size() / 2), "\0junk"s};
    for (const std::string& stream : streams) {
        EXPECT_THAT(LoadPicture(Store("profiled.png", store.Png(stream))).metadata.leftOut,
                    testing::ElementsAre(damaged));
    }
    const std::string thirds[] = {whole.substr(0, 200), whole.substr(200, 200), whole.substr(400)};
    EXPECT_TRUE(LoadPicture(Store("profiled.jpg", store.Jpeg({{3, thirds[2]}, {1, thirds[0]}, {2, thirds[1]}})))
                    .metadata.iccProfile == whole);
    EXPECT_THAT(LoadPicture(Store("profiled.jpg", store.Jpeg({{3, thirds[2]}, {1, thirds[0]}}))).metadata.leftOut,
                testing::ElementsAre(damaged));
}

// The text of each rdf:li in the first element `name`, joined by commas.
std::string ListIn(std::string_view xmp, std::string_view name) {
    const size_t open = xmp.find("<" + std::string(name) + ">");
    const std::string_view list = xmp.substr(open, xmp.find("</" + std::string(name), open) - open);
    std::string items;
    for (size_t at = list.find("<rdf:li>"); at != std::string_view::npos; at = list.find("<rdf:li>", at + 1)) {
        const size_t text = at + std::string_view("<rdf:li>").size();
        items += (items.empty() ? "" : ",") + std::string(list.substr(text, list.find('<', text) - text));
    }
    return items;
}

// After any turn the packet's subject area and location move as their copies in the Exif block do, in the main
// packet and its extension alike, and after a quarter turn its focal plane's resolution across and down trade places,
// as an attribute or an element.
TEST(Orientation, TheXmpPacketsSubjectAndFocalPlaneTurnAsTheirExifCopiesDo) {
    using enum Exif::Directory;
    constexpr int kWidth = 400, kHeight = 300;  // as stored
    constexpr uint16_t kSubjectArea = 37396, kSubjectLocation = 41492;
    const auto shorts = [](std::initializer_list<uint16_t> numbers) {
        return std::string(reinterpret_cast<const char*>(std::data(numbers)), 2 * numbers.size());
    };
    const std::string camera =
        Exif::Compose({.entries = {{Exif, kSubjectArea, Exif::Type::Short, 4, shorts({100, 50, 40, 20})},
                                   {Exif, kSubjectLocation, Exif::Type::Short, 2, shorts({399, 0})}}});
    const std::string subject =
        "<exif:SubjectArea><rdf:Seq><rdf:li>100</rdf:li><rdf:li>50</rdf:li><rdf:li>40</rdf:li>"
        "<rdf:li>20</rdf:li></rdf:Seq></exif:SubjectArea><exif:SubjectLocation>\n <rdf:Seq>"
        "<rdf:li>399</rdf:li><rdf:li>0</rdf:li></rdf:Seq></exif:SubjectLocation>";
    const std::string attributes = R"(<rdf:Description exif:FocalPlaneXResolution="4000/1")"
                                   R"( exif:FocalPlaneYResolution="3000/1">)" +
                                   subject + "</rdf:Description>";
    const std::string elements =
        "<rdf:Description><exif:FocalPlaneXResolution>4000/1</exif:FocalPlaneXResolution>"
        "<exif:FocalPlaneYResolution>3000/1</exif:FocalPlaneYResolution>" +
        subject + "</rdf:Description>";
    for (int orientation = 2; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const bool quarter = orientation >= 5;
        Metadata metadata{.exif = camera, .xmp = attributes, .xmpExtension = elements};
        SetUpright(metadata, orientation, quarter ? kHeight : kWidth, quarter ? kWidth : kHeight);
        const Exif::Block block = Exif::Parse(metadata.exif).value();
        const auto exifList = [&](uint16_t tag) {
            const auto entry = std::ranges::find(block.entries, tag, &Exif::Entry::tag);
            std::string items;
            for (size_t i = 0; i < entry->count; ++i) {
                uint16_t number = 0;
                std::memcpy(&number, entry->value.data() + 2 * i, 2);
                items += (items.empty() ? "" : ",") + std::to_string(number);
            }
            return items;
        };
        for (const std::string& packet : {metadata.xmp, metadata.xmpExtension}) {
            EXPECT_EQ(ListIn(packet, "exif:SubjectArea"), exifList(kSubjectArea));
            EXPECT_EQ(ListIn(packet, "exif:SubjectLocation"), exifList(kSubjectLocation));
        }
        const std::string across = quarter ? "3000/1" : "4000/1", down = quarter ? "4000/1" : "3000/1";
        EXPECT_THAT(metadata.xmp, testing::HasSubstr("exif:FocalPlaneXResolution=\"" + across +
                                                     "\" exif:FocalPlaneYResolution=\"" + down + "\""));
        EXPECT_THAT(metadata.xmpExtension, testing::HasSubstr("<exif:FocalPlaneXResolution>" + across +
                                                              "</exif:FocalPlaneXResolution>"
                                                              "<exif:FocalPlaneYResolution>" +
                                                              down + "</exif:FocalPlaneYResolution>"));
    }
}

// The resources of a JPEG's APP13 segments: after a turn their thumbnail, paths, slices and guides, which draw on the
// picture as it was stored, are left out with a line, and after a quarter turn their resolution across and down trade
// places. Resources that do not read to their end stay as they were.
TEST(Orientation, TheApp13ResourcesLoseWhatDrawsOnThePictureUnturnedAndTurnTheirResolution) {
    const auto resource = [](uint16_t id, const std::string& data) {
        const auto size = static_cast<uint32_t>(data.size());
        return "8BIM"s + static_cast<char>(id >> 8) + static_cast<char>(id) + "\0\0"s + static_cast<char>(size >> 24) +
               static_cast<char>(size >> 16) + static_cast<char>(size >> 8) + static_cast<char>(size) + data +
               (size % 2 == 1 ? "\0"s : ""s);
    };
    const std::string iptc = resource(0x0404, "\x1c\x02\x78\0\x0b A caption"s);
    const std::string across = "\x01\x2c\0\0\0\x01\0\x01"s, down = "\0\x48\0\0\0\x01\0\x02"s;
    const std::string thumbnail = resource(0x040C, std::string(301, '\xD8'));
    const std::string header = "Photoshop 3.0\0"s;
    const std::string stored = header + iptc + resource(0x03ED, across + down) + thumbnail;
    const std::string line = "the thumbnail among the APP13 resources was left out, as it shows the picture unturned";
    const struct {
        int orientation;
        std::string segment, turned;
        std::vector<std::string> leftOut;
    } cases[] = {
        {1, stored, stored, {}},
        {3, stored, header + iptc + resource(0x03ED, across + down), {line}},
        {6, stored, header + iptc + resource(0x03ED, down + across), {line}},
        {8, header + resource(0x03ED, across + down), header + resource(0x03ED, down + across), {}},
        {6, stored.substr(0, stored.size() - 9), stored.substr(0, stored.size() - 9), {}},
        {2,
         header + resource(0x0408, "\0\0\0\x01"s) + iptc + thumbnail + resource(0x07D0, std::string(26, 'p')) +
             resource(0x0BB7, "\x04clip"s),
         header + iptc,
         {"the guides, thumbnail and paths among the APP13 resources were left out, as they show the picture "
          "unturned"}},
    };
    for (const auto& [orientation, segment, turned, leftOut] : cases) {
        SCOPED_TRACE(orientation);
        Metadata metadata{.jpegIptc = {segment}};
        SetUpright(metadata, orientation, 100, 100);
        EXPECT_THAT(metadata.jpegIptc, testing::ElementsAre(turned));
        EXPECT_EQ(metadata.leftOut, leftOut);
    }
}

TEST_F(PictureFile, ColourSpacesConvertThereAndBack) {
    const Document rgb = Ramps(RGB16);
    for (const ImageMode mode : {Lab16, CMYK16, RGB32}) {
        EXPECT_LT(LargestDifference(rgb, Convert(Convert(rgb, mode, false), RGB16, false)), 0.001f);
    }
    EXPECT_THAT(FromRgb(ColorSpace::Lab, {1, 0, 0}),
                testing::Pointwise(testing::FloatNear(0.005f), Color{0.532f, 0.5f + 80.1f / 255, 0.5f + 67.2f / 255}));
}

size_t ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// A reader makes the document before its file has proven a byte, so a file that claims a huge picture must not cost
// it; and a blank document reads 0 even in memory that held something else before.
TEST(Document, ABlankDocumentReadsZeroAndCostsNoMemoryUntilItIsWritten) {
    constexpr size_t kMegabyte = 1 << 20;
    const size_t before = ResidentBytes();
    Document huge = Document::Blank(RGB16, 14000, 14000, true);
    ASSERT_EQ(huge.pixels.size(), size_t{14000} * 14000 * 8);
    EXPECT_LT((ResidentBytes() - before) / kMegabyte, 16);
    std::ranges::fill_n(huge.pixels.begin() + huge.OffsetOf(0, 7000), huge.RowBytes(), 0xff);
    EXPECT_LT((ResidentBytes() - before) / kMegabyte, 16);
    EXPECT_EQ(huge.pixels.back(), 0);
    EXPECT_EQ(huge.pixels[huge.OffsetOf(5, 7000, 1)], 0xff);

    for (const int side : {3, 700}) {
        {
            const Pixels used(static_cast<size_t>(side) * side * 4, 0xab);
            ASSERT_EQ(used.back(), 0xab);
        }
        const Document blank = Document::Blank(RGB8, side, side, true);
        EXPECT_TRUE(std::ranges::all_of(blank.pixels, [](uint8_t sample) { return sample == 0; })) << side;
        Pixels grown = blank.pixels;
        grown.resize(grown.size() * 3);
        EXPECT_TRUE(std::ranges::all_of(grown, [](uint8_t sample) { return sample == 0; })) << side;
    }
}

// The picture as read takes back from the filter's, in another mode, only the pixels that its selection selects.
TEST(Document, TakesBackTheSelectedPixelsFromAPictureInAnotherMode) {
    Document read = Ramps(RGB16, true);
    read.name = L"read";
    read.metadata.xmp = "<x/>";
    const Document original = read;
    Document filtered = Converted(read, Lab16, true);
    EXPECT_EQ(read.pixels, original.pixels);
    EXPECT_EQ(filtered.name, L"read");
    EXPECT_EQ(filtered.metadata.xmp, "<x/>");
    EXPECT_EQ(filtered.horizontalResolution, 300.0);
    for (int y = 0; y < filtered.height; ++y) {
        for (int x = 0; x < filtered.width; ++x) {
            for (int plane = 0; plane < filtered.Planes(); ++plane) {
                filtered.SetSample(x, y, plane, 0.25f);  // the filter's work, unlike any pixel read
            }
        }
    }
    const Document back = Convert(filtered, RGB16, true);

    // Two rows of three pixels, of which the mask leaves out the second of the first and the first of the second.
    const auto inRectangle = [](int x, int y) {
        return y >= 1 && y < 3 && x >= 2 && x < 5 && !(y == 1 && x == 3) && !(y == 2 && x == 2);
    };
    // Reaching past the picture on every side, with a mask that selects what lies beyond it alone.
    const Kolvarium::Rect32 beyond{.top = -2, .left = -3, .bottom = read.height + 4, .right = read.width + 5};
    std::vector<uint8_t> outside(static_cast<size_t>(beyond.bottom - beyond.top) * (beyond.right - beyond.left), 255);
    for (int y = 0; y < read.height; ++y) {
        std::fill_n(outside.begin() + (y + 2) * (beyond.right - beyond.left) + 3, read.width, 0);
    }
    const struct {
        const char* what;
        std::optional<Selection> selection;
        bool (*selects)(int x, int y);
    } cases[] = {
        {"none", std::nullopt, [](int, int) { return true; }},
        {"masked", Selection{.bounds = {.top = 1, .left = 2, .bottom = 3, .right = 5}, .mask = {9, 0, 255, 0, 1, 1}},
         inRectangle},
        {"beyond", Selection{.bounds = beyond}, [](int, int) { return true; }},
        {"beyond, masked", Selection{.bounds = beyond, .mask = outside}, [](int, int) { return false; }},
    };
    for (const auto& [what, selection, selects] : cases) {
        SCOPED_TRACE(what);
        Document taking = original;
        filtered.selection = selection;
        TakeSelected(taking, filtered);
        for (int y = 0; y < read.height; ++y) {
            for (int x = 0; x < read.width; ++x) {
                const Document& expected = selects(x, y) ? back : original;
                ASSERT_EQ(std::memcmp(&taking.pixels[taking.OffsetOf(x, y)], &expected.pixels[expected.OffsetOf(x, y)],
                                      taking.PixelBytes()),
                          0)
                    << x << ", " << y;
            }
        }
    }
}

TEST_F(PictureFile, AnUnfinishedFileLeavesTheOldOneAndNoDraft) {
    const std::filesystem::path path = Store("kept.png", "old");
    PendingFile(path).Write("new");
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
    EXPECT_THROW(PendingFile(folder_ / "missing" / "new.png"), Error);
    EXPECT_THAT([&] { (void)LoadPicture(path); }, testing::ThrowsMessage<Error>(testing::HasSubstr("not a picture")));
}

// By the bytes that their encoders begin them with; files that only look like them a little are no pictures.
TEST_F(PictureFile, NamesTheFormatOfAPictureThatItDoesNotRead) {
    const struct {
        std::string start;
        const char* words;
    } cases[] = {
        {"\0\0\0\x18"
         "ftypheic\0\0\0\0mif1heic"s,
         "it is in the HEIF format, and the host reads PNG, JPEG and TIFF only"},
        {"\0\0\0\x1C"
         "ftypavif\0\0\0\0avifmif1"s,
         "in the AVIF format"},
        {"RIFF*P\0\0WEBPVP8 "s, "in the WebP format"},
        {"GIF89a\xC8\0\xA0\0"s, "in the GIF format"},
        {"BM6w\x01\0\0\0\0\0\x36\0\0\0\x28\0"s, "in the BMP format"},
        {"\0\0\0\x0CjP  \r\n\x87\n\0\0\0\x14"s, "in the JPEG 2000 format"},
        {"\xFF\x4F\xFF\x51\0\x2F\0\0"s, "in the JPEG 2000 format"},
        {"\0\0\0\x0CJXL \r\n\x87\n"s, "in the JPEG XL format"},
        {"\xFF\x0A\xFA\x7F"s, "in the JPEG XL format"},
        {"\0\0\0\x18"
         "ftypisom\0\0\x02\0"s,
         "it is damaged or not a picture"},
        {"RIFF*P\0\0WAVEfmt "s, "it is damaged or not a picture"},
        {"BMW service notes"s, "it is damaged or not a picture"},
        {"GIF8"s, "it is damaged or not a picture"},
    };
    for (const auto& [start, words] : cases) {
        SCOPED_TRACE(start);
        const std::filesystem::path path = Store("picture", start + std::string(200, '\x55'));
        EXPECT_THAT([&] { (void)LoadPicture(path); }, testing::ThrowsMessage<Error>(testing::HasSubstr(words)));
    }
}

TEST_F(PictureFile, ADraftIsAFileOfItsOwnAndNeverOneThatIsThere) {
    // Another run from a prefix with the same process ids may be writing its draft of the same file.
    const std::filesystem::path path = Store("shared.png", "old");
    const std::filesystem::path others =
        folder_ / (L"quellor-draft-" + std::to_wstring(::GetCurrentProcessId()) + L".tmp");
    Store(others.filename(), "another run's draft");
    PendingFile file(path);
    file.Write("new");
    file.Commit();
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(ReadWholeFile(others), "another run's draft");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 2);
}

// The draft's name is its own, so that it fits beside a name as long as the system allows (255 bytes).
TEST_F(PictureFile, ANameAsLongAsANameCanBeIsWrittenAndReplaced) {
    const std::string name = std::string(251, 'b') + ".png";
    Store(name, "old");
    const std::filesystem::path path = Store(name, "new");
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(PictureFile, AFileInUseIsNotReplacedAndTheDraftGoes) {
    const std::filesystem::path path = Store("open.png", "old");
    {
        const HANDLE reader = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        PendingFile file(path);
        file.Write("new");
        EXPECT_THAT([&] { file.Commit(); }, testing::ThrowsMessage<Error>(testing::HasSubstr("in use or protected")));
        ::CloseHandle(reader);
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

}  // namespace
}  // namespace StandIn
