#include "standin/JpegFile.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "standin/Exif.h"
#include "standin/Files.h"
#include "standin/PictureFile.h"
#include "standin/Xmp.h"
#include "tests/support/Documents.h"
#include "tests/support/Paths.h"
#include "tests/support/ProcessUsage.h"

namespace StandIn {
namespace {

using namespace std::literals;
using enum ImageMode;
using Testing::Ramps;

constexpr uint8_t kStartOfFrame = 0xC0;
constexpr uint8_t kProgressiveFrame = 0xC2;
constexpr uint8_t kHuffmanTable = 0xC4;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kTables = 0xDB;
constexpr uint8_t kComment = 0xFE;
constexpr uint8_t kJfif = 0xE0;
constexpr uint8_t kApp1 = 0xE1;
constexpr uint8_t kIcc = 0xE2;
constexpr uint8_t kIptc = 0xED;
constexpr uint8_t kAdobe = 0xEE;
constexpr std::string_view kIccName = "ICC_PROFILE\0"sv;
constexpr std::string_view kExifName = "Exif\0\0"sv;
constexpr std::string_view kXmpName = "http://ns.adobe.com/xap/1.0/\0"sv;
constexpr std::string_view kXmpExtensionName = "http://ns.adobe.com/xmp/extension/\0"sv;

// ---- Reading a file as any reader would, apart from the code under test ----

size_t BigEndianAt(std::string_view bytes, size_t at, size_t length) {
    size_t number = 0;
    for (size_t i = 0; i < length; ++i) {
        number = number << 8 | static_cast<uint8_t>(bytes.at(at + i));
    }
    return number;
}

struct Segment {
    uint8_t marker;
    size_t at;  // of its 0xFF
    std::string_view body;
};

// The segments before the first scan.
std::vector<Segment> SegmentsOf(std::string_view file) {
    std::vector<Segment> segments;
    for (size_t at = 2; at + 4 <= file.size();) {
        const auto marker = static_cast<uint8_t>(file[at + 1]);
        const size_t length = BigEndianAt(file, at + 2, 2);
        segments.push_back({marker, at, file.substr(at + 4, length - 2)});
        if (marker == 0xDA) {
            break;
        }
        at += 2 + length;
    }
    return segments;
}

std::vector<std::string_view> BodiesOf(std::string_view file, uint8_t marker, std::string_view name) {
    std::vector<std::string_view> bodies;
    for (const Segment& segment : SegmentsOf(file)) {
        if (segment.marker == marker && segment.body.starts_with(name)) {
            bodies.push_back(segment.body.substr(name.size()));
        }
    }
    return bodies;
}

// The sum of the 64 entries of each table, by its slot.
std::map<int, size_t> TableSums(std::string_view file) {
    std::map<int, size_t> sums;
    for (const Segment& segment : SegmentsOf(file)) {
        for (size_t at = 0; segment.marker == kTables && at < segment.body.size();) {
            const size_t width = (static_cast<uint8_t>(segment.body[at]) >> 4) + 1;
            size_t& sum = sums[segment.body[at] & 0x0F];
            for (size_t entry = 0; entry < 64; ++entry) {
                sum += BigEndianAt(segment.body, at + 1 + entry * width, width);
            }
            at += 1 + 64 * width;
        }
    }
    return sums;
}

struct Component {
    int horizontal, vertical, table;
    bool operator==(const Component&) const = default;
};

std::vector<Component> ComponentsOf(std::string_view file) {
    std::vector<Component> components;
    for (const Segment& segment : SegmentsOf(file)) {
        for (size_t i = 0; segment.marker == kStartOfFrame && i < static_cast<uint8_t>(segment.body[5]); ++i) {
            const auto sampling = static_cast<uint8_t>(segment.body[7 + 3 * i]);
            components.push_back({sampling >> 4, sampling & 0x0F, segment.body[8 + 3 * i]});
        }
    }
    return components;
}

// The entries of a table in the order that a file stores them, by their row and column among the 8 x 8 frequencies.
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                             41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                             30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
using Table = std::array<int, 64>;  // row by row

// Each component's table, as its frame names it.
std::vector<Table> TablesOfComponents(std::string_view file) {
    std::map<int, Table> slots;
    std::vector<Table> tables;
    for (const Segment& segment : SegmentsOf(file)) {
        for (size_t at = 0; segment.marker == kTables && at < segment.body.size();) {
            const size_t width = (static_cast<uint8_t>(segment.body[at]) >> 4) + 1;
            Table& table = slots[segment.body[at] & 0x0F];
            for (size_t entry = 0; entry < 64; ++entry) {
                table[kZigzag[entry]] = static_cast<int>(BigEndianAt(segment.body, at + 1 + entry * width, width));
            }
            at += 1 + 64 * width;
        }
        const bool isFrame = segment.marker >= kStartOfFrame && segment.marker <= kProgressiveFrame;
        for (size_t i = 0; isFrame && i < static_cast<uint8_t>(segment.body[5]); ++i) {
            tables.push_back(slots.at(segment.body[8 + 3 * i]));
        }
    }
    return tables;
}

std::string IccProfileOf(std::string_view file) {
    std::string profile;
    for (const std::string_view chunk : BodiesOf(file, kIcc, kIccName)) {
        profile += chunk.substr(2);  // its number and the count
    }
    return profile;
}

std::string Only(const std::vector<std::string_view>& bodies) {
    return bodies.empty() ? "" : std::string(bodies.front());
}

// ---- Crafting files ----

std::string SegmentOf(uint8_t marker, std::string_view body) {
    const size_t length = body.size() + 2;
    return "\xFF"s + static_cast<char>(marker) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) +
           std::string(body);
}

std::string Inserted(std::string file, uint8_t marker, std::string_view body) {
    return file.insert(2, SegmentOf(marker, body));
}

std::string Without(std::string file, uint8_t marker) {
    for (const Segment& segment : SegmentsOf(file)) {
        if (segment.marker == marker) {
            return file.erase(segment.at, segment.body.size() + 4);
        }
    }
    return file;
}

using Sampling = std::vector<std::array<uint8_t, 2>>;
const Sampling k444 = {{1, 1}, {1, 1}, {1, 1}};
const Sampling k420 = {{2, 2}, {1, 1}, {1, 1}};
const Sampling k422 = {{2, 1}, {1, 1}, {1, 1}};

std::string Jpeg(ImageMode mode, int quality, const Sampling& sampling = {}) {
    Document document = Ramps(mode);
    document.metadata.jpeg = JpegCoding{.quality = quality, .sampling = sampling};
    return EncodeJpeg(document);
}

// The luminance table entries of a file all set to `entry`, as a camera's own tables differ from the standard's.
std::string WithFlatLuminance(std::string file, uint8_t entry) {
    for (const Segment& segment : SegmentsOf(file)) {
        if (segment.marker == kTables && (segment.body[0] & 0x0F) == 0) {
            file.replace(segment.at + 5, 64, 64, static_cast<char>(entry));
        }
    }
    return file;
}

// The file with each of its tables of 8-bit entries changed, by its slot.
template <class Change>
std::string WithTables(std::string file, const Change& change) {
    for (const Segment& segment : SegmentsOf(file)) {
        for (size_t at = 0; segment.marker == kTables && at < segment.body.size(); at += 65) {
            const size_t first = segment.at + 4 + at + 1;
            Table table;
            for (size_t entry = 0; entry < 64; ++entry) {
                table[kZigzag[entry]] = static_cast<uint8_t>(file[first + entry]);
            }
            change(segment.body[at] & 0x0F, table);
            for (size_t entry = 0; entry < 64; ++entry) {
                file[first + entry] = static_cast<char>(table[kZigzag[entry]]);
            }
        }
    }
    return file;
}

// A colour profile of more than one segment.
std::string Profile(std::string_view space) {
    return Testing::ColourProfile(space, 70000);
}

std::string CameraExif(uint16_t orientation) {
    const auto text = [](uint16_t tag, std::string_view value) {
        return Exif::Entry{.tag = tag,
                           .type = Exif::Type::Ascii,
                           .count = static_cast<uint32_t>(value.size()),
                           .value = std::string(value)};
    };
    const std::string turn{static_cast<char>(orientation), '\0'};
    return Exif::Compose(
        {.bigEndian = true,
         .entries = {text(271, "Canon\0"s),
                     text(272, "Canon EOS R5\0"s),
                     {.tag = Exif::kOrientationTag, .type = Exif::Type::Short, .count = 1, .value = turn}}});
}

const std::string kXmp = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta xmlns:x="adobe:ns:meta/"/>)";

