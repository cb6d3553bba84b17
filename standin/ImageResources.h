// The image resources that a JPEG's APP13 segments hold, and a TIFF in a tag of its own (34377). Of them the host reads
// and writes one, the IPTC data, which a TIFF also holds in another tag (33723), and turns two, the thumbnail and the
// resolution. Every length is checked against the bytes, so hostile segments yield less, never a read outside them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace StandIn {

// The resources of APP13 segments, each as a JPEG stores it after its length, joined in their order as readers join
// them, without the name that opens each, as a TIFF holds them; a segment of another kind is passed over.
[[nodiscard]] std::string JoinedResources(const std::vector<std::string>& segments);

// APP13 segments that hold the resources, each within the 65533 bytes that a segment holds.
[[nodiscard]] std::vector<std::string> SegmentsOfResources(std::string_view resources);

struct IptcOfSegments {
    std::string iptc;          // the IPTC records as stored, empty when the segments hold none
    bool holdsOthers = false;  // resources beside it, or segments that hold no resources
    bool foreign = false;      // segments of another kind than resources, which a TIFF does not hold
};

// The IPTC data of APP13 segments, each as a JPEG stores it after its length, joined in their order as readers join
// them: the first resource of IPTC data (1028) that they hold.
[[nodiscard]] IptcOfSegments IptcOfResources(const std::vector<std::string>& segments);

// APP13 segments that hold `iptc` as their one resource, each within the 65533 bytes that a segment holds.
[[nodiscard]] std::vector<std::string> ResourcesOfIptc(std::string_view iptc);

// After the picture is turned upright from `orientation` (2 to 8), the resources that draw on it as it was stored, its
// thumbnail, paths, slices and guides, are left out, and after a quarter turn their resolution across and down trade
// places; the segments are then written anew. The names of what went, each once. Segments that do not all read as
// resources stay as they are.
std::vector<std::string> TurnResources(std::vector<std::string>& segments, int orientation);

}  // namespace StandIn
