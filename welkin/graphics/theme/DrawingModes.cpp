/*
 * Translates transfer modes, background modes and one-bit patterns into the values GDI takes.
 */
#include "welkin/graphics/theme/DrawingModes.h"

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

GdiMixMode TransferModeToRop2(TransferMode mode) {
    static constexpr std::array kRop2Codes{R2_COPYPEN,    R2_MERGEPEN,    R2_NOTXORPEN, R2_MERGENOTPEN,
                                           R2_NOTCOPYPEN, R2_MERGENOTPEN, R2_XORPEN,    R2_MERGEPEN};
    // The enum value is the index, so the table must keep the order of TransferMode: kInvert, 2,
    // picks R2_NOTXORPEN.
    const auto index = static_cast<std::size_t>(mode);
    return {index < kRop2Codes.size() ? kRop2Codes[index] : R2_COPYPEN, OPAQUE};
}

int ToGdiBackgroundMode(BackgroundMode mode) {
    return mode == BackgroundMode::kOpaque ? OPAQUE : TRANSPARENT;
}

std::array<std::uint16_t, kPatternSize> MakePatternRows(BitPattern pattern) {
    std::uint64_t bits = std::uint64_t{pattern.upperRows} << 32 | pattern.lowerRows;
    std::array<std::uint16_t, kPatternSize> rows{};
    for (std::uint16_t& row : rows) {
        // The low byte holds the row: 0xAA becomes 0xFF55, whose first byte in memory is 0x55.
        row = static_cast<std::uint16_t>(~(bits >> 56));
        bits <<= 8;
    }
    return rows;
}

}  // namespace Welkin
