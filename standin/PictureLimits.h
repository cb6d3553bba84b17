// What every picture reader shares: the smallest picture that the filter takes, the largest metadata that the host
// keeps, and the lines for what a reader leaves out. Failures throw Error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "standin/Text.h"

namespace StandIn {

// The filter works on pictures of at least this many pixels a side.
inline constexpr int kSmallestSide = 50;
// "The picture must be at least 50 pixels wide and high.": the host's line for a picture that the filter refuses for
// its size, whether the reader or the filter's own alert finds it.
[[nodiscard]] std::string TooSmallLine();
// Thrown for a picture that the filter would refuse for its size: its message is TooSmallLine's, which LoadPicture
// passes on as it is, without the file's name before it.
struct PictureTooSmall : Error {
    PictureTooSmall() : Error(TooSmallLine()) {}
};
// Throws PictureTooSmall for a picture of a side under kSmallestSide: the SizeCheck with which the host has the reader
// refuse a picture that the filter would, from its header, before any pixel is decoded.
void RefuseTooSmall(uint64_t width, uint64_t height);

// Real colour profiles, XMP packets and other metadata are kilobytes to a few megabytes; a reader leaves out one
// larger than this, reads the picture, and says so with LeftOutAsTooLarge's line.
inline constexpr size_t kLargestKeptMetadata = size_t{32} << 20;
// Adds a piece of `size` bytes to `bytes`, the running total of its kind, with what the host's record of each piece
// costs beside its data, so that a file of many pieces of few bytes keeps few; whether the total is still within the
// limit, and the piece kept.
[[nodiscard]] inline bool CountWithinLimit(size_t& bytes, size_t size) {
    constexpr size_t kRecordBytes = 128;
    bytes += kRecordBytes + size;
    return bytes <= kLargestKeptMetadata;
}
// A reader holds in place the first bytes of each piece of metadata, up to those that tell it whether to keep the rest,
// since the library that decodes the picture reads them there. So however little the host keeps of a file's pieces,
// they cost the memory pages that those bytes lie on: a reader takes pieces on as many pages as about a gigabyte of
// 64 KB pieces lies on, of smaller pieces any number on those, and refuses a file of more.
inline constexpr int kMostPagesOfPieces = 16384;
inline constexpr size_t kPageBytes = 4096;
class PagesOfPieces {
public:
    // Counts the pages of bytes [from, to), which lie after those counted before; whether they are still within the
    // most that the host reads.
    [[nodiscard]] bool Count(size_t from, size_t to);

private:
    size_t pages_ = 0;
    size_t next_ = 0;  // the first page after those counted
};
// "it has more ancillary chunks than the host reads, at most those on 16384 of its 4 KB pages", for `what` "ancillary
// chunks".
[[nodiscard]] std::string MorePiecesThanRead(std::string_view what);

// "the colour profile is larger than the 32 MB that the host keeps, and was left out", for `what` "colour profile".
[[nodiscard]] std::string LeftOutAsTooLarge(std::string_view what);
// "the file's colour profile is damaged, and was left out", for metadata that a reader left out and read the picture.
[[nodiscard]] std::string LeftOutAsDamaged(std::string_view what);

}  // namespace StandIn
