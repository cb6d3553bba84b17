// The image resources that a JPEG's APP13 segments hold, and a TIFF in a tag of its own (34377), among them the IPTC
// data, which a TIFF also holds in another tag (33723). Every length is checked against the bytes, so hostile segments
// yield less, never a read outside them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace StandIn {

// The resources of APP13 segments, each as a JPEG stores it after its length, joined in their order as readers join
// them, without the name that opens each; a segment of another kind is passed over.
[[nodiscard]] std::string JoinedResources(const std::vector<std::string>& segments);

// APP13 segments that hold the resources, each within the 65533 bytes that a segment holds.
[[nodiscard]] std::vector<std::string> SegmentsOf(std::string_view resources);

struct IptcOfSegments {
    std::string iptc;          // the IPTC records as stored, empty when the segments hold none
    bool holdsOthers = false;  // resources beside it
};

// The first resource of IPTC data (1028) that APP13 segments hold.
[[nodiscard]] IptcOfSegments IptcOfResources(const std::vector<std::string>& segments);

// APP13 segments that hold `iptc` as their one resource.
[[nodiscard]] std::vector<std::string> ResourcesOfIptc(std::string_view iptc);

}  // namespace StandIn