// ---- Crafting coded pixels: flat gray, each block coded in as few bits as the tables allow ----

// Entropy-coded bits, high bit first, with a 0 stuffed after each 0xFF and the last byte filled with ones.
class CodedBits {
public:
    void Put(uint32_t value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) {
            byte_ = byte_ << 1 | (value >> bit & 1);
            if (++bits_ == 8) {
                bytes_ += static_cast<char>(byte_);
                bytes_ += byte_ == 0xFF ? "\0"s : ""s;
                byte_ = 0;
                bits_ = 0;
            }
        }
    }
    std::string Done() {
        if (bits_ > 0) {
            Put((1u << (8 - bits_)) - 1, 8 - bits_);
        }
        return std::move(bytes_);
    }

private:
    std::string bytes_;
    uint32_t byte_ = 0;
    int bits_ = 0;
};

// A Huffman table of codes of one length, given to the symbols in their order.
std::string HuffmanTable(uint8_t slot, int length, std::string_view symbols) {
    std::string counts(16, '\0');
    counts[length - 1] = static_cast<char>(symbols.size());
    return SegmentOf(kHuffmanTable, static_cast<char>(slot) + counts + std::string(symbols));
}
constexpr uint8_t kDcSlot = 0x00, kAcSlot = 0x10;
// DC's only code, 0, is no difference; AC's is the end of the block, or in a progressive file runs of 2^r of them
// and more, r from 0 to 14, in 4 bits each.
const std::string kNoDifference = HuffmanTable(kDcSlot, 1, "\0"s);
const std::string kEndOfBlock = HuffmanTable(kAcSlot, 1, "\0"s);
const std::string kEndOfBandRuns =
    HuffmanTable(kAcSlot, 4, "\x00\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0\xD0\xE0"s);

// A header up to the first scan: a quantization table, the frame of components 1 to `components`, each at full
// resolution, and the tables.
std::string FrameOf(uint8_t frame, int width, int height, int components, std::string_view huffmanTables) {
    std::string body = "\x08"s + static_cast<char>(height >> 8) + static_cast<char>(height) +
                       static_cast<char>(width >> 8) + static_cast<char>(width) + static_cast<char>(components);
    for (int component = 1; component <= components; ++component) {
        body += {static_cast<char>(component), '\x11', '\0'};
    }
    return SegmentOf(kTables, "\0"s + std::string(64, '\1')) + SegmentOf(frame, body) + std::string(huffmanTables);
}

std::string ScanHeader(int components, int first, int last, int high, int low) {
    std::string body(1, static_cast<char>(components));
    for (int component = 1; component <= components; ++component) {
        body += {static_cast<char>(component), '\0'};
    }
    return SegmentOf(kStartOfScan,
                     body + static_cast<char>(first) + static_cast<char>(last) + static_cast<char>(high << 4 | low));
}

int BlocksOf(int width, int height) {
    return ((width + 7) / 8) * ((height + 7) / 8);
}

// A baseline file of flat gray, or only its header, what comes first, and `scan` as its coded pixels.
std::string FlatBaseline(int width, int height, int components, std::string_view before = {},
                         std::optional<std::string> scan = {}) {
    if (!scan) {
        CodedBits bits;
        for (int block = 0; block < BlocksOf(width, height) * components; ++block) {
            bits.Put(0, 2);
        }
        scan = bits.Done() + "\xFF\xD9";
    }
    return "\xFF\xD8"s + std::string(before) +
           FrameOf(kStartOfFrame, width, height, components, kNoDifference + kEndOfBlock) +
           ScanHeader(components, 0, 63, 0, 0) + *scan;
}

// A progressive gray file of a DC scan and then `acScans` scans that code nothing but runs of ends of bands, each over
// the whole picture in a few bytes: each coefficient, from the first on, in a first scan of its 13 low bits unsent,
// then in 13 that refine it a bit at a time, as the standard allows.
std::string EndOfBandRuns(int width, int height, int acScans, bool ended) {
    const int blocks = BlocksOf(width, height);
    std::string file = "\xFF\xD8"s + FrameOf(kProgressiveFrame, width, height, 1, kNoDifference + kEndOfBandRuns);
    CodedBits dc;
    for (int block = 0; block < blocks; ++block) {
        dc.Put(0, 1);
    }
    file += ScanHeader(1, 0, 0, 0, 0) + dc.Done();
    CodedBits runs;
    constexpr int kLongestRun = 32767;
    for (int left = blocks; left > 0;) {
        const int run = std::min(left, kLongestRun);
        const int r = std::bit_width(static_cast<unsigned>(run)) - 1;
        runs.Put(r, 4);
        runs.Put(run - (1 << r), r);
        left -= run;
    }
    const std::string ac = runs.Done();
    constexpr int kBitsLeftOut = 13;
    for (int scan = 0; scan < acScans; ++scan) {
        const int coefficient = 1 + scan / (kBitsLeftOut + 1);
        const int low = kBitsLeftOut - scan % (kBitsLeftOut + 1);
        file += ScanHeader(1, coefficient, coefficient, low == kBitsLeftOut ? 0 : low + 1, low) + ac;
    }
    return file + (ended ? "\xFF\xD9" : "");
}

class JpegFile : public testing::Test {
protected:
    // The file read as a picture and written again as a JPEG.
    std::string ThroughTheHost(const std::string& input, Document* read = nullptr) const {
        PendingFile file(folder_ / "in.jpg");
        file.Write(input);
        file.Commit();
        Document document = LoadPicture(folder_ / "in.jpg");
        std::string output = EncodePicture(document, PictureFormat::Jpeg);
        if (read) {
            *read = std::move(document);
        }
        return output;
    }

