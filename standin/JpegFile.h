// JPEG files through libjpeg-turbo, with their colour profile, camera data, XMP packet and how coarsely they were
// compressed. Failures throw Error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standin/Document.h"
#include "standin/Text.h"

namespace StandIn {

class FileInMemory;

[[nodiscard]] bool IsJpeg(std::string_view file);

// Whether the `count` bytes that libjpeg passed over as stray before `marker` in `stream`, a whole JPEG stream from its
// start, are what an encoder may leave after the last block of a sequential picture: zeros before the end marker.
// (libjpeg passes over 0xFF fill before a marker without a word.) Any others may be coded data that a damaged scan
// left over, from which libjpeg then made the picture up: bytes that are not zeros, stray bytes before a restart
// marker or between scans, and any after the scans of a progressive picture, where no encoder puts them.
[[nodiscard]] bool IsJpegPadding(std::string_view stream, int marker, size_t count);

// Reads the rest of a JPEG whose signature has been read, segment by segment, into `file`, and passes over what
// DecodeJpeg takes nothing of, judged from the bytes before: the body of a segment that nothing keeps, or that comes
// past the host's limit for its kind or after profile chunks that do not fit together, and what follows the
// picture, but for its first byte that is not padding. Those read as zeros, and the file reads as it did.
void ReadJpeg(FileInMemory& file);

// Gray8, RGB8 or CMYK8, turned upright as its Exif block says, and that block then set upright. CMYK counts light, as
// the host does, whether the file stores ink (plain) or light (marked so by an Adobe segment). The resolution comes
// from the JFIF segment, else from the Exif block, else is 72 pixels per inch. Refused as damaged: a file whose
// declared size is more than its bytes can code, and one whose pixels are cut short or corrupt, or whose scans leave
// coded data over (see IsJpegPadding); the rows are made only as they are read. Refused as having more scans than the
// host reads: a progressive file of more than 500, or of more than its bytes can justify going over the picture.
// Arithmetic coding, lossless coding, 12-bit samples and components other than 1, 3 and 4 are refused as a kind that
// the host cannot read. The IPTC block (APP13) and the comments are kept as stored, and the XMP packet's extension
// whole. A colour profile whose chunks do not fit together is left out, and so is an extension that its parts do not
// make whole, with the main packet's pointer to it; the metadata says so, and names what the file holds after the
// picture's end (a motion photo's video, the pictures of an MPF index), which a file written by the host does not hold.
[[nodiscard]] Document DecodeJpeg(std::string_view file, SizeCheck checkSize = nullptr);

// The document must be in Gray8, RGB8 or CMYK8, without transparency. It is compressed at the quality that its
// `metadata.jpeg` gives, else at 92, and colour with that chroma sampling when it gives three components, else 4:2:0;
// where the quality's table for a component would be coarser at any frequency than the one it gives, with that one.
// CMYK is stored as light with an Adobe segment, as common readers expect. The colour profile is written only if it
// describes the document's colour space, and the Exif block as the document holds it, its resolution and orientation
// those of the pixels as they are; one that a segment cannot hold loses its thumbnail, then its maker note, or else
// is left out, and an XMP packet that needs more than one is left out, which `leftOut` then says. The packet's
// extension follows in segments of its own, which the main packet names by their digest. The IPTC block and the
// comments follow as they were stored.
// What of the metadata is left out is said in `leftOut`.
[[nodiscard]] std::string EncodeJpeg(const Document& document, std::vector<std::string>* leftOut = nullptr);

}  // namespace StandIn
