// Picture files: PNG through libpng and zlib, JPEG through libjpeg-turbo, TIFF through libtiff. Failures throw Error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/Document.h"
#include "standin/Text.h"

namespace StandIn {

enum class PictureFormat { Png, Jpeg, Tiff };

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
// "the colour profile is larger than the 32 MB that the host keeps, and was left out", for `what` "colour profile".
[[nodiscard]] std::string LeftOutAsTooLarge(std::string_view what);
// "the file's colour profile is damaged, and was left out", for metadata that a reader left out and read the picture.
[[nodiscard]] std::string LeftOutAsDamaged(std::string_view what);

// By the name's ending, in any case.
[[nodiscard]] std::optional<PictureFormat> FormatOfName(const std::filesystem::path& path);

// The picture upright, in the file's own mode. The reader hands the size from the file's header to `checkSize`.
[[nodiscard]] Document LoadPicture(const std::filesystem::path& path, SizeCheck checkSize = nullptr);

// The pages of a picture file, of which LoadPicture reads the first: 1 for a file of one, or of none that can be read.
[[nodiscard]] int CountPages(const std::filesystem::path& path);

// The bytes of a file that keeps as much of the document's depth, transparency and colour space as the format can.
// What of its metadata the file cannot hold is left out, each with a line in `leftOut` for the person who ran it.
[[nodiscard]] std::string EncodePicture(Document document, PictureFormat format,
                                        std::vector<std::string>* leftOut = nullptr);

}  // namespace StandIn
