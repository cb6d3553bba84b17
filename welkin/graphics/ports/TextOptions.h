// How a port places, shortens, colours and measures text.
#pragma once

#include <cstdint>

namespace Welkin {

// The values are those of the layout language.
enum ETextAlign : std::int32_t {
    kAlign_Default = 0,
    kAlign_Left = 1,
    kAlign_Top = 1,
    kAlign_Center = 2,
    kAlign_Right = 3,
    kAlign_Bottom = 3,
    kAlign_Full = 4,  // Drawn like left or top.
};

// Where the ellipsis goes. The values are those of the layout language.
enum ETextTrim : std::int32_t {
    kTrim_None = 0,
    kTrim_Start = 1,
    kTrim_Middle = 2,
    kTrim_End = 3,
};

// Where a given point lies on a line of text. The line is the text with its external leading.
enum class TextReference : std::int32_t { kLineTop, kTextTop, kCenter, kBaseline, kTextBottom, kLineBottom };

// A sum of kText_ bits; others are ignored. Of the colour bits the lowest decides; without one, the font's colour.
using TextOptions = std::uint32_t;
inline constexpr TextOptions kText_Plain = 0;
inline constexpr TextOptions kText_Disabled = 0x2;       // The theme's disabled text colour.
inline constexpr TextOptions kText_Wrap = 0x4;           // For MeasureTextBox; a box is always drawn wrapped.
inline constexpr TextOptions kText_PaintColor = 0x8;     // The colour of the port's current paint.
inline constexpr TextOptions kText_PenColor = 0x10;      // The colour of the port's current pen.
inline constexpr TextOptions kText_Mnemonic = 0x20;      // "&" underlines the next character.
inline constexpr TextOptions kText_HideMnemonic = 0x40;  // With kText_Mnemonic: drop the "&", but draw no underline.

// In view units.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    double maxCharWidth = 0;
};

}  // namespace Welkin
