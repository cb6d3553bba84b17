// Turns "$$$/key=default text" into the text to show. User-interface thread only.
#pragma once

#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

// The string table's text for the key, else the host's, else the default with its escapes decoded. A key keeps its
// first resolution until the services are destroyed. Text that does not begin with "$$$" is left alone, and may be
// passed on any thread.
void LocalizeString(CUtf8String& text);

[[nodiscard]] inline CUtf8String Localized(CUtf8String text) {
    LocalizeString(text);
    return text;
}

// Decodes backslash escapes and caret sequences: "^N" is a line break, "^L" a backslash, "^+00e9" a code point, and
// so on. Unknown ones stay as they are, which lets the parameters "^0", "^1" through.
void DecodeStringEscapes(CUtf8String& text);

}  // namespace Welkin
