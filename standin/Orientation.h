// Cameras store a picture as the sensor saw it, with a tag that says how to turn it upright.
#pragma once

#include <string_view>

#include "standin/Document.h"

namespace StandIn {

// The Exif orientation, 1 (upright) to 8, of a JPEG or TIFF file's bytes; 1 when it has none.
[[nodiscard]] int FindOrientation(std::string_view file);

[[nodiscard]] Document TurnUpright(Document document, int orientation);

}  // namespace StandIn
