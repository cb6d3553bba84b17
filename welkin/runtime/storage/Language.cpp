#include "welkin/runtime/storage/Language.h"

#include <algorithm>
#include <array>

#include "welkin/runtime/storage/Localization.h"
#include "welkin/runtime/storage/ProcessContext.h"

namespace Welkin {
namespace {

constexpr const char* kFallbackLanguage = "en_US";

struct Translation {
    const char* language;
    std::array<uint16_t, 24> windowsLanguages;  // padded with zeros
};

constexpr Translation kTranslations[] = {
    {"ar_AE",
     {0x1, 0x401, 0x801, 0xC01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001, 0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801,
      0x3C01, 0x4001}},
    {"ar_AR", {0x429}},
    {"cs_CZ", {0x405}},
    {"da_DK", {0x6, 0x406}},
    {"de_DE", {0x7, 0x407, 0x807, 0xC07, 0x1007, 0x1407}},
    {"el_GR", {0x8, 0x408}},
    {"es_ES", {0x42D,  0x403,  0x456, 0xA,    0x2C0A, 0x400A, 0x340A, 0x240A, 0x140A, 0x1C0A, 0x300A, 0x440A,
               0x100A, 0x480A, 0x80A, 0x4C0A, 0x180A, 0x3C0A, 0x280A, 0x500A, 0xC0A,  0x40A,  0x380A, 0x200A}},
    {"fi_FI", {0x40B}},
    {"fr_FR", {0xC, 0x40C, 0x80C, 0xC0C, 0x100C, 0x140C, 0x180C}},
    {"he_IL", {0x40D}},
    {"hu_HU", {0x40E}},
    {"it_IT", {0x10, 0x410, 0x810}},
    {"ja_JP", {0x11, 0x411}},
    {"ko_KR", {0x12, 0x412}},
    {"nl_NL", {0x13, 0x413, 0x813}},
    {"no_NO", {0x14, 0x414, 0x814}},
    {"pl_PL", {0x415}},
    {"pt_BR", {0x16, 0x416, 0x816}},
    {"ro_RO", {0x418, 0x8418}},
    {"ru_RU", {0x419, 0x819}},
    {"sv_SE", {0x1D, 0x81D, 0x41D}},
    {"th_TH", {0x41E}},
    {"tr_TR", {0x41F}},
    {"uk_UA", {0x422}},
    {"vi_VI", {0x42A}},
    {"zh_CN", {0x804}},
    {"zh_TW", {0x404, 0xC04, 0x1004, 0x1404}},
};

const char* TranslationFor(uint16_t windowsLanguage) {
    for (const auto& [language, windowsLanguages] : kTranslations) {
        if (windowsLanguage != 0 && std::ranges::count(windowsLanguages, windowsLanguage) > 0) {
            return language;
        }
    }
    return kFallbackLanguage;
}

}  // namespace

CUtf8String GetUILanguage() {
    ProcessContext* process = GetProcessContext();
    return process ? process->GetLanguage() : DetectUILanguage();
}

CUtf8String DetectUILanguage() {
    static const CUtf8String language =
        ChooseUILanguage(Localized("$$$/Welkin/Language=<default>"), ::GetUserDefaultUILanguage());
    return language;
}

CUtf8String ChooseUILanguage(const CUtf8String& setting, uint16_t windowsLanguage) {
    if (setting.CompareCString("<default>", LetterCase::Ignore) == 0) {
        return TranslationFor(windowsLanguage);
    }
    return setting.IsEmpty() ? kFallbackLanguage : setting;
}

double AdjustFontSizeForLanguage(double size) {
    const CUtf8String language = GetUILanguage();
    if (language.StartsWith("ja") || language.StartsWith("ko")) {
        return std::max(size, 11.0);
    }
    return language.StartsWith("zh") ? std::max(size, 12.0) : size;
}

CUtf8String GetDefaultUIFontName() {
    return GetUILanguage().StartsWith("zh_CN") ? "NSimSun-18030" : "Tahoma";
}

}  // namespace Welkin
