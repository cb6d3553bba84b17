#include "standin/Exif.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>
#include <utility>

namespace StandIn::Exif {
namespace {

using namespace std::string_view_literals;

constexpr size_t kHeaderBytes = 8;
constexpr size_t kEntryBytes = 12;
constexpr size_t kInlineBytes = 4;  // a value of at most this many bytes stands in its entry, not at an offset

constexpr uint16_t kExifPointer = 34665;
constexpr uint16_t kGpsPointer = 34853;
constexpr uint16_t kInteroperabilityPointer = 40965;

constexpr int kFirstQuarterTurn = 5;  // orientations 5 to 8 swap the stored picture's width and height

// The directories in the order Compose lays them out, each with the directory and tag of its pointer.
struct Link {
    Directory directory;
    Directory parent;
    uint16_t pointer;
};
constexpr std::array kLinks = {
    Link{Directory::Exif, Directory::Image, kExifPointer},
    Link{Directory::Interoperability, Directory::Exif, kInteroperabilityPointer},
    Link{Directory::Gps, Directory::Image, kGpsPointer},
};
constexpr size_t kDirectories = 4;
// Each parent before its children.
constexpr std::array kInOrder = {Directory::Image, Directory::Exif, Directory::Interoperability, Directory::Gps};

// The width that is swapped between byte orders: a rational is two numbers.
size_t NumberBytes(Type type) {
    return type == Type::Rational || type == Type::SignedRational ? 4 : ComponentBytes(type);
}

// Turns every number of a value between little-endian and big-endian.
void SwapNumbers(std::string& value, Type type) {
    const size_t width = NumberBytes(type);
    for (size_t at = 0; width > 1 && at + width <= value.size(); at += width) {
        std::reverse(value.begin() + static_cast<ptrdiff_t>(at), value.begin() + static_cast<ptrdiff_t>(at + width));
    }
}

constexpr uint64_t kMostEntries = 65535;  // that a classic directory can count, and that libtiff reads of a big one

// The offset of the entry for `tag` in the directory at `directory`, if there is one; it lies within the bytes.
std::optional<size_t> FindInDirectory(const TiffReader& reader, uint64_t directory, uint16_t tag) {
    const std::optional<uint64_t> entry = reader.Find(directory, tag);
    if (!entry || !reader.Holds(*entry, reader.EntryBytes())) {
        return std::nullopt;
    }
    return static_cast<size_t>(*entry);
}

// The offset of IFD0's entry for `tag`, if there is one.
std::optional<size_t> FindInFirstDirectory(const TiffReader& reader, uint16_t tag) {
    if (!reader.IsTiff() || reader.Big()) {
        return std::nullopt;
    }
    return FindInDirectory(reader, reader.FirstDirectory(), tag);
}

// Two entries of one directory trade values in place where they are of one type and count, as cameras write them.
void SwapValues(std::string& bytes, const TiffReader& reader, uint64_t directory, uint16_t first, uint16_t second) {
    const std::optional<size_t> x = FindInDirectory(reader, directory, first);
    const std::optional<size_t> y = FindInDirectory(reader, directory, second);
    if (x && y && bytes.compare(*x + 2, 6, bytes, *y + 2, 6) == 0) {
        std::swap_ranges(bytes.begin() + static_cast<ptrdiff_t>(*x + 8),
                         bytes.begin() + static_cast<ptrdiff_t>(*x + kEntryBytes),
                         bytes.begin() + static_cast<ptrdiff_t>(*y + 8));
    }
}

// Calls `take(at, value)` for each entry of the directory that Parse keeps, but for its pointers to other
// directories. Values take no more than `valueBytesLeft`, the block's own length at first.
template <typename Take>
void WalkDirectory(const TiffReader& reader, uint64_t offset, Directory directory, Keeps keeps,
                   uint64_t& valueBytesLeft, const Take& take) {
    for (uint64_t i = 0, entries = reader.EntriesAt(offset); i < entries; ++i) {
        const uint64_t at = reader.EntryAt(offset, i);
        const auto type = static_cast<Type>(reader.TypeAt(at));
        const uint16_t tag = reader.TagAt(at);
        if (PointedToBy(directory, tag) || ComponentBytes(type) == 0 ||
            reader.CountAt(at) > std::numeric_limits<uint32_t>::max()) {
            continue;
        }
        const std::optional<std::string_view> value = reader.ValueOf(at);
        if (!value || value->size() > valueBytesLeft || (keeps != nullptr && !keeps(directory, tag, *value))) {
            continue;
        }
        valueBytesLeft -= value->size();
        take(at, *value);
    }
}

template <typename Take>
bool WalkDirectories(std::string_view bytes, Keeps keeps, const Take& take) {
    const TiffReader reader(bytes);
    if (!reader.IsTiff() || !reader.Holds(reader.FirstDirectory(), 2)) {
        return false;
    }
    uint64_t valueBytesLeft = bytes.size();
    for (const DirectoryAt& at : CameraDirectories(reader)) {
        WalkDirectory(reader, at.offset, at.directory, keeps, valueBytesLeft,
                      [&](uint64_t entry, std::string_view value) { take(reader, at.directory, entry, value); });
    }
    return true;
}

// Appends numbers in the chosen byte order.
class Writer {
public:
    explicit Writer(bool bigEndian) : bigEndian_(bigEndian) {}

