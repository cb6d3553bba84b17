// Camera data as a JPEG's APP1 segment holds it after "Exif\0\0": a TIFF header and its first directory (IFD0), with
// the Exif, GPS and interoperability directories that it points to. Every offset is checked against the block's own
// length, so a hostile block yields fewer entries, never a read outside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace StandIn::Exif {

// Where an entry stands. The pointers between directories are not entries; Compose writes them.
enum class Directory : uint8_t { Image, Exif, Gps, Interoperability };

// The TIFF field types; each component of a rational is two 32-bit numbers, numerator first.
enum class Type : uint16_t {
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
    SignedByte = 6,
    Undefined = 7,
    SignedShort = 8,
    SignedLong = 9,
    SignedRational = 10,
    Float = 11,
    Double = 12,
    Ifd = 13,
    Utf8 = 129,  // text, as Exif 3.0 allows beside Ascii
};

// The directory that a tag of `parent` points to: only IFD0 points to the Exif and GPS directories, and only the Exif
// directory to the interoperability one. Elsewhere those tags are plain values.
[[nodiscard]] std::optional<Directory> PointedToBy(Directory parent, uint16_t tag);

// Bytes of one component, 0 for a type that is not one of the above.
[[nodiscard]] size_t ComponentBytes(Type type);

// Bytes of one component of a field type, with the 64-bit types of a big TIFF, 0 for an unknown type.
[[nodiscard]] size_t FieldBytes(uint16_t type);

// The directories of a TIFF file or an Exif block, classic or big, in its byte order. Numbers beyond the bytes read
// as 0, so a hostile offset reads nothing, never outside them. Every reader of directories goes through this one.
class TiffReader {
public:
    explicit TiffReader(std::string_view bytes);

