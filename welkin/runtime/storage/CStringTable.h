// The dictionary of localized texts: those of the module's "VStr" resources and every key resolved since.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

class CContainer;

class CStringTable {
public:
    enum class Existing { Keep, Replace };

    // Keys are the bytes between "$$$" and '=', case-sensitive. Null when there is no such key.
    [[nodiscard]] const CUtf8String* Find(std::string_view key) const;
    // False when an existing text was kept.
    bool Insert(std::string_view key, const CUtf8String& text, Existing existing);

    // Reads UTF-16 lines of the form "$$$/key=text", quotes included; big-endian unless a byte-order mark says
    // otherwise. The texts lose one level of backslashes before their escapes are decoded.
    void LoadStringResource(CContainer& resource, Existing existing);

private:
    std::map<std::string, CUtf8String, std::less<>> texts_;
};

// The service. It loads the module's resources when it is created.
CStringTable* GetStringTable(bool create);

}  // namespace Welkin
