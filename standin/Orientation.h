// Cameras store a picture as the sensor saw it, with a tag that says how to turn it upright.
#pragma once

#include <string_view>

#include "standin/Document.h"

namespace StandIn {

// The orientation, 1 (upright) to 8, that a TIFF file's first directory gives; 1 when it has none or the bytes are no
// TIFF. PNG and JPEG carry theirs in the Exif block, which their readers apply.
[[nodiscard]] int FindOrientation(std::string_view file);

[[nodiscard]] Document TurnUpright(Document document, int orientation);

// Makes the camera data, the XMP packet and a JPEG's APP13 resources say upright, as the pixels, now `width` x
// `height`, are once turned from `orientation`: the Exif block as Exif::SetUpright does, and the packet and its
// extension alike, their tiff:Orientation, as an attribute or an element, set to 1, their subject area and location
// moved as the Exif block's, and their record of the width and height and their resolution across and down, of the
// picture and of the focal plane, swapped after a quarter turn. The APP13 resources lose their thumbnail, with a line
// in the metadata's, and swap their resolution across and down after a quarter turn. Pixels that were not turned (1, or
// a value out of range) leave all as they were, whatever orientation the packet names.
void SetUpright(Metadata& metadata, int orientation, int width, int height);

// The document turned upright as its Exif block says, with the camera data and the XMP packet then saying upright:
// for PNG and JPEG, which keep the orientation there.
[[nodiscard]] Document UprightByItsCameraData(Document document);

}  // namespace StandIn
