#include "standin/Exif.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

#include "standin/JpegFile.h"
#include "standin/Orientation.h"
#include "standin/PictureFile.h"

namespace StandIn::Exif {
namespace {

using namespace std::string_literals;

// Writes a block by hand, so that the parser is checked against bytes it did not make.
class Bytes {
public:
    explicit Bytes(bool bigEndian) : bigEndian_(bigEndian) {}

    Bytes& N(uint32_t number, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            bytes_.push_back(static_cast<char>(number >> 8 * (bigEndian_ ? length - 1 - i : i)));
        }
        return *this;
    }
    Bytes& Entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        return N(tag, 2).N(type, 2).N(count, 4).N(value, 4);
    }
    Bytes& Text(std::string_view text) {
        bytes_ += text;
        return *this;
    }
    std::string bytes_;

private:
    bool bigEndian_;
};

constexpr size_t kOrientationValue = 30;  // where IFD0's second entry keeps its value
constexpr size_t kMakeOffset = 18;        // where IFD0's first entry keeps its value's offset
constexpr size_t kExifPointer = 42;       // where the third keeps the Exif directory's offset
constexpr size_t kExposureCount = 74;     // where the Exif directory's first entry keeps its count
constexpr size_t kThumbnailLink = 58;     // where IFD0 ends with the offset of the next directory

// IFD0 at 8 (make, orientation 6, Exif and GPS pointers), the make at 62, the Exif directory at 68 (an exposure
// time of 1/250 at 98, an interoperability pointer), the interoperability directory at 106, the GPS one at 124.
std::string Camera(bool bigEndian) {
    Bytes b(bigEndian);
    b.Text(bigEndian ? "MM" : "II").N(42, 2).N(8, 4);
    b.N(4, 2).Entry(271, 2, 6, 62).Entry(274, 3, 1, bigEndian ? 6u << 16 : 6u).Entry(34665, 4, 1, 68);
    b.Entry(34853, 4, 1, 124).N(0, 4).Text("Canon\0"s);
    b.N(2, 2).Entry(33434, 5, 1, 98).Entry(40965, 4, 1, 106).N(0, 4).N(1, 4).N(250, 4);
    b.N(1, 2).Entry(1, 2, 4, 0).N(0, 4);
    b.bytes_.replace(b.bytes_.size() - 8, 4, "R98\0"s);
    b.N(1, 2).Entry(0, 1, 4, 0).N(0, 4);
    b.bytes_.replace(b.bytes_.size() - 8, 4, "\x02\x03\0\0"s);
    return b.bytes_;
}

std::vector<Entry> CameraEntries() {
    return {
        {.directory = Directory::Image, .tag = 271, .type = Type::Ascii, .count = 6, .value = "Canon\0"s},
        {.directory = Directory::Image, .tag = 274, .type = Type::Short, .count = 1, .value = "\x06\0"s},
        {.directory = Directory::Exif,
         .tag = 33434,
         .type = Type::Rational,
         .count = 1,
         .value = "\x01\0\0\0\xFA\0\0\0"s},
        {.directory = Directory::Interoperability, .tag = 1, .type = Type::Ascii, .count = 4, .value = "R98\0"s},
        {.directory = Directory::Gps, .tag = 0, .type = Type::Byte, .count = 4, .value = "\x02\x03\0\0"s},
    };
}

MATCHER_P(IsEntry, expected, "") {
    return arg.directory == expected.directory && arg.tag == expected.tag && arg.type == expected.type &&
           arg.count == expected.count && arg.value == expected.value;
}

auto AreEntries(const std::vector<Entry>& entries) {
    std::vector<testing::Matcher<const Entry&>> matchers;
    for (const Entry& entry : entries) {
        matchers.push_back(IsEntry(entry));
    }
    return testing::ElementsAreArray(matchers);
}

void Put(std::string& bytes, size_t at, uint32_t number, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<char>(number >> 8 * i);
    }
}

TEST(Exif, ReadsEveryDirectoryInEitherByteOrderAndComposesWhatReadsTheSame) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::optional<Block> block = Parse(Camera(bigEndian));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->bigEndian, bigEndian);
        EXPECT_THAT(block->entries, AreEntries(CameraEntries()));
        EXPECT_EQ(OrientationOf(Camera(bigEndian)), 6);

        const std::string composed = Compose(*block);
        EXPECT_EQ(composed.substr(0, 2), bigEndian ? "MM" : "II");
        EXPECT_EQ(composed.size() % 2, 0u);
        const std::optional<Block> again = Parse(composed);
        ASSERT_TRUE(again);
        EXPECT_THAT(again->entries, AreEntries(CameraEntries()));
        EXPECT_EQ(OrientationOf(composed), 6);
    }
}