    Testing::TemporaryFolder folder_;
};

// Quality is compared by the sum of the luminance table's entries, which grows as a file is coarser.
TEST_F(JpegFile, KeepsTheModeQualitySamplingProfileAndCameraDataOfAJpeg) {
    const std::string cmyk = Jpeg(CMYK8, 92);
    const struct {
        const char* what;
        std::string input;
        ImageMode mode;
        std::vector<Component> components;
        std::string iccProfile;
        std::string exif;
        std::string xmp;
    } cases[] = {
        {"quality 92 at 4:4:4", Jpeg(RGB8, 92, k444), RGB8, {{1, 1, 0}, {1, 1, 1}, {1, 1, 1}}},
        {"quality 92 at 4:2:0", Jpeg(RGB8, 92, k420), RGB8, {{2, 2, 0}, {1, 1, 1}, {1, 1, 1}}},
        {"quality 40", Jpeg(RGB8, 40, k420), RGB8, {{2, 2, 0}, {1, 1, 1}, {1, 1, 1}}},
        {"a camera's own tables", WithFlatLuminance(Jpeg(RGB8, 92, k444), 3), RGB8, {{1, 1, 0}, {1, 1, 1}, {1, 1, 1}}},
        {"gray", Jpeg(Gray8, 85), Gray8, {{1, 1, 0}}},
        {"CMYK marked as light", cmyk, CMYK8, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}},
        {"CMYK stored as ink", Without(cmyk, kAdobe), CMYK8, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}},
        {"an Adobe RGB profile",
         Inserted(Inserted(Jpeg(RGB8, 92, k444), kIcc, "ICC_PROFILE\0\1\2"s + Profile("RGB ").substr(0, 60000)), kIcc,
                  "ICC_PROFILE\0\2\2"s + Profile("RGB ").substr(60000)),
         RGB8,
         {{1, 1, 0}, {1, 1, 1}, {1, 1, 1}},
         Profile("RGB ")},
        {"camera data of a picture turned, its sampling with it",
         Inserted(Inserted(Jpeg(RGB8, 92, k422), kApp1, std::string(kXmpName) + kXmp), kApp1,
                  std::string(kExifName) + CameraExif(6)),
         RGB8,
         {{1, 2, 0}, {1, 1, 1}, {1, 1, 1}},
         "",
         CameraExif(1),
         kXmp},
    };
    for (const auto& [what, input, mode, components, iccProfile, exif, xmp] : cases) {
        SCOPED_TRACE(what);
        Document read;
        const std::string output = ThroughTheHost(input, &read);
        EXPECT_EQ(read.mode, mode);
        EXPECT_EQ(ComponentsOf(output), components);
        EXPECT_LE(TableSums(output).at(0), 1.15 * TableSums(input).at(0));
        EXPECT_EQ(BodiesOf(output, kAdobe, "Adobe").size(), mode == CMYK8 ? 1u : 0u);
        EXPECT_EQ(IccProfileOf(output), iccProfile);
        EXPECT_EQ(Only(BodiesOf(output, kApp1, kExifName)), exif);
        EXPECT_EQ(Only(BodiesOf(output, kApp1, kXmpName)), xmp);
    }
}

// Tables that no quality scales the standard's to: the luminance's high frequencies capped, as an encoder tuned for
// texture makes them, or each table reversed. The JPEG written from one is no coarser at any frequency, also after a
// quarter turn, when each table is turned too.
TEST_F(JpegFile, AJpegFromAJpegIsNoCoarserThanItsSourceAtAnyFrequency) {
    const auto capped = [](int slot, Table& table) {
        for (int& entry : table) {
            entry = slot == 0 ? std::min(entry, 12) : entry;
        }
    };
    const auto reversed = [](int, Table& table) { std::ranges::reverse(table); };
    const std::string turned = std::string(kExifName) + CameraExif(6);
    const struct {
        const char* what;
        std::string input;
        bool isTurned;
    } cases[] = {
        {"capped", WithTables(Jpeg(RGB8, 85, k444), capped), false},
        {"reversed", WithTables(Jpeg(RGB8, 85, k420), reversed), false},
        {"capped, turned", Inserted(WithTables(Jpeg(RGB8, 85, k444), capped), kApp1, turned), true},
        {"reversed, turned", Inserted(WithTables(Jpeg(RGB8, 85, k420), reversed), kApp1, turned), true},
        {"gray, reversed", WithTables(Jpeg(Gray8, 70), reversed), false},
    };
    for (const auto& [what, input, isTurned] : cases) {
        SCOPED_TRACE(what);
        const std::vector<Table> before = TablesOfComponents(input);
        const std::vector<Table> after = TablesOfComponents(ThroughTheHost(input));
        ASSERT_EQ(after.size(), before.size());
        for (size_t component = 0; component < after.size(); ++component) {
            int coarser = 0;
            for (int row = 0; row < 8; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const int source = before[component][isTurned ? column * 8 + row : row * 8 + column];
                    coarser += after[component][row * 8 + column] > source ? 1 : 0;
                }
            }
            EXPECT_EQ(coarser, 0) << "component " << component;
        }
    }
    // Where the quality's tables are no coarser, they serve.
    const std::string standard = Jpeg(RGB8, 85, k444);
    EXPECT_EQ(TablesOfComponents(ThroughTheHost(standard)), TablesOfComponents(standard));
}