    void Number(uint32_t number, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            const size_t shift = 8 * (bigEndian_ ? length - 1 - i : i);
            bytes_.push_back(static_cast<char>(number >> shift & 0xFF));
        }
    }
    void Value(const Entry& entry) {
        std::string value = entry.value;
        if (bigEndian_) {
            SwapNumbers(value, entry.type);
        }
        bytes_ += value;
    }
    void PadTo(size_t length) { bytes_.resize(std::max(bytes_.size(), length), '\0'); }
    [[nodiscard]] size_t Size() const { return bytes_.size(); }
    [[nodiscard]] std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
    bool bigEndian_ = false;
};

bool HoldsItsCount(const Entry& entry) {
    const size_t component = ComponentBytes(entry.type);
    return component != 0 && entry.value.size() == uint64_t{entry.count} * component;
}

size_t Even(size_t length) {
    return length + length % 2;
}

// One directory's entries, sorted by tag, and its pointers to others as entries of type Long.
struct Planned {
    std::vector<Entry> entries;
    size_t offset = 0;
    std::vector<size_t> valueAt;  // of each entry's value that does not stand in the entry
};

// Offsets for the directories and values in turn from the header on, each at an even one, around the bytes where
// the maker note's value must stand.
class Layout {
public:
    explicit Layout(std::optional<std::pair<size_t, size_t>> kept) : kept_(kept) {}