TEST(Exif, ComposesSortedDirectoriesAndTheParentOfAnInteroperabilityOne) {
    std::vector<Entry> entries = CameraEntries();
    std::swap(entries[0], entries[1]);
    entries.erase(entries.begin() + 2);  // the Exif directory now holds only its pointer
    const std::optional<Block> block = Parse(Compose({.entries = entries}));
    ASSERT_TRUE(block);
    std::vector<Entry> expected = CameraEntries();
    expected.erase(expected.begin() + 2);
    EXPECT_THAT(block->entries, AreEntries(expected));

    EXPECT_TRUE(Parse(Compose({}))->entries.empty());
}

TEST(Exif, SetsUprightInPlaceAndUnlinksTheTurnedThumbnail) {
    for (const bool bigEndian : {false, true}) {
        std::string bytes = Camera(bigEndian);
        bytes.replace(kThumbnailLink, 4, "\x01\x01\x01\x01"s);
        SetUpright(bytes);
        std::string expected = Camera(bigEndian);
        expected.replace(kOrientationValue, 2, bigEndian ? "\0\x01"s : "\x01\0"s);
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(OrientationOf(bytes), kUpright);
        std::string upright = expected;
        upright.replace(kThumbnailLink, 4, "\x01\x01\x01\x01"s);
        SetUpright(upright);
        EXPECT_EQ(upright.substr(kThumbnailLink, 4), "\x01\x01\x01\x01"s) << "an upright thumbnail stays";
    }
    std::string withoutOrientation = Compose({.entries = {CameraEntries()[0]}});
    const std::string before = withoutOrientation;
    SetUpright(withoutOrientation);
    EXPECT_EQ(withoutOrientation, before);
}

// IFD0 with the orientation, a resolution of 300 across and 150 down, and a pointer to the Exif directory, which
// records the stored picture as 400 x 600.
TEST(Exif, AQuarterTurnSwapsTheResolutionAndThePixelWidthAndHeightAcrossAndDown) {
    const auto block = [](uint16_t orientation, uint16_t heightType) {
        Bytes b(/*bigEndian=*/true);
        b.Text("MM").N(42, 2).N(8, 4);
        b.N(4, 2).Entry(274, 3, 1, uint32_t{orientation} << 16).Entry(282, 5, 1, 92).Entry(283, 5, 1, 100);
        b.Entry(34665, 4, 1, 62).N(0, 4);
        b.N(2, 2).Entry(40962, 4, 1, 400).Entry(40963, heightType, 1, heightType == 3 ? 600u << 16 : 600u).N(0, 4);
        b.N(300, 4).N(1, 4).N(150, 4).N(1, 4);
        return b.bytes_;
    };
    // The resolution across and down, then the pixels across and down.
    const auto acrossAndDown = [](const std::string& bytes) {
        std::vector<std::string> values;
        const Block parsed = Parse(bytes).value();
        for (const Entry& entry : parsed.entries) {
            if (entry.tag != kOrientationTag) {
                values.push_back(entry.value);
            }
        }
        return values;
    };
    const std::vector<std::string> stored = {"\x2C\x01\0\0\x01\0\0\0"s, "\x96\0\0\0\x01\0\0\0"s, "\x90\x01\0\0"s,
                                             "\x58\x02\0\0"s};
    const std::vector<std::string> swapped = {stored[1], stored[0], stored[3], stored[2]};
    const struct {
        uint16_t orientation;
        uint16_t heightType;
        std::vector<std::string> after;
    } cases[] = {
        {6, 4, swapped},
        {8, 4, swapped},
        {5, 4, swapped},
        {3, 4, stored},
        {1, 4, stored},
        {6, 3, {stored[1], stored[0], stored[2], "\x58\x02"s}},  // of two types, nothing is swapped in place
    };
    for (const auto& [orientation, heightType, after] : cases) {
        SCOPED_TRACE(orientation);
        std::string bytes = block(orientation, heightType);
        SetUpright(bytes);
        EXPECT_EQ(OrientationOf(bytes), kUpright);
        EXPECT_EQ(acrossAndDown(bytes), after);
    }

    // A value out of range means upright, so nothing was turned and nothing changes.
    for (const uint16_t orientation : {0, 9, 65535}) {
        SCOPED_TRACE(orientation);
        std::string bytes = block(orientation, 4);
        SetUpright(bytes);
        EXPECT_EQ(bytes, block(orientation, 4));
        SetUpright(bytes, orientation);
        EXPECT_EQ(bytes, block(orientation, 4));
    }

    // A TIFF keeps its orientation among the page's own tags, not in its camera data.
    std::string withoutOrientation = block(1, 4);
    withoutOrientation.replace(10, 12, std::string(12, '\0'));  // a tag 0 of no type, which Parse leaves out
    SetUpright(withoutOrientation, 6);
    EXPECT_EQ(acrossAndDown(withoutOrientation), swapped);
}