// An IPTC block and comments are kept from JPEG to JPEG, and named where another format leaves them out (a TIFF holds
// the IPTC data); an XMP packet
// that one segment cannot hold is left out, with a line saying so.
TEST_F(JpegFile, KeepsTheIptcBlockAndCommentsAndSaysWhatItLeavesOut) {
    const std::string iptc =
        "Photoshop 3.0\08BIM\x04\x04\0\0\0\0\0\x0f\x1c\x02\x78\0\x0a"
        "A caption.\0"s;
    const std::string input = Inserted(
        Inserted(Inserted(Jpeg(RGB8, 92, k444), kComment, "Second comment"), kComment, "First comment"), kIptc, iptc);
    Document read;
    const std::string output = ThroughTheHost(input, &read);
    EXPECT_EQ(Only(BodiesOf(output, kIptc, "")), iptc);
    EXPECT_THAT(BodiesOf(output, kComment, ""), testing::ElementsAre("First comment", "Second comment"));

    std::vector<std::string> leftOut;
    (void)EncodePicture(read, PictureFormat::Png, &leftOut);
    (void)EncodePicture(read, PictureFormat::Tiff, &leftOut);
    EXPECT_THAT(leftOut, testing::ElementsAre("the file's IPTC data was left out, as only a JPEG or TIFF file holds it",
                                              "the file's comment was left out, as only a JPEG file holds it",
                                              "the file's comment was left out, as only a JPEG file holds it"));

    leftOut.clear();
    read.metadata.xmp = "<x:xmpmeta>" + std::string(70'000, ' ') + "</x:xmpmeta>";
    const std::string withoutPacket = EncodePicture(read, PictureFormat::Jpeg, &leftOut);
    EXPECT_THAT(BodiesOf(withoutPacket, kApp1, kXmpName), testing::IsEmpty());
    EXPECT_THAT(leftOut, testing::ElementsAre(
                             "the XMP packet is larger than the 64 KB that a JPEG segment holds, and was left out"));
}

TEST_F(JpegFile, ReadsCmykAsLightWhetherTheFileStoresLightOrInk) {
    const Document source = Ramps(CMYK8);
    const std::string light = EncodeJpeg(source);
    ASSERT_EQ(BodiesOf(light, kAdobe, "Adobe").size(), 1u);
    const Document fromLight = DecodeJpeg(light);
    const Document fromInk = DecodeJpeg(Without(light, kAdobe));
    for (int plane = 0; plane < 4; ++plane) {
        EXPECT_NEAR(fromLight.Sample(30, 20, plane), source.Sample(30, 20, plane), 0.02f);
        EXPECT_NEAR(fromInk.Sample(30, 20, plane), 1.0f - source.Sample(30, 20, plane), 0.02f);
    }
}

// What the standard's example luminance table sums to at a quality, with every entry 1 to 255.
size_t StandardLuminanceSum(int quality) {
    constexpr int kExample[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                  14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                  18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                  49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    size_t sum = 0;
    for (const int entry : kExample) {
        sum += std::clamp((entry * scale + 50) / 100, 1, 255);
    }
    return sum;
}

TEST_F(JpegFile, APictureFromAnotherFormatIsWrittenAtQuality92WithWhatTheFormatHolds) {
    Document document = Ramps(RGB16);
    document.metadata = {.iccProfile = Profile("RGB "), .exif = CameraExif(3), .xmp = kXmp};
    const std::string output = EncodePicture(document, PictureFormat::Jpeg);
    EXPECT_EQ(TableSums(output).at(0), StandardLuminanceSum(92));
    EXPECT_EQ(ComponentsOf(output), (std::vector<Component>{{2, 2, 0}, {1, 1, 1}, {1, 1, 1}}));
    EXPECT_EQ(IccProfileOf(output), Profile("RGB "));
    EXPECT_EQ(Only(BodiesOf(output, kApp1, kExifName)), CameraExif(3)) << "as the document holds it";
    const std::string_view jfif = Only(BodiesOf(output, kJfif, "JFIF\0"s)).substr(2);
    EXPECT_EQ(jfif.substr(0, 5), "\x01\x01\x2C\x01\x2C"s) << "300 pixels per inch";

    // A profile of another colour space than the pixels' is left out.
    document.metadata.iccProfile = Profile("GRAY");
    EXPECT_EQ(IccProfileOf(EncodePicture(document, PictureFormat::Jpeg)), "");
    Document gray = Convert(document, Gray8, false);
    gray.metadata.iccProfile = Profile("GRAY");
    EXPECT_EQ(IccProfileOf(EncodePicture(gray, PictureFormat::Jpeg)), Profile("GRAY"));
}

TEST_F(JpegFile, ReadsTheResolutionInEitherUnitOrFromTheCameraData) {
    const std::string inches = Jpeg(Gray8, 92);
    std::string centimetres = inches;
    const size_t jfif = SegmentsOf(inches).front().at + 4 + 7;
    centimetres.replace(jfif, 5, "\x02\x00\x76\x00\x76"s);  // 118 per centimetre
    const std::string unstated = Without(inches, kJfif);
    // XResolution and YResolution 240/1, in inches.
    std::string exif = Exif::Compose(
        {.entries = {{.tag = 282, .type = Exif::Type::Rational, .count = 1, .value = "\xF0\0\0\0\1\0\0\0"s},
                     {.tag = 283, .type = Exif::Type::Rational, .count = 1, .value = "\xF0\0\0\0\1\0\0\0"s}}});
    // The same with a unit of "none", as a camera writes that knows no resolution: the pixels are only square.
    std::string unitless =
        Exif::Compose({.entries = {{.tag = 282, .type = Exif::Type::Rational, .count = 1, .value = "\1\0\0\0\1\0\0\0"s},
                                   {.tag = 283, .type = Exif::Type::Rational, .count = 1, .value = "\1\0\0\0\1\0\0\0"s},
                                   {.tag = 296, .type = Exif::Type::Short, .count = 1, .value = "\1\0"s}}});
    const struct {
        const char* what;
        std::string file;
        double resolution;
        bool stated;
    } cases[] = {
        {"inches", inches, 300.0, true},
        {"centimetres", centimetres, 299.72, true},
        {"the camera's", Inserted(unstated, kApp1, std::string(kExifName) + exif), 240.0, true},
        {"the camera's, with no unit", Inserted(unstated, kApp1, std::string(kExifName) + unitless), 72.0, false},
        {"none", unstated, 72.0, false},
    };
    for (const auto& [what, file, resolution, stated] : cases) {
        SCOPED_TRACE(what);
        const Document document = DecodeJpeg(file);
        EXPECT_NEAR(document.horizontalResolution, resolution, 0.01);
        EXPECT_NEAR(document.verticalResolution, resolution, 0.01);
        EXPECT_EQ(document.resolutionStated, stated);
    }

    // What a file did not state is not claimed for it when it is written again: its pixels are only square.
    const std::string rewritten = EncodePicture(DecodeJpeg(unstated), PictureFormat::Jpeg);
    EXPECT_EQ(Only(BodiesOf(rewritten, kJfif, "JFIF\0"s)).substr(2, 5), "\0\0\1\0\1"s);
}

// The file is whole in memory: what it declares is checked against its bytes before anything is made for it.
TEST_F(JpegFile, RefusesAFileThatItsBytesCannotBeOrThatIsCutShortCorruptOrOfAnUnreadableKind) {
    const std::string whole = Jpeg(RGB8, 92, k420);
    const std::vector<Segment> segments = SegmentsOf(whole);
    const size_t frame = std::ranges::find(segments, kStartOfFrame, &Segment::marker)->at;
    const size_t scan = segments.back().at;
    std::string huge = whole;
    huge.replace(frame + 5, 4, "\xFF\xDC\xFF\xDC"s);  // 65500 x 65500
    std::string endedEarly = whole;
    endedEarly.replace(scan + (whole.size() - scan) / 2, 2, "\xFF\xD9"s);
    std::string segmentPastTheEnd = whole.substr(0, frame);
    segmentPastTheEnd += "\xFF\xE5\xFF\xF0"s;

    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a size that the bytes cannot code", huge},     {"cut short", whole.substr(0, whole.size() / 2 + 300)},
        {"the end within the pixels", endedEarly},       {"a segment longer than the file", segmentPastTheEnd},
        {"no scan", whole.substr(0, scan) + "\xFF\xD9"},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THAT([&] { (void)DecodeJpeg(file); }, testing::ThrowsMessage<Error>(testing::HasSubstr("damaged")));
    }
    EXPECT_EQ(DecodeJpeg(whole).width, 61);

    // What libjpeg-turbo warns of but costs no pixel: stray bytes before the end marker, a JFIF of a later version.
    std::string laterJfif = whole;
    laterJfif[std::ranges::find(segments, kJfif, &Segment::marker)->at + 9] = '\3';
    for (const std::string& file : {whole.substr(0, whole.size() - 2) + "\0\0\xFF\xD9"s, laterJfif}) {
        EXPECT_TRUE(DecodeJpeg(file).pixels == DecodeJpeg(whole).pixels);
    }

    const struct {
        const char* what;
        size_t at;  // from the frame's 0xFF
        char byte;
    } kinds[] = {{"arithmetic coding", 1, '\xC9'}, {"lossless coding", 1, '\xC3'}, {"12-bit samples", 4, '\x0C'}};
    for (const auto& [what, at, byte] : kinds) {
        SCOPED_TRACE(what);
        std::string file = whole;
        file[frame + at] = byte;
        EXPECT_THAT([&] { (void)DecodeJpeg(file); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("a kind of JPEG that the host cannot read")));
    }
}

// Few bytes that claim a large picture, or many scans over one: each file is refused at the first damage, or before
// the scan that would take the work past what its bytes can hold, without making room for what it claims.
TEST_F(JpegFile, RefusesWhatItsBytesCannotHoldInTheMemoryAndTimeOfWhatTheyHold) {
    std::minstd_rand random(7);
    std::string junk(64, '\0');
    std::ranges::generate(junk, [&] { return static_cast<char>(random() % 255); });
    // Comments of as many bytes as the blocks of a 4000 x 4000 picture need: 48 MB of RGB, 64 MB of CMYK.
    const std::string padding = SegmentOf(kComment, std::string(BlocksOf(4000, 4000) / 8 + 1, '\0'));
    const struct {
        const char* what;
        std::string file;
        const char* message;
    } cases[] = {
        {"RGB, junk after a few blocks", FlatBaseline(4000, 4000, 3, padding, junk), "it is damaged or not a picture"},
        {"CMYK, junk after a few blocks", FlatBaseline(4000, 4000, 4, padding, junk), "it is damaged or not a picture"},
        {"CMYK, ended after a few blocks", FlatBaseline(4000, 4000, 4, padding, std::string(64, '\0') + "\xFF\xD9"),
         "it is damaged or not a picture"},
        {"883 legal scans", EndOfBandRuns(16, 16, 882, /*ended=*/true),
         "it has more scans than the host reads, at most 500"},
        {"two components", FlatBaseline(71, 60, 2), "it is a kind of JPEG that the host cannot read"},
    };
    const int64_t peak = Testing::PeakResidentBytes();
    for (const auto& [what, file, message] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THAT([&] { (void)DecodeJpeg(file); }, testing::ThrowsMessage<Error>(testing::StrEq(message)));
    }
    constexpr int64_t kMegabyte = 1 << 20;
    EXPECT_LT((Testing::PeakResidentBytes() - peak) / kMegabyte, 16);

    // Scans of runs over a picture whose coefficients alone take 72 MB, before the scan that would take the work past
    // what any file may cost.
    EXPECT_THAT([] { (void)DecodeJpeg(EndOfBandRuns(6000, 6000, 498, /*ended=*/false)); },
                testing::ThrowsMessage<Error>(
                    testing::StrEq("it has more scans than the host reads in a file of so few bytes")));
    // And whole, with comments of a megabyte before its frame and between its scans, which code no block.
    std::string comments;
    for (int i = 0; i < 10; ++i) {
        comments += SegmentOf(kComment, std::string(65533, '\0'));
    }
    std::string commented = EndOfBandRuns(6000, 6000, 498, /*ended=*/true);
    commented.insert(commented.find("\xFF\xDA"s, commented.find("\xFF\xDA"s) + 2), comments);
    commented.insert(2, comments);
    EXPECT_THAT([&] { (void)DecodeJpeg(commented); },
                testing::ThrowsMessage<Error>(
                    testing::StrEq("it has more scans than the host reads in a file of so few bytes")));

    // The same kinds, whole, are read, and so is a flat 24-megapixel picture of 500 scans in 140 KB.
    const std::string readable[] = {FlatBaseline(4000, 4000, 4, padding), EndOfBandRuns(1600, 1600, 10, true),
                                    EndOfBandRuns(16, 16, 499, true), EndOfBandRuns(6000, 4000, 499, true)};
    for (const std::string& file : readable) {
        const Document document = DecodeJpeg(file);
        EXPECT_EQ(std::ranges::count(document.pixels, document.pixels[0]), std::ssize(document.pixels));
    }
}

// A side under 50 pixels is refused from the header, before a block is decoded: also where the scans that follow would
// be refused.
TEST_F(JpegFile, RefusesAPictureOfASideUnderFiftyPixelsFromItsHeader) {
    const std::string tooSmall[] = {FlatBaseline(49, 60, 3), FlatBaseline(65000, 49, 1),
                                    FlatBaseline(49, 65000, 1, {}, "junk"s), EndOfBandRuns(16, 16, 882, true)};
    for (size_t i = 0; i < std::size(tooSmall); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(
            [&] { (void)DecodeJpeg(tooSmall[i], RefuseTooSmall); },
            testing::ThrowsMessage<Error>(testing::StrEq("The picture must be at least 50 pixels wide and high.")));
    }
    EXPECT_EQ(DecodeJpeg(FlatBaseline(50, 50, 3), RefuseTooSmall).width, 50);
}

// Only the first Exif block and XMP packet and the profile's chunks are kept, however many segments come before them;
// a profile whose chunks do not fit together is left out.
TEST_F(JpegFile, KeepsTheSegmentsThatItUsesAmongAnyNumberOfOthers) {
    const std::string plain = Jpeg(RGB8, 92, k444);
    std::string others;
    for (int i = 0; i < 30'000; ++i) {
        others += SegmentOf(i % 2 == 0 ? kApp1 : kIcc, i % 3 == 0 ? "other\0"s : ""s);
    }
    const std::string profile = Profile("RGB ");
    const std::string first = "ICC_PROFILE\0\1\2"s + profile.substr(0, 60000);
    const std::string second = "ICC_PROFILE\0\2\2"s + profile.substr(60000);
    const std::string used = SegmentOf(kApp1, std::string(kExifName) + CameraExif(1)) +
                             SegmentOf(kApp1, std::string(kXmpName) + kXmp) + SegmentOf(kIcc, second) +
                             SegmentOf(kIcc, first);
    const std::string later =
        SegmentOf(kApp1, std::string(kExifName) + CameraExif(3)) + SegmentOf(kApp1, std::string(kXmpName) + "<later/>");
    const Document read = DecodeJpeg(std::string(plain).insert(2, others + used + later));
    EXPECT_EQ(read.metadata.exif, CameraExif(1));
    EXPECT_EQ(read.metadata.xmp, kXmp);
    EXPECT_TRUE(read.metadata.iccProfile == profile);

    const std::string unfit[] = {
        SegmentOf(kIcc, first),
        SegmentOf(kIcc, first) + SegmentOf(kIcc, first),
        SegmentOf(kIcc, first) + SegmentOf(kIcc, "ICC_PROFILE\0\2\3"s + profile.substr(60000)),
        SegmentOf(kIcc, "ICC_PROFILE\0\0\1"s + profile),
        SegmentOf(kIcc, "ICC_PROFILE\0\1\1"s),
    };
    for (size_t i = 0; i < std::size(unfit); ++i) {
        SCOPED_TRACE(i);
        const Document document = DecodeJpeg(std::string(plain).insert(2, unfit[i]));
        EXPECT_EQ(document.metadata.iccProfile, "");
        EXPECT_THAT(document.metadata.leftOut,
                    testing::ElementsAre("the file's colour profile is damaged, and was left out"));
    }
    EXPECT_THAT(read.metadata.leftOut, testing::IsEmpty());
}

// A motion photo's video, the pictures that an MPF index names and other bytes after the picture's end are named as
// they are left out, and the packet's record of a video goes with it, in either of its forms.
TEST_F(JpegFile, NamesWhatFollowsThePictureAndLeavesOutTheRecordOfIt) {
    const std::string video =
        "\0\0\0\x18"
        "ftypmp42" +
        std::string(5012, 'v');
    const auto packet = [](std::string_view properties, std::string_view elements = {}) {
        return R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
               R"(<rdf:Description dc:format="image/jpeg")" +
               std::string(properties) + ">" + std::string(elements) + "</rdf:Description></rdf:RDF></x:xmpmeta>";
    };
    const std::string directory =
        "<Container:Directory><rdf:Seq><rdf:li rdf:parseType=\"Resource\"><Container:Item Item:Mime=\"image/jpeg\""
        " Item:Semantic=\"Primary\"/></rdf:li><rdf:li rdf:parseType=\"Resource\"><Container:Item "
        "Item:Mime=\"video/mp4\""
        " Item:Semantic=\"MotionPhoto\" Item:Length=\"5024\"/></rdf:li></rdf:Seq></Container:Directory>";
    const std::string mpf = "MPF\0MM\0*\0\0\0\x08\0\x01\xB0\x01\0\x04\0\0\0\x01\0\0\0\x02\0\0\0\0"s;
    const std::string plain = Jpeg(RGB8, 92, k444);
    const std::string videoLine = "the motion photo's video was left out, with the XMP packet's record of it";
    const struct {
        const char* what;
        std::string input;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"a motion photo",
         Inserted(plain, kApp1,
                  std::string(kXmpName) +
                      packet(R"( GCamera:MicroVideo="1" GCamera:MicroVideoVersion="1" GCamera:MicroVideoOffset="5024")"
                             "\n GCamera:MicroVideoPresentationTimestampUs=\"1500000\"")) +
             video,
         {videoLine}},
        {"a motion photo with a directory",
         Inserted(
             plain, kApp1,
             std::string(kXmpName) + packet("",
                                            "<GCamera:MotionPhoto>1</GCamera:MotionPhoto><GCamera:MotionPhotoVersion>1"
                                            "</GCamera:MotionPhotoVersion>\n" +
                                                directory)) +
             video,
         {videoLine}},
        {"a second picture",
         Inserted(plain, kIcc, mpf) + plain,
         {"the file's second picture, which its MPF index names, was left out"}},
        {"three pictures",
         Inserted(plain, kIcc, mpf.substr(0, 25) + "\x03"s + mpf.substr(26)) + plain + plain,
         {"the file's 2 further pictures, which its MPF index names, were left out"}},
        {"a maker's trailer",
         plain + "SEFH" + std::string(96, 's'),
         {"the 100 bytes after the end of the picture were left out"}},
        {"padding", plain + std::string(300, '\0'), {}},
        {"a motion photo's record without its video",
         Inserted(plain, kApp1, std::string(kXmpName) + packet(R"( GCamera:MicroVideoOffset="5024")")),
         {}},
    };
    for (const auto& [what, input, leftOut] : cases) {
        SCOPED_TRACE(what);
        Document read;
        const std::string output = ThroughTheHost(input, &read);
        EXPECT_EQ(read.metadata.leftOut, leftOut);
        EXPECT_TRUE(output.ends_with("\xFF\xD9"));
        EXPECT_THAT(BodiesOf(output, kIcc, "MPF"), testing::IsEmpty());
        const std::string xmp = Only(BodiesOf(output, kApp1, kXmpName));
        if (!xmp.empty()) {
            EXPECT_THAT(xmp,
                        testing::Not(testing::AnyOf(testing::HasSubstr("GCamera"), testing::HasSubstr("Container"))));
            EXPECT_EQ(xmp, packet(""));
        }
    }
}

