// What the resource types of images mean to the icon pack, and how their two resolutions pair up.
#pragma once

#include <optional>
#include <string_view>

namespace Welkin {

// The place of one picture among the entries of an image in the icon pack.
struct IconSlot {
    int resolution = 0;  // 0 normal, 1 double
    int variant = 0;     // 0 plain, 2 dimmed, 4 pressed, 6 for dark themes

    bool operator==(const IconSlot&) const = default;
};

class ResourceConversionThunk {
public:
    // The ending is compared without regard to case.
    [[nodiscard]] static std::string_view StripPngExtension(std::string_view name);

    // Nothing for a type that is not an image type.
    [[nodiscard]] static std::optional<IconSlot> ClassifyType(std::string_view type);

    // Either twin may be given. Null for a type that is not an image type.
    [[nodiscard]] static const char* ToHighResType(std::string_view type);
    [[nodiscard]] static const char* ToLowResType(std::string_view type);
};

}  // namespace Welkin
