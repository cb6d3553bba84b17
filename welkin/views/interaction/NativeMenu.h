// Edits to the entries of a native menu or menu bar, by position. Failures are ignored.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

struct NativeMenuEntry {
    CObjID id;
    CUtf8String text;
    bool enabled = true;
    bool checked = false;
    HMENU submenu = nullptr;
};

void InsertNativeMenuEntry(HMENU menu, std::uint32_t position, const NativeMenuEntry& entry);
void InsertNativeMenuSeparator(HMENU menu, std::uint32_t position);
// Sets or clears MFS_ bits and keeps the others.
void SetNativeMenuState(HMENU menu, std::uint32_t position, UINT bits, bool on);
void SetNativeMenuText(HMENU menu, std::uint32_t position, const CUtf8String& text);

}  // namespace Welkin