// What the host leaves out of a JPEG for its size, or keeps nothing of, is never held, however much of it there is:
// segments of a kind past the host's limit, or that nothing keeps, and what follows the picture. A file of them costs
// what its picture does, with what it keeps within the limit, and reads as it did: its lines, down to the count of
// bytes after the picture, and none for padding alone.
TEST_F(JpegFile, HoldsNothingThatItLeavesOutForItsSizeOrKeepsNothingOf) {
    const std::string plain = Jpeg(RGB8, 92, k444);
    constexpr size_t kLeftOutBytes = 3 * kLargestKeptMetadata;
    constexpr size_t kBodyBytes = 65'000;
    constexpr size_t kSegments = kLeftOutBytes / kBodyBytes;
    const auto number = [](size_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    const std::string body(kBodyBytes, 'q');
    const std::string guid = "0123456789ABCDEF0123456789ABCDEF";
    const std::string extended = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF)"
                                 R"( xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description)"
                                 R"( xmlns:xmpNote="http://ns.adobe.com/xmp/note/" xmpNote:HasExtendedXMP=")" +
                                 guid + R"("/></rdf:RDF></x:xmpmeta>)";
    const std::string motionPhoto =
        R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF)"
        R"( xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description)"
        R"( GCamera:MicroVideo="1" GCamera:MicroVideoOffset="5024"/></rdf:RDF></x:xmpmeta>)";
    const std::string mpf = "MPF\0MM\0*\0\0\0\x08\0\x01\xB0\x01\0\x04\0\0\0\x01\0\0\0\x02\0\0\0\0"s;
    const std::string others[] = {SegmentOf(kJfif, "JFXX\0\x13"s + body),
                                  SegmentOf(kApp1, "other\0"s + body),
                                  SegmentOf(kApp1, std::string(kExifName) + body),
                                  SegmentOf(0xE5, body),
                                  SegmentOf(kAdobe, "Other\0"s + body),
                                  SegmentOf(0xEF, body)};
    const struct {
        const char* what;
        std::string head;  // segments before those left out
        std::function<std::string(size_t)> segment;
        std::string after;  // the picture's end, then bytes of `fill` to kLeftOutBytes in all, then `last`
        char fill;
        std::string last;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"an extended XMP packet",
         SegmentOf(kApp1, std::string(kXmpName) + extended),
         [&](size_t i) {
             return SegmentOf(kApp1, std::string(kXmpExtensionName) + guid + number(kSegments * kBodyBytes) +
                                         number(i * kBodyBytes) + body);
         },
         "",
         0,
         "",
         {LeftOutAsTooLarge("extended XMP packet")}},
        {"a profile's chunks",
         "",
         [&](size_t i) { return SegmentOf(kIcc, std::string(kIccName) + static_cast<char>(1 + i % 2) + "\2" + body); },
         "",
         0,
         "",
         {LeftOutAsDamaged("colour profile")}},
        {"IPTC blocks",
         "",
         [&](size_t) { return SegmentOf(kIptc, "Photoshop 3.0\0"s + body); },
         "",
         0,
         "",
         {LeftOutAsTooLarge("IPTC block")}},
        {"comments", "", [&](size_t) { return SegmentOf(kComment, body); }, "", 0, "", {LeftOutAsTooLarge("comment")}},
        {"MPF indexes that count no picture",
         "",
         [&](size_t) { return SegmentOf(kIcc, "MPF\0"s + body); },
         "",
         0,
         "",
         {}},
        {"segments that nothing keeps",
         SegmentOf(kApp1, std::string(kExifName) + CameraExif(1)),
         [&](size_t i) { return others[i % std::size(others)]; },
         "",
         0,
         "",
         {}},
        {"a motion photo's video",
         SegmentOf(kApp1, std::string(kXmpName) + motionPhoto),
         nullptr,
         "\0\0\0\x18"
         "ftypmp42"s,
         'v',
         "",
         {"the motion photo's video was left out, with the XMP packet's record of it"}},
        {"a second picture",
         SegmentOf(kIcc, mpf),
         nullptr,
         plain,
         'p',
         "",
         {"the file's second picture, which its MPF index names, was left out"}},
        {"padding and then a byte",
         "",
         nullptr,
         "",
         0,
         "s",
         {"the " + std::to_string(kLeftOutBytes + 1) + " bytes after the end of the picture were left out"}},
        {"padding", "", nullptr, "\xFF\xFF", 0, "\xFF", {}},
    };
    const Document fine = DecodeJpeg(plain);
    const std::filesystem::path path = folder_ / "picture.jpg";
    for (const auto& [what, head, segment, after, fill, last, leftOut] : cases) {
        SCOPED_TRACE(what);
        {
            // Written a piece at a time, so that nothing of the left-out bytes' size is ever held.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << plain.substr(0, 2) << head;
            for (size_t i = 0; segment && i < kSegments; ++i) {
                file << segment(i);
            }
            file << plain.substr(2) << after;
            const std::string piece(size_t{1} << 20, fill);
            for (size_t left = segment ? 0 : kLeftOutBytes - after.size(); left > 0;
                 left -= std::min(left, piece.size())) {
                file.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
            }
            file << last;
        }
        const int64_t peak = Testing::PeakResidentBytes();
        const Document read = LoadPicture(path);
        // What it keeps within the limit, and a little more.
        constexpr int64_t kMegabyte = 1 << 20, kMostHeld = static_cast<int64_t>(kLargestKeptMetadata) + 16 * kMegabyte;
        EXPECT_LT(Testing::PeakResidentBytes() - peak, kMostHeld);
        EXPECT_TRUE(read.pixels == fine.pixels);
        EXPECT_EQ(read.metadata.leftOut, leftOut);
        // What is kept is what the same file keeps without the bytes that it leaves out.
        PendingFile without(folder_ / "without.jpg");
        without.Write(plain.substr(0, 2) + head + plain.substr(2) + after + last);
        without.Commit();
        const Metadata kept = LoadPicture(folder_ / "without.jpg").metadata;
        EXPECT_EQ(read.metadata.exif, kept.exif);
        EXPECT_EQ(read.metadata.xmp, kept.xmp);
        EXPECT_THAT(read.metadata.xmpExtension, testing::IsEmpty());
        EXPECT_THAT(read.metadata.iccProfile, testing::IsEmpty());
        EXPECT_THAT(read.metadata.jpegIptc, testing::IsEmpty());
        EXPECT_THAT(read.metadata.jpegComments, testing::IsEmpty());
    }
}

