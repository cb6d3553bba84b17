// Loading of the resources that are embedded in a module.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "welkin/runtime/base/CBlock.h"
#include "welkin/runtime/base/Environment.h"

namespace Welkin {

class CResourceModule {
public:
    explicit CResourceModule(HINSTANCE instance = GetPluginInstance()) : instance_(instance) {}

    [[nodiscard]] HINSTANCE GetInstance() const { return instance_; }

    // The bytes of an entry of the module's own resource directory, valid while the module is loaded. Type and name
    // are ASCII texts or integer resource identifiers.
    [[nodiscard]] std::optional<std::span<const uint8_t>> FindBytes(const char* type, const char* name) const;

private:
    HINSTANCE instance_;
};

// These ask the icon pack first and then the module. An absent resource gives false and an empty block.
bool LoadResourceById(const CResourceModule& module, CBlock& block, const char* type, uint16_t id);
bool LoadResourceByName(const CResourceModule& module, CBlock& block, const char* type, const char* name);

// The module's resources of one type, in the order of its directory; `index` counts from 0.
[[nodiscard]] size_t CountResources(const CResourceModule& module, const char* type);
bool LoadNthResource(const CResourceModule& module, CBlock& block, const char* type, size_t index);

}  // namespace Welkin
