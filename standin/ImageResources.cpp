#include "standin/ImageResources.h"

#include <algorithm>
#include <cstdint>

namespace StandIn {
namespace {

using namespace std::string_view_literals;

// What opens every segment of resources, and each resource: its signature, number, name, length and data, the name
// (a length and its characters) and the data each padded to an even length, the numbers big-endian.
constexpr std::string_view kSegmentName = "Photoshop 3.0\0"sv;
constexpr std::string_view kSignature = "8BIM"sv;
constexpr uint16_t kIptcResource = 0x0404;
constexpr size_t kLargestSegmentData = 65533;

uint32_t BigEndian(std::string_view bytes, size_t at, size_t length) {
    uint32_t number = 0;
    for (size_t i = 0; i < length; ++i) {
        number = number << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return number;
}

}  // namespace

std::string JoinedResources(const std::vector<std::string>& segments) {
    std::string resources;
    for (const std::string& segment : segments) {
        if (segment.starts_with(kSegmentName)) {
            resources.append(segment, kSegmentName.size());
        }
    }
    return resources;
}

std::vector<std::string> SegmentsOf(std::string_view resources) {
    std::vector<std::string> segments;
    constexpr size_t kPerSegment = kLargestSegmentData - kSegmentName.size();
    for (size_t at = 0; at < resources.size(); at += kPerSegment) {
        segments.push_back(std::string(kSegmentName) + std::string(resources.substr(at, kPerSegment)));
    }
    return segments;
}

IptcOfSegments IptcOfResources(const std::vector<std::string>& segments) {
    IptcOfSegments found;
    const std::string resources = JoinedResources(segments);
    size_t at = 0;
    while (at + kSignature.size() + 2 + 2 <= resources.size()) {
        const bool signed8Bim = std::string_view(resources).substr(at, kSignature.size()) == kSignature;
        const auto number = static_cast<uint16_t>(BigEndian(resources, at + kSignature.size(), 2));
        const size_t name = at + kSignature.size() + 2;
        const size_t nameBytes = (size_t{static_cast<uint8_t>(resources[name])} + 2) & ~size_t{1};
        const size_t length = name + nameBytes;
        if (length + 4 > resources.size()) {
            break;
        }
        const size_t data = length + 4;
        const uint32_t dataBytes = BigEndian(resources, length, 4);
        if (dataBytes > resources.size() - data) {
            break;
        }
        if (signed8Bim && number == kIptcResource && found.iptc.empty() && dataBytes > 0) {
            found.iptc = resources.substr(data, dataBytes);
        } else {
            found.holdsOthers = true;
        }
        at = data + dataBytes + dataBytes % 2;
    }
    found.holdsOthers = found.holdsOthers || at < resources.size();
    return found;
}

std::vector<std::string> ResourcesOfIptc(std::string_view iptc) {
    std::string resource(kSignature);
    const auto size = static_cast<uint32_t>(iptc.size());
    const char header[] = {static_cast<char>(kIptcResource >> 8),
                           static_cast<char>(kIptcResource & 0xFF),
                           0,
                           0,  // an empty name, padded
                           static_cast<char>(size >> 24),
                           static_cast<char>(size >> 16 & 0xFF),
                           static_cast<char>(size >> 8 & 0xFF),
                           static_cast<char>(size & 0xFF)};
    resource.append(header, sizeof header);
    resource += iptc;
    resource.resize(resource.size() + resource.size() % 2, '\0');
    return SegmentsOf(resource);
}

}  // namespace StandIn
