// Camera data as a JPEG's APP1 segment holds it after "Exif\0\0": a TIFF header and its first directory (IFD0), with
// the Exif, GPS and interoperability directories that it points to. Every offset is checked against the block's own
// length, so a hostile block yields fewer entries, never a read outside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
};

// The directory that a tag of `parent` points to: only IFD0 points to the Exif and GPS directories, and only the Exif
// directory to the interoperability one. Elsewhere those tags are plain values.
[[nodiscard]] std::optional<Directory> PointedToBy(Directory parent, uint16_t tag);

// Bytes of one component, 0 for a type that is not one of the above.
[[nodiscard]] size_t ComponentBytes(Type type);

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
};

// Nothing unless the bytes begin with a TIFF header ("II*\0" or "MM\0*") whose first directory lies within them.
// Entries of an unknown type, or whose value reaches outside the bytes, are left out, as are a directory outside
// them and the thumbnail's directory (IFD1) that follows IFD0.
[[nodiscard]] std::optional<Block> Parse(std::string_view bytes);

// A block that Parse reads back as `block`, each directory sorted by tag. Offsets inside a maker note's value then
// no longer point where they did; Parse and Compose do not look into it.
[[nodiscard]] std::string Compose(const Block& block);

inline constexpr uint16_t kOrientationTag = 274;  // in IFD0
inline constexpr int kUpright = 1;
inline constexpr int kLastOrientation = 8;

// IFD0's orientation, 1 (upright) to 8; 1 when it has none, a value out of range, or the bytes are no Exif block.
[[nodiscard]] int OrientationOf(std::string_view bytes);

// Makes the block say upright, in place, as the pixels are once turned from `orientation`: maker notes and all else
// stay where they were. IFD0's orientation, if the block has one, becomes 1, and a thumbnail that was stored turned
// as the picture was is then no longer linked from IFD0. After a quarter turn, IFD0's horizontal and vertical
// resolution trade places, and so do the Exif directory's pixel width and height. An upright picture (1, or any
// value out of range, which means upright) leaves the block as it is.
void SetUpright(std::string& bytes, int orientation);

// As the pixels are once turned from the block's own orientation.
void SetUpright(std::string& bytes);

}  // namespace StandIn::Exif
