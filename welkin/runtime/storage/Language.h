// The user-interface language, and the font rules that follow from it. User-interface thread only.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

// The process's language, such as "en_US"; without a process, the detected one.
CUtf8String GetUILanguage();
// The language that the string table names, else the one that suits the user's Windows. Worked out once.
CUtf8String DetectUILanguage();
// The step behind that: `setting` unless it is "<default>", else the translation for a Windows language identifier.
CUtf8String ChooseUILanguage(const CUtf8String& setting, uint16_t windowsLanguage);

// In points: at least 11 for Japanese and Korean, at least 12 for Chinese.
double AdjustFontSizeForLanguage(double size);
CUtf8String GetDefaultUIFontName();

}  // namespace Welkin
