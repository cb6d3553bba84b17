#include "welkin/layout/attributes/AttributeReader.h"

#include <algorithm>

#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {

std::string_view ChooseKey(const UlxGeneratorContext& context, const AttributeKeys& keys) {
    const auto found =
        std::ranges::find_if(keys, [&](std::string_view key) { return FindIntAttribute(context, key).has_value(); });
    return found == keys.end() ? keys.front() : *found;
}

CFontState FontReader::operator()(const UlxGeneratorContext& context) const {
    return CDrawTools::GetFont(kind(context, fallback));
}

CDoubleRect SidesReader::operator()(const UlxGeneratorContext& context, const CDoubleRect& fallback) const {
    return {left(context, fallback.left), top(context, fallback.top), right(context, fallback.right),
            bottom(context, fallback.bottom)};
}

uint32_t ColorReader::operator()(const UlxGeneratorContext& context, uint32_t fallback) const {
    const auto channel = [&](const IntReader& read, int shift) {
        const int32_t value = read(context, static_cast<uint8_t>(fallback >> shift));
        return static_cast<uint32_t>(std::clamp(value, 0, 255)) << shift;
    };
    return channel(red, 16) | channel(green, 8) | channel(blue, 0);
}

}  // namespace Welkin
