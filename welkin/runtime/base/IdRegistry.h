// The table behind CObjID: every name that was ever asked for, and the next free value of each ID space.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "welkin/runtime/base/CObjID.h"

namespace Welkin {

enum class IdSpace { General, Command, Menu };

class IdRegistry {
public:
    // The one that all named IDs come from. It is made on first use, so static initializers may call it.
    static IdRegistry& Get();

    // See MakeGeneralId.
    CObjID Make(IdSpace space, const char* name, uint32_t count, uint32_t offset);

private:
    std::unordered_map<std::string, uint32_t> firstValues_;
    std::array<uint32_t, 3> nextFree_{65536, 32768, 16000};  // by IdSpace
};

}  // namespace Welkin
