#include "standin/TiffFile.h"

#include <gmock/gmock.h>
#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "standin/Exif.h"
#include "standin/Files.h"
#include "standin/PictureFile.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"
#include "tests/support/ProcessUsage.h"
#include "welkin/runtime/base/Win32.h"

namespace StandIn {
namespace {

using enum ImageMode;
using namespace std::string_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr uint32_t kWidth = 37;
constexpr uint32_t kHeight = 23;

// A page as libtiff writes and reads it, apart from the code under test. Samples are numbers in the file's range.
struct Page {
    uint16_t bits = 8;
    uint16_t samplesPerPixel = 3;
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint16_t format = SAMPLEFORMAT_UINT;
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t predictor = PREDICTOR_NONE;
    uint16_t extraSample = EXTRASAMPLE_UNSPECIFIED;  // for a sample beyond the colours
    uint16_t orientation = ORIENTATION_TOPLEFT;
    uint32_t tileSide = 0;  // strips of 5 rows without tiles
    float xResolution = 300.0f;
    float yResolution = 300.0f;
    uint16_t resolutionUnit = RESUNIT_INCH;
    uint32_t width = kWidth;
    uint32_t height = kHeight;
    bool bigEndian = false;  // for the file of which the page is the first
};

// Different in every sample, and above 1 for floats.
double Expected(const Page& page, uint32_t x, uint32_t y, int sample) {
    if (page.format == SAMPLEFORMAT_IEEEFP) {
        return 0.05 + x * 0.07 + y * 0.011 + sample * 0.7;
    }
    return page.bits == 8 ? (x * 7 + y * 13 + sample * 50) % 256 : (x * 997 + y * 3011 + sample * 9000) % 65536;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TiffHandle OpenTiff(const std::filesystem::path& path, const char* mode) {
    TiffHandle tiff(TIFFOpenW(path.c_str(), mode));
    if (!tiff) {
        throw Error("libtiff cannot open the file");
    }
    return tiff;
}

void SetSample(const Page& page, uint8_t* at, double value) {
    if (page.format == SAMPLEFORMAT_IEEEFP) {
        const auto number = static_cast<float>(value);
        std::memcpy(at, &number, sizeof number);
    } else if (page.bits == 16) {
        const auto number = static_cast<uint16_t>(value);
        std::memcpy(at, &number, sizeof number);
    } else {
        *at = static_cast<uint8_t>(value);
    }
}

double GetSample(const Page& page, const uint8_t* at) {
    if (page.format == SAMPLEFORMAT_IEEEFP) {
        float number = 0;
        std::memcpy(&number, at, sizeof number);
        return number;
    }
    if (page.bits == 16) {
        uint16_t number = 0;
        std::memcpy(&number, at, sizeof number);
        return number;
    }
    return *at;
}

void WritePage(TIFF* tiff, const Page& page) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, page.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, page.samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, page.format);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, page.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, page.planar);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, page.compression);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, page.orientation);
    if (page.predictor != PREDICTOR_NONE) {
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, page.predictor);
    }
    const int colors = page.photometric == PHOTOMETRIC_RGB || page.photometric == PHOTOMETRIC_CIELAB ? 3
                       : page.photometric == PHOTOMETRIC_SEPARATED                                   ? 4
                                                                                                     : 1;
    if (page.samplesPerPixel > colors) {
        const uint16_t kinds[] = {page.extraSample};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, kinds);
    }
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, page.xResolution);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, page.yResolution);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, page.resolutionUnit);

    const bool planar = page.planar == PLANARCONFIG_SEPARATE;
    const int planes = planar ? page.samplesPerPixel : 1;
    const int samples = planar ? 1 : page.samplesPerPixel;
    const size_t sampleBytes = page.bits / 8;
    const uint32_t chunkWidth = page.tileSide ? page.tileSide : page.width;
    const uint32_t chunkHeight = page.tileSide ? page.tileSide : 5;
    if (page.tileSide) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, page.tileSide);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, page.tileSide);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, chunkHeight);
    }
    std::vector<uint8_t> chunk(chunkWidth * chunkHeight * samples * sampleBytes);
    for (int plane = 0; plane < planes; ++plane) {
        for (uint32_t top = 0; top < page.height; top += chunkHeight) {
            for (uint32_t left = 0; left < page.width; left += chunkWidth) {
                std::ranges::fill(chunk, 0);
                const uint32_t rows = page.tileSide ? chunkHeight : std::min(chunkHeight, page.height - top);
                for (uint32_t y = top; y < std::min(top + chunkHeight, page.height); ++y) {
                    for (uint32_t x = left; x < std::min(left + chunkWidth, page.width); ++x) {
                        for (int sample = 0; sample < samples; ++sample) {
                            SetSample(page,
                                      &chunk[(((y - top) * chunkWidth + x - left) * samples + sample) * sampleBytes],
                                      Expected(page, x, y, planar ? plane : sample));
                        }
                    }
                }
                const auto bytes = static_cast<tmsize_t>(rows * chunkWidth * samples * sampleBytes);
                const auto p = static_cast<uint16_t>(plane);
                ASSERT_GE(page.tileSide
                              ? TIFFWriteEncodedTile(tiff, TIFFComputeTile(tiff, left, top, 0, p), chunk.data(), bytes)
                              : TIFFWriteEncodedStrip(tiff, TIFFComputeStrip(tiff, top, p), chunk.data(), bytes),
                          0);
            }
        }
    }
}

void WriteTiff(const std::filesystem::path& path, const std::vector<Page>& pages) {
    const TiffHandle tiff = OpenTiff(path, pages.front().bigEndian ? "wb" : "wl");
    for (const Page& page : pages) {
        WritePage(tiff.get(), page);
        ASSERT_TRUE(TIFFWriteDirectory(tiff.get()));
    }
}

// A page of 8-bit samples in strips.
struct StripLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 1;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    uint32_t rowsPerStrip = 0;
};

void SetLayout(TIFF* tiff, const StripLayout& layout) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, layout.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, layout.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
}

// A smooth 64 x 64 colour picture as JPEG in YCbCr, its sample (x, y, s) 60 + x + y + 30 s.
void WriteJpegTiff(const std::filesystem::path& path, uint32_t rowsPerStrip) {
    constexpr uint32_t kSide = 64;
    const TiffHandle tiff = OpenTiff(path, "w");
    SetLayout(tiff.get(), {.width = kSide,
                           .height = kSide,
                           .samples = 3,
                           .compression = COMPRESSION_JPEG,
                           .photometric = PHOTOMETRIC_YCBCR,
                           .rowsPerStrip = rowsPerStrip});
    TIFFSetField(tiff.get(), TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    TIFFSetField(tiff.get(), TIFFTAG_JPEGQUALITY, 95);
    std::vector<uint8_t> row(kSide * 3);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            for (int sample = 0; sample < 3; ++sample) {
                row[x * 3 + sample] = static_cast<uint8_t>(60 + x + y + 30 * sample);
            }
        }
        ASSERT_GE(TIFFWriteScanline(tiff.get(), row.data(), y), 0);
    }
}

// The count and the value (or its offset) of an entry in IFD0 of a little-endian classic file.
struct EntryNumbers {
    size_t at = 0;  // of the count; the value follows
    uint32_t count = 0;
    uint32_t value = 0;
};

// The entry of `tag` and `type` in IFD0 of a file that libtiff wrote, after the strips.
EntryNumbers EntryOf(std::string_view file, uint16_t tag, uint16_t type) {
    uint32_t first = 0;
    std::memcpy(&first, file.data() + 4, 4);
    const char named[] = {static_cast<char>(tag), static_cast<char>(tag >> 8), static_cast<char>(type), 0};
    const size_t entry = file.find(std::string_view(named, sizeof named), first);
    if (entry == std::string_view::npos) {
        ADD_FAILURE() << "no tag " << tag;
        return {};
    }
    EntryNumbers numbers{.at = entry + 4};
    std::memcpy(&numbers.count, file.data() + entry + 4, 4);
    std::memcpy(&numbers.value, file.data() + entry + 8, 4);
    return numbers;
}

void SetEntry(std::string& file, const EntryNumbers& numbers) {
    std::memcpy(file.data() + numbers.at, &numbers.count, 4);
    std::memcpy(file.data() + numbers.at + 4, &numbers.value, 4);
}

// LZW at its most: after a byte, codes that each name the string before and one byte more, then the longest string
// while libtiff's decoder fills the entries that it keeps beyond those that 12 bits can name.
std::string MostExpandedLzw(uint8_t byte) {
    constexpr uint32_t kClear = 256, kEnd = 257, kFirst = 258, kLongest = 4095, kEntries = 4096 + 1023;
    std::string stream;
    uint64_t bits = 0;
    int pending = 0;
    int width = 9;
    const auto put = [&](uint32_t code, int codeWidth) {
        bits = bits << codeWidth | code;
        for (pending += codeWidth; pending >= 8; pending -= 8) {
            stream.push_back(static_cast<char>(bits >> (pending - 8)));
        }
    };
    put(kClear, width);
    put(byte, width);
    for (uint32_t entry = kFirst; entry < kEntries; ++entry) {
        put(std::min(entry, kLongest), width);
        // The decoder widens its codes one entry early.
        width += entry + 1 > (1u << width) - 2 && width < 12 ? 1 : 0;
    }
    put(kEnd, width);
    put(0, (8 - pending) % 8);
    return stream;
}

// The exposure time in seconds that the Exif directory of a file gives; 0 without one.
double ExposureOf(TIFF* tiff) {
    toff_t exif = 0;
    float exposure = 0.0f;
    return TIFFGetField(tiff, TIFFTAG_EXIFIFD, &exif) && TIFFReadEXIFDirectory(tiff, exif) &&
                   TIFFGetField(tiff, EXIFTAG_EXPOSURETIME, &exposure)
               ? exposure
               : 0.0;
}

// What a written file holds, as libtiff reads it.
struct Read {
    Page page;
    std::vector<uint8_t> pixels;  // interleaved, rows without padding
    std::string iccProfile;
    std::string xmp;
};

template <typename T>
T Field(TIFF* tiff, uint32_t tag) {
    T value{};
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

std::string Bytes(TIFF* tiff, uint32_t tag) {
    uint32_t count = 0;
    const char* data = nullptr;
    return TIFFGetField(tiff, tag, &count, &data) ? std::string(data, count) : std::string();
}

Read ReadTiff(const std::filesystem::path& path) {
    const TiffHandle tiff = OpenTiff(path, "r");
    Read read;
    Page& page = read.page;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &page.width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &page.height);
    page.bits = Field<uint16_t>(tiff.get(), TIFFTAG_BITSPERSAMPLE);
    page.samplesPerPixel = Field<uint16_t>(tiff.get(), TIFFTAG_SAMPLESPERPIXEL);
    page.photometric = Field<uint16_t>(tiff.get(), TIFFTAG_PHOTOMETRIC);
    page.format = Field<uint16_t>(tiff.get(), TIFFTAG_SAMPLEFORMAT);
    page.planar = Field<uint16_t>(tiff.get(), TIFFTAG_PLANARCONFIG);
    page.compression = Field<uint16_t>(tiff.get(), TIFFTAG_COMPRESSION);
    const bool predicts = page.compression == COMPRESSION_LZW || page.compression == COMPRESSION_ADOBE_DEFLATE;
    page.predictor = predicts ? Field<uint16_t>(tiff.get(), TIFFTAG_PREDICTOR) : PREDICTOR_NONE;
    page.orientation = Field<uint16_t>(tiff.get(), TIFFTAG_ORIENTATION);
    page.resolutionUnit = Field<uint16_t>(tiff.get(), TIFFTAG_RESOLUTIONUNIT);
    TIFFGetField(tiff.get(), TIFFTAG_XRESOLUTION, &page.xResolution);
    TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &page.yResolution);
    read.iccProfile = Bytes(tiff.get(), TIFFTAG_ICCPROFILE);
    read.xmp = Bytes(tiff.get(), TIFFTAG_XMLPACKET);
    const auto rowBytes = static_cast<size_t>(TIFFScanlineSize(tiff.get()));
    read.pixels.resize(rowBytes * page.height);
    for (uint32_t y = 0; y < page.height && page.planar == PLANARCONFIG_CONTIG; ++y) {
        TIFFReadScanline(tiff.get(), read.pixels.data() + y * rowBytes, y);
    }
    return read;
}