// Of each comment or application segment, the first bytes are held, so a file of many would cost the pages that
// those lie on: past the most that the host reads, it is refused, having held no more than those pages, however the
// segments and the fill between them lie across them. Any number of smaller ones is read
// (KeepsTheSegmentsThatItUsesAmongAnyNumberOfOthers).
TEST_F(JpegFile, RefusesMoreCommentsAndApplicationSegmentsThanItReadsAtTheirCost) {
    const std::string plain = Jpeg(RGB8, 92, k444);
    const auto segment = [](size_t bytes) { return SegmentOf(0xE3, std::string(bytes - 4, 'q')); };  // with its marker
    constexpr int kMostPages = 16384;
    struct Case {
        const char* what;
        std::string first;     // after the start marker
        std::string repeated;  // then, before the picture's JFIF segment
        int pages;             // that each repeat's first bytes lie on
    };
    const Case cases[] = {
        // What the walk reads as it looks through 0xFF fill for the marker would end on the page after the head.
        {"fill before each", segment(3864), std::string(127, '\xFF') + segment(8192 - 127), 1},
        // The head of a pair's first segment runs across the end of a page, and so does that of its second, which
        // begins a byte short of 4 KB later.
        {"heads across pages", segment(4047), segment(4095) + segment(8193), 3},
        {"a page each", "", segment(4096), 1},
    };
    const std::filesystem::path path = folder_ / "picture.jpg";
    for (const auto& [what, first, repeated, pages] : cases) {
        SCOPED_TRACE(what);
        const auto write = [&](int times) {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << plain.substr(0, 2) << first;
            for (int i = 0; i < times; ++i) {
                file << repeated;
            }
            file << plain.substr(2);
        };
        write(kMostPages / pages + 1);
        const int64_t peak = Testing::PeakResidentBytes();
        EXPECT_THAT([&] { (void)LoadPicture(path); },
                    testing::ThrowsMessage<Error>(testing::EndsWith(
                        ": it has more comments and application segments than the host reads, at most those on "
                        "16384 of its 4 KB pages")));
        constexpr int64_t kMegabyte = 1 << 20;
        EXPECT_LT(Testing::PeakResidentBytes() - peak, int64_t{kMostPages} * 4096 + 16 * kMegabyte);
        write((kMostPages - 1) / pages);  // with the JFIF segment's page: the first shares the first repeat's
        EXPECT_TRUE(LoadPicture(path).pixels == DecodeJpeg(plain).pixels);
    }
}

