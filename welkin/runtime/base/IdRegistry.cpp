/*
 * Hands a new name a run of values from its space's counter and answers later requests from the
 * table.
 */
#include "welkin/runtime/base/IdRegistry.h"

namespace Welkin {

IdRegistry& IdRegistry::Get() {
    static IdRegistry registry;
    return registry;
}

CObjID IdRegistry::Make(IdSpace space, const char* name, uint32_t count, uint32_t offset) {
    if (!name || *name == '\0') {
        return {};
    }
    uint32_t& nextFree = nextFree_[static_cast<size_t>(space)];
    // All spaces share one table, so a known name keeps its first value whatever space or count
    // comes later.
    const auto [entry, isNew] = firstValues_.try_emplace(name, nextFree);
    if (isNew) {
        nextFree += count;
    }
    return CObjID::FromValue(entry->second + offset);
}

}  // namespace Welkin
