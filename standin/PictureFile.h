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
#include "standin/PictureLimits.h"
#include "standin/Text.h"

namespace StandIn {

enum class PictureFormat { Png, Jpeg, Tiff };

// By the name's ending, in any case.
[[nodiscard]] std::optional<PictureFormat> FormatOfName(const std::filesystem::path& path);

class FileInMemory;

// Reads the whole file into `file` as LoadPicture reads it: its format's reader passes over what it leaves out.
void ReadPictureFile(FileInMemory& file);

// The picture upright, in the file's own mode. The reader hands the size from the file's header to `checkSize`.
[[nodiscard]] Document LoadPicture(const std::filesystem::path& path, SizeCheck checkSize = nullptr);

// The pages of a picture file, of which LoadPicture reads the first: 1 for a file of one, or of none that can be read.
[[nodiscard]] int CountPages(const std::filesystem::path& path);

// The bytes of a file that keeps as much of the document's depth, transparency and colour space as the format can.
// Each change that the format forces on them (a colour space, a depth, a range, visible transparency, a colour profile
// that would no longer describe the pixels) and each piece of metadata that the file cannot hold gets a line in
// `leftOut` for the person who ran it. A file of another format than JPEG holds the XMP packet's extension merged
// into the main packet.
[[nodiscard]] std::string EncodePicture(Document document, PictureFormat format,
                                        std::vector<std::string>* leftOut = nullptr);

}  // namespace StandIn
