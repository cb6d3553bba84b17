// Lets a test stand between a loaded module and the system functions that it calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "welkin/runtime/base/Win32.h"

namespace Testing {

template <class T>
T* InModule(HMODULE module, size_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

// Points the module's import of a system function at the replacement, for as long as the module stays loaded.
template <class Function>
void RedirectImport(HMODULE module, const wchar_t* library, const char* name, Function* replacement) {
    const auto original = reinterpret_cast<uintptr_t>(::GetProcAddress(::GetModuleHandleW(library), name));
    const auto* headers = InModule<IMAGE_NT_HEADERS>(module, InModule<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* import = InModule<IMAGE_IMPORT_DESCRIPTOR>(module, imports); import->Name != 0; ++import) {
        for (auto* slot = InModule<uintptr_t>(module, import->FirstThunk); *slot != 0; ++slot) {
            DWORD protection = 0;
            if (*slot == original && ::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
                *slot = reinterpret_cast<uintptr_t>(replacement);
                ::VirtualProtect(slot, sizeof *slot, protection, &protection);
            }
        }
    }
}

}  // namespace Testing
