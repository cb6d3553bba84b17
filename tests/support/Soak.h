// The seeded harnesses run briefly as a rule, and in their long form when QUELLOR_SOAK is 1.
#pragma once

#include <cstdlib>
#include <string_view>

namespace Testing {

inline bool IsSoaking() {
    const char* value = std::getenv("QUELLOR_SOAK");
    return value && std::string_view(value) == "1";
}

// How often a harness repeats its step.
inline int Rounds(int brief, int soaking) {
    return IsSoaking() ? soaking : brief;
}

}  // namespace Testing
