// The forms of the named attribute readers. Each reader is a constant that lists its keys, most specific first, and
// is called like a function with the default for an element that has none of them:
//
//     const double minimum = ReadSliderMinimum(context, 0.0);
#pragma once

#include <array>

#include "welkin/graphics/theme/ThemeFonts.h"
#include "welkin/layout/attributes/TypedAttributes.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// Unused places are empty.
using AttributeKeys = std::array<std::string_view, 4>;

// The first of the keys that the element has. Failing that, a key that it does not have.
std::string_view ChooseKey(const UlxGeneratorContext& context, const AttributeKeys& keys);

template <class T, auto Get>
class AttributeReader {
public:
    using Value = T;

    template <class... Keys>
    constexpr explicit AttributeReader(const Keys*... keys) : keys_{keys...} {}

    [[nodiscard]] T operator()(const UlxGeneratorContext& context, const T& fallback = {}) const {
        return Get(context, ChooseKey(context, keys_), fallback);
    }

private:
    AttributeKeys keys_;
};

// The integer of an attribute as a code. It may be a number that no enumerator has.
template <class T>
T GetIntAttributeAs(const UlxGeneratorContext& context, std::string_view key, T fallback) {
    const auto value = FindIntAttribute(context, key);
    return value ? static_cast<T>(*value) : fallback;
}

template <class Code>
using CodeReader = AttributeReader<Code, GetIntAttributeAs<Code>>;
using IntReader = AttributeReader<int32_t, GetIntAttribute>;
using BoolReader = AttributeReader<bool, GetBoolAttribute>;
using LengthReader = AttributeReader<double, GetLengthAttribute>;  // whole view units
using NumberReader = AttributeReader<double, GetNumberAttribute>;  // also takes a string such as '0.5'
using TextReader = AttributeReader<CUtf8String, GetStringAttributeWithDefault>;
using IdReader = AttributeReader<CObjID, GetIdAttribute>;

// The theme's font of a kFont_ code.
struct FontReader {
    CodeReader<EFontKind> kind;
    EFontKind fallback = kFont_UI;

    [[nodiscard]] CFontState operator()(const UlxGeneratorContext& context) const;
};

template <class Reader>
struct PointReader {
    using Point = CPointT<typename Reader::Value>;

    Reader x, y;

    [[nodiscard]] Point operator()(const UlxGeneratorContext& context, const Point& fallback = {}) const {
        return {x(context, fallback.x), y(context, fallback.y)};
    }
};

// A length for each side of a box.
struct SidesReader {
    LengthReader left, top, right, bottom;

    [[nodiscard]] CDoubleRect operator()(const UlxGeneratorContext& context, const CDoubleRect& fallback = {}) const;
};

// A 0x00RRGGBB colour, of which each channel that is given replaces the default's, limited to 0..255.
struct ColorReader {
    IntReader red, green, blue;

    [[nodiscard]] uint32_t operator()(const UlxGeneratorContext& context, uint32_t fallback = 0) const;
};

}  // namespace Welkin