    // A classic ("II*\0", "MM\0*") or big ("II+\0", "MM\0+") header.
    [[nodiscard]] bool IsTiff() const { return tiff_; }
    [[nodiscard]] bool Big() const { return big_; }
    [[nodiscard]] bool BigEndian() const { return bigEndian_; }
    [[nodiscard]] size_t Size() const { return bytes_.size(); }
    [[nodiscard]] bool Holds(uint64_t offset, uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    [[nodiscard]] uint64_t Number(uint64_t offset, size_t length) const;
    // Empty unless the bytes hold them all.
    [[nodiscard]] std::string_view Bytes(uint64_t offset, uint64_t length) const;

    [[nodiscard]] uint64_t HeaderBytes() const { return big_ ? 16 : 8; }
    [[nodiscard]] uint64_t FirstDirectory() const { return big_ ? Number(8, 8) : Number(4, 4); }
    [[nodiscard]] size_t EntryBytes() const { return big_ ? 20 : 12; }
    [[nodiscard]] size_t InlineBytes() const { return big_ ? 8 : 4; }  // of a value held in its entry

    // The entries that the directory at `offset` claims, as many as libtiff reads: at most 65535.
    [[nodiscard]] uint64_t EntriesAt(uint64_t directory) const;
    [[nodiscard]] uint64_t EntryAt(uint64_t directory, uint64_t index) const {
        return directory + CountBytes() + index * EntryBytes();
    }
    // The offset of the directory that follows, as the link after its last entry gives it.
    [[nodiscard]] uint64_t NextDirectory(uint64_t directory) const {
        return Number(EntryAt(directory, EntriesAt(directory)), InlineBytes());
    }
    [[nodiscard]] uint16_t TagAt(uint64_t entry) const { return static_cast<uint16_t>(Number(entry, 2)); }
    [[nodiscard]] uint16_t TypeAt(uint64_t entry) const { return static_cast<uint16_t>(Number(entry + 2, 2)); }
    [[nodiscard]] uint64_t CountAt(uint64_t entry) const { return Number(entry + 4, InlineBytes()); }
    // What the entry holds after its count: its value when that fits there, else the value's offset.
    [[nodiscard]] uint64_t OffsetAt(uint64_t entry) const { return entry + 4 + InlineBytes(); }
    [[nodiscard]] uint64_t LinkAt(uint64_t entry) const { return Number(OffsetAt(entry), InlineBytes()); }
    // The entry's first number, as wide as its type, where the entry holds it itself: a big file's pointer of type
    // Long stands in the first 4 of its 8 bytes. Nothing for a type of unknown size or one too wide to stand there.
    [[nodiscard]] std::optional<uint64_t> NumberAt(uint64_t entry) const;
    // Where a pointer to another directory leads.
    [[nodiscard]] uint64_t PointerAt(uint64_t entry) const { return NumberAt(entry).value_or(LinkAt(entry)); }
    // The bytes of the entry's value, if its type is known and the bytes hold all of it.
    [[nodiscard]] std::optional<std::string_view> ValueOf(uint64_t entry) const;
    // Whether the value lies outside its entry.
    [[nodiscard]] bool OutOfLine(uint64_t entry) const;

    // The first entry of `tag` in the directory at `directory`.
    [[nodiscard]] std::optional<uint64_t> Find(uint64_t directory, uint16_t tag) const;

private:
    [[nodiscard]] size_t CountBytes() const { return big_ ? 8 : 2; }

    std::string_view bytes_;
    bool bigEndian_ = false;
    bool big_ = false;
    bool tiff_ = false;
};

// IFD0 and the Exif, GPS and interoperability directories that it points to, by the last pointer of each kind in the
// directory where it belongs; each directory once, so that pointers back to one already read add nothing.
struct DirectoryAt {
    Directory directory = Directory::Image;
    uint64_t offset = 0;
};
[[nodiscard]] std::vector<DirectoryAt> CameraDirectories(const TiffReader& reader);

struct Entry {
    Directory directory = Directory::Image;
    uint16_t tag = 0;
    Type type = Type::Undefined;
    uint32_t count = 0;  // components
    // count * ComponentBytes(type) bytes, every number in this machine's byte order (little-endian), whatever order
    // the block stores. Ascii keeps its terminating zero as stored.
    std::string value;
};

struct Block {
    bool bigEndian = false;      // the order Compose writes; Parse keeps the block's own
    std::vector<Entry> entries;  // in the order of the directories, each as stored
    // Where the maker note's value stood in the bytes that Parse read, when it stood outside its entry: most makers
    // count the offsets inside their note from the block's start, so that it reads right only there.
    std::optional<uint64_t> makerNoteAt;
};

// Nothing unless the bytes begin with a TIFF header, classic or big, whose first directory lies within them. Entries
// of an unknown type or one that only a big TIFF has, or whose value reaches outside the bytes, are left out, as are a
// directory outside them and the thumbnail's directory (IFD1) that follows IFD0. The values of a sound block never
// share bytes, so together they take no more than its length: what would exceed it is left out, so that entries
// which all name one value copy it only so often.
//
// `keeps`, if given, chooses the entries to copy from their directory, tag and value as stored; Parse copies no other.
using Keeps = bool (*)(Directory directory, uint16_t tag, std::string_view value);
[[nodiscard]] std::optional<Block> Parse(std::string_view bytes, Keeps keeps = nullptr);

// What the entries that Parse would copy take, their values and 12 bytes each, counted without copying any.
[[nodiscard]] uint64_t KeptBytes(std::string_view bytes, Keeps keeps = nullptr);

// A block that Parse reads back as `block`, each directory sorted by tag and cut to the 65535 entries that a classic
// directory can count, its pointers to others among them; a value of type Ifd, which points to a directory that the
// layout does not keep, is left out. The maker note's value stands at `makerNoteAt`, where its
// own offsets point, and the rest around it (Parse and Compose do not look into it); one placed within the header is
// left out. Without a place it stands where it falls.
[[nodiscard]] std::string Compose(const Block& block);

inline constexpr uint16_t kMakerNoteTag = 37500;  // in the Exif directory
[[nodiscard]] bool IsMakerNote(const Entry& entry);

// Leaves out the block's maker note if it cannot stand at its place within a block of `limit` bytes; whether it went.
bool LeaveOutMakerNoteBeyond(Block& block, size_t limit);

inline constexpr uint16_t kOrientationTag = 274;  // in IFD0
inline constexpr int kUpright = 1;
inline constexpr int kLastOrientation = 8;

// IFD0's orientation, 1 (upright) to 8; 1 when it has none, a value out of range, or the bytes are no Exif block.
[[nodiscard]] int OrientationOf(std::string_view bytes);

// Where a point of the stored picture, `width` x `height`, lies once the picture is turned upright from
// `orientation`: mirrored across, down, or both, and then, from 5 on, its axes traded. Pixels count from 0.
[[nodiscard]] std::pair<uint64_t, uint64_t> UprightPoint(uint64_t x, uint64_t y, int orientation, uint64_t width,
                                                         uint64_t height);

// Makes the block say upright, in place, as the pixels are once turned from `orientation`: maker notes and all else
// stay where they were. IFD0's orientation, if the block has one, becomes 1, and a thumbnail that was stored turned
// as the picture was is then no longer linked from IFD0. After a quarter turn, IFD0's horizontal and vertical
// resolution trade places, and so do the Exif directory's pixel width and height and its focal plane's resolution
// across and down. The Exif directory's subject area and location move to where they lie in the upright picture, when
// `width` and `height`, those of the stored picture, are given. An upright picture (1, or any value out of range,
// which means upright) leaves the block as it is.
void SetUpright(std::string& bytes, int orientation, int width = 0, int height = 0);

// As the pixels are once turned from the block's own orientation.
void SetUpright(std::string& bytes);

// A block cut to fit in `limit` bytes: as it is when it fits; else laid out anew without the thumbnail, the maker note
// at its place, and then without the maker note if it must, or if its place lies beyond the limit; else empty.
// `leftOut` names what went, "thumbnail" or "maker note", and is empty when the block went whole or nothing went.
struct Fitted {
    std::string bytes;
    std::vector<std::string> leftOut;
};
[[nodiscard]] Fitted FitInto(std::string_view bytes, size_t limit);

}  // namespace StandIn::Exif