TEST(Exif, AHostileBlockLosesWhatReachesOutsideItAndNothingElse) {
    const std::vector<Entry> all = CameraEntries();
    const struct {
        const char* what;
        size_t at;
        uint32_t number;
        size_t width;
        std::vector<Entry> kept;
    } cases[] = {
        {"a value past the end", kMakeOffset, 0xFFFFFFF0, 4, {all[1], all[2], all[3], all[4]}},
        {"a count of 4 G", kMakeOffset - 4, 0xFFFFFFFF, 4, {all[1], all[2], all[3], all[4]}},
        {"rationals of 4 GB", kExposureCount, 0x20000000, 4, {all[0], all[1], all[3], all[4]}},
        {"an Exif directory that is IFD0", kExifPointer, 8, 4, {all[0], all[1], all[4]}},
        {"an Exif directory past the end", kExifPointer, 0xFFFFFFFE, 4, {all[0], all[1], all[4]}},
        {"an unknown type", kOrientationValue - 6, 99, 2, {all[0], all[2], all[3], all[4]}},
    };
    for (const auto& [what, at, number, width, kept] : cases) {
        SCOPED_TRACE(what);
        std::string bytes = Camera(/*bigEndian=*/false);
        Put(bytes, at, number, width);
        const std::optional<Block> block = Parse(bytes);
        ASSERT_TRUE(block);
        EXPECT_THAT(block->entries, AreEntries(kept));
    }

    std::string manyEntries = Camera(/*bigEndian=*/false);
    manyEntries[8] = manyEntries[9] = '\xFF';
    EXPECT_TRUE(Parse(manyEntries));

    // A thousand entries that all name one value of 1,000 bytes would copy it a thousand times.
    Bytes shared(/*bigEndian=*/false);
    constexpr uint32_t kEntries = 1000;
    constexpr uint32_t kValueAt = 8 + 2 + kEntries * 12 + 4;
    shared.Text("II").N(42, 2).N(8, 4).N(kEntries, 2);
    for (uint32_t tag = 1; tag <= kEntries; ++tag) {
        shared.Entry(static_cast<uint16_t>(tag), 7, 1000, kValueAt);
    }
    shared.N(0, 4).Text(std::string(1000, 'v'));
    const std::optional<Block> sharing = Parse(shared.bytes_);
    ASSERT_TRUE(sharing);
    size_t copied = 0;
    for (const Entry& entry : sharing->entries) {
        copied += entry.value.size();
    }
    EXPECT_LE(copied, shared.bytes_.size());
    EXPECT_FALSE(sharing->entries.empty());

    EXPECT_FALSE(Parse("XX*\0\x08\0\0\0"s));
    EXPECT_FALSE(Parse("II*\0\xF0\0\0\0"s));
    EXPECT_EQ(OrientationOf("II*\0\xF0\0\0\0"s), kUpright);
}

// Every index into the bytes is checked by the library's assertions in the checked build.
TEST(Exif, EveryCutShortBlockIsReadWithinItsBytes) {
    for (const bool bigEndian : {false, true}) {
        const std::string whole = Camera(bigEndian);
        for (size_t length = 0; length < whole.size(); ++length) {
            std::string cut = whole.substr(0, length);
            const std::optional<Block> block = Parse(cut);
            EXPECT_LE(block ? block->entries.size() : 0, CameraEntries().size());
            EXPECT_EQ(OrientationOf(cut), length >= kOrientationValue + 4 ? 6 : kUpright);  // the whole entry
            SetUpright(cut);
            EXPECT_EQ(cut.size(), length);
        }
    }
}