    size_t Place(size_t bytes) {
        if (kept_ && next_ < kept_->second && next_ + bytes > kept_->first) {
            next_ = Even(kept_->second);
        }
        const size_t at = next_;
        next_ += Even(bytes);
        return at;
    }

private:
    std::optional<std::pair<size_t, size_t>> kept_;
    size_t next_ = kHeaderBytes;
};

// The Exif directory's subject, as a point, a circle (its centre and diameter) or a rectangle (its centre, width and
// height), moves to where it lies in the upright picture; a point outside the stored picture stays as it was.
void TurnSubject(std::string& bytes, const TiffReader& reader, uint64_t directory, uint16_t tag, int orientation,
                 int width, int height) {
    const std::optional<size_t> entry = FindInDirectory(reader, directory, tag);
    if (!entry || reader.TypeAt(*entry) != static_cast<uint16_t>(Type::Short) || reader.CountAt(*entry) < 2 ||
        reader.CountAt(*entry) > 4) {
        return;
    }
    const uint64_t count = reader.CountAt(*entry);
    const uint64_t at = reader.OutOfLine(*entry) ? reader.LinkAt(*entry) : reader.OffsetAt(*entry);
    if (!reader.Holds(at, count * 2)) {
        return;
    }
    std::array<uint64_t, 4> values{};
    for (uint64_t i = 0; i < count; ++i) {
        values[i] = reader.Number(at + i * 2, 2);
    }
    if (values[0] >= static_cast<uint64_t>(width) || values[1] >= static_cast<uint64_t>(height)) {
        return;
    }
    std::tie(values[0], values[1]) = UprightPoint(values[0], values[1], orientation, width, height);
    if (count == 4 && orientation >= kFirstQuarterTurn) {
        std::swap(values[2], values[3]);
    }
    for (uint64_t i = 0; i < count; ++i) {
        const size_t first = static_cast<size_t>(at + i * 2);
        bytes[first + (reader.BigEndian() ? 0 : 1)] = static_cast<char>(values[i] >> 8);
        bytes[first + (reader.BigEndian() ? 1 : 0)] = static_cast<char>(values[i] & 0xFF);
    }
}

// What counts across and down turns as the pixels do: after a quarter turn IFD0's resolution across and down trade
// places, and so do the Exif directory's pixels across and down and its focal plane's resolution; the subject's
// place moves after every turn or mirroring. `width` and `height` are those of the stored picture.
void TurnCoordinates(std::string& bytes, const TiffReader& reader, int orientation, int width, int height) {
    constexpr uint16_t kXResolution = 282;
    constexpr uint16_t kYResolution = 283;
    constexpr uint16_t kPixelXDimension = 40962;
    constexpr uint16_t kPixelYDimension = 40963;
    constexpr uint16_t kFocalPlaneXResolution = 41486;
    constexpr uint16_t kFocalPlaneYResolution = 41487;
    constexpr uint16_t kSubjectArea = 37396;
    constexpr uint16_t kSubjectLocation = 41492;
    if (!reader.IsTiff() || reader.Big()) {
        return;
    }
    const bool quarter = orientation >= kFirstQuarterTurn;
    if (quarter) {
        SwapValues(bytes, reader, reader.FirstDirectory(), kXResolution, kYResolution);
    }
    const std::optional<size_t> pointer = FindInFirstDirectory(reader, kExifPointer);
    if (!pointer) {
        return;
    }
    const uint64_t exif = reader.PointerAt(*pointer);
    if (quarter) {
        SwapValues(bytes, reader, exif, kPixelXDimension, kPixelYDimension);
        SwapValues(bytes, reader, exif, kFocalPlaneXResolution, kFocalPlaneYResolution);
    }
    if (width > 0 && height > 0) {
        TurnSubject(bytes, reader, exif, kSubjectArea, orientation, width, height);
        TurnSubject(bytes, reader, exif, kSubjectLocation, orientation, width, height);
    }
}

}  // namespace

std::optional<Directory> PointedToBy(Directory parent, uint16_t tag) {
    const auto link =
        std::ranges::find_if(kLinks, [&](const Link& link) { return link.parent == parent && link.pointer == tag; });
    return link != kLinks.end() ? std::optional(link->directory) : std::nullopt;
}

std::pair<uint64_t, uint64_t> UprightPoint(uint64_t x, uint64_t y, int orientation, uint64_t width, uint64_t height) {
    const bool lastColumnFirst = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
    const bool lastRowFirst = orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;
    x = lastColumnFirst ? width - 1 - x : x;
    y = lastRowFirst ? height - 1 - y : y;
    return orientation >= kFirstQuarterTurn ? std::pair(y, x) : std::pair(x, y);
}

size_t ComponentBytes(Type type) {
    switch (type) {
        case Type::Byte:
        case Type::Ascii:
        case Type::SignedByte:
        case Type::Undefined:
        case Type::Utf8: return 1;
        case Type::Short:
        case Type::SignedShort: return 2;
        case Type::Long:
        case Type::SignedLong:
        case Type::Float:
        case Type::Ifd: return 4;
        case Type::Rational:
        case Type::SignedRational:
        case Type::Double: return 8;
    }
    return 0;
}

size_t FieldBytes(uint16_t type) {
    constexpr uint16_t kLong8 = 16, kSignedLong8 = 17, kIfd8 = 18;
    return type == kLong8 || type == kSignedLong8 || type == kIfd8 ? 8 : ComponentBytes(static_cast<Type>(type));
}

TiffReader::TiffReader(std::string_view bytes) : bytes_(bytes), bigEndian_(bytes.starts_with("MM"sv)) {
    constexpr uint16_t kClassicVersion = 42, kBigVersion = 43;
    const uint64_t version = Number(2, 2);
    tiff_ = (bigEndian_ || bytes.starts_with("II"sv)) && (version == kClassicVersion || version == kBigVersion);
    big_ = tiff_ && version == kBigVersion;
}

uint64_t TiffReader::Number(uint64_t offset, size_t length) const {
    uint64_t number = 0;
    if (!Holds(offset, length)) {
        return 0;
    }
    for (size_t i = 0; i < length; ++i) {
        number = number << 8 | static_cast<uint8_t>(bytes_[offset + (bigEndian_ ? i : length - 1 - i)]);
    }
    return number;
}