// The largest difference from what the input held, over every sample of the read file.
double LargestDifference(const Page& input, const Read& read) {
    double largest = 0.0;
    const size_t sampleBytes = read.page.bits / 8;
    for (uint32_t y = 0; y < read.page.height; ++y) {
        for (uint32_t x = 0; x < read.page.width; ++x) {
            for (int sample = 0; sample < read.page.samplesPerPixel; ++sample) {
                const size_t at = ((y * read.page.width + x) * read.page.samplesPerPixel + sample) * sampleBytes;
                largest =
                    std::max(largest, std::abs(GetSample(read.page, &read.pixels[at]) - Expected(input, x, y, sample)));
            }
        }
    }
    return largest;
}

// A file of one directory and what follows it, whose offsets count from the start of the file, little-endian unless
// said otherwise.
struct Crafted {
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        uint32_t value;
    };

    // Where what follows the directory of `entries` entries begins.
    static constexpr uint32_t TailAt(size_t entries) { return static_cast<uint32_t>(8 + 2 + entries * 12 + 4); }

    static std::string File(std::vector<Entry> entries, std::string_view tail, bool bigEndian = false) {
        std::string file(bigEndian ? "MM\0*\0\0\0\x08" : "II*\0\x08\0\0\0", 8);
        const auto number = [&](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) {
                file.push_back(static_cast<char>(value >> (8 * (bigEndian ? bytes - 1 - i : i))));
            }
        };
        std::ranges::stable_sort(entries, {}, &Entry::tag);  // entries of one tag stay in their order
        number(static_cast<uint32_t>(entries.size()), 2);
        for (const Entry& entry : entries) {
            number(entry.tag, 2);
            number(entry.type, 2);
            number(entry.count, 4);
            // A short held in its entry stands in the entry's first two bytes.
            const bool shortInEntry = entry.type == TIFF_SHORT && entry.count == 1;
            number(shortInEntry && bigEndian ? entry.value << 16 : entry.value, 4);
        }
        number(0, 4);
        return file.append(tail);
    }
};

// One 8-bit grey strip, with its header, directory and pixels in that order.
std::string CraftedGrey(uint32_t width, uint32_t height, uint32_t stripBytes, uint16_t compression = COMPRESSION_NONE,
                        std::optional<uint32_t> rowsPerStrip = std::nullopt) {
    const std::vector<Crafted::Entry> entries = {
        {TIFFTAG_IMAGEWIDTH, TIFF_LONG, 1, width},
        {TIFFTAG_IMAGELENGTH, TIFF_LONG, 1, height},
        {TIFFTAG_BITSPERSAMPLE, TIFF_LONG, 1, 8},
        {TIFFTAG_COMPRESSION, TIFF_LONG, 1, compression},
        {TIFFTAG_PHOTOMETRIC, TIFF_LONG, 1, 1},
        {TIFFTAG_STRIPOFFSETS, TIFF_LONG, 1, Crafted::TailAt(8)},
        {TIFFTAG_ROWSPERSTRIP, TIFF_LONG, 1, rowsPerStrip.value_or(height)},
        {TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, 1, stripBytes},
    };
    return Crafted::File(entries, std::string(std::min(stripBytes, width * height), '\x80'));
}

// The entries of a picture in one strip, but for the strip's offset and length.
std::vector<Crafted::Entry> OneStrip(uint32_t width, uint32_t height, uint16_t bits = 8, uint16_t samples = 1,
                                     uint16_t compression = COMPRESSION_NONE,
                                     uint16_t photometric = PHOTOMETRIC_MINISBLACK) {
    return {
        {TIFFTAG_IMAGEWIDTH, TIFF_LONG, 1, width},         {TIFFTAG_IMAGELENGTH, TIFF_LONG, 1, height},
        {TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 1, bits},      {TIFFTAG_COMPRESSION, TIFF_SHORT, 1, compression},
        {TIFFTAG_PHOTOMETRIC, TIFF_SHORT, 1, photometric}, {TIFFTAG_SAMPLESPERPIXEL, TIFF_SHORT, 1, samples},
        {TIFFTAG_ROWSPERSTRIP, TIFF_LONG, 1, height},
    };
}

// One strip of `strip` after a directory of `entries` and the strip's offset and length.
std::string CraftedStrip(std::vector<Crafted::Entry> entries, std::string_view strip, bool bigEndian = false) {
    entries.push_back({TIFFTAG_STRIPOFFSETS, TIFF_LONG, 1, Crafted::TailAt(entries.size() + 2)});
    entries.push_back({TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, 1, static_cast<uint32_t>(strip.size())});
    return Crafted::File(std::move(entries), strip, bigEndian);
}

// One tile of `tile` as large as the picture of `entries`, which are those of one strip.
std::string CraftedTile(std::vector<Crafted::Entry> entries, uint32_t side, std::string_view tile) {
    std::erase_if(entries, [](const Crafted::Entry& entry) { return entry.tag == TIFFTAG_ROWSPERSTRIP; });
    entries.push_back({TIFFTAG_TILEWIDTH, TIFF_LONG, 1, side});
    entries.push_back({TIFFTAG_TILELENGTH, TIFF_LONG, 1, side});
    entries.push_back({TIFFTAG_TILEOFFSETS, TIFF_LONG, 1, Crafted::TailAt(entries.size() + 2)});
    entries.push_back({TIFFTAG_TILEBYTECOUNTS, TIFF_LONG, 1, static_cast<uint32_t>(tile.size())});
    return Crafted::File(std::move(entries), tile);
}

// A whole JPEG header, as for a picture of `width` x `height` in the mode's colours at 4:2:0, and then `junk` where its
// scan belongs.
std::string JpegOfJunk(ImageMode mode, uint16_t width, uint16_t height, std::string_view junk) {
    const std::string whole = EncodePicture(Document::Blank(mode, 16, 16), PictureFormat::Jpeg);
    std::string header = whole.substr(0, 2);
    for (size_t at = 2; at + 4 <= whole.size();) {
        const auto marker = static_cast<uint8_t>(whole[at + 1]);
        const size_t length = static_cast<uint8_t>(whole[at + 2]) << 8 | static_cast<uint8_t>(whole[at + 3]);
        std::string segment = whole.substr(at, 2 + length);
        if (marker == 0xC0) {
            segment.replace(5, 4,
                            {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8),
                             static_cast<char>(width)});
        }
        header += marker >= 0xE0 && marker <= 0xEF ? "" : segment;
        if (marker == 0xDA) {
            break;
        }
        at += 2 + length;
    }
    return header.append(junk) + "\xff\xd9";
}

// A 64 x 64 grey picture of 128 in 16 strips of 4 rows, whose values lie apart unless told otherwise.
struct Striped {
    bool sharedStrips = false;        // every strip on the same bytes
    uint16_t tagsOnOneValue = 0;      // unknown tags whose long values are the same bytes
    uint32_t offsetsGiven = 16;       // values of StripOffsets
    std::optional<uint32_t> firstAt;  // the first strip's offset, where it is not the strip's own
    std::vector<Crafted::Entry> more;
};

std::string CraftedStrips(const Striped& layout) {
    constexpr uint32_t kSide = 64, kRows = 4, kStrips = kSide / kRows, kStripBytes = kSide * kRows;
    std::vector<Crafted::Entry> entries = {
        {TIFFTAG_IMAGEWIDTH, TIFF_LONG, 1, kSide},   {TIFFTAG_IMAGELENGTH, TIFF_LONG, 1, kSide},
        {TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 1, 8},   {TIFFTAG_PHOTOMETRIC, TIFF_SHORT, 1, PHOTOMETRIC_MINISBLACK},
        {TIFFTAG_ROWSPERSTRIP, TIFF_LONG, 1, kRows},
    };
    entries.insert(entries.end(), layout.more.begin(), layout.more.end());
    const uint32_t tail = Crafted::TailAt(entries.size() + 2 + layout.tagsOnOneValue);
    const uint32_t pixels = tail + 2 * kStrips * 4;
    entries.push_back({TIFFTAG_STRIPOFFSETS, TIFF_LONG, layout.offsetsGiven, tail});
    entries.push_back({TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, kStrips, tail + kStrips * 4});
    for (uint16_t tag = 0; tag < layout.tagsOnOneValue; ++tag) {
        entries.push_back({static_cast<uint16_t>(50000 + tag), TIFF_UNDEFINED, kSide * kSide, pixels});
    }
    std::string arrays;
    const auto number = [&](uint32_t value) { arrays.append(reinterpret_cast<const char*>(&value), 4); };
    for (uint32_t strip = 0; strip < kStrips; ++strip) {
        const uint32_t own = pixels + (layout.sharedStrips ? 0 : strip * kStripBytes);
        number(strip == 0 ? layout.firstAt.value_or(own) : own);
    }
    for (uint32_t strip = 0; strip < kStrips; ++strip) {
        number(kStripBytes);
    }
    return Crafted::File(entries, arrays + std::string((layout.sharedStrips ? 1 : kStrips) * kStripBytes, '\x80'));
}

class TiffFile : public testing::Test {
protected:
    std::filesystem::path Store(const std::filesystem::path& name, std::string_view bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }

    Testing::TemporaryFolder folder_;
};

TEST_F(TiffFile, ReadsEveryLayoutAndWritesItBackAsItCame) {
    constexpr uint16_t kGrey = PHOTOMETRIC_MINISBLACK;
    constexpr uint16_t kInk = PHOTOMETRIC_SEPARATED;
    constexpr uint16_t kFloat = SAMPLEFORMAT_IEEEFP;
    constexpr uint16_t kPlanar = PLANARCONFIG_SEPARATE;
    constexpr uint16_t kAlpha = EXTRASAMPLE_UNASSALPHA;
    constexpr uint16_t kLab = PHOTOMETRIC_CIELAB;
    const struct {
        const char* name;
        Page page;
        ImageMode mode;
    } cases[] = {
        {"big-endian 16-bit colour", {.bits = 16, .bigEndian = true}, RGB16},
        {"big-endian 16-bit colour in LZW with differences",
         {.bits = 16, .compression = COMPRESSION_LZW, .predictor = PREDICTOR_HORIZONTAL, .bigEndian = true},
         RGB16},
        {"big-endian 16-bit grey in Deflate",
         {.bits = 16,
          .samplesPerPixel = 1,
          .photometric = kGrey,
          .compression = COMPRESSION_ADOBE_DEFLATE,
          .predictor = PREDICTOR_HORIZONTAL,
          .bigEndian = true},
         Gray16},
        {"float colour above 1 in Deflate with the float predictor",
         {.bits = 32, .format = kFloat, .compression = COMPRESSION_ADOBE_DEFLATE, .predictor = PREDICTOR_FLOATINGPOINT},
         RGB32},
        {"big-endian float colour above 1", {.bits = 32, .format = kFloat, .bigEndian = true}, RGB32},
        {"float grey with transparency",
         {.bits = 32, .samplesPerPixel = 2, .photometric = kGrey, .format = kFloat, .extraSample = kAlpha},
         Gray32},
        {"planar 8-bit colour in PackBits", {.planar = kPlanar, .compression = COMPRESSION_PACKBITS}, RGB8},
        {"planar big-endian 16-bit colour with transparency in LZW",
         {.bits = 16,
          .samplesPerPixel = 4,
          .planar = kPlanar,
          .compression = COMPRESSION_LZW,
          .extraSample = kAlpha,
          .bigEndian = true},
         RGB16},
        {"8-bit CMYK in LZW", {.samplesPerPixel = 4, .photometric = kInk, .compression = COMPRESSION_LZW}, CMYK8},
        {"big-endian 16-bit CMYK", {.bits = 16, .samplesPerPixel = 4, .photometric = kInk, .bigEndian = true}, CMYK16},
        {"tiled 8-bit grey", {.samplesPerPixel = 1, .photometric = kGrey, .tileSide = 16}, Gray8},
        {"8-bit colour in one tile larger than the picture", {.tileSide = 256}, RGB8},
        {"tiled planar big-endian 16-bit colour",
         {.bits = 16, .planar = kPlanar, .tileSide = 16, .bigEndian = true},
         RGB16},
        {"8-bit Lab in Deflate with differences",
         {.photometric = kLab, .compression = COMPRESSION_ADOBE_DEFLATE, .predictor = PREDICTOR_HORIZONTAL},
         Lab8},
        {"big-endian 16-bit Lab with transparency",
         {.bits = 16, .samplesPerPixel = 4, .photometric = kLab, .extraSample = kAlpha, .bigEndian = true},
         Lab16},
    };
    for (const auto& [name, page, mode] : cases) {
        SCOPED_TRACE(name);
        // In the file's units: 16-bit samples lose their lowest bit.
        const double tolerance = page.bits == 16 ? 1.0 : page.bits == 32 ? 1e-6 : 0.0;
        const int colors = page.photometric == PHOTOMETRIC_RGB || page.photometric == kLab ? 3
                           : page.photometric == kInk                                      ? 4
                                                                                           : 1;
        const std::filesystem::path input = folder_ / "in.tif";
        WriteTiff(input, {page});
        const Document document = LoadPicture(input);
        ASSERT_EQ(document.mode, mode);
        ASSERT_EQ(document.hasTransparency, page.samplesPerPixel > colors);
        const double largest = page.format == SAMPLEFORMAT_IEEEFP ? 1.0 : page.bits == 8 ? 255.0 : 65535.0;
        // The host counts ink as the light it leaves, and Lab's b* from the middle of its range, not signed.
        const bool ink = page.photometric == PHOTOMETRIC_SEPARATED;
        const double stored = Expected(page, 5, 7, colors - 1);
        const double counted = page.photometric == kLab ? std::fmod(stored + (largest + 1) / 2, largest + 1) : stored;
        EXPECT_NEAR(document.Sample(5, 7, colors - 1), ink ? 1 - counted / largest : counted / largest, 1e-4);

        const Read output = ReadTiff(Store("out.tif", EncodePicture(document, PictureFormat::Tiff)));
        EXPECT_EQ(output.page.bits, page.bits);
        EXPECT_EQ(output.page.samplesPerPixel, page.samplesPerPixel);
        EXPECT_EQ(output.page.photometric, page.photometric);
        EXPECT_EQ(output.page.format, page.format);
        EXPECT_EQ(output.page.planar, PLANARCONFIG_CONTIG);
        EXPECT_EQ(output.page.compression, page.compression);
        EXPECT_EQ(output.page.predictor, page.compression == COMPRESSION_PACKBITS ? PREDICTOR_NONE : page.predictor);
        EXPECT_LE(LargestDifference(page, output), tolerance);
    }
}