// A SHORT value of `numbers`, in this machine's byte order as an Entry holds it.
std::string Shorts(std::initializer_list<uint16_t> numbers) {
    std::string value;
    for (const uint16_t number : numbers) {
        value.append(reinterpret_cast<const char*>(&number), 2);
    }
    return value;
}

std::vector<uint16_t> ShortsOf(const std::string& value) {
    std::vector<uint16_t> numbers(value.size() / 2);
    std::memcpy(numbers.data(), value.data(), value.size());
    return numbers;
}

const Entry* Find(const Block& block, Directory directory, uint16_t tag) {
    const auto entry =
        std::ranges::find_if(block.entries, [&](const Entry& e) { return e.directory == directory && e.tag == tag; });
    return entry != block.entries.end() ? &*entry : nullptr;
}

// Where the pixel at (x, y) of a stored picture lies once it is turned upright, as the pixels themselves go.
std::pair<uint16_t, uint16_t> UprightPixel(int orientation, int width, int height, int x, int y) {
    Document stored = Document::Blank(ImageMode::Gray8, width, height);
    stored.SetSample(x, y, 0, 1.0f);
    const Document upright = TurnUpright(stored, orientation);
    const auto at = static_cast<int>(std::ranges::find(upright.pixels, 255) - upright.pixels.begin());
    return {static_cast<uint16_t>(at % upright.width), static_cast<uint16_t>(at / upright.width)};
}

// A subject as a rectangle (its centre, width and height) and as a point, and the focal plane's resolution.
TEST(Exif, TheSubjectAndTheFocalPlaneTurnWithThePicture) {
    constexpr uint16_t kSubjectArea = 37396, kSubjectLocation = 41492;
    constexpr uint16_t kFocalPlaneX = 41486, kFocalPlaneY = 41487;
    constexpr int kWidth = 40, kHeight = 30;
    const std::string across = "\xB8\x0B\0\0\x01\0\0\0"s, down = "\xD0\x07\0\0\x01\0\0\0"s;
    for (const bool bigEndian : {false, true}) {
        for (int orientation = 2; orientation <= kLastOrientation; ++orientation) {
            SCOPED_TRACE(testing::Message() << (bigEndian ? "big-endian, " : "") << orientation);
            const Block stored{.bigEndian = bigEndian,
                               .entries = {
                                   {.tag = kOrientationTag,
                                    .type = Type::Short,
                                    .count = 1,
                                    .value = Shorts({static_cast<uint16_t>(orientation)})},
                                   {.directory = Directory::Exif,
                                    .tag = kSubjectArea,
                                    .type = Type::Short,
                                    .count = 4,
                                    .value = Shorts({10, 5, 8, 4})},
                                   {.directory = Directory::Exif,
                                    .tag = kFocalPlaneX,
                                    .type = Type::Rational,
                                    .count = 1,
                                    .value = across},
                                   {.directory = Directory::Exif,
                                    .tag = kFocalPlaneY,
                                    .type = Type::Rational,
                                    .count = 1,
                                    .value = down},
                                   {.directory = Directory::Exif,
                                    .tag = kSubjectLocation,
                                    .type = Type::Short,
                                    .count = 2,
                                    .value = Shorts({39, 0})},
                               }};
            std::string bytes = Compose(stored);
            SetUpright(bytes, orientation, kWidth, kHeight);
            const std::optional<Block> upright = Parse(bytes);
            ASSERT_TRUE(upright);
            const bool quarter = orientation >= 5;
            const auto [x, y] = UprightPixel(orientation, kWidth, kHeight, 10, 5);
            EXPECT_THAT(ShortsOf(Find(*upright, Directory::Exif, kSubjectArea)->value),
                        testing::ElementsAre(x, y, quarter ? 4 : 8, quarter ? 8 : 4));
            const auto [cornerX, cornerY] = UprightPixel(orientation, kWidth, kHeight, 39, 0);
            EXPECT_THAT(ShortsOf(Find(*upright, Directory::Exif, kSubjectLocation)->value),
                        testing::ElementsAre(cornerX, cornerY));
            EXPECT_EQ(Find(*upright, Directory::Exif, kFocalPlaneX)->value, quarter ? down : across);
            EXPECT_EQ(Find(*upright, Directory::Exif, kFocalPlaneY)->value, quarter ? across : down);
        }
    }
}