std::string_view TiffReader::Bytes(uint64_t offset, uint64_t length) const {
    return Holds(offset, length) ? bytes_.substr(static_cast<size_t>(offset), static_cast<size_t>(length))
                                 : std::string_view();
}

uint64_t TiffReader::EntriesAt(uint64_t directory) const {
    return std::min(Number(directory, CountBytes()), kMostEntries);
}

bool TiffReader::OutOfLine(uint64_t entry) const {
    const size_t component = FieldBytes(TypeAt(entry));
    return component != 0 && CountAt(entry) > InlineBytes() / component;
}

std::optional<std::string_view> TiffReader::ValueOf(uint64_t entry) const {
    const size_t component = FieldBytes(TypeAt(entry));
    const uint64_t count = CountAt(entry);
    if (component == 0 || count > bytes_.size() / component) {
        return std::nullopt;
    }
    const uint64_t at = OutOfLine(entry) ? LinkAt(entry) : OffsetAt(entry);
    if (!Holds(at, count * component)) {
        return std::nullopt;
    }
    return Bytes(at, count * component);
}

std::optional<uint64_t> TiffReader::NumberAt(uint64_t entry) const {
    const size_t bytes = FieldBytes(TypeAt(entry));
    if (bytes == 0 || bytes > InlineBytes()) {
        return std::nullopt;
    }
    return Number(OffsetAt(entry), bytes);
}

std::optional<uint64_t> TiffReader::Find(uint64_t directory, uint16_t tag) const {
    for (uint64_t index = 0, entries = EntriesAt(directory); index < entries; ++index) {
        if (TagAt(EntryAt(directory, index)) == tag) {
            return EntryAt(directory, index);
        }
    }
    return std::nullopt;
}

std::vector<DirectoryAt> CameraDirectories(const TiffReader& reader) {
    std::vector<DirectoryAt> read;
    if (!reader.IsTiff()) {
        return read;
    }
    std::array<std::optional<uint64_t>, kDirectories> offsets;
    offsets[static_cast<size_t>(Directory::Image)] = reader.FirstDirectory();
    for (const Directory directory : kInOrder) {
        const std::optional<uint64_t> offset = offsets[static_cast<size_t>(directory)];
        if (!offset || !reader.Holds(*offset, 2) ||
            std::ranges::find(read, *offset, &DirectoryAt::offset) != read.end()) {
            continue;
        }
        read.push_back({directory, *offset});
        for (uint64_t index = 0, entries = reader.EntriesAt(*offset); index < entries; ++index) {
            const uint64_t entry = reader.EntryAt(*offset, index);
            if (const std::optional<Directory> child = PointedToBy(directory, reader.TagAt(entry))) {
                offsets[static_cast<size_t>(*child)] = reader.PointerAt(entry);
            }
        }
    }
    return read;
}

std::optional<Block> Parse(std::string_view bytes, Keeps keeps) {
    Block block{.bigEndian = bytes.starts_with("MM"sv)};
    const auto take = [&](const TiffReader& reader, Directory directory, uint64_t at, std::string_view value) {
        if (directory == Directory::Exif && reader.TagAt(at) == kMakerNoteTag && reader.OutOfLine(at)) {
            block.makerNoteAt = reader.LinkAt(at);
        }
        Entry entry{.directory = directory,
                    .tag = reader.TagAt(at),
                    .type = static_cast<Type>(reader.TypeAt(at)),
                    .count = static_cast<uint32_t>(reader.CountAt(at)),
                    .value = std::string(value)};
        if (reader.BigEndian()) {
            SwapNumbers(entry.value, entry.type);
        }
        block.entries.push_back(std::move(entry));
    };
    return WalkDirectories(bytes, keeps, take) ? std::optional(std::move(block)) : std::nullopt;
}

uint64_t KeptBytes(std::string_view bytes, Keeps keeps) {
    uint64_t kept = 0;
    WalkDirectories(bytes, keeps, [&](const TiffReader&, Directory, uint64_t, std::string_view value) {
        kept += kEntryBytes + value.size();
    });
    return kept;
}