// Palettes and fewer than 8 bits come through libtiff's RGBA road, which must keep the rows in the file's order for
// the orientation to be applied once, over the bands of strips in which it reads them.
TEST_F(TiffFile, ReadsPalettesAndBlackAndWhiteAsTheirNearestMode) {
    constexpr uint32_t kSide = 600, kRowsPerStrip = 7, kLitRow = 300;
    const struct {
        const char* name;
        uint16_t bits;
        uint16_t photometric;
        ImageMode mode;
    } cases[] = {
        {"palette", 8, PHOTOMETRIC_PALETTE, RGB8},
        {"black and white", 1, PHOTOMETRIC_MINISBLACK, Gray8},
        {"white and black", 1, PHOTOMETRIC_MINISWHITE, Gray8},
    };
    for (const auto& [name, bits, photometric, mode] : cases) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = folder_ / "few.tif";
        {
            const TiffHandle tiff = OpenTiff(path, "w");
            TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, kSide);
            TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, kSide);
            TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, bits);
            TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
            TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, photometric);
            TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, kRowsPerStrip);
            // Upside down: the first stored row is the picture's last.
            TIFFSetField(tiff.get(), TIFFTAG_ORIENTATION, ORIENTATION_BOTLEFT);
            std::vector<uint16_t> red(256), green(256), blue(256);
            red[1] = 65535;
            TIFFSetField(tiff.get(), TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
            // The first stored row and another are lit, in every pixel: 1, or all bits set.
            const uint32_t rowBytes = kSide * bits / 8;
            std::vector<uint8_t> pixels(kSide * rowBytes);
            std::fill_n(pixels.begin(), rowBytes, bits == 8 ? 1 : 0xFF);
            std::fill_n(pixels.begin() + kLitRow * rowBytes, rowBytes, bits == 8 ? 1 : 0xFF);
            for (uint32_t top = 0; top < kSide; top += kRowsPerStrip) {
                const auto bytes = static_cast<tmsize_t>(std::min(kRowsPerStrip, kSide - top) * rowBytes);
                ASSERT_GE(TIFFWriteEncodedStrip(tiff.get(), top / kRowsPerStrip, &pixels[top * rowBytes], bytes), 0);
            }
        }
        const Document document = LoadPicture(path);
        ASSERT_EQ(document.mode, mode);
        EXPECT_FALSE(document.hasTransparency);
        const float lit = photometric == PHOTOMETRIC_MINISWHITE ? 0.0f : 1.0f;
        EXPECT_EQ(document.Sample(3, kSide - 1, 0), lit);
        EXPECT_EQ(document.Sample(3, kSide - 1 - kLitRow, 0), lit);
        EXPECT_EQ(document.Sample(3, kSide - 2 - kLitRow, 0), 1.0f - lit);
        EXPECT_EQ(document.Sample(3, 0, 0), 1.0f - lit);
        if (photometric == PHOTOMETRIC_PALETTE) {
            EXPECT_EQ(document.Sample(3, kSide - 1, 1), 0.0f);
        }
    }
}

// The filter is told 96 pixels per inch, but the file written claims no resolution that the input did not.
TEST_F(TiffFile, AResolutionWithoutAUnitIsNone) {
    const struct {
        float resolution;
        uint16_t unit;
        std::optional<double> pixelsPerInch;
    } cases[] = {
        {1.0f, RESUNIT_NONE, std::nullopt},
        {72.0f, RESUNIT_NONE, std::nullopt},
        {118.11f, RESUNIT_CENTIMETER, 300.0},
        {240.0f, RESUNIT_INCH, 240.0},
    };
    for (const auto& [resolution, unit, pixelsPerInch] : cases) {
        SCOPED_TRACE(pixelsPerInch.value_or(0.0));
        const std::filesystem::path input = folder_ / "in.tif";
        WriteTiff(input, {{.xResolution = resolution, .yResolution = resolution, .resolutionUnit = unit}});
        const Document document = LoadPicture(input);
        EXPECT_NEAR(document.horizontalResolution, pixelsPerInch.value_or(96.0), 0.01);
        const TiffHandle output = OpenTiff(Store("out.tif", EncodePicture(document, PictureFormat::Tiff)), "r");
        float x = 0.0f, y = 0.0f;
        uint16_t outputUnit = 0;
        EXPECT_EQ(TIFFGetField(output.get(), TIFFTAG_XRESOLUTION, &x) == 1, pixelsPerInch.has_value());
        EXPECT_EQ(TIFFGetField(output.get(), TIFFTAG_RESOLUTIONUNIT, &outputUnit) == 1, pixelsPerInch.has_value());
        if (pixelsPerInch) {
            ASSERT_EQ(TIFFGetField(output.get(), TIFFTAG_YRESOLUTION, &y), 1);
            EXPECT_EQ(outputUnit, RESUNIT_INCH);
            EXPECT_NEAR(x, *pixelsPerInch, 0.01);
            EXPECT_NEAR(y, *pixelsPerInch, 0.01);
        }
    }
    // Nor does a file without the tags gain them.
    const Document unstated = LoadPicture(Store("none.tif", CraftedGrey(64, 64, 64 * 64)));
    const TiffHandle output = OpenTiff(Store("out.tif", EncodePicture(unstated, PictureFormat::Tiff)), "r");
    float x = 0.0f;
    EXPECT_EQ(TIFFGetField(output.get(), TIFFTAG_XRESOLUTION, &x), 0);
}

// Only a TIFF's lossless compression is kept.
TEST_F(TiffFile, LossyAndForeignPicturesAreWrittenUncompressed) {
    Document document = Document::Blank(RGB8, 64, 64);
    document.metadata.tiff = {.scheme = COMPRESSION_LZW, .predictor = PREDICTOR_HORIZONTAL};
    EXPECT_EQ(ReadTiff(Store("lzw.tif", EncodePicture(document, PictureFormat::Tiff))).page.compression,
              COMPRESSION_LZW);
    const Document fromPng =
        LoadPicture(Store("in.png", EncodePicture(Document::Blank(RGB8, 64, 64), PictureFormat::Png)));
    EXPECT_EQ(ReadTiff(Store("png.tif", EncodePicture(fromPng, PictureFormat::Tiff))).page.compression,
              COMPRESSION_NONE);

    const std::filesystem::path jpeg = folder_ / "jpeg.tif";
    WriteJpegTiff(jpeg, 16);
    const Document fromJpeg = LoadPicture(jpeg);
    ASSERT_EQ(fromJpeg.mode, RGB8);
    EXPECT_NEAR(fromJpeg.Sample(20, 30, 2), (60 + 20 + 30 + 60) / 255.0, 0.03);
    EXPECT_EQ(ReadTiff(Store("out.tif", EncodePicture(fromJpeg, PictureFormat::Tiff))).page.compression,
              COMPRESSION_NONE);
}

TEST_F(TiffFile, ComesUprightAndCountsItsPages) {
    const std::filesystem::path input = folder_ / "in.tif";
    const Page turned{.samplesPerPixel = 1,
                      .photometric = PHOTOMETRIC_MINISBLACK,
                      .orientation = ORIENTATION_RIGHTTOP,
                      .bigEndian = true};
    WriteTiff(input, {turned, {}});
    const Document upright = LoadPicture(input);
    ASSERT_EQ(upright.width, static_cast<int>(kHeight));
    EXPECT_NEAR(upright.Sample(upright.width - 1, 0, 0), Expected(turned, 0, 0, 0) / 255, 1e-6);
    EXPECT_EQ(CountPages(input), 2);
    EXPECT_EQ(ReadTiff(Store("out.tif", EncodePicture(upright, PictureFormat::Tiff))).page.orientation,
              ORIENTATION_TOPLEFT);
    EXPECT_EQ(CountPages(folder_ / "out.tif"), 1);
    EXPECT_EQ(CountPages(folder_ / "missing.tif"), 1);
}