// A big file's pointer of type Long stands in the first 4 of its 8 bytes, which big-endian order reads first.
TEST(Exif, FollowsABigFilesPointerOfEitherWidthInEitherByteOrder) {
    constexpr uint32_t kExifDirectory = 52;
    for (const bool bigEndian : {false, true}) {
        for (const uint16_t type : {uint16_t{4}, uint16_t{18}}) {  // Long, and a big file's Ifd8
            SCOPED_TRACE(testing::Message() << "big-endian " << bigEndian << ", type " << type);
            Bytes b(bigEndian);
            const auto eight = [&](uint32_t number) { bigEndian ? b.N(0, 4).N(number, 4) : b.N(number, 4).N(0, 4); };
            b.Text(bigEndian ? "MM" : "II").N(43, 2).N(8, 2).N(0, 2);
            eight(16);
            eight(1);
            b.N(34665, 2).N(type, 2);
            eight(1);
            type == 4 ? b.N(kExifDirectory, 4).N(0, 4) : (eight(kExifDirectory), b);
            eight(0);
            ASSERT_EQ(b.bytes_.size(), kExifDirectory);
            eight(1);
            b.N(36864, 2).N(7, 2);  // its Exif version, 4 bytes
            eight(4);
            b.Text("0232").N(0, 4);
            eight(0);
            const std::optional<Block> block = Parse(b.bytes_);
            ASSERT_TRUE(block);
            const Entry* version = Find(*block, Directory::Exif, 36864);
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(version->value, "0232");
        }
    }
}

// A classic directory counts its entries in two bytes, its pointers among them.
TEST(Exif, ComposesNoDirectoryOfMoreEntriesThanItsCountHolds) {
    Block block;
    for (uint32_t tag = 1; tag <= 70'000; ++tag) {
        block.entries.push_back({.directory = Directory::Exif,
                                 .tag = static_cast<uint16_t>(tag),
                                 .type = Type::Byte,
                                 .count = 1,
                                 .value = "x"});
    }
    block.entries.push_back(
        {.directory = Directory::Interoperability, .tag = 1, .type = Type::Ascii, .count = 4, .value = "R98\0"s});
    const std::optional<Block> again = Parse(Compose(block));
    ASSERT_TRUE(again);
    EXPECT_EQ(std::ranges::count(again->entries, Directory::Exif, &Entry::directory), 65534);
    EXPECT_NE(Find(*again, Directory::Interoperability, 1), nullptr);
}

// IFD1 and its thumbnail after a block, linked from IFD0.
std::string WithThumbnail(std::string block, size_t bytes) {
    uint16_t entries = 0;
    std::memcpy(&entries, block.data() + 8, 2);
    const auto link = static_cast<uint32_t>(block.size());
    std::memcpy(block.data() + 8 + 2 + entries * 12, &link, 4);
    Bytes b(false);
    b.N(2, 2).Entry(513, 4, 1, link + 2 + 2 * 12 + 4).Entry(514, 4, 1, static_cast<uint32_t>(bytes)).N(0, 4);
    return block + b.bytes_ + std::string(bytes, '\xD8');
}

