/*
 * Finds the module's file and folder, and keeps preferences in the registry or in a file.
 * ReadPreferences and WritePreferences choose the store and turn every exception of the helpers
 * into a false answer, so the helpers simply throw on failure. Bytes pass through unchanged, with
 * no look at their meaning.
 */
#include "welkin/runtime/process/CProcess.h"

#include <string>

#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/storage/CFile.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/runtime/storage/WholeFile.h"

namespace Welkin {

namespace {

// The longest path that Windows can report.
constexpr DWORD kMaxModulePath = 32768;

// Throws when the key or the value is missing. An empty value leaves the container untouched, so
// the caller must have cleared it.
void ReadRegistryValue(const PreferencesLocation& location, CMemoryContainer& data) {
    const std::wstring path = Localized(location.keyPath).ToWString();
    const std::wstring name = Localized(location.valueName).ToWString();
    UniqueRegistryKey key;
    ThrowIfSystemError(::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, key.Put()));
    DWORD size = 0;
    // Without a buffer the call only reports the size in bytes.
    ThrowIfSystemError(::RegQueryValueExW(key.Get(), name.c_str(), nullptr, nullptr, nullptr, &size));
    if (size > 0) {
        data.SetLength(size);
        ThrowIfSystemError(::RegQueryValueExW(key.Get(), name.c_str(), nullptr, nullptr, data.Bytes().data(), &size));
        // The second query sets size to the bytes it really copied. If the value shrank from 100
        // to 80 bytes between the calls, the tail of 20 is cut off here; if it grew, the query
        // fails and throws.
        data.SetLength(size);
    }
}

// Answers whether there was anything to write.
bool WriteRegistryValue(const PreferencesLocation& location, std::span<const uint8_t> bytes) {
    const std::wstring path = Localized(location.keyPath).ToWString();
    const std::wstring name = Localized(location.valueName).ToWString();
    UniqueRegistryKey key;
    // Opens the key, or creates it when it is missing, even if no value follows.
    ThrowIfSystemError(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_ALL_ACCESS, nullptr, key.Put(), nullptr));
    if (bytes.empty()) {
        return false;
    }
    const auto size = static_cast<DWORD>(bytes.size());
    ThrowIfSystemError(::RegSetValueExW(key.Get(), name.c_str(), 0, REG_BINARY, bytes.data(), size));
    return true;
}

}  // namespace

CFile CProcess::GetModuleFile() const {
    std::wstring path(kMaxModulePath, L'\0');
    // The call returns the length without the terminator, so this trims the buffer to the path. On
    // failure it returns 0 and the path becomes empty.
    path.resize(::GetModuleFileNameW(GetPluginInstance(), path.data(), kMaxModulePath));
    return CFile(CUtf8String::FromWString(path));
}

CDirectory CProcess::GetModuleFolder() const {
    return GetModuleFile().GetParent();
}

CDirectory CProcess::GetPreferencesFolder() {
    return CDirectory(FolderKind::ApplicationData);
}

bool CProcess::ReadPreferences(const PreferencesLocation& location, CMemoryContainer& data) {
    data.SetLength(0);
    try {
        if (location.store == PreferencesLocation::Store::kRegistry) {
            ReadRegistryValue(location, data);
        } else {
            data = ReadWholeFile(CFile(GetPreferencesFolder(), location.fileName, IfMissing::Fail));
        }
    } catch (...) {
        // A read that fails halfway may already have sized the container, so it is emptied again.
        data.SetLength(0);
    }
    return data.GetLength() > 0;
}

bool CProcess::WritePreferences(const PreferencesLocation& location, const CMemoryContainer& data) {
    try {
        if (location.store == PreferencesLocation::Store::kRegistry) {
            return WriteRegistryValue(location, data.Bytes());
        }
        if (data.GetLength() == 0) {
            return false;
        }
        ReplaceWholeFile(GetPreferencesFolder(), Localized(location.fileName), data);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Welkin