// A packet whose extension fills segments of its own, its parts in any order, as a packet of 1,000 keywords is written.
struct ExtendedXmp {
    std::string main, extension, file;
};
ExtendedXmp WithExtendedXmp(const std::string& plain, size_t leftOutPart = SIZE_MAX, std::string partsGuid = {}) {
    ExtendedXmp xmp;
    xmp.extension =
        R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
        R"(<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:subject><rdf:Bag>)";
    for (int i = 0; i < 1000; ++i) {
        xmp.extension +=
            "<rdf:li>keyword number " + std::to_string(i) + " of a long list of them, among a thousand</rdf:li>";
    }
    xmp.extension += "</rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";
    const std::string named = Xmp::ExtensionGuid(xmp.extension);
    partsGuid = partsGuid.empty() ? named : partsGuid;
    xmp.main = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta xmlns:x="adobe:ns:meta/">)"
               R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description rdf:about="")"
               R"( xmlns:xmpNote="http://ns.adobe.com/xmp/note/" xmlns:dc="http://purl.org/dc/elements/1.1/")"
               R"( xmpNote:HasExtendedXMP=")" +
               named +
               R"(" dc:format="image/jpeg"/></rdf:RDF></x:xmpmeta>)"
               R"(<?xpacket end="w"?>)";
    constexpr size_t kPart = 30'000;
    xmp.file = plain;
    for (size_t offset = 0; offset < xmp.extension.size(); offset += kPart) {
        if (offset / kPart == leftOutPart) {
            continue;
        }
        const auto number = [](size_t value) {
            return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                               static_cast<char>(value >> 8), static_cast<char>(value)};
        };
        xmp.file = Inserted(xmp.file, kApp1,
                            std::string(kXmpExtensionName) + partsGuid + number(xmp.extension.size()) + number(offset) +
                                xmp.extension.substr(offset, kPart));
    }
    xmp.file = Inserted(xmp.file, kApp1, std::string(kXmpName) + xmp.main);
    return xmp;
}

