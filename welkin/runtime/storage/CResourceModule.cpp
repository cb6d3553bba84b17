#include "welkin/runtime/storage/CResourceModule.h"

#include "welkin/runtime/storage/CResourceDataProvider.h"

namespace Welkin {
namespace {

using Bytes = std::span<const uint8_t>;

bool AssignOrClear(CBlock& block, std::optional<Bytes> bytes) {
    if (bytes) {
        block.AssignBytes(bytes->data(), 0, bytes->size());
    } else {
        block.Clear();
    }
    return bytes.has_value();
}

// A pass over the resources of one type that counts them and keeps the wanted one.
struct Enumeration {
    std::optional<size_t> wanted;
    size_t count = 0;
    std::optional<Bytes> found;
};

Enumeration Enumerate(const CResourceModule& module, const char* type, std::optional<size_t> wanted) {
    const auto visit = [](HMODULE instance, LPCSTR type, LPSTR name, LONG_PTR state) -> BOOL {
        auto& enumeration = *reinterpret_cast<Enumeration*>(state);
        if (enumeration.count++ == enumeration.wanted) {
            enumeration.found = CResourceModule(instance).FindBytes(type, name);
        }
        return TRUE;
    };
    Enumeration enumeration{.wanted = wanted};
    ::EnumResourceNamesA(module.GetInstance(), type, visit, reinterpret_cast<LONG_PTR>(&enumeration));
    return enumeration;
}

}  // namespace

std::optional<Bytes> CResourceModule::FindBytes(const char* type, const char* name) const {
    HRSRC resource = ::FindResourceA(instance_, name, type);
    if (!resource) {
        return std::nullopt;
    }
    const DWORD size = ::SizeofResource(instance_, resource);
    if (size == 0) {
        return Bytes();
    }
    const void* data = ::LockResource(::LoadResource(instance_, resource));
    if (!data) {
        return std::nullopt;
    }
    return Bytes(static_cast<const uint8_t*>(data), size);
}

bool LoadResourceById(const CResourceModule& module, CBlock& block, const char* type, uint16_t id) {
    return GetResourceDataProvider().LoadIconById(block, type, id) ||
           AssignOrClear(block, module.FindBytes(type, MAKEINTRESOURCEA(id)));
}

bool LoadResourceByName(const CResourceModule& module, CBlock& block, const char* type, const char* name) {
    return GetResourceDataProvider().LoadIconByName(block, type, name) ||
           AssignOrClear(block, module.FindBytes(type, name));
}

size_t CountResources(const CResourceModule& module, const char* type) {
    return Enumerate(module, type, std::nullopt).count;
}

bool LoadNthResource(const CResourceModule& module, CBlock& block, const char* type, size_t index) {
    return AssignOrClear(block, Enumerate(module, type, index).found);
}

}  // namespace Welkin
