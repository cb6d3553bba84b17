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

struct Resource {
    bool signed8Bim = false;
    uint16_t number = 0;
    size_t at = 0;    // of its signature
    size_t data = 0;  // of its data
    uint32_t dataBytes = 0;
    size_t end = 0;  // after its data's padding, which the last resource may lack
};

// The resources of the segments' bodies joined, as far as they read whole, and whether they read to the end.
struct Resources {
    std::vector<Resource> read;
    bool whole = false;
};
Resources ReadResources(std::string_view resources) {
    Resources found;
    size_t at = 0;
    while (at + kSignature.size() + 2 + 2 <= resources.size()) {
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
        found.read.push_back({.signed8Bim = resources.substr(at, kSignature.size()) == kSignature,
                              .number = static_cast<uint16_t>(BigEndian(resources, at + kSignature.size(), 2)),
                              .at = at,
                              .data = data,
                              .dataBytes = dataBytes,
                              .end = data + dataBytes + dataBytes % 2});
        at = found.read.back().end;
    }
    found.whole = at >= resources.size();
    return found;
}

// The bodies of the segments that are resources, joined in their order; `foreign` says whether any was not.
std::string JoinedResources(const std::vector<std::string>& segments, bool& foreign) {
    std::string resources;
    for (const std::string& segment : segments) {
        if (segment.starts_with(kSegmentName)) {
            resources.append(segment, kSegmentName.size());
        } else {
            foreign = true;
        }
    }
    return resources;
}

}  // namespace

std::string JoinedResources(const std::vector<std::string>& segments) {
    bool foreign = false;
    return JoinedResources(segments, foreign);
}

std::vector<std::string> SegmentsOfResources(std::string_view resources) {
    std::vector<std::string> segments;
    constexpr size_t kPerSegment = kLargestSegmentData - kSegmentName.size();
    for (size_t at = 0; at < resources.size(); at += kPerSegment) {
        segments.push_back(std::string(kSegmentName).append(resources.substr(at, kPerSegment)));
    }
    return segments;
}

IptcOfSegments IptcOfResources(const std::vector<std::string>& segments) {
    IptcOfSegments found;
    const std::string resources = JoinedResources(segments, found.foreign);
    const Resources read = ReadResources(resources);
    for (const Resource& resource : read.read) {
        if (resource.signed8Bim && resource.number == kIptcResource && found.iptc.empty() && resource.dataBytes > 0) {
            found.iptc = resources.substr(resource.data, resource.dataBytes);
        } else {
            found.holdsOthers = true;
        }
    }
    found.holdsOthers = found.holdsOthers || found.foreign || !read.whole;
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
    return SegmentsOfResources(resource);
}

std::vector<std::string> TurnResources(std::vector<std::string>& segments, int orientation) {
    constexpr uint16_t kResolutionInfo = 0x03ED;
    constexpr size_t kResolutionBytes = 8;  // across, then down: a fixed-point number and two units
    constexpr int kFirstQuarterTurn = 5;
    // What draws on the picture as it was stored, by the numbers of its resources, first to last.
    const struct {
        uint16_t first, last;
        const char* name;
    } kUnturned[] = {
        {0x0409, 0x0409, "thumbnail"},  // the older kind
        {0x040C, 0x040C, "thumbnail"},
        {0x07D0, 0x0BB8, "paths"},  // the saved paths, the clipping path's name and the paths' origins
        {0x041A, 0x041A, "slices"},
        {0x0408, 0x0408, "guides"},
    };
    std::vector<std::string> leftOut;
    bool foreign = false;
    const std::string resources = JoinedResources(segments, foreign);
    const Resources read = ReadResources(resources);
    if (foreign || !read.whole) {
        return leftOut;
    }
    std::string kept;
    bool changed = false;
    for (const Resource& resource : read.read) {
        const auto unturned = std::ranges::find_if(kUnturned, [&](const auto& kind) {
            return resource.signed8Bim && resource.number >= kind.first && resource.number <= kind.last;
        });
        if (unturned != std::end(kUnturned)) {
            if (std::ranges::find(leftOut, unturned->name) == leftOut.end()) {
                leftOut.emplace_back(unturned->name);
            }
            changed = true;
            continue;
        }
        std::string whole = resources.substr(resource.at, resource.end - resource.at);
        if (resource.signed8Bim && resource.number == kResolutionInfo && orientation >= kFirstQuarterTurn &&
            resource.dataBytes >= 2 * kResolutionBytes) {
            const auto across = whole.begin() + static_cast<ptrdiff_t>(resource.data - resource.at);
            std::swap_ranges(across, across + kResolutionBytes, across + kResolutionBytes);
            changed = true;
        }
        kept += whole;
    }
    if (changed) {
        segments = SegmentsOfResources(kept);
    }
    return leftOut;
}

}  // namespace StandIn
