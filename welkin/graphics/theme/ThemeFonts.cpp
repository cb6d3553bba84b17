/*
 * Makes the theme's fonts in layers. A stock or framework font is the base, a translation may then
 * replace its face and size, and the process has the last word. MakeThemeFont takes a kind through
 * these steps in that order.
 */
#include "welkin/graphics/theme/ThemeFonts.h"

#include <algorithm>
#include <array>

#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/storage/Language.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {
namespace {

// Each key carries this text after its equals sign, and a lookup that returns it is read as "keep
// what the base font has".
constexpr const char* kUntranslated = "<default>";
constexpr int kFrameworkFaceMode = 1;

// From kFont_UI on, the kinds come in families of four: plain, bold, italic and bold italic.
constexpr int kStylesPerFamily = 4;

struct FontFamily {
    const char* word;
    int size;
    // No system font is this small.
    bool needsFrameworkFace = false;
};

// The order must follow EFontKind, because a kind finds its family by division. The assertion
// below checks only the count: 2 + 5 * 4 = 22.
constexpr std::array<FontFamily, 5> kFamilies{
    {{"UI", 11}, {"UILarge", 12}, {"UIMedium", 11}, {"UISmall", 10}, {"UIMicro", 9, true}}};
static_assert(kFont_UI + kFamilies.size() * kStylesPerFamily == kFontKindCount);

CFontState StockFont(int which) {
    return CFontState::CFontStateFromHandle(static_cast<HFONT>(::GetStockObject(which)));
}

CFontState MakeFamilyFont(const FontFamily& family, FontStyle style) {
    if (family.needsFrameworkFace || QueryUiFontMode() == kFrameworkFaceMode) {
        return {GetDefaultUIFontName(), static_cast<int>(AdjustFontSizeForLanguage(family.size)), style};
    }
    // The family's size is not used on this path: the stock font keeps its own.
    CFontState font = StockFont(DEFAULT_GUI_FONT);
    if (style != kFontStylePlain) {
        font.SetStyle(style);
    }
    return font;
}

CFontState Translate(const char* word, FontStyle style, const CFontState& base) {
    // The style is not part of the key, so the four styles of a family share one translated face
    // and size.
    const CUtf8String stem = CUtf8String("$$$/private/Welkin/Font/Win/") + word;
    return CreateThemeFont(stem + "/Name=" + kUntranslated, stem + "/Size=" + kUntranslated, style, base);
}

CFontState MakeTranslatedFont(EFontKind kind) {
    if (kind == kFont_System) {
        return Translate("System", kFontStylePlain, StockFont(SYSTEM_FONT));
    }
    if (kind == kFont_Application) {
        return Translate("Application", kFontStylePlain, StockFont(DEFAULT_GUI_FONT));
    }
    // For example, kFont_UISmallItalic is 16, so the index is 14: 14 / 4 = 3 picks UISmall, and 14
    // % 4 = 2 is italic.
    const auto index = static_cast<FontStyle>(kind - kFont_UI);
    const FontFamily& family = kFamilies.at(index / kStylesPerFamily);
    const FontStyle style = index % kStylesPerFamily;
    return Translate(family.word, style, MakeFamilyFont(family, style));
}

}  // namespace

int QueryUiFontMode() {
    const CProcess* process = GetProcess();
    return process ? static_cast<int>(process->GetUiFontMode()) : 0;
}

CFontState CreateThemeFont(const CUtf8String& nameKey, const CUtf8String& sizeKey, FontStyle style,
                           const CFontState& base) {
    const CUtf8String name = Localized(nameKey);
    const CUtf8String sizeText = Localized(sizeKey);
    const bool resized = sizeText != kUntranslated;
    // A translated size below 1 is raised to 1.
    const int size = resized ? std::max(1, sizeText.ToInt()) : base.GetSize();
    if (name != kUntranslated) {
        return {name, size, style};
    }
    // Without a translated face the style argument plays no part, so the base must already have
    // the wanted style, as MakeFamilyFont sees to.
    CFontState font = base;
    if (resized) {
        font.SetSize(size);
    }
    return font;
}

CFontState MakeThemeFont(EFontKind kind) {
    CFontState font = MakeTranslatedFont(kind);
    if (CProcess* process = GetProcess()) {
        process->CustomizeThemeFont(static_cast<std::uint32_t>(kind), font);
    }
    return font;
}

}  // namespace Welkin