TEST(Exif, FitsIntoASegmentByLeavingOutTheThumbnailThenTheMakerNote) {
    constexpr size_t kSegment = 65527;
    constexpr uint16_t kMakerNote = 37500, kUserComment = 37510;
    const Entry make{.tag = 271, .type = Type::Ascii, .count = 6, .value = "Canon\0"s};
    const Entry latitude{
        .directory = Directory::Gps, .tag = 2, .type = Type::Rational, .count = 1, .value = "\x30\0\0\0\x01\0\0\0"s};
    const auto note = [](Directory directory, uint16_t tag, size_t bytes) {
        return Entry{.directory = directory,
                     .tag = tag,
                     .type = Type::Undefined,
                     .count = static_cast<uint32_t>(bytes),
                     .value = std::string(bytes, 'n')};
    };
    const std::string small = Compose({.entries = {make, latitude}});
    const std::string withMakerNote = Compose({.entries = {make, latitude, note(Directory::Exif, kMakerNote, 70'000)}});
    const struct {
        const char* name;
        std::string block;
        std::vector<std::string> leftOut;
        bool kept;
    } cases[] = {
        {"small", small, {}, true},
        {"a small thumbnail", WithThumbnail(small, 1000), {}, true},
        {"a large thumbnail", WithThumbnail(small, 70'000), {"thumbnail"}, true},
        {"a large maker note", withMakerNote, {"maker note"}, true},
        {"both", WithThumbnail(withMakerNote, 5000), {"thumbnail", "maker note"}, true},
        {"a large comment", Compose({.entries = {make, note(Directory::Exif, kUserComment, 70'000)}}), {}, false},
    };
    for (const auto& [name, block, leftOut, kept] : cases) {
        SCOPED_TRACE(name);
        const Fitted fitted = FitInto(block, kSegment);
        EXPECT_EQ(fitted.leftOut, leftOut);
        if (block.size() <= kSegment) {
            EXPECT_EQ(fitted.bytes, block);
            continue;
        }
        ASSERT_EQ(!fitted.bytes.empty(), kept);
        if (kept) {
            EXPECT_LE(fitted.bytes.size(), kSegment);
            const std::optional<Block> read = Parse(fitted.bytes);
            ASSERT_TRUE(read);
            EXPECT_THAT(read->entries, AreEntries({make, latitude}));
        }
    }

    // A JPEG holds what fits, and says what went.
    Document document = Document::Blank(ImageMode::RGB8, 64, 64);
    document.metadata.exif = withMakerNote;
    std::vector<std::string> lines;
    const std::string jpeg = EncodePicture(document, PictureFormat::Jpeg, &lines);
    EXPECT_THAT(lines,
                testing::ElementsAre("the camera data's maker note was left out, so that the rest fits in the 64 "
                                     "KB that a JPEG segment holds"));
    const std::optional<Block> read = Parse(DecodeJpeg(jpeg).metadata.exif);
    ASSERT_TRUE(read);
    EXPECT_THAT(read->entries, AreEntries({make, latitude}));
}

// Where the Exif directory's maker note keeps its value, by the block's own pointers.
uint64_t MakerNoteAt(std::string_view block) {
    const TiffReader reader(block);
    const uint64_t exif = reader.PointerAt(reader.Find(reader.FirstDirectory(), 34665).value());
    return reader.LinkAt(reader.Find(exif, 37500).value());
}

// Most makers count the offsets inside their note from the block's start, so a block laid out anew keeps the note
// where it stood, the rest around it, or leaves it out where that place lies beyond the limit.
TEST(Exif, AMakerNoteKeepsItsPlaceOrIsLeftOut) {
    constexpr size_t kSegment = 65527;
    const Entry make{.tag = 271, .type = Type::Ascii, .count = 6, .value = "Canon\0"s};
    const Entry comment{.directory = Directory::Exif,
                        .tag = 37510,
                        .type = Type::Undefined,
                        .count = 600,
                        .value = std::string(600, 'c')};
    std::string value(3000, '\0');
    for (size_t i = 0; i < value.size(); ++i) {
        value[i] = static_cast<char>(i * 13 % 251);
    }
    const Entry note{
        .directory = Directory::Exif, .tag = 37500, .type = Type::Undefined, .count = 3000, .value = value};
    const std::string before = Compose({.entries = {make, comment, note}});
    const struct {
        const char* name;
        uint64_t place;  // 0 where it stands as Compose puts it
        std::vector<std::string> leftOut;
    } cases[] = {
        {"among the directories", 0, {"thumbnail"}},
        {"after a gap", 20'000, {"thumbnail"}},
        {"beyond a segment", 64'000, {"thumbnail", "maker note"}},
    };
    for (const auto& [name, place, leftOut] : cases) {
        SCOPED_TRACE(name);
        const std::string block =
            place == 0 ? before : Compose({.entries = {make, comment, note}, .makerNoteAt = place});
        ASSERT_EQ(MakerNoteAt(block), place == 0 ? MakerNoteAt(before) : place);
        const Fitted fitted = FitInto(WithThumbnail(block, 70'000), kSegment);
        EXPECT_EQ(fitted.leftOut, leftOut);
        const std::optional<Block> read = Parse(fitted.bytes);
        ASSERT_TRUE(read);
        const bool kept = leftOut.size() == 1;
        EXPECT_EQ(read->entries.size(), kept ? 3u : 2u);
        if (kept) {
            EXPECT_EQ(MakerNoteAt(fitted.bytes), MakerNoteAt(block));
            EXPECT_EQ(read->makerNoteAt, MakerNoteAt(block));
            EXPECT_EQ(std::ranges::find(read->entries, 37500, &Entry::tag)->value, value);
        }
    }
    // A place within the header is none.
    EXPECT_EQ(Parse(Compose({.entries = {make, note}, .makerNoteAt = 4})).value().entries.size(), 1u);
}

}  // namespace
}  // namespace StandIn::Exif
