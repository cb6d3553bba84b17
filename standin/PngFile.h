// PNG files through libpng and zlib, written for speed: one cheap filter, run-length deflate, and bands of rows
// deflated on all cores into one stream. Failures throw Error.
#pragma once

#include <string>
#include <string_view>

#include "standin/Document.h"
#include "standin/Text.h"

namespace StandIn {

class FileInMemory;

// Here 16-bit samples count to 65535, in this machine's byte order, as in the codecs' buffers.

[[nodiscard]] bool IsPng(std::string_view file);

// Reads the rest of a PNG whose signature has been read, chunk by chunk, into `file`, walking the chunks as DecodePng
// does. The data of an ancillary chunk of which, given the chunks before it, DecodePng takes nothing but its length and
// whether its checksum holds, is passed over: one that nothing reads, text past the total that the host keeps, a
// profile, camera data or XMP packet after the first. So is what follows the part that tells DecodePng to leave out a
// profile or compressed or international text larger than it keeps, which is read and inflated a piece at a time. The
// checksum is proven as the data goes by, and the chunk then ends with the checksum of what was read and the zeros
// that stand for the rest, or with a wrong one, so that the chunk reads as it did; a chunk read whole whose checksum
// is wrong is let go of so.
void ReadPng(FileInMemory& file);

// Gray8, Gray16, RGB8 or RGB16, as the file is gray or colour: gray of fewer than 8 bits comes as Gray8, and
// palettes as RGB. Alpha and a transparent colour both give transparency, except that a palette has it only where one
// of its pixels is not opaque. Without a resolution in pixels per metre, the file counts as 96 pixels per inch. The
// metadata holds the file's colour profile, camera data (eXIf) and XMP packet (iTXt), its gAMA, cHRM and sRGB, text
// chunks and tIME as stored, and its background colour; the pixels come upright, and the camera data then says so.
// Metadata larger than any real one is left out, and the metadata says so; other text is not inflated. Refused as
// damaged: a critical chunk up to the end of the pixels whose checksum is wrong, a pixel whose index has no entry in
// the palette, and a chunk where none may stand (any before IHDR, a second IHDR, a palette after the pixels, a
// critical chunk of a kind that the format does not know); an ancillary chunk whose checksum is wrong is passed over,
// as is other damage after the pixels. A tRNS chunk of more opacities than the palette has entries, or one before the
// palette, gives those of the entries.
// Nothing is allocated for more than the file can hold: a chunk that claims more than the rest of the file ends it, a
// chunk of metadata gets no more room than its own data can inflate to, pixel data that cannot inflate to the rows
// that the header declares is damage, and the rows are made only as far as they are read.
[[nodiscard]] Document DecodePng(std::string_view file, SizeCheck checkSize = nullptr);

// The document must be in Gray8, Gray16, RGB8 or RGB16. Its profile is written where it describes gray or RGB as
// the file's colour type does, and so is its background colour; its text chunks and tIME before the pixels.
[[nodiscard]] std::string EncodePng(const Document& document);

}  // namespace StandIn
