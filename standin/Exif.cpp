#include "standin/Exif.h"

#include <algorithm>
#include <array>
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

// Reads numbers of the block's byte order; nothing beyond its end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes), bigEndian_(bytes.starts_with("MM\0*"sv)) {}

    [[nodiscard]] bool IsTiff() const {
        return bytes_.size() >= kHeaderBytes && (bigEndian_ || bytes_.starts_with("II*\0"sv));
    }
    [[nodiscard]] bool BigEndian() const { return bigEndian_; }
    [[nodiscard]] size_t Size() const { return bytes_.size(); }
    [[nodiscard]] bool Holds(uint64_t offset, uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    [[nodiscard]] uint32_t Number(size_t offset, size_t length) const {
        uint32_t number = 0;
        for (size_t i = 0; i < length && Holds(offset, length); ++i) {
            number = number << 8 | static_cast<uint8_t>(bytes_[offset + (bigEndian_ ? i : length - 1 - i)]);
        }
        return number;
    }
    [[nodiscard]] uint16_t U16(size_t offset) const { return static_cast<uint16_t>(Number(offset, 2)); }
    [[nodiscard]] uint32_t U32(size_t offset) const { return Number(offset, 4); }
    [[nodiscard]] std::string_view Bytes(size_t offset, size_t length) const { return bytes_.substr(offset, length); }

    // The entries of the directory at `offset` that lie within the bytes.
    [[nodiscard]] size_t EntriesAt(size_t offset) const {
        if (!Holds(offset, 2)) {
            return 0;
        }
        return std::min<size_t>(U16(offset), (bytes_.size() - offset - 2) / kEntryBytes);
    }

private:
    std::string_view bytes_;
    bool bigEndian_ = false;
};

// The offset of the entry for `tag` in the directory at `directory`, if there is one; it lies within the bytes.
std::optional<size_t> FindInDirectory(const Reader& reader, size_t directory, uint16_t tag) {
    for (size_t i = 0, entries = reader.EntriesAt(directory); i < entries; ++i) {
        const size_t entry = directory + 2 + i * kEntryBytes;
        if (reader.U16(entry) == tag) {
            return entry;
        }
    }
    return std::nullopt;
}

// The offset of IFD0's entry for `tag`, if there is one.
std::optional<size_t> FindInFirstDirectory(const Reader& reader, uint16_t tag) {
    if (!reader.IsTiff()) {
        return std::nullopt;
    }
    return FindInDirectory(reader, reader.U32(4), tag);
}

// Two entries of one directory trade values in place where they are of one type and count, as cameras write them.
void SwapValues(std::string& bytes, const Reader& reader, size_t directory, uint16_t first, uint16_t second) {
    const std::optional<size_t> x = FindInDirectory(reader, directory, first);
    const std::optional<size_t> y = FindInDirectory(reader, directory, second);
    if (x && y && bytes.compare(*x + 2, 6, bytes, *y + 2, 6) == 0) {
        std::swap_ranges(bytes.begin() + static_cast<ptrdiff_t>(*x + 8),
                         bytes.begin() + static_cast<ptrdiff_t>(*x + kEntryBytes),
                         bytes.begin() + static_cast<ptrdiff_t>(*y + 8));
    }
}

// A picture turned a quarter has its width and height swapped, and so must IFD0's resolution across and down and the
// Exif directory's record of the pixels across and down.
void SwapAcrossAndDown(std::string& bytes, const Reader& reader) {
    constexpr uint16_t kXResolution = 282;
    constexpr uint16_t kYResolution = 283;
    constexpr uint16_t kPixelXDimension = 40962;
    constexpr uint16_t kPixelYDimension = 40963;
    if (!reader.IsTiff()) {
        return;
    }
    SwapValues(bytes, reader, reader.U32(4), kXResolution, kYResolution);
    if (const std::optional<size_t> pointer = FindInFirstDirectory(reader, kExifPointer)) {
        SwapValues(bytes, reader, reader.U32(*pointer + 8), kPixelXDimension, kPixelYDimension);
    }
}

// Appends the directory's entries to the block, and answers the offsets of the directories it points to. The
// values of a sound block never share bytes, so together they take no more than `valueBytesLeft`, the block's own
// length at first; what would exceed it is left out, so that entries which all name one value copy it only so often.
std::array<std::optional<uint32_t>, kDirectories> ReadDirectory(const Reader& reader, size_t offset,
                                                                Directory directory, Block& block,
                                                                uint64_t& valueBytesLeft) {
    std::array<std::optional<uint32_t>, kDirectories> pointers;
    for (size_t i = 0, entries = reader.EntriesAt(offset); i < entries; ++i) {
        const size_t at = offset + 2 + i * kEntryBytes;
        Entry entry{.directory = directory,
                    .tag = reader.U16(at),
                    .type = static_cast<Type>(reader.U16(at + 2)),
                    .count = reader.U32(at + 4)};
        if (const std::optional<Directory> child = PointedToBy(directory, entry.tag)) {
            pointers[static_cast<size_t>(*child)] = reader.U32(at + 8);
            continue;
        }
        const uint64_t length = uint64_t{entry.count} * ComponentBytes(entry.type);
        const uint64_t valueAt = length <= kInlineBytes ? at + 8 : reader.U32(at + 8);
        if (ComponentBytes(entry.type) == 0 || !reader.Holds(valueAt, length) || length > valueBytesLeft) {
            continue;
        }
        valueBytesLeft -= length;
        entry.value = reader.Bytes(static_cast<size_t>(valueAt), static_cast<size_t>(length));
        if (reader.BigEndian()) {
            SwapNumbers(entry.value, entry.type);
        }
        block.entries.push_back(std::move(entry));
    }
    return pointers;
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

    [[nodiscard]] size_t Bytes() const {
        size_t bytes = 2 + entries.size() * kEntryBytes + 4;
        for (const Entry& entry : entries) {
            bytes += entry.value.size() > kInlineBytes ? Even(entry.value.size()) : 0;
        }
        return bytes;
    }
};

}  // namespace