// A JPEG keeps the packet's extension in segments of its own, which the main packet names by their digest; another
// format holds it merged into the main packet. An extension that is incomplete or not the one named is left out, with
// the pointer to it.
TEST_F(JpegFile, KeepsTheXmpExtensionInSegmentsOfItsOwnOrMergedIntoTheMainPacket) {
    const ExtendedXmp xmp = WithExtendedXmp(Jpeg(RGB8, 92, k444));
    ASSERT_GT(xmp.extension.size(), 65'536u);
    Document read;
    const std::string output = ThroughTheHost(xmp.file, &read);
    EXPECT_THAT(read.metadata.leftOut, testing::IsEmpty());
    EXPECT_EQ(Only(BodiesOf(output, kApp1, kXmpName)), xmp.main);
    std::string joined;
    for (const std::string_view part : BodiesOf(output, kApp1, kXmpExtensionName)) {
        EXPECT_EQ(part.substr(0, 32), Xmp::ExtensionGuid(xmp.extension));
        EXPECT_EQ(BigEndianAt(part, 32, 4), xmp.extension.size());
        EXPECT_EQ(BigEndianAt(part, 36, 4), joined.size());
        joined += part.substr(40);
    }
    EXPECT_TRUE(joined == xmp.extension);

    for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Tiff}) {
        std::vector<std::string> leftOut;
        PendingFile file(folder_ / "merged");
        file.Write(EncodePicture(read, format, &leftOut));
        file.Commit();
        const std::string merged = LoadPicture(folder_ / "merged").metadata.xmp;
        EXPECT_THAT(leftOut, testing::IsEmpty());
        EXPECT_THAT(merged, testing::Not(testing::HasSubstr("HasExtendedXMP")));
        EXPECT_THAT(merged,
                    testing::HasSubstr("<rdf:li>keyword number 999 of a long list of them, among a thousand</rdf:li>"));
        EXPECT_THAT(merged, testing::HasSubstr(R"(dc:format="image/jpeg")"));
    }

    // A part missing, parts of another extension, and a part that overlaps the others and lies about the length.
    const std::string overlapping = std::string(kXmpExtensionName) + Xmp::ExtensionGuid(xmp.extension) +
                                    "\0\0\x01\0\0\0\0\x10"s + std::string(100, ' ');
    const std::string damaged[] = {
        WithExtendedXmp(Jpeg(RGB8, 92, k444), 1).file,
        WithExtendedXmp(Jpeg(RGB8, 92, k444), SIZE_MAX, std::string(32, 'A')).file,
        Inserted(xmp.file, kApp1, overlapping),
    };
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        Document lost;
        const std::string again = ThroughTheHost(damaged[i], &lost);
        EXPECT_THAT(lost.metadata.leftOut,
                    testing::ElementsAre("the file's extended XMP packet is damaged, and was left out"));
        EXPECT_THAT(BodiesOf(again, kApp1, kXmpExtensionName), testing::IsEmpty());
        EXPECT_THAT(Only(BodiesOf(again, kApp1, kXmpName)), testing::Not(testing::HasSubstr("HasExtendedXMP")));
    }
}

// The extension's descriptions join the main packet's with the namespaces that the extension declares around them and
// the main packet's rdf:RDF lacks, each once; text that only looks like a declaration, within a value or without one,
// adds nothing, however much of it there is.
TEST(Xmp, MergesTheExtensionWithEachDeclarationThatTheMainPacketLacksOnce) {
    const std::string main = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="R">)"
                             R"(<rdf:Description rdf:about="" xmlns:xmpNote="N" xmpNote:HasExtendedXMP="G"/>)"
                             R"(</rdf:RDF></x:xmpmeta>)";
    const std::string extension = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="a xmlns:tool='T'" xmlns: )"
                                  R"(xmlns:dc = "D"><rdf:RDF xmlns:rdf="R" xmlns:dc="D" xmlns:lr='L'>)"
                                  R"(<rdf:Description rdf:about="" dc:format="a" lr:hierarchicalSubject="b"/>)"
                                  R"(</rdf:RDF></x:xmpmeta>)";
    EXPECT_EQ(Xmp::Merged(main, extension),
              R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="R" xmlns:x="adobe:ns:meta/" )"
              R"(xmlns:dc = "D" xmlns:lr='L'><rdf:Description rdf:about="" xmlns:xmpNote="N"/>)"
              R"(<rdf:Description rdf:about="" dc:format="a" lr:hierarchicalSubject="b"/></rdf:RDF></x:xmpmeta>)");

    std::string hostile = "<x:xmpmeta";
    for (int i = 0; i < 5000; ++i) {
        hostile += " xmlns:";
    }
    hostile += R"( xmlns:dc="D"><rdf:RDF xmlns:rdf="R"><rdf:Description dc:format="a"/></rdf:RDF></x:xmpmeta>)";
    const std::optional<std::string> merged = Xmp::Merged(main, hostile);
    ASSERT_TRUE(merged.has_value());
    EXPECT_THAT(*merged, testing::HasSubstr(R"(<rdf:RDF xmlns:rdf="R" xmlns:dc="D">)"));
    EXPECT_LT(merged->size(), main.size() + 100);
}

}  // namespace
}  // namespace StandIn
