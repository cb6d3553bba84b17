/*
 * Answers questions about image resource types from one table, whose rows pair a normal type with
 * its double-resolution twin and give their shared variant. Classification and both conversions
 * use the same search, which accepts either twin, so converting a type that already has the wanted
 * resolution returns it unchanged. The returned pointers refer to string literals and need no
 * freeing.
 */
#include "welkin/runtime/storage/ResourceConversionThunk.h"

#include <algorithm>

namespace Welkin {
namespace {

struct ImageType {
    const char* normal;
    const char* twin;
    int variant;
};

constexpr ImageType kImageTypes[] = {
    {"PNGf", "HNGf", 0}, {"PICn", "HICn", 0}, {"PICr", "HICr", 0}, {"PICi", "HICi", 2},
    {"PICd", "HICd", 2}, {"PICx", "HICx", 2}, {"PICp", "HICp", 4}, {"PIND", "HIND", 6},
};

const ImageType* FindImageType(std::string_view type) {
    for (const ImageType& candidate : kImageTypes) {
        if (type == candidate.normal || type == candidate.twin) {
            return &candidate;
        }
    }
    return nullptr;
}

char ToLowerAscii(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace

std::string_view ResourceConversionThunk::StripPngExtension(std::string_view name) {
    constexpr std::string_view kEnding = ".png";
    // "icon.PNG" has 8 letters, so the stem is 4 and "icon" remains. A name shorter than the
    // ending gets stem 0 and then fails the comparison by its length.
    const size_t stem = name.size() - std::min(name.size(), kEnding.size());
    return std::ranges::equal(name.substr(stem), kEnding, {}, ToLowerAscii) ? name.substr(0, stem) : name;
}

std::optional<IconSlot> ResourceConversionThunk::ClassifyType(std::string_view type) {
    const ImageType* found = FindImageType(type);
    if (!found) {
        return std::nullopt;
    }
    // "PICd" gives resolution 0 and variant 2, "HICd" resolution 1 and variant 2.
    return IconSlot{.resolution = type == found->twin ? 1 : 0, .variant = found->variant};
}

const char* ResourceConversionThunk::ToHighResType(std::string_view type) {
    const ImageType* found = FindImageType(type);
    return found ? found->twin : nullptr;
}

const char* ResourceConversionThunk::ToLowResType(std::string_view type) {
    const ImageType* found = FindImageType(type);
    return found ? found->normal : nullptr;
}

}  // namespace Welkin