std::optional<Directory> PointedToBy(Directory parent, uint16_t tag) {
    const auto link =
        std::ranges::find_if(kLinks, [&](const Link& link) { return link.parent == parent && link.pointer == tag; });
    return link != kLinks.end() ? std::optional(link->directory) : std::nullopt;
}

size_t ComponentBytes(Type type) {
    switch (type) {
        case Type::Byte:
        case Type::Ascii:
        case Type::SignedByte:
        case Type::Undefined: return 1;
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

std::optional<Block> Parse(std::string_view bytes) {
    const Reader reader(bytes);
    if (!reader.IsTiff() || !reader.Holds(reader.U32(4), 2)) {
        return std::nullopt;
    }
    Block block{.bigEndian = reader.BigEndian()};
    std::array<std::optional<uint32_t>, kDirectories> offsets;
    offsets[static_cast<size_t>(Directory::Image)] = reader.U32(4);
    std::vector<uint32_t> read;
    uint64_t valueBytesLeft = bytes.size();
    for (const Directory directory : kInOrder) {
        const std::optional<uint32_t> offset = offsets[static_cast<size_t>(directory)];
        if (!offset || std::ranges::find(read, *offset) != read.end()) {
            continue;
        }
        read.push_back(*offset);
        const auto pointers = ReadDirectory(reader, *offset, directory, block, valueBytesLeft);
        for (size_t i = 0; i < kDirectories; ++i) {
            offsets[i] = offsets[i] ? offsets[i] : pointers[i];
        }
    }
    return block;
}

std::string Compose(const Block& block) {
    std::array<Planned, kDirectories> plan;
    for (const Entry& entry : block.entries) {
        const bool isPointer = PointedToBy(entry.directory, entry.tag).has_value();
        if (HoldsItsCount(entry) && !isPointer && static_cast<size_t>(entry.directory) < kDirectories) {
            plan[static_cast<size_t>(entry.directory)].entries.push_back(entry);
        }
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

    size_t next = kHeaderBytes;
    for (const Directory directory : kInOrder) {
        Planned& planned = plan[static_cast<size_t>(directory)];
        if (directory == Directory::Image || !planned.entries.empty()) {
            planned.offset = next;
            next += planned.Bytes();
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

    Writer writer(block.bigEndian);
    writer.Number(block.bigEndian ? 0x4D4D : 0x4949, 2);
    writer.Number(42, 2);
    writer.Number(kHeaderBytes, 4);
    for (const Directory directory : kInOrder) {
        const Planned& planned = plan[static_cast<size_t>(directory)];
        if (planned.offset == 0) {
            continue;
        }
        writer.PadTo(planned.offset);
        size_t values = planned.offset + 2 + planned.entries.size() * kEntryBytes + 4;
        writer.Number(static_cast<uint32_t>(planned.entries.size()), 2);
        for (const Entry& entry : planned.entries) {
            writer.Number(entry.tag, 2);
            writer.Number(static_cast<uint16_t>(entry.type), 2);
            writer.Number(entry.count, 4);
            if (entry.value.size() <= kInlineBytes) {
                const size_t start = writer.Size();
                writer.Value(entry);
                writer.PadTo(start + kInlineBytes);
            } else {
                writer.Number(static_cast<uint32_t>(values), 4);
                values += Even(entry.value.size());
            }
        }
        writer.Number(0, 4);  // no next directory: the thumbnail is not kept
        for (const Entry& entry : planned.entries) {
            if (entry.value.size() > kInlineBytes) {
                writer.Value(entry);
                writer.PadTo(Even(writer.Size()));
            }
        }
    }
    return writer.Take();
}

int OrientationOf(std::string_view bytes) {
    const Reader reader(bytes);
    const std::optional<size_t> entry = FindInFirstDirectory(reader, kOrientationTag);
    if (!entry || reader.U16(*entry + 2) != static_cast<uint16_t>(Type::Short) || reader.U32(*entry + 4) != 1) {
        return kUpright;
    }
    const int orientation = reader.U16(*entry + 8);
    return orientation >= kUpright && orientation <= kLastOrientation ? orientation : kUpright;
}

void SetUpright(std::string& bytes, int orientation) {
    if (orientation <= kUpright || orientation > kLastOrientation) {
        return;
    }
    const Reader reader(bytes);
    if (orientation >= kFirstQuarterTurn) {
        SwapAcrossAndDown(bytes, reader);
    }
    const std::optional<size_t> entry = FindInFirstDirectory(reader, kOrientationTag);
    if (!entry || reader.U16(*entry + 2) != static_cast<uint16_t>(Type::Short) || reader.U32(*entry + 4) != 1 ||
        reader.U16(*entry + 8) == kUpright) {
        return;
    }
    // The whole entry lies within the bytes.
    bytes[*entry + 8] = static_cast<char>(reader.BigEndian() ? 0 : kUpright);
    bytes[*entry + 9] = static_cast<char>(reader.BigEndian() ? kUpright : 0);
    const size_t directory = reader.U32(4);
    const size_t next = directory + 2 + reader.EntriesAt(directory) * kEntryBytes;
    if (reader.Holds(next, 4)) {
        bytes.replace(next, 4, 4, '\0');
    }
}

void SetUpright(std::string& bytes) {
    SetUpright(bytes, OrientationOf(bytes));
}

}  // namespace StandIn::Exif