std::string Compose(const Block& block) {
    std::array<Planned, kDirectories> plan;
    for (const Entry& entry : block.entries) {
        // A value of type Ifd is where a directory that the host does not know stood in the bytes read, which the new
        // layout does not keep.
        const bool isPointer = PointedToBy(entry.directory, entry.tag).has_value() || entry.type == Type::Ifd;
        if (HoldsItsCount(entry) && !isPointer && static_cast<size_t>(entry.directory) < kDirectories) {
            plan[static_cast<size_t>(entry.directory)].entries.push_back(entry);
        }
    }
    // Room for the pointers that a directory may hold besides.
    for (size_t directory = 0; directory < kDirectories; ++directory) {
        const auto pointers = std::ranges::count(kLinks, static_cast<Directory>(directory), &Link::parent);
        std::vector<Entry>& entries = plan[directory].entries;
        entries.resize(std::min<size_t>(entries.size(), kMostEntries - pointers));
    }
    // A directory that holds nothing but the pointer to one that holds something is still written; links run from
    // child to parent in kLinks' reverse order, so an interoperability directory keeps its Exif directory.
    for (auto link = kLinks.rbegin(); link != kLinks.rend(); ++link) {
        if (!plan[static_cast<size_t>(link->directory)].entries.empty()) {
            plan[static_cast<size_t>(link->parent)].entries.push_back(
                {.directory = link->parent, .tag = link->pointer, .type = Type::Long, .count = 1, .value = "\0\0\0\0"});
        }
    }
    for (Planned& directory : plan) {
        std::ranges::stable_sort(directory.entries, {}, &Entry::tag);
    }

    // The maker note stands where it stood, if it has a place and that place lies past the header.
    std::optional<std::pair<size_t, size_t>> kept;
    for (const Entry& entry : plan[static_cast<size_t>(Directory::Exif)].entries) {
        if (IsMakerNote(entry) && block.makerNoteAt && entry.value.size() > kInlineBytes) {
            kept = std::pair(static_cast<size_t>(*block.makerNoteAt), *block.makerNoteAt + entry.value.size());
        }
    }
    if (kept && kept->first < kHeaderBytes) {
        std::erase_if(plan[static_cast<size_t>(Directory::Exif)].entries, IsMakerNote);
        kept.reset();
    }
    Layout layout(kept);
    for (const Directory directory : kInOrder) {
        Planned& planned = plan[static_cast<size_t>(directory)];
        if (directory != Directory::Image && planned.entries.empty()) {
            continue;
        }
        planned.offset = layout.Place(2 + planned.entries.size() * kEntryBytes + 4);
        for (const Entry& entry : planned.entries) {
            const bool outOfLine = entry.value.size() > kInlineBytes;
            planned.valueAt.push_back(!outOfLine                   ? 0
                                      : kept && IsMakerNote(entry) ? kept->first
                                                                   : layout.Place(entry.value.size()));
        }
    }
    for (const Link& link : kLinks) {
        for (Entry& entry : plan[static_cast<size_t>(link.parent)].entries) {
            if (entry.tag == link.pointer) {
                const auto offset = static_cast<uint32_t>(plan[static_cast<size_t>(link.directory)].offset);
                entry.value = std::string(reinterpret_cast<const char*>(&offset), sizeof offset);
            }
        }
    }

    // Each directory and each value that stands outside its entry, written in the order of their offsets.
    struct Piece {
        size_t offset;
        const Planned* directory;
        const Entry* value;
    };
    std::vector<Piece> pieces;
    for (const Planned& planned : plan) {
        if (planned.offset == 0) {
            continue;
        }
        pieces.push_back({planned.offset, &planned, nullptr});
        for (size_t i = 0; i < planned.entries.size(); ++i) {
            if (planned.valueAt[i] != 0) {
                pieces.push_back({planned.valueAt[i], nullptr, &planned.entries[i]});
            }
        }
    }
    std::ranges::sort(pieces, {}, &Piece::offset);

    Writer writer(block.bigEndian);
    writer.Number(block.bigEndian ? 0x4D4D : 0x4949, 2);
    writer.Number(42, 2);
    writer.Number(kHeaderBytes, 4);
    for (const Piece& piece : pieces) {
        writer.PadTo(piece.offset);
        if (piece.value != nullptr) {
            writer.Value(*piece.value);
            continue;
        }
        const Planned& planned = *piece.directory;
        writer.Number(static_cast<uint32_t>(planned.entries.size()), 2);
        for (size_t i = 0; i < planned.entries.size(); ++i) {
            const Entry& entry = planned.entries[i];
            writer.Number(entry.tag, 2);
            writer.Number(static_cast<uint16_t>(entry.type), 2);
            writer.Number(entry.count, 4);
            if (planned.valueAt[i] == 0) {
                const size_t start = writer.Size();
                writer.Value(entry);
                writer.PadTo(start + kInlineBytes);
            } else {
                writer.Number(static_cast<uint32_t>(planned.valueAt[i]), 4);
            }
        }
        writer.Number(0, 4);  // no next directory: the thumbnail is not kept
    }
    writer.PadTo(Even(writer.Size()));
    return writer.Take();
}

