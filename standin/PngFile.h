// PNG files through libpng and zlib, written for speed: one cheap filter, run-length deflate, and bands of rows
// deflated on all cores into one stream. Failures throw Error.
#pragma once

#include <string>
#include <string_view>

#include "standin/Document.h"
#include "standin/Text.h"

namespace StandIn {

// Here 16-bit samples count to 65535, in this machine's byte order, as in the codecs' buffers.

[[nodiscard]] bool IsPng(std::string_view file);

// Gray8, Gray16, RGB8 or RGB16. Gray with transparency, gray of fewer than 8 bits and palettes come as RGB; a palette
// has transparency only where one of its pixels is not opaque, every other file whenever it stores any. Without a
// resolution in pixels per metre, the file counts as 96 pixels per inch.
[[nodiscard]] Document DecodePng(std::string_view file);

// The document must be in Gray8, Gray16, RGB8 or RGB16.
[[nodiscard]] std::string EncodePng(const Document& document);

}  // namespace StandIn
