// The kinds of font that the interface is set in, and how each is made.
#pragma once

#include "welkin/graphics/theme/CFontState.h"

namespace Welkin {

// Layout texts name these by their numbers.
enum EFontKind : int {
    kFont_System,
    kFont_Application,
    kFont_UI,
    kFont_UIBold,
    kFont_UIItalic,
    kFont_UIBoldItalic,
    kFont_UILarge,
    kFont_UILargeBold,
    kFont_UILargeItalic,
    kFont_UILargeBoldItalic,
    kFont_UIMedium,
    kFont_UIMediumBold,
    kFont_UIMediumItalic,
    kFont_UIMediumBoldItalic,
    kFont_UISmall,
    kFont_UISmallBold,
    kFont_UISmallItalic,
    kFont_UISmallBoldItalic,
    kFont_UIMicro,
    kFont_UIMicroBold,
    kFont_UIMicroItalic,
    kFont_UIMicroBoldItalic,
};

inline constexpr int kFontKindCount = kFont_UIMicroBoldItalic + 1;

// 0 when fonts derive from the system's GUI font, 1 when they use the framework's own face.
[[nodiscard]] int QueryUiFontMode();

// The base font with the face, the size or both replaced by what a translation gives for the two text keys.
[[nodiscard]] CFontState CreateThemeFont(const CUtf8String& nameKey, const CUtf8String& sizeKey, FontStyle style,
                                         const CFontState& base);

// The font of a kind, as translated and as customised by the process.
[[nodiscard]] CFontState MakeThemeFont(EFontKind kind);

}  // namespace Welkin
