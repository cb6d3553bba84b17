// TIFF files through libtiff and zlib: the first page of a file read straight into the host's layout, and one page
// written, uncompressed unless the document came from a TIFF that was compressed without loss. Failures throw Error.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "standin/Document.h"
#include "standin/Text.h"

namespace StandIn {

class FileInMemory;

// Classic or big TIFF, in either byte order.
[[nodiscard]] bool IsTiff(std::string_view file);

// Reads what DecodeTiff and OrientationOfTiff look at in a file whose header is being read: the header, the first
// directory and the camera data's, and what tells where the rest lies. A value that the host leaves out for its size
// alone, and that nothing else lies within, is then passed over: it is never held, and reads as zeros.
void ReadTiff(FileInMemory& file);

// The first page as stored, not yet turned upright: Gray8, Gray16, Gray32, RGB8, RGB16, RGB32, CMYK8, CMYK16, Lab8 or
// Lab16 (CIE's or ICC's L*a*b*), with transparency from the first extra sample that the file calls so (else from a
// lone extra sample, or the first of several that it does not describe), samples as the host counts them (16 bits to
// 32768, CMYK by the light it leaves, a* and b* from the middle of their range). Palettes, fewer than 8 bits, floating
// Lab and YCbCr come as RGB8 or, when the file is gray, Gray8; signed and
// complex samples are refused, and so is a palette picture without a usable colour map, as damaged. Besides the
// pixels: the resolution (96 pixels per inch, not stated, when the file gives none or none in a unit), the colour
// profile, the XMP packet, the IPTC data and the image resources, each left out with a line when it is larger than the
// host keeps, the camera data as a classic Exif block also from a big TIFF (its maker note where it stood, if that lies
// within 64 KB, else left out with a line), and the compression when it is lossless.
//
// The size from the header goes to `checkSize` before anything else is done with the pixels. Every size is checked
// against the file before anything is allocated for it: every strip or tile has an offset of its own past the header
// and decodes to no more than its compression can expand its stored bytes, all of them together to no more than the
// file's, and the values of the first directory and of those it points to, each counted once, fit in the file side
// by side; a value that reaches past its end is left out, as libtiff leaves it. The pixels take memory only as they
// decode, and the first strip or tile that fails, whose JPEG stream codes fewer pixels than it holds, or whose JPEG
// data libjpeg had to mend, refuses the file, with libtiff's reason where it gives one.
[[nodiscard]] Document DecodeTiff(std::string_view file, SizeCheck checkSize = nullptr);

// The orientation, 1 (upright) to 8, that the first directory of a classic or big TIFF gives as any whole number;
// 1 when it has none, one out of range, or the bytes are no TIFF.
[[nodiscard]] int OrientationOfTiff(std::string_view file);

// The pages of the file at `path`: the directories that hold a picture, along the links between them, and the
// sub-images that they link. 0 when it is missing or no TIFF that libtiff can open.
[[nodiscard]] int CountTiffPages(const std::filesystem::path& path);

// One page from a document in any mode (Lab as CIE L*a*b*), with the metadata that TIFF holds, compressed as
// `document.metadata.tiff` says. A resolution that is not stated is not written. The camera data's maker note, which
// would move from its place after the page, is left out, which `leftOut` then says.
[[nodiscard]] std::string EncodeTiff(Document document, std::vector<std::string>* leftOut = nullptr);

}  // namespace StandIn
