// How paints, pens and text combine with what lies beneath, and the one-bit patterns they can draw with.
#pragma once

#include <array>
#include <cstdint>

namespace Welkin {

enum class TransferMode : std::uint32_t {
    kCopy,
    kMerge,
    kInvert,  // Black inverts what lies beneath; white leaves it.
    kMergeNot,
    kNotCopy,
    kNotMerge,  // Draws as kMergeNot does.
    kXor,
    kNotMergeNot,  // Draws as kMerge does.
};

// Whether text fills the cells of its characters.
enum class BackgroundMode : std::uint32_t { kTransparent, kOpaque };

struct GdiMixMode {
    int rop2;
    int backgroundMode;
};

// Unknown modes copy.
[[nodiscard]] GdiMixMode TransferModeToRop2(TransferMode mode);
// Unknown modes are transparent.
[[nodiscard]] int ToGdiBackgroundMode(BackgroundMode mode);

// Eight rows of eight pixels, read from each word's most significant bit. A set bit draws the colour, a clear one the
// back colour.
struct BitPattern {
    std::uint32_t upperRows;
    std::uint32_t lowerRows;

    bool operator==(const BitPattern&) const = default;
};

inline constexpr int kPatternSize = 8;
inline constexpr BitPattern kSolidPattern{0xFFFFFFFF, 0xFFFFFFFF};
inline constexpr BitPattern kGreyPattern{0xAA55AA55, 0xAA55AA55};

// The rows of a monochrome bitmap for the pattern: inverted, since GDI draws clear bits in the text colour.
[[nodiscard]] std::array<std::uint16_t, kPatternSize> MakePatternRows(BitPattern pattern);

}  // namespace Welkin