TEST_F(TiffFile, KeepsTheProfileTheXmpPacketAndTheCameraData) {
    using Exif::Directory;
    using Exif::Type;
    const std::string rational("\x01\0\0\0\x3C\0\0\0", 8);  // 1/60 s
    const Exif::Block camera{.entries = {
                                 {Directory::Image, TIFFTAG_MAKE, Type::Ascii, 7, std::string("Pentax", 6) + '\0'},
                                 {Directory::Image, TIFFTAG_MODEL, Type::Ascii, 3, std::string("K1\0", 3)},
                                 {Directory::Image, TIFFTAG_ORIENTATION, Type::Short, 1, std::string("\1\0", 2)},
                                 {Directory::Exif, EXIFTAG_EXPOSURETIME, Type::Rational, 1, rational},
                                 {Directory::Gps, 1, Type::Ascii, 2, std::string("N\0", 2)},
                             }};
    Document document = Document::Blank(RGB16, 64, 48);
    const std::string profile = Testing::ColourProfile("RGB ", 300);
    document.metadata = {
        .iccProfile = profile, .exif = Exif::Compose(camera), .xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>"};
    const std::filesystem::path written = Store("out.tif", EncodePicture(document, PictureFormat::Tiff));

    const Read read = ReadTiff(written);
    EXPECT_EQ(read.iccProfile, document.metadata.iccProfile);
    EXPECT_EQ(read.xmp, document.metadata.xmp);
    {
        const TiffHandle tiff = OpenTiff(written, "r");
        char* make = nullptr;
        ASSERT_TRUE(TIFFGetField(tiff.get(), TIFFTAG_MAKE, &make));
        EXPECT_STREQ(make, "Pentax");
        EXPECT_NEAR(ExposureOf(tiff.get()), 1.0 / 60, 1e-6);
    }

    // Read again, as for a JPEG written from the TIFF: the same camera data without the page's own tags.
    const Document again = LoadPicture(written);
    EXPECT_EQ(again.metadata.iccProfile, document.metadata.iccProfile);
    EXPECT_EQ(again.metadata.xmp, document.metadata.xmp);
    const std::optional<Exif::Block> kept = Exif::Parse(again.metadata.exif);
    ASSERT_TRUE(kept);
    std::vector<std::pair<Directory, uint16_t>> tags;
    for (const Exif::Entry& entry : kept->entries) {
        tags.emplace_back(entry.directory, entry.tag);
    }
    EXPECT_THAT(tags, testing::UnorderedElementsAre(
                          testing::Pair(Directory::Image, TIFFTAG_MAKE), testing::Pair(Directory::Image, TIFFTAG_MODEL),
                          testing::Pair(Directory::Exif, EXIFTAG_EXPOSURETIME), testing::Pair(Directory::Gps, 1)));
    const auto exposure = std::ranges::find(kept->entries, EXIFTAG_EXPOSURETIME, &Exif::Entry::tag);
    EXPECT_EQ(exposure->value, rational);

    // A colour profile describes colours that are no longer there once the picture is grey.
    const Document grey = Convert(again, Gray16, /*hasTransparency=*/false);
    EXPECT_EQ(ReadTiff(Store("grey.tif", EncodePicture(grey, PictureFormat::Tiff))).iccProfile, "");
}

// Such a record would misread the pixels that the host lays out in its own way; a caption is camera data.
TEST_F(TiffFile, LeavesOutADescriptionThatRecordsTheLayoutInWhichAnotherProgramWroteThePixels) {
    const struct {
        std::string description;
        bool kept;
    } cases[] = {
        {R"({"shape": [3, 48, 64]})", false},
        {"ImageJ=1.11a\nimages=1\n", false},
        {"Our cat, asleep on the shape of the sofa", true},
    };
    for (const auto& [description, kept] : cases) {
        SCOPED_TRACE(description);
        const std::string value = description + '\0';
        Document document = Document::Blank(RGB8, 64, 48);
        document.metadata.exif =
            Exif::Compose({.entries = {{Exif::Directory::Image, TIFFTAG_IMAGEDESCRIPTION, Exif::Type::Ascii,
                                        static_cast<uint32_t>(value.size()), value}}});
        const Document again = LoadPicture(Store("described.tif", EncodePicture(document, PictureFormat::Tiff)));
        EXPECT_EQ(again.metadata.exif.find(description) != std::string::npos, kept);
    }
}

// A value that lies partly past the file's end is left out by libtiff; the picture is read without it.
TEST_F(TiffFile, RefusesWhatTheFileCannotHold) {
    std::string lzw;
    {
        WriteTiff(folder_ / "lzw.tif", {{.compression = COMPRESSION_LZW}});
        lzw = ReadWholeFile(folder_ / "lzw.tif");
    }
    std::vector<Crafted::Entry> unknownTags;
    for (uint16_t tag = 0; unknownTags.size() < 4097 - 7; ++tag) {
        unknownTags.push_back({static_cast<uint16_t>(50000 + tag), TIFF_SHORT, 1, 0});
    }
    const struct {
        const char* name;
        std::string file;
        const char* words;
        const char* leftOut = nullptr;  // what is said of the picture that is read
    } cases[] = {
        {"whole", CraftedGrey(64, 64, 64 * 64), nullptr},
        {"cut short in its pixels", CraftedGrey(64, 64, 64 * 64).substr(0, 3000), "damaged"},
        {"cut short in its directory", CraftedGrey(64, 64, 64 * 64).substr(0, 40), "damaged"},
        {"compressed and cut short", lzw.substr(0, lzw.size() / 2), "damaged"},
        {"2 GB of pixels in a strip of 10 bytes", CraftedGrey(40000, 50000, 10), "damaged"},
        {"2 GB of pixels in 10 bytes of PackBits", CraftedGrey(40000, 50000, 10, COMPRESSION_PACKBITS), "damaged"},
        {"more than the host holds", CraftedGrey(50000, 50000, 10), "too large"},
        {"strips of no rows", CraftedGrey(64, 64, 64 * 64, COMPRESSION_NONE, 0), "damaged"},
        {"garbled JPEG", CraftedGrey(64, 64, 64 * 64, COMPRESSION_JPEG), "damaged"},
        {"compressed for fax", CraftedGrey(64, 64, 64 * 64, COMPRESSION_CCITTFAX4), "compression"},
        {"whole in strips, with an unknown tag", CraftedStrips({.tagsOnOneValue = 1}), nullptr},
        {"strips that share their bytes", CraftedStrips({.sharedStrips = true}), "damaged"},
        {"unknown tags that share one value", CraftedStrips({.tagsOnOneValue = 8}), "damaged"},
        {"two offsets for 16 strips", CraftedStrips({.offsetsGiven = 2}), "damaged"},
        {"a strip at the file's start", CraftedStrips({.firstAt = 0}), "damaged"},
        {"a strip in the header", CraftedStrips({.firstAt = 4}), "damaged"},
        {"signed samples", CraftedStrips({.more = {{TIFFTAG_SAMPLEFORMAT, TIFF_SHORT, 1, SAMPLEFORMAT_INT}}}),
         "cannot read this kind of TIFF"},
        {"the float predictor on whole numbers",
         CraftedStrips({.more = {{TIFFTAG_COMPRESSION, TIFF_SHORT, 1, COMPRESSION_LZW},
                                 {TIFFTAG_PREDICTOR, TIFF_SHORT, 1, PREDICTOR_FLOATINGPOINT}}}),
         "damaged or not a picture (Floating point \"Predictor\""},
        {"4097 entries", CraftedStrips({.more = unknownTags}), "damaged or not a picture (Sanity check"},
        {"a profile that reaches past the end",
         CraftedStrips({.more = {{TIFFTAG_ICCPROFILE, TIFF_UNDEFINED, 100'000, 8}}}), nullptr,
         "the file's colour profile is damaged, and was left out"},
        {"an XMP packet that reaches past the end",
         CraftedStrips({.more = {{TIFFTAG_XMLPACKET, TIFF_BYTE, 100'000, 8}}}), nullptr,
         "the file's XMP packet is damaged, and was left out"},
        {"IPTC data that reaches past the end",
         CraftedStrips({.more = {{TIFFTAG_RICHTIFFIPTC, TIFF_UNDEFINED, 100'000, 8}}}), nullptr,
         "the file's IPTC data is damaged, and was left out"},
        {"an unknown tag of 2^32 - 1 values", CraftedStrips({.more = {{50001, TIFF_BYTE, 0xFFFF'FFFF, 8}}}), nullptr},
    };
    for (const auto& [name, file, words, leftOut] : cases) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = Store("crafted.tif", file);
        if (words) {
            EXPECT_THAT([&] { (void)LoadPicture(path); }, ThrowsMessage<Error>(HasSubstr(words)));
        } else {
            const Document document = LoadPicture(path);
            EXPECT_EQ(document.Sample(3, 3, 0), 128 / 255.0f);
            EXPECT_EQ(document.metadata.iccProfile, "");
            EXPECT_EQ(document.metadata.xmp, "");
            EXPECT_EQ(document.metadata.leftOut,
                      leftOut ? std::vector<std::string>{leftOut} : std::vector<std::string>{});
        }
    }
}

TEST_F(TiffFile, RefusesJunkWithoutMakingRoomForThePictureItClaims) {
    std::string junk(600'000, '\0');
    std::minstd_rand random(7);
    std::ranges::generate(junk, [&] { return static_cast<char>(random()); });
    // Each strip holds as many bytes as its rows need by the bound of its compression.
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"black and white of 23000 x 23000 in LZW",
         CraftedStrip(OneStrip(23000, 23000, 1, 1, COMPRESSION_LZW, PHOTOMETRIC_MINISBLACK), junk.substr(0, 44'000))},
        {"JPEG colour of 8192 x 10920", CraftedStrip(OneStrip(8192, 10920, 8, 3, COMPRESSION_JPEG, PHOTOMETRIC_YCBCR),
                                                     "\xff\xd8"s + junk.substr(0, 270'000))},
        {"grey of 20000 x 40000 in LZW",
         CraftedStrip(OneStrip(20000, 40000, 8, 1, COMPRESSION_LZW, PHOTOMETRIC_MINISBLACK), junk.substr(0, 500'000))},
        {"100 x 100 of 10000 samples a pixel in LZW",
         CraftedStrip(OneStrip(100, 100, 8, 10000, COMPRESSION_LZW, PHOTOMETRIC_MINISBLACK), junk.substr(0, 64'000))},
        // libtiff's RGBA interface would zero 268 MB for the strip, and libjpeg would go on through the junk to its
        // end.
        {"Lab of 8192 x 10920 in LZW",
         CraftedStrip(OneStrip(8192, 10920, 8, 3, COMPRESSION_LZW, PHOTOMETRIC_CIELAB), junk.substr(0, 200'000))},
        {"JPEG colour of 8192 x 10920 with a whole header",
         CraftedStrip(OneStrip(8192, 10920, 8, 3, COMPRESSION_JPEG, PHOTOMETRIC_YCBCR),
                      JpegOfJunk(RGB8, 8192, 10920, junk.substr(0, 300'000)))},
        {"JPEG grey of 16384 x 16384 with a whole header",
         CraftedStrip(OneStrip(16384, 16384, 8, 1, COMPRESSION_JPEG, PHOTOMETRIC_MINISBLACK),
                      JpegOfJunk(Gray8, 16384, 16384, junk.substr(0, 600'000)))},
        {"JPEG grey of 16384 x 16384 in one tile with a whole header",
         CraftedTile(OneStrip(16384, 16384, 8, 1, COMPRESSION_JPEG, PHOTOMETRIC_MINISBLACK), 16384,
                     JpegOfJunk(Gray8, 16384, 16384, junk.substr(0, 600'000)))},
        {"JPEG colour of 10928 x 10928 in one tile with a whole header",
         CraftedTile(OneStrip(10928, 10928, 8, 3, COMPRESSION_JPEG, PHOTOMETRIC_YCBCR), 10928,
                     JpegOfJunk(RGB8, 10928, 10928, junk.substr(0, 400'000)))},
    };
    const int64_t peak = Testing::PeakResidentBytes();
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THAT([&] { (void)DecodeTiff(file); }, ThrowsMessage<Error>(HasSubstr("damaged")));
    }
    // libtiff's RGBA interface zeroes the strip that it decodes into, here 66 MB of one bit a pixel.
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT((Testing::PeakResidentBytes() - peak) / kMegabyte, 80);
}

// libjpeg mends such data with made-up pixels and says so only in warnings.
TEST_F(TiffFile, RefusesJpegDataThatLibjpegHadToMendWithMadeUpPixels) {
    const std::filesystem::path path = folder_ / "jpeg.tif";
    WriteJpegTiff(path, 64);
    const std::string whole = ReadWholeFile(path);
    ASSERT_NEAR(DecodeTiff(whole).Sample(20, 30, 2), (60 + 20 + 30 + 60) / 255.0, 0.03);
    const EntryNumbers offset = EntryOf(whole, TIFFTAG_STRIPOFFSETS, TIFF_LONG);
    const EntryNumbers bytes = EntryOf(whole, TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG);
    std::string halved = whole, junk = whole, zeroed = whole, tablesCut = whole;
    SetEntry(halved, {.at = bytes.at, .count = 1, .value = bytes.value / 2});
    std::minstd_rand random(3);
    std::generate_n(junk.begin() + offset.value + bytes.value / 3, 200, [&] { return static_cast<char>(random()); });
    std::fill_n(zeroed.begin() + offset.value + bytes.value / 3, bytes.value - bytes.value / 3, '\0');
    EntryNumbers tables = EntryOf(whole, TIFFTAG_JPEGTABLES, TIFF_UNDEFINED);
    tables.count = 10;
    SetEntry(tablesCut, tables);
    for (const std::string& file : {halved, junk, zeroed, tablesCut}) {
        EXPECT_THAT([&] { (void)DecodeTiff(file); }, ThrowsMessage<Error>(HasSubstr("damaged")));
    }
}

TEST_F(TiffFile, ReadsTheMostThatLzwExpandsTo) {
    constexpr uint32_t kWidth = 4000, kHeight = 2750;
    const std::string lzw = MostExpandedLzw(200);
    ASSERT_GT(kWidth * kHeight / lzw.size(), 1550);
    const Document document = DecodeTiff(CraftedStrip(OneStrip(kWidth, kHeight, 8, 1, COMPRESSION_LZW), lzw));
    EXPECT_EQ(document.Sample(0, 0, 0), 200 / 255.0f);
    EXPECT_EQ(document.Sample(kWidth - 1, kHeight - 1, 0), 200 / 255.0f);
}

// Strips of more than 64 MiB are read row by row, or proven so before libtiff's RGBA interface reads them.
TEST_F(TiffFile, ReadsALargeStripOfJpegOrOfAPaletteRightAndWhole) {
    constexpr uint32_t kWidth = 8192, kHeight = 8200, kStripe = 1000;
    const struct {
        uint16_t compression;
        uint16_t photometric;
        ImageMode mode;
    } cases[] = {
        {COMPRESSION_JPEG, PHOTOMETRIC_MINISBLACK, Gray8},
        {COMPRESSION_LZW, PHOTOMETRIC_PALETTE, RGB8},
    };
    for (const auto& [compression, photometric, mode] : cases) {
        SCOPED_TRACE(compression);
        const std::filesystem::path path = folder_ / "large.tif";
        {
            const TiffHandle tiff = OpenTiff(path, "w");
            SetLayout(tiff.get(), {.width = kWidth,
                                   .height = kHeight,
                                   .compression = compression,
                                   .photometric = photometric,
                                   .rowsPerStrip = kHeight});
            std::vector<uint16_t> red(256), green(256), blue(256);
            red[200] = 65535;
            TIFFSetField(tiff.get(), TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
            // 200 in the rows of a stripe down the middle, else 0.
            std::vector<uint8_t> pixels(size_t{kWidth} * kHeight);
            std::fill_n(pixels.begin() + size_t{kWidth} * (kHeight - kStripe) / 2, size_t{kWidth} * kStripe, 200);
            ASSERT_GE(TIFFWriteEncodedStrip(tiff.get(), 0, pixels.data(), static_cast<tmsize_t>(pixels.size())), 0);
        }
        const Document document = LoadPicture(path);
        ASSERT_EQ(document.mode, mode);
        EXPECT_NEAR(document.Sample(kWidth / 2, kHeight / 2, 0), mode == Gray8 ? 200 / 255.0 : 1.0, 0.02);
        EXPECT_NEAR(document.Sample(kWidth - 1, kHeight - 1, 0), 0.0, 0.02);
        EXPECT_NEAR(document.Sample(0, 0, 0), 0.0, 0.02);
    }
}

// libtiff reads an orientation of any whole-number type, and a big TIFF's camera data goes on as a classic block.
TEST_F(TiffFile, TurnsAndKeepsTheCameraDataOfABigTiffAndAnOrientationOfAnyWholeNumber) {
    std::vector<Crafted::Entry> upsideDown = OneStrip(4, 2);
    upsideDown.push_back({TIFFTAG_ORIENTATION, TIFF_LONG, 1, ORIENTATION_BOTRIGHT});
    EXPECT_EQ(LoadPicture(Store("long.tif", CraftedStrip(upsideDown, "\1\2\3\4\5\6\7\x08"s))).Sample(0, 0, 0),
              8 / 255.0f);

    const std::filesystem::path big = folder_ / "big.tif";
    const Page turned{.samplesPerPixel = 1, .photometric = PHOTOMETRIC_MINISBLACK, .orientation = ORIENTATION_RIGHTTOP};
    {
        const TiffHandle tiff = OpenTiff(big, "w8");
        WritePage(tiff.get(), turned);
        TIFFSetField(tiff.get(), TIFFTAG_MAKE, "Pentax");
        TIFFSetField(tiff.get(), TIFFTAG_EXIFIFD, uint64_t{0});
        ASSERT_TRUE(TIFFWriteDirectory(tiff.get()));
        ASSERT_EQ(TIFFCreateEXIFDirectory(tiff.get()), 0);
        TIFFSetField(tiff.get(), EXIFTAG_EXPOSURETIME, 1.0 / 60);
        uint64_t exif = 0;
        ASSERT_TRUE(TIFFWriteCustomDirectory(tiff.get(), &exif));
        ASSERT_TRUE(TIFFSetDirectory(tiff.get(), 0));
        TIFFSetField(tiff.get(), TIFFTAG_EXIFIFD, exif);
    }
    const Document upright = LoadPicture(big);
    ASSERT_EQ(upright.width, static_cast<int>(kHeight));
    EXPECT_NEAR(upright.Sample(upright.width - 1, 0, 0), Expected(turned, 0, 0, 0) / 255, 1e-6);
    const std::optional<Exif::Block> camera = Exif::Parse(upright.metadata.exif);
    ASSERT_TRUE(camera);
    const auto make = std::ranges::find(camera->entries, TIFFTAG_MAKE, &Exif::Entry::tag);
    ASSERT_NE(make, camera->entries.end());
    EXPECT_EQ(make->value, "Pentax\0"s);

    const TiffHandle written = OpenTiff(Store("out.tif", EncodePicture(upright, PictureFormat::Tiff)), "r");
    EXPECT_NEAR(ExposureOf(written.get()), 1.0 / 60, 1e-6);
}

// Full ink, or full darkness, at half opacity is stored as half of it.
TEST_F(TiffFile, DividesInkAndDarknessByTheirOpacityBeforeTurningThemIntoLight) {
    constexpr uint32_t kSide = 8;
    const struct {
        uint16_t photometric;
        std::vector<uint8_t> pixel;
    } cases[] = {
        {PHOTOMETRIC_SEPARATED, {128, 0, 0, 0, 128}},
        {PHOTOMETRIC_MINISWHITE, {128, 128}},
    };
    for (const auto& [photometric, pixel] : cases) {
        SCOPED_TRACE(photometric);
        const std::filesystem::path path = folder_ / "premultiplied.tif";
        {
            const TiffHandle tiff = OpenTiff(path, "w");
            TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, kSide);
            TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, kSide);
            TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(pixel.size()));
            TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, photometric);
            TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, kSide);
            const uint16_t kinds[] = {EXTRASAMPLE_ASSOCALPHA};
            TIFFSetField(tiff.get(), TIFFTAG_EXTRASAMPLES, 1, kinds);
            std::vector<uint8_t> pixels;
            for (uint32_t i = 0; i < kSide * kSide; ++i) {
                pixels.insert(pixels.end(), pixel.begin(), pixel.end());
            }
            ASSERT_GE(TIFFWriteEncodedStrip(tiff.get(), 0, pixels.data(), static_cast<tmsize_t>(pixels.size())), 0);
        }
        const Document document = LoadPicture(path);
        ASSERT_TRUE(document.hasTransparency);
        EXPECT_NEAR(document.Sample(3, 3, 0), 0.0, 0.01);
        EXPECT_NEAR(document.Sample(3, 3, document.Colors()), 128 / 255.0, 0.01);
        if (photometric == PHOTOMETRIC_SEPARATED) {
            EXPECT_NEAR(document.Sample(3, 3, 1), 1.0, 0.01);
        }
    }
}

// Most of a chain of directories may be empty, and its last may lead back to its first.
TEST_F(TiffFile, CountsThePagesThatHoldAPictureEachOnce) {
    const std::vector<Crafted::Entry> entries = OneStrip(2, 2);
    std::string file = CraftedStrip(entries, "\1\2\3\4"s);
    const uint32_t first = 8;
    const size_t firstLink = Crafted::TailAt(entries.size() + 2) - 4;
    const std::string firstDirectory = file.substr(first, firstLink + 4 - first);
    const auto link = [&](size_t at, uint32_t to) { std::memcpy(file.data() + at, &to, 4); };
    for (int empty = 0; empty < 3; ++empty) {
        link(empty == 0 ? firstLink : file.size() - 4, static_cast<uint32_t>(file.size()));
        file += "\0\0\0\0\0\0"s;
    }
    // A second picture on the first one's strip, and back to the first.
    link(file.size() - 4, static_cast<uint32_t>(file.size()));
    file += firstDirectory;
    link(file.size() - 4, first);
    EXPECT_EQ(CountPages(Store("chain.tif", file)), 2);
}

// Each directory of a chain can claim 65535 entries on the same bytes as the next, two bytes on: those are not read
// over and over, and every directory that cannot be told from a page counts as one.
TEST_F(TiffFile, CountsOverlappingDirectoriesInTheTimeOfTheFile) {
    constexpr uint32_t kFirst = 8, kEntries = 65535, kDirectories = 20'000, kStep = 4;
    std::string file(kFirst + 2 + 12 * kEntries + kStep * kDirectories + 8, '\0');
    std::memcpy(file.data(), "II*\0", 4);
    const auto put = [&](size_t at, uint32_t value, size_t bytes) { std::memcpy(file.data() + at, &value, bytes); };
    put(4, kFirst, 4);
    for (uint32_t directory = 0; directory < kDirectories; ++directory) {
        const uint32_t at = kFirst + kStep * directory;
        put(at, kEntries, 2);
        put(at + 2 + 12 * kEntries, directory + 1 < kDirectories ? at + kStep : 0, 4);
    }
    const std::filesystem::path path = Store("overlapping.tif", file);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CountPages(path), static_cast<int>(kDirectories) - 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// ---- Crafted files that a reader must refuse, or read whole ----

// The stream of the first strip or tile of `path`, as stored.
std::string RawChunk(const std::filesystem::path& path) {
    const TiffHandle tiff = OpenTiff(path, "r");
    const bool tiled = TIFFIsTiled(tiff.get()) != 0;
    uint64_t* bytes = nullptr;
    TIFFGetField(tiff.get(), tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &bytes);
    std::string stream(bytes[0], '\0');
    EXPECT_GT(tiled ? TIFFReadRawTile(tiff.get(), 0, stream.data(), static_cast<tmsize_t>(stream.size()))
                    : TIFFReadRawStrip(tiff.get(), 0, stream.data(), static_cast<tmsize_t>(stream.size())),
              0);
    return stream;
}

// A grey JPEG stream with its own tables, of `width` x `height` pixels of 40 + x + y.
std::string WholeJpegStream(const std::filesystem::path& path, uint32_t width, uint32_t height) {
    {
        const TiffHandle tiff = OpenTiff(path, "w");
        SetLayout(tiff.get(), {.width = width,
                               .height = height,
                               .compression = COMPRESSION_JPEG,
                               .photometric = PHOTOMETRIC_MINISBLACK,
                               .rowsPerStrip = height});
        TIFFSetField(tiff.get(), TIFFTAG_JPEGTABLESMODE, 0);
        std::vector<uint8_t> row(width);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                row[x] = static_cast<uint8_t>(40 + x + y);
            }
            EXPECT_GE(TIFFWriteScanline(tiff.get(), row.data(), y), 0);
        }
    }
    return RawChunk(path);
}

// A grey JPEG picture of `side` x `side` in tiles of `tileSide`, each of them `stream`.
std::string JpegTiles(uint32_t side, uint32_t tileSide, std::string_view stream) {
    const uint32_t tiles = (side / tileSide) * (side / tileSide);
    std::vector<Crafted::Entry> entries = OneStrip(side, side, 8, 1, COMPRESSION_JPEG);
    std::erase_if(entries, [](const Crafted::Entry& entry) { return entry.tag == TIFFTAG_ROWSPERSTRIP; });
    entries.push_back({TIFFTAG_TILEWIDTH, TIFF_LONG, 1, tileSide});
    entries.push_back({TIFFTAG_TILELENGTH, TIFF_LONG, 1, tileSide});
    const uint32_t arrays = Crafted::TailAt(entries.size() + 2);
    entries.push_back({TIFFTAG_TILEOFFSETS, TIFF_LONG, tiles, arrays});
    entries.push_back({TIFFTAG_TILEBYTECOUNTS, TIFF_LONG, tiles, arrays + 4 * tiles});
    std::string tail;
    const auto number = [&](uint32_t value) { tail.append(reinterpret_cast<const char*>(&value), 4); };
    for (uint32_t tile = 0; tile < tiles; ++tile) {
        number(arrays + 8 * tiles + tile * static_cast<uint32_t>(stream.size()));
    }
    for (uint32_t tile = 0; tile < tiles; ++tile) {
        number(static_cast<uint32_t>(stream.size()));
    }
    for (uint32_t tile = 0; tile < tiles; ++tile) {
        tail += stream;
    }
    return Crafted::File(entries, tail);
}

// libtiff only warns where a strip's or tile's stream codes fewer pixels than it holds, and leaves the rest as the
// memory was: of the tile before, or of whatever the heap held.
TEST_F(TiffFile, RefusesAJpegStreamThatCodesFewerPixelsThanItsStripOrTile) {
    const std::string whole = WholeJpegStream(folder_ / "whole.tif", 64, 64);
    const std::string narrower = WholeJpegStream(folder_ / "narrower.tif", 30, 64);
    const std::string shorter = WholeJpegStream(folder_ / "shorter.tif", 64, 20);
    const std::string tile = WholeJpegStream(folder_ / "tile.tif", 32, 32);
    const std::string smallTile = WholeJpegStream(folder_ / "small-tile.tif", 16, 16);
    const std::vector<Crafted::Entry> strip = OneStrip(64, 64, 8, 1, COMPRESSION_JPEG);
    const Document read = DecodeTiff(CraftedStrip(strip, whole));
    EXPECT_NEAR(read.Sample(63, 63, 0), (40 + 126) / 255.0, 0.03);
    EXPECT_NEAR(DecodeTiff(JpegTiles(64, 32, tile)).Sample(40, 40, 0), (40 + 16) / 255.0, 0.03);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"a narrower strip", CraftedStrip(strip, narrower)},
        {"a shorter strip", CraftedStrip(strip, shorter)},
        {"smaller tiles", JpegTiles(64, 32, smallTile)},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THAT([&] { (void)DecodeTiff(file); },
                    ThrowsMessage<Error>(HasSubstr("damaged or not a picture (Improper JPEG strip/tile size")));
    }
}

// Each directory is read once, however many pointers lead to it, and the values of all of them fit in the file.
TEST_F(TiffFile, ReadsEachDirectoryOfTheCameraDataOnce) {
    // A classic file whose Exif pointer leads back to its first directory, which holds a large profile.
    const std::string profile = Testing::ColourProfile("GRAY", 200'000);
    std::vector<Crafted::Entry> entries = OneStrip(64, 64);
    const uint32_t pixelsAt = Crafted::TailAt(entries.size() + 4);
    entries.push_back({TIFFTAG_ICCPROFILE, TIFF_UNDEFINED, static_cast<uint32_t>(profile.size()), pixelsAt + 4096});
    entries.push_back({TIFFTAG_EXIFIFD, TIFF_LONG, 1, 8});
    const Document looped = DecodeTiff(CraftedStrip(entries, std::string(4096, '\x50') + profile));
    EXPECT_EQ(looped.metadata.iccProfile, profile);
    EXPECT_EQ(looped.Sample(63, 63, 0), 0x50 / 255.0f);
}

// A big file's Exif directory of 5,000 pointers to one interoperability directory of 5,000 entries.
TEST_F(TiffFile, ReadsTheCameraDataOfABigTiffWithinItsBytes) {
    constexpr uint64_t kPointers = 5000, kEntries = 5000, kSide = 64;
    std::string file("II+\0\x08\0\0\0", 8);
    const auto number = [&](uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file.push_back(static_cast<char>(value >> (8 * i)));
        }
    };
    const auto entry = [&](uint16_t tag, uint16_t type, uint64_t count, uint64_t value) {
        number(tag, 2), number(type, 2), number(count, 8), number(value, 8);
    };
    constexpr uint64_t kFirst = 16, kDirectoryEntries = 10;
    const uint64_t exif = kFirst + 8 + kDirectoryEntries * 20 + 8;
    const uint64_t interoperability = exif + 8 + kPointers * 20 + 8;
    const uint64_t pixels = interoperability + 8 + kEntries * 20 + 8;
    number(kFirst, 8);
    number(kDirectoryEntries, 8);
    entry(TIFFTAG_IMAGEWIDTH, TIFF_LONG, 1, kSide);
    entry(TIFFTAG_IMAGELENGTH, TIFF_LONG, 1, kSide);
    entry(TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 1, 8);
    entry(TIFFTAG_COMPRESSION, TIFF_SHORT, 1, COMPRESSION_NONE);
    entry(TIFFTAG_PHOTOMETRIC, TIFF_SHORT, 1, PHOTOMETRIC_MINISBLACK);
    entry(TIFFTAG_STRIPOFFSETS, TIFF_LONG8, 1, pixels);
    entry(TIFFTAG_SAMPLESPERPIXEL, TIFF_SHORT, 1, 1);
    entry(TIFFTAG_ROWSPERSTRIP, TIFF_LONG, 1, kSide);
    entry(TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG8, 1, kSide * kSide);
    entry(TIFFTAG_EXIFIFD, TIFF_IFD8, 1, exif);
    number(0, 8);
    number(kPointers, 8);
    for (uint64_t pointer = 0; pointer < kPointers; ++pointer) {
        entry(40965, TIFF_IFD8, 1, interoperability);
    }
    number(0, 8);
    number(kEntries, 8);
    for (uint64_t tag = 0; tag < kEntries; ++tag) {
        entry(static_cast<uint16_t>(tag + 1), TIFF_SHORT, 1, tag);
    }
    number(0, 8);
    file += std::string(kSide * kSide, '\x60');

    const int64_t peak = Testing::PeakResidentBytes();
    const Document document = DecodeTiff(file);
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT((Testing::PeakResidentBytes() - peak) / kMegabyte, 20);
    const std::optional<Exif::Block> camera = Exif::Parse(document.metadata.exif);
    ASSERT_TRUE(camera);
    EXPECT_EQ(std::ranges::count(camera->entries, Exif::Directory::Interoperability, &Exif::Entry::directory),
              kEntries);
    EXPECT_EQ(document.Sample(kSide - 1, kSide - 1, 0), 0x60 / 255.0f);
}

// The size is refused from the header, before a byte of the picture is decoded or even looked at.
TEST_F(TiffFile, RefusesASmallSideFromItsHeader) {
    constexpr uint32_t kLong = 1u << 30;
    const int64_t peak = Testing::PeakResidentBytes();
    for (const auto& [width, height] : {std::pair(1u, kLong), std::pair(kLong, 1u), std::pair(49u, 64u)}) {
        SCOPED_TRACE(width);
        const std::string file = CraftedStrip(OneStrip(width, height, 8, 1, COMPRESSION_LZW), std::string(100, 'x'));
        EXPECT_THAT([&] { (void)DecodeTiff(file, RefuseTooSmall); },
                    ThrowsMessage<Error>("The picture must be at least 50 pixels wide and high."));
    }
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT((Testing::PeakResidentBytes() - peak) / kMegabyte, 8);
    EXPECT_EQ(DecodeTiff(CraftedGrey(50, 50, 50 * 50), RefuseTooSmall).width, 50);
}

// libtiff drops a colour map of the wrong length, and reads a palette picture without one as grey.
TEST_F(TiffFile, RefusesAPalettePictureWithoutAUsableColourMap) {
    std::vector<Crafted::Entry> entries = OneStrip(64, 64, 8, 1, COMPRESSION_NONE, PHOTOMETRIC_PALETTE);
    const std::string pixels(64 * 64, '\x07');
    EXPECT_THAT([&] { (void)DecodeTiff(CraftedStrip(entries, pixels)); }, ThrowsMessage<Error>(HasSubstr("damaged")));
    // A map of 255 entries, one short, then one of all 256 in which entry 7 is full red.
    const uint32_t mapAt = Crafted::TailAt(entries.size() + 3) + 64 * 64;
    entries.push_back({TIFFTAG_COLORMAP, TIFF_SHORT, 3 * 255, mapAt});
    std::string map(3 * 256 * 2, '\0');
    map[7 * 2] = map[7 * 2 + 1] = '\xFF';
    EXPECT_THAT([&] { (void)DecodeTiff(CraftedStrip(entries, pixels + map)); },
                ThrowsMessage<Error>(HasSubstr("damaged")));
    entries.back().count = 3 * 256;
    const Document read = DecodeTiff(CraftedStrip(entries, pixels + map));
    ASSERT_EQ(read.mode, RGB8);
    EXPECT_EQ(read.Sample(5, 5, 0), 1.0f);
    EXPECT_EQ(read.Sample(5, 5, 1), 0.0f);
}

// The limit of the other readers, and their line; a packet within it is kept.
TEST_F(TiffFile, LeavesOutAProfileOrPacketLargerThanTheHostKeeps) {
    const std::filesystem::path path = folder_ / "large.tif";
    const std::string large(kLargestKeptMetadata + 1, ' ');
    {
        const TiffHandle tiff = OpenTiff(path, "w");
        TIFFSetField(tiff.get(), TIFFTAG_XMLPACKET, static_cast<uint32_t>(large.size()), large.data());
        WritePage(tiff.get(), {});
    }
    const Document read = LoadPicture(path);
    EXPECT_TRUE(read.metadata.xmp.empty());
    EXPECT_THAT(read.metadata.leftOut, testing::ElementsAre(LeftOutAsTooLarge("XMP packet")));
    EXPECT_NEAR(read.Sample(kWidth - 1, kHeight - 1, 2), Expected({}, kWidth - 1, kHeight - 1, 2) / 255, 1e-6);
}

// Every piece that the host keeps is measured from the directory before libtiff or the camera data copies it: one
// larger than the limit, and any other tag of such a size, costs no memory beyond the file's own.
TEST_F(TiffFile, CopiesNothingLargerThanTheHostKeeps) {
    constexpr uint32_t kLarge = kLargestKeptMetadata + 1;
    constexpr uint16_t kPrivateTag = 65000;
    const std::string strip(64 * 64, '\x50');
    std::vector<Crafted::Entry> entries = OneStrip(64, 64);
    const struct {
        uint16_t tag;
        uint16_t type;
    } values[] = {{TIFFTAG_ICCPROFILE, TIFF_UNDEFINED},
                  {TIFFTAG_XMLPACKET, TIFF_BYTE},
                  {TIFFTAG_RICHTIFFIPTC, TIFF_UNDEFINED},
                  {TIFFTAG_IMAGEDESCRIPTION, TIFF_ASCII},
                  {kPrivateTag, TIFF_UNDEFINED}};
    const uint32_t stripAt = Crafted::TailAt(entries.size() + 2 + std::size(values));
    entries.push_back({TIFFTAG_STRIPOFFSETS, TIFF_LONG, 1, stripAt});
    entries.push_back({TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, 1, static_cast<uint32_t>(strip.size())});
    for (size_t i = 0; i < std::size(values); ++i) {
        const auto at = static_cast<uint32_t>(stripAt + strip.size() + i * kLarge);
        entries.push_back({values[i].tag, values[i].type, kLarge, at});
    }
    // Grown in place, so that the file is held once before it is read.
    std::string file = Crafted::File(entries, strip);
    file.resize(file.size() + std::size(values) * kLarge, 'x');

    const int64_t peak = Testing::PeakResidentBytes();
    const Document read = DecodeTiff(file);
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT((Testing::PeakResidentBytes() - peak) / kMegabyte, 16);
    EXPECT_EQ(read.Sample(63, 63, 0), 0x50 / 255.0f);
    EXPECT_TRUE(read.metadata.iccProfile.empty() && read.metadata.xmp.empty() && read.metadata.exif.empty() &&
                read.metadata.tiffIptc.empty());
    EXPECT_THAT(read.metadata.leftOut,
                testing::ElementsAre(LeftOutAsTooLarge("colour profile"), LeftOutAsTooLarge("XMP packet"),
                                     LeftOutAsTooLarge("camera data"), LeftOutAsTooLarge("IPTC data")));
}

// A little-endian number of `bytes` bytes.
std::string LittleEndian(uint32_t value, int bytes) {
    std::string number;
    for (int i = 0; i < bytes; ++i) {
        number.push_back(static_cast<char>(value >> (8 * i)));
    }
    return number;
}

// A directory of `entries` as Crafted lays one out, at the offset that the entries count from.
std::string Directory(const std::vector<Crafted::Entry>& entries) {
    std::string directory = LittleEndian(static_cast<uint32_t>(entries.size()), 2);
    for (const Crafted::Entry& entry : entries) {
        directory += LittleEndian(entry.tag, 2) + LittleEndian(entry.type, 2) + LittleEndian(entry.count, 4) +
                     LittleEndian(entry.value, 4);
    }
    return directory + LittleEndian(0, 4);
}

// A value that the host leaves out for its size alone is never held while the file is read, wherever it lies among
// the strips, nor are many smaller ones whose total it leaves out, nor those that nothing reads: the layers, and a
// second profile or packet. A file of such values costs what its picture does, and its pixels read as they are.
TEST_F(TiffFile, HoldsNoValueThatItLeavesOutForItsSizeAlone) {
    constexpr uint32_t kLarge = kLargestKeptMetadata + (uint32_t{8} << 20);
    constexpr uint32_t kMedium = kLargestKeptMetadata / 4 * 3;
    constexpr uint32_t kSide = 64, kStripBytes = kSide * kSide / 2;
    constexpr uint16_t kPrivateTag = 65000, kUserComment = 37510;
    struct Value {
        uint16_t tag;
        uint16_t type;
        uint32_t bytes;
    };
    const std::vector<Value> ofEachKind = {
        {TIFFTAG_ICCPROFILE, TIFF_UNDEFINED, kLarge},   {TIFFTAG_XMLPACKET, TIFF_BYTE, kLarge},
        {TIFFTAG_RICHTIFFIPTC, TIFF_UNDEFINED, kLarge}, {TIFFTAG_PHOTOSHOP, TIFF_BYTE, kLarge},
        {TIFFTAG_IMAGEDESCRIPTION, TIFF_ASCII, kLarge}, {kPrivateTag, TIFF_UNDEFINED, kLarge}};
    // Less than a megabyte each, of an odd size, so that each starts a byte after the last ends.
    std::vector<Value> manyPrivate;
    for (uint16_t i = 0; i < 256; ++i) {
        manyPrivate.push_back({static_cast<uint16_t>(kPrivateTag + i), TIFF_UNDEFINED, (1 << 20) - 1});
    }
    std::vector<Value> unread = {{TIFFTAG_XMLPACKET, TIFF_BYTE, 4096}};
    for (uint16_t i = 0; i < 12; ++i) {
        unread.push_back(
            {static_cast<uint16_t>(i % 2 == 0 ? TIFFTAG_XMLPACKET : TIFFTAG_IMAGESOURCEDATA), TIFF_UNDEFINED, kMedium});
    }
    const struct {
        const char* name;
        bool inCameraData;  // the values stand in the Exif directory, else in the first
        std::vector<Value> values;
        std::vector<std::string> leftOut;
        size_t xmpBytes;  // kept
    } cases[] = {
        {"the first directory's",
         false,
         ofEachKind,
         {LeftOutAsTooLarge("colour profile"), LeftOutAsTooLarge("XMP packet"), LeftOutAsTooLarge("camera data"),
          LeftOutAsTooLarge("IPTC data"), LeftOutAsTooLarge("image resources")},
         0},
        {"the camera data's", true, {{kUserComment, TIFF_UNDEFINED, kLarge}}, {LeftOutAsTooLarge("camera data")}, 0},
        {"many of the first directory's", false, manyPrivate, {LeftOutAsTooLarge("camera data")}, 0},
        {"many of the camera data's", true, manyPrivate, {LeftOutAsTooLarge("camera data")}, 0},
        {"the layers and a second packet",
         false,
         unread,
         {"the file's layers were left out, as they hold the picture unfiltered"},
         4096},
    };
    const std::filesystem::path path = folder_ / "large.tif";
    for (const auto& [name, inCameraData, values, leftOut, xmpBytes] : cases) {
        SCOPED_TRACE(name);
        std::vector<Crafted::Entry> entries = OneStrip(kSide, kSide);
        entries.back().value = kSide / 2;  // rows in each of two strips
        // The first strip, the Exif directory, the values, the second strip, and where the strips lie.
        const uint32_t firstStripAt = Crafted::TailAt(entries.size() + 2 + (inCameraData ? 1 : values.size()));
        const uint32_t exifAt = firstStripAt + kStripBytes;
        uint32_t valueAt = exifAt + static_cast<uint32_t>(inCameraData ? 6 + 12 * values.size() : 0);
        std::vector<Crafted::Entry> exifEntries;
        for (const Value& value : values) {
            (inCameraData ? exifEntries : entries).push_back({value.tag, value.type, value.bytes, valueAt});
            valueAt += value.bytes + value.bytes % 2;
        }
        const uint32_t secondStripAt = valueAt;
        const uint32_t arraysAt = secondStripAt + kStripBytes;
        entries.push_back({TIFFTAG_STRIPOFFSETS, TIFF_LONG, 2, arraysAt});
        entries.push_back({TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, 2, arraysAt + 8});
        std::string exif;
        if (inCameraData) {
            entries.push_back({TIFFTAG_EXIFIFD, TIFF_LONG, 1, exifAt});
            exif = Directory(exifEntries);
        }
        {
            // Written a piece at a time, so that nothing of a value's size is ever held.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << Crafted::File(entries, std::string(kStripBytes, '\x50') + exif);
            const std::string piece(size_t{1} << 20, 'q');
            const uint32_t valuesAt = exifAt + static_cast<uint32_t>(exif.size());
            for (size_t left = secondStripAt - valuesAt; left > 0; left -= std::min(left, piece.size())) {
                file.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
            }
            file << std::string(kStripBytes, '\x60') << LittleEndian(firstStripAt, 4) << LittleEndian(secondStripAt, 4)
                 << LittleEndian(kStripBytes, 4) << LittleEndian(kStripBytes, 4);
        }

        const int64_t peak = Testing::PeakResidentBytes();
        const Document read = LoadPicture(path);
        constexpr int64_t kMegabyte = 1 << 20;
        EXPECT_LT((Testing::PeakResidentBytes() - peak) / kMegabyte, 16);
        EXPECT_EQ(read.Sample(0, 0, 0), 0x50 / 255.0f);
        EXPECT_EQ(read.Sample(kSide - 1, kSide - 1, 0), 0x60 / 255.0f);
        EXPECT_THAT(read.metadata.leftOut, testing::ElementsAreArray(leftOut));
        EXPECT_EQ(read.metadata.xmp.size(), xmpBytes);
    }
}

// What lies within a value that the host leaves out for its size is read all the same: the strips, another tag's
// value, the camera data's directory and its values, a sub-image, and a single strip that libtiff reads beyond the
// count that the file gives it. So is what lies between two values that it leaves out, the layers and the profile,
// closer together than it passes over apart.
TEST_F(TiffFile, ReadsWhatLiesWithinAValueThatItLeavesOut) {
    constexpr uint32_t kLarge = kLargestKeptMetadata + (uint32_t{8} << 20);
    constexpr uint32_t kSide = 64, kStripBytes = kSide * kSide;
    constexpr uint16_t kUserComment = 37510;
    const std::string xmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
    // The profile follows the directory (or the layers, then the profile past a gap), and the strip lies within it or
    // after it.
    std::vector<Crafted::Entry> entries = OneStrip(kSide, kSide);
    const uint32_t profileAt = Crafted::TailAt(entries.size() + 5);
    const uint32_t inside = profileAt + (1 << 20);
    const uint32_t after = profileAt + kLarge;
    const uint32_t gapEnd = inside + (1 << 19);
    const std::string exif = Directory({{kUserComment, TIFF_UNDEFINED, 8, inside + 18}}) + "Remarks!";
    const std::string subImage = Directory({{TIFFTAG_PHOTOMETRIC, TIFF_SHORT, 1, PHOTOMETRIC_CFA}});
    const struct {
        const char* name;
        Crafted::Entry more;  // beside the profile and the strip's
        std::string within;   // at `inside`
        uint32_t stripAt;
        uint32_t stripBytes;  // as the file gives them
        std::optional<std::pair<uint16_t, std::string>> camera;
    } cases[] = {
        {"the strip", {TIFFTAG_ARTIST, TIFF_ASCII, 3, 'M' | 'e' << 8}, "", inside, kStripBytes, {}},
        {"a value",
         {TIFFTAG_ARTIST, TIFF_ASCII, 8, inside},
         "Someone\0"s,
         after,
         kStripBytes,
         {{TIFFTAG_ARTIST, "Someone\0"s}}},
        {"the camera data",
         {TIFFTAG_EXIFIFD, TIFF_LONG, 1, inside},
         exif,
         after,
         kStripBytes,
         {{kUserComment, "Remarks!"}}},
        {"the XMP packet",
         {TIFFTAG_XMLPACKET, TIFF_BYTE, static_cast<uint32_t>(xmp.size()), inside},
         xmp,
         after,
         kStripBytes,
         {}},
        {"a sub-image", {TIFFTAG_SUBIFD, TIFF_LONG, 1, inside}, subImage, after, kStripBytes, {}},
        {"a strip that libtiff measures", {TIFFTAG_ARTIST, TIFF_ASCII, 3, 'M' | 'e' << 8}, "", inside, 1, {}},
    };
    for (const bool apart : {false, true}) {
        for (const auto& [name, more, within, stripAt, stripBytes, camera] : cases) {
            SCOPED_TRACE(std::string(name) + (apart ? " between values" : ""));
            std::vector<Crafted::Entry> all = entries;
            if (apart) {
                all.push_back({TIFFTAG_IMAGESOURCEDATA, TIFF_UNDEFINED, inside - profileAt, profileAt});
                all.push_back({TIFFTAG_ICCPROFILE, TIFF_UNDEFINED, after - gapEnd, gapEnd});
            } else {
                all.push_back({TIFFTAG_IMAGESOURCEDATA, TIFF_UNDEFINED, 16, profileAt + 16});
                all.push_back({TIFFTAG_ICCPROFILE, TIFF_UNDEFINED, kLarge, profileAt});
            }
            all.push_back({TIFFTAG_STRIPOFFSETS, TIFF_LONG, 1, stripAt});
            all.push_back({TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, 1, stripBytes});
            all.push_back(more);
            std::string profile(kLarge, 'q');
            profile.replace(inside - profileAt, within.size(), within);
            if (stripAt == inside) {
                profile.replace(inside - profileAt, kStripBytes, kStripBytes, '\x50');
            }
            const std::filesystem::path path =
                Store("within.tif", Crafted::File(all, profile + std::string(kStripBytes, '\x50')));
            profile = {};

            if (more.tag == TIFFTAG_SUBIFD) {
                EXPECT_THAT([&] { (void)LoadPicture(path); }, ThrowsMessage<Error>(HasSubstr("camera's raw file")));
                continue;
            }
            const Document read = LoadPicture(path);
            EXPECT_EQ(read.Sample(kSide - 1, kSide - 1, 0), 0x50 / 255.0f);
            EXPECT_EQ(read.metadata.xmp, more.tag == TIFFTAG_XMLPACKET ? xmp : "");
            const std::vector<Exif::Entry> kept = Exif::Parse(read.metadata.exif).value_or(Exif::Block{}).entries;
            if (camera) {
                const auto entry = std::ranges::find(kept, camera->first, &Exif::Entry::tag);
                ASSERT_NE(entry, kept.end());
                EXPECT_EQ(entry->value, camera->second);
            }
            EXPECT_THAT(
                read.metadata.leftOut,
                testing::UnorderedElementsAre(LeftOutAsTooLarge("colour profile"),
                                              "the file's layers were left out, as they hold the picture unfiltered"));
        }
    }
}

// A page beside a value that the host leaves out for its size, and so keeps from libtiff, reads as it does without the
// value. libtiff then reads the file through its own buffer, not mapped, which it makes a whole number of kilobytes: a
// palette picture in uncompressed tiles of another size reads all the same. And libtiff takes the old DataType for the
// sample format, and fails a directory whose DataType it cannot read: it is no camera data, whose values are kept from
// libtiff when they are left out.
TEST_F(TiffFile, ReadsAPageBesideAValueThatItLeavesOutAsItDoesWithoutIt) {
    constexpr uint32_t kLarge = kLargestKeptMetadata + (uint32_t{1} << 20);
    constexpr uint32_t kTileSide = 16, kTileBytes = kTileSide * kTileSide, kColorMapBytes = 3 * 256 * 2;
    constexpr uint32_t kStripSide = 8, kStripBytes = kStripSide * kStripSide * 3;
    constexpr uint16_t kPrivateTag = 65000;
    std::string colorMap, tile, strip;
    for (uint32_t i = 0; i < 3 * 256; ++i) {
        colorMap += LittleEndian(i * 4099 % 65536, 2);
    }
    for (uint32_t i = 0; i < kTileBytes; ++i) {
        tile.push_back(static_cast<char>(i * 7));
    }
    for (uint32_t i = 0; i < kStripBytes; ++i) {
        strip.push_back(static_cast<char>(i * 5));
    }
    const std::string perSample = LittleEndian(8, 2) + LittleEndian(8, 2) + LittleEndian(8, 2) + LittleEndian(2, 2) +
                                  LittleEndian(2, 2) + LittleEndian(2, 2);  // 8 bits of unsigned integers
    const struct {
        const char* what;
        // The page's entries for its tail at `tailAt`, and the tail, after which the value that is left out lies.
        std::function<std::vector<Crafted::Entry>(uint32_t tailAt)> entries;
        std::string tail;
        uint16_t leftOutTag;
        std::string line;
    } cases[] = {
        {"a palette in uncompressed tiles",
         [&](uint32_t tailAt) {
             std::vector<Crafted::Entry> entries =
                 OneStrip(kTileSide, kTileSide, 8, 1, COMPRESSION_NONE, PHOTOMETRIC_PALETTE);
             entries.pop_back();  // the rows of a strip
             entries.push_back({TIFFTAG_COLORMAP, TIFF_SHORT, 3 * 256, tailAt});
             entries.push_back({TIFFTAG_TILEWIDTH, TIFF_SHORT, 1, kTileSide});
             entries.push_back({TIFFTAG_TILELENGTH, TIFF_SHORT, 1, kTileSide});
             entries.push_back({TIFFTAG_TILEOFFSETS, TIFF_LONG, 1, tailAt + kColorMapBytes});
             entries.push_back({TIFFTAG_TILEBYTECOUNTS, TIFF_LONG, 1, kTileBytes});
             return entries;
         },
         colorMap + tile, TIFFTAG_ICCPROFILE, LeftOutAsTooLarge("colour profile")},
        {"the old DataType beside camera data",
         [&](uint32_t tailAt) {
             std::vector<Crafted::Entry> entries =
                 OneStrip(kStripSide, kStripSide, 8, 3, COMPRESSION_NONE, PHOTOMETRIC_RGB);
             entries[2] = {TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 3, tailAt};
             entries.push_back({TIFFTAG_STRIPOFFSETS, TIFF_LONG, 1, tailAt + 12});
             entries.push_back({TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, 1, kStripBytes});
             entries.push_back({TIFFTAG_DATATYPE, TIFF_SHORT, 3, tailAt + 6});
             return entries;
         },
         perSample + strip, kPrivateTag, LeftOutAsTooLarge("camera data")},
    };
    for (const auto& [what, entriesAt, tail, leftOutTag, line] : cases) {
        SCOPED_TRACE(what);
        std::vector<Document> read;
        for (const bool leftOut : {false, true}) {
            const uint32_t tailAt = Crafted::TailAt(entriesAt(0).size() + (leftOut ? 1 : 0));
            std::vector<Crafted::Entry> entries = entriesAt(tailAt);
            if (leftOut) {
                entries.push_back({leftOutTag, TIFF_UNDEFINED, kLarge, tailAt + static_cast<uint32_t>(tail.size())});
            }
            const std::string file = Crafted::File(entries, tail + std::string(leftOut ? kLarge : 0, 'q'));
            read.push_back(LoadPicture(Store("page.tif", file)));
        }
        EXPECT_EQ(read[1].pixels, read[0].pixels);
        EXPECT_EQ(read[0].mode, RGB8);
        EXPECT_THAT(read[1].metadata.leftOut, testing::ElementsAre(line));
    }
}

// An extra sample that the file says is of no particular kind is no transparency: it is left out, with a line, and a
// file written from the picture has none.
TEST_F(TiffFile, LeavesOutAnExtraSampleOfNoParticularKind) {
    const struct {
        Page page;
        ImageMode mode;
    } cases[] = {
        {{.samplesPerPixel = 4}, RGB8},
        {{.samplesPerPixel = 5, .photometric = PHOTOMETRIC_SEPARATED}, CMYK8},
        {{.samplesPerPixel = 2, .photometric = PHOTOMETRIC_MINISBLACK}, Gray8},
    };
    for (const auto& [page, mode] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::filesystem::path path = folder_ / "extra.tif";
        WriteTiff(path, {page});
        const Document read = LoadPicture(path);
        EXPECT_EQ(read.mode, mode);
        EXPECT_FALSE(read.hasTransparency);
        EXPECT_THAT(read.metadata.leftOut,
                    testing::ElementsAre("the file's extra sample is not said to be transparency, and was left out"));
        EXPECT_LT(LargestDifference(page, ReadTiff(Store("out.tif", EncodePicture(read, PictureFormat::Tiff)))), 1e-6);
        EXPECT_FALSE(LoadPicture(Store("out.png", EncodePicture(read, PictureFormat::Png))).hasTransparency);
    }
}

// Which extra sample is transparency, contiguous or planar: the first that the file calls so.
TEST_F(TiffFile, TakesTransparencyFromTheExtraSampleThatHoldsIt) {
    constexpr uint32_t kSide = 8;
    for (const uint16_t planar : {PLANARCONFIG_CONTIG, PLANARCONFIG_SEPARATE}) {
        SCOPED_TRACE(planar);
        const std::filesystem::path path = folder_ / "extra.tif";
        {
            const TiffHandle tiff = OpenTiff(path, "w");
            SetLayout(tiff.get(), {.width = kSide, .height = kSide, .samples = 3, .rowsPerStrip = kSide});
            TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, planar);
            const uint16_t kinds[] = {EXTRASAMPLE_UNSPECIFIED, EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(tiff.get(), TIFFTAG_EXTRASAMPLES, 2, kinds);
            // Grey 10, then a depth of 20 and an opacity of 30 + x.
            std::vector<uint8_t> samples[3];
            for (uint32_t pixel = 0; pixel < kSide * kSide; ++pixel) {
                const uint8_t values[] = {10, 20, static_cast<uint8_t>(30 + pixel % kSide)};
                for (int sample = 0; sample < 3; ++sample) {
                    samples[planar == PLANARCONFIG_CONTIG ? 0 : sample].push_back(values[sample]);
                }
            }
            for (uint16_t plane = 0; plane < (planar == PLANARCONFIG_CONTIG ? 1 : 3); ++plane) {
                ASSERT_GE(TIFFWriteEncodedStrip(tiff.get(), plane, samples[plane].data(),
                                                static_cast<tmsize_t>(samples[plane].size())),
                          0);
            }
        }
        const Document read = LoadPicture(path);
        ASSERT_EQ(read.mode, Gray8);
        ASSERT_TRUE(read.hasTransparency);
        EXPECT_EQ(read.Sample(3, 5, 0), 10 / 255.0f);
        EXPECT_EQ(read.Sample(3, 5, 1), 33 / 255.0f);
    }
}

// Written over, a file loses its sub-images as it would its other pages.
TEST_F(TiffFile, CountsSubImagesAsPages) {
    std::vector<Crafted::Entry> entries = OneStrip(2, 2);
    entries.push_back({TIFFTAG_SUBIFD, TIFF_LONG, 2, 8});
    EXPECT_EQ(CountPages(Store("sub.tif", CraftedStrip(entries, "\1\2\3\4"s))), 3);
}

// A TIFF's IPTC tag goes on into a TIFF, as Photoshop writes it too, with numbers of 4 bytes.
// The IPTC data is a stream of bytes also where the file says it is of 32-bit numbers, in either byte order.
TEST_F(TiffFile, KeepsItsIptcData) {
    const std::string iptc =
        "\x1c\x02\x78\x00\x07"
        "Caption\x1c\x02\x19\x00\x04"
        "Tree\0\0\0"s;
    for (const auto& [type, bigEndian] :
         {std::pair(TIFF_UNDEFINED, false), std::pair(TIFF_LONG, false), std::pair(TIFF_LONG, true)}) {
        SCOPED_TRACE(testing::Message() << type << (bigEndian ? " big-endian" : ""));
        std::vector<Crafted::Entry> entries = OneStrip(2, 2);
        const uint32_t at = Crafted::TailAt(entries.size() + 3) + 4;
        const auto count = static_cast<uint32_t>(type == TIFF_LONG ? iptc.size() / 4 : iptc.size());
        entries.push_back({TIFFTAG_RICHTIFFIPTC, static_cast<uint16_t>(type), count, at});
        const Document read = LoadPicture(Store("iptc.tif", CraftedStrip(entries, "\1\2\3\4"s + iptc, bigEndian)));
        EXPECT_EQ(read.metadata.tiffIptc, iptc);
        const TiffHandle written = OpenTiff(Store("out.tif", EncodePicture(read, PictureFormat::Tiff)), "r");
        EXPECT_EQ(Bytes(written.get(), TIFFTAG_RICHTIFFIPTC), iptc);
    }
}

// Layers hold the picture as it was before the filter, so they are left out of what is written, with a line; the
// image resources go on, turned with the picture.
TEST_F(TiffFile, LeavesOutItsLayersAndKeepsItsImageResourcesTurned) {
    const std::string resources = "8BIM\x03\xED\0\0\0\0\0\x04\1\2\3\4"s;
    std::vector<Crafted::Entry> entries = OneStrip(2, 2);
    const uint32_t at = Crafted::TailAt(entries.size() + 4) + 4;
    entries.push_back({TIFFTAG_PHOTOSHOP, TIFF_BYTE, static_cast<uint32_t>(resources.size()), at});
    entries.push_back({TIFFTAG_IMAGESOURCEDATA, TIFF_UNDEFINED, 4, at});
    const Document read = LoadPicture(Store("layers.tif", CraftedStrip(entries, "\1\2\3\4"s + resources)));
    EXPECT_THAT(read.metadata.leftOut,
                testing::ElementsAre("the file's layers were left out, as they hold the picture unfiltered"));
    const TiffHandle written = OpenTiff(Store("out.tif", EncodePicture(read, PictureFormat::Tiff)), "r");
    EXPECT_EQ(Bytes(written.get(), TIFFTAG_PHOTOSHOP), resources);
    EXPECT_EQ(Bytes(written.get(), TIFFTAG_IMAGESOURCEDATA), "");

    // A page stored turned leaves out the resources' thumbnail, which shows it so.
    const std::string thumbnail = "8BIM\x04\x0C\0\0\0\0\0\x02\7\7"s;
    std::vector<Crafted::Entry> turned = OneStrip(2, 2);
    const uint32_t turnedAt = Crafted::TailAt(turned.size() + 4) + 4;
    turned.push_back({TIFFTAG_ORIENTATION, TIFF_SHORT, 1, ORIENTATION_RIGHTTOP});
    turned.push_back(
        {TIFFTAG_PHOTOSHOP, TIFF_BYTE, static_cast<uint32_t>(resources.size() + thumbnail.size()), turnedAt});
    const Document upright =
        LoadPicture(Store("turned.tif", CraftedStrip(turned, "\1\2\3\4"s + thumbnail + resources)));
    EXPECT_EQ(upright.metadata.tiffResources, resources);
    EXPECT_THAT(
        upright.metadata.leftOut,
        testing::ElementsAre("the thumbnail among the image resources was left out, as it shows the picture unturned"));
}

// Camera data of more tags than libtiff reads in a first directory, all sorting before the page's own, loses what is
// too many and leaves the page readable.
TEST_F(TiffFile, KeepsItsOwnTagsBeforeAFloodOfTheCameraDatas) {
    Document document = Document::Blank(RGB8, 50, 50);
    Exif::Block flood;
    for (int i = 0; i < 65535; ++i) {
        flood.entries.push_back({Exif::Directory::Image, static_cast<uint16_t>(1 + i % 250), Exif::Type::Byte, 1, "x"});
    }
    flood.entries.push_back({Exif::Directory::Gps, 1, Exif::Type::Ascii, 2, "N\0"s});
    document.metadata.exif = Exif::Compose(flood);
    std::vector<std::string> leftOut;
    const Document read = LoadPicture(Store("flood.tif", EncodePicture(document, PictureFormat::Tiff, &leftOut)));
    EXPECT_EQ(read.width, 50);
    EXPECT_EQ(read.pixels, document.pixels);
    EXPECT_THAT(leftOut, testing::ElementsAre("the camera data's tags beyond the 4096 that a TIFF file's first "
                                              "directory holds were left out"));
    const Exif::Block camera = Exif::Parse(read.metadata.exif).value();
    EXPECT_THAT(camera.entries, testing::Contains(testing::Field(&Exif::Entry::directory, Exif::Directory::Gps)));
}

}  // namespace
}  // namespace StandIn