int OrientationOf(std::string_view bytes) {
    const TiffReader reader(bytes);
    const std::optional<size_t> entry = FindInFirstDirectory(reader, kOrientationTag);
    if (!entry || reader.TypeAt(*entry) != static_cast<uint16_t>(Type::Short) || reader.CountAt(*entry) != 1) {
        return kUpright;
    }
    const auto orientation = static_cast<int>(reader.Number(*entry + 8, 2));
    return orientation >= kUpright && orientation <= kLastOrientation ? orientation : kUpright;
}

void SetUpright(std::string& bytes, int orientation, int width, int height) {
    if (orientation <= kUpright || orientation > kLastOrientation) {
        return;
    }
    const TiffReader reader(bytes);
    TurnCoordinates(bytes, reader, orientation, width, height);
    const std::optional<size_t> entry = FindInFirstDirectory(reader, kOrientationTag);
    if (!entry || reader.TypeAt(*entry) != static_cast<uint16_t>(Type::Short) || reader.CountAt(*entry) != 1 ||
        reader.Number(*entry + 8, 2) == kUpright) {
        return;
    }
    // The whole entry lies within the bytes.
    bytes[*entry + 8] = static_cast<char>(reader.BigEndian() ? 0 : kUpright);
    bytes[*entry + 9] = static_cast<char>(reader.BigEndian() ? kUpright : 0);
    const uint64_t directory = reader.FirstDirectory();
    const uint64_t next = reader.EntryAt(directory, reader.EntriesAt(directory));
    if (reader.Holds(next, 4)) {
        bytes.replace(static_cast<size_t>(next), 4, 4, '\0');
    }
}

void SetUpright(std::string& bytes) {
    SetUpright(bytes, OrientationOf(bytes));
}

bool IsMakerNote(const Entry& entry) {
    return entry.directory == Directory::Exif && entry.tag == kMakerNoteTag;
}

bool LeaveOutMakerNoteBeyond(Block& block, size_t limit) {
    const auto movesOrReachesBeyond = [&](const Entry& entry) {
        const uint64_t at = block.makerNoteAt.value_or(0);
        return IsMakerNote(entry) && entry.value.size() > kInlineBytes &&
               (at < kHeaderBytes || at > limit || entry.value.size() > limit - at);
    };
    return std::erase_if(block.entries, movesOrReachesBeyond) != 0;
}

Fitted FitInto(std::string_view bytes, size_t limit) {
    if (bytes.size() <= limit) {
        return {.bytes = std::string(bytes)};
    }
    std::optional<Block> block = Parse(bytes);
    if (!block) {
        return {};
    }
    Fitted fitted;
    const TiffReader reader(bytes);
    const uint64_t thumbnail = reader.NextDirectory(reader.FirstDirectory());
    if (thumbnail != 0 && reader.Holds(thumbnail, 2)) {
        fitted.leftOut.emplace_back("thumbnail");
    }
    bool makerNoteLeftOut = LeaveOutMakerNoteBeyond(*block, limit);
    fitted.bytes = Compose(*block);
    if (fitted.bytes.size() > limit && std::erase_if(block->entries, IsMakerNote) != 0) {
        makerNoteLeftOut = true;
        fitted.bytes = Compose(*block);
    }
    if (makerNoteLeftOut) {
        fitted.leftOut.emplace_back("maker note");
    }
    if (fitted.bytes.size() > limit) {
        return {};
    }
    return fitted;
}

}  // namespace StandIn::Exif
