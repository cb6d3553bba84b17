// The theme's palette at the four levels of brightness.
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/graphics/theme/HostLook.h"

namespace Welkin {
namespace {

// From the lightest interface to the darkest.
using Shades = std::array<CColor, 4>;

// A colour is the first of these that applies.
struct ColorRule {
    std::optional<int> sameAs{};
    std::optional<Shades> shades{};
    std::optional<int> systemColor{};
    // Glaring, so that a level nobody designed for is noticed.
    CColor otherwise = 0xFF0000;
};

constexpr ColorRule ByLevel(const Shades& shades, std::optional<int> systemColor = std::nullopt) {
    return {.shades = shades, .systemColor = systemColor};
}

constexpr ColorRule System(int systemColor) {
    return {.systemColor = systemColor};
}

constexpr ColorRule SameAs(int number) {
    return {.sameAs = number};
}

constexpr ColorRule Always(CColor color) {
    return {.otherwise = color};
}

constexpr int kLightColor = 7;
constexpr ColorRule kBlueLight = ByLevel({0xB3CBE7, 0x8AA3C1, 0x50667C, 0x314960}, COLOR_3DLIGHT);

constexpr auto kColors = std::to_array<ColorRule>({
    ByLevel({0xF0F0F0, 0xB8B8B8, 0x535353, 0x323232}, COLOR_BTNFACE),    // 1: face of dialogs and controls
    ByLevel({0xE8E8E8, 0xB0B0B0, 0x4D4D4D, 0x2B2B2B}, COLOR_WINDOW),     // 2: content background
    System(COLOR_APPWORKSPACE),                                          // 3: workspace
    Always(kBlackColor),                                                 // 4: black
    System(COLOR_3DDKSHADOW),                                            // 5: dark shadow
    System(COLOR_BTNSHADOW),                                             // 6: shadow
    ByLevel({0xBFBFBF, 0x8F8F8F, 0x333333, 0x474747}, COLOR_3DLIGHT),    // 7: light
    System(COLOR_BTNHIGHLIGHT),                                          // 8: highlight
    ByLevel({0x545454, 0x383838, 0xD6D6D6, 0xADADAD}, COLOR_BTNTEXT),    // 9: control text
    System(COLOR_HIGHLIGHTTEXT),                                         // 10: selected text
    ByLevel({0xA8A8A8, 0x808080, 0x878787, 0x737373}, COLOR_GRAYTEXT),   // 11: disabled text
    ByLevel({0x1E76E3, 0x1473E6, 0x1473E7, 0x0F64D2}, COLOR_HIGHLIGHT),  // 12: selection
    ByLevel({0xB1CCEE, 0xB7D3EA, 0x3A7AB8, 0x2871AF}),                   // 13
    SameAs(57),                                                          // 14: dividers
    SameAs(6),                                                           // 15: frames and popup items
    ByLevel({0x4B4B4B, 0x424242, 0xF0F0F0, 0xE1E1E1}),                   // 16: selected tab text
    ByLevel({0x4B4B4B, 0x424242, 0xA0A0A0, 0xE1E1E1}),                   // 17: other tab text
    SameAs(16),                                                          // 18
    SameAs(17),                                                          // 19
    ByLevel({0xCCCCCC, 0x949494, 0x383838, 0x212121}),                   // 20: tab frames and separators
    ByLevel({0xE3E3E3, 0xABABAB, 0x424242, 0x262626}),                   // 21: tab bar
    ByLevel({0xF0F0F0, 0xB8B8B8, 0x535353, 0x323232}),                   // 22: selected tab
    ByLevel({0xADADAD, 0x878787, 0x7D7D7D, 0x7D7D7D}),                   // 23: push buttons
    ByLevel({0xADADAD, 0x878787, 0x7D7D7D, 0x7D7D7D}),                   // 24: push buttons
    ByLevel({0x4B4B4B, 0x4B4B4B, 0xE1E1E1, 0xE1E1E1}),                   // 25: push buttons
    ByLevel({0x4B4B4B, 0x4B4B4B, 0xE1E1E1, 0xE1E1E1}),                   // 26: push buttons
    ByLevel({0xE6E6E6, 0xADADAD, 0x9E9E9E, 0x3D3D3D}),                   // 27
    ByLevel({0x1E76E3, 0x1473E6, 0x1473E7, 0x0F64D2}),                   // 28: push buttons
    ByLevel({0xE0E0E0, 0xADADAD, 0x5E5E5E, 0x474747}),                   // 29: push buttons
    ByLevel({0x292929, 0x0F0F0F, 0xF0F0F0, 0xE1E1E1}),                   // 30: labels, fields and lists
    ByLevel({0xFAFAFA, 0xDCDCDC, 0x323232, 0x323232}),                   // 31: pressed push-button text
    ByLevel({0xFCFCFC, 0xD1D1D1, 0x454545, 0x323232}),                   // 32: check boxes and radio buttons
    ByLevel({0xB1B1B1, 0x9D9D9D, 0x808080, 0x707070}),                   // 33: check boxes and radio buttons
    ByLevel({0x303030, 0x404040, 0x383838, 0x242424}),                   // 34: check boxes and radio buttons
    ByLevel({0x303030, 0x404040, 0x727272, 0x666666}),                   // 35: check boxes and radio buttons
    ByLevel({0xF0F0F0, 0xB8B8B8, 0x4D4D4D, 0x323232}),                   // 36: check boxes and radio buttons
    ByLevel({0xB5B5B5, 0x858585, 0x6F6F6F, 0x707070}),                   // 37: check boxes and radio buttons
    ByLevel({0x6C6C6C, 0x535353, 0xB3B3B3, 0xCCCCCC}),                   // 38: check boxes and radio buttons
    ByLevel({0x303030, 0x404040, 0x878787, 0x707070}),                   // 39: check boxes and radio buttons
    ByLevel({0xB5B5B5, 0x858585, 0x707070, 0x707070}),                   // 40: check boxes and radio buttons
    ByLevel({0xFFFFFF, 0xFFFFFF, 0x3F3F3F, 0x323232}),                   // 41: check boxes and radio buttons
    ByLevel({0x1E76E3, 0x1473E6, 0x1473E7, 0x0F64D2}),                   // 42: check boxes and radio buttons
    ByLevel({0xFCFCFC, 0xD1D1D1, 0x454545, 0x292929}),                   // 43: button fill
    ByLevel({0xCCCCCC, 0x949494, 0x666666, 0x474747}),                   // 44: button outline
    ByLevel({0xBFBFBF, 0x808080, 0x363636, 0x1F1F1F}),                   // 45: pressed button fill
    ByLevel({0xB3B3B3, 0x7A7A7A, 0x636363, 0x3E3E3E}),                   // 46: pressed button outline
    ByLevel({0xFAFAFA, 0xBDBDBD, 0x4D4D4D, 0x292929}),                   // 47: disabled button fill
    ByLevel({0xE0E0E0, 0x9E9E9E, 0x5E5E5E, 0x474747}),                   // 48: disabled button outline
    ByLevel({0x787878, 0x616161, 0xCCCCCC, 0xCCCCCC}),                   // 49: popup chevron
    ByLevel({0x1E76E3, 0x1473E6, 0x1473E7, 0x0F64D2}),                   // 50: focused button outline
    ByLevel({0xEEEEEE, 0xEEEEEE, 0xEEEEEE, 0xEEEEEE}),                   // 51
    ByLevel({0xCCCCCC, 0x8F8F8F, 0x757575, 0x575757}),                   // 52: slider track
    ByLevel({0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0}),                   // 53: slider thumb
    ByLevel({0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0}),                   // 54
    ByLevel({0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0}),                   // 55
    ByLevel({0xA4A4A4, 0xA4A4A4, 0x212121, 0x212121}),                   // 56: slider thumb outline
    ByLevel({0xD9D9D9, 0x999999, 0x3E3E3E, 0x262626}),                   // 57: preview background and dividers
    ByLevel({0xADADAD, 0x808080, 0x7A7A7A, 0x666666}),                   // 58
    ByLevel({0xDEDEDE, 0xADADAD, 0x666666, 0x3E3E3E}),                   // 59
    ByLevel({0x787878, 0x787878, 0xCCCCCC, 0xADADAD}),                   // 60: angle dial
    ByLevel({0xF2F2F2, 0xBABABA, 0x4A4A4A, 0x262626}),                   // 61: scroll-bar background
    ByLevel({0xF2F2F2, 0xBABABA, 0x505050, 0x2C2C2C}),                   // 62: scroll bars
    ByLevel({0xCCCCCC, 0x949494, 0x696969, 0x3E3E3E}),                   // 63: scroll-bar thumb
    ByLevel({0x787878, 0x787878, 0xCCCCCC, 0xA1A1A1}),                   // 64: scroll-bar arrows
    ByLevel({0xBFBFBF, 0xA1A1A1, 0x3B3B3B, 0x1A1A1A}),                   // 65
});
static_assert(kColors.size() == kThemeColors.count);

}  // namespace

CColor CDrawTools::MakeColor(int number) {
    const bool blue = number == kLightColor && UsesBlueHighlight();
    const ColorRule& rule = blue ? kBlueLight : kColors.at(kThemeColors.IndexOf(number));
    if (rule.sameAs) {
        return GetColor(*rule.sameAs);
    }
    if (const auto level = static_cast<std::size_t>(QueryUiBrightness()); rule.shades && level < rule.shades->size()) {
        return (*rule.shades)[level];
    }
    if (rule.systemColor) {
        return ColorRefToColor(::GetSysColor(*rule.systemColor)) & ~kTransparencyMask;
    }
    return rule.otherwise;
}

}  // namespace Welkin
