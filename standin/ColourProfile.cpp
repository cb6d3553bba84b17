#include "standin/ColourProfile.h"

#include <cstdint>

#include "standin/PictureLimits.h"

namespace StandIn {
namespace {

constexpr size_t kHeaderBytes = 128;
constexpr size_t kSignatureAt = 36;
constexpr std::string_view kSignature = "acsp";
constexpr std::string_view kWhat = "colour profile";

uint32_t SizeField(std::string_view profile) {
    uint32_t size = 0;
    for (size_t i = 0; i < 4; ++i) {
        size = size << 8 | static_cast<uint8_t>(profile[i]);
    }
    return size;
}

}  // namespace

std::string KeptProfile(std::string_view profile, ColorSpace space, std::vector<std::string>& leftOut) {
    if (profile.size() > kLargestKeptMetadata) {
        leftOut.push_back(LeftOutAsTooLarge(kWhat));
        return {};
    }
    if (profile.size() < kHeaderBytes || SizeField(profile) != profile.size() ||
        profile.substr(kSignatureAt, kSignature.size()) != kSignature) {
        leftOut.push_back(LeftOutAsDamaged(kWhat));
        return {};
    }
    if (SpaceOfProfile(profile) != space) {
        leftOut.emplace_back(
            "the file's colour profile describes another colour space than the picture's, and was "
            "left out");
        return {};
    }
    return std::string(profile);
}

}  // namespace StandIn
