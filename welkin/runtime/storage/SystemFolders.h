// Where the system keeps things. Each path ends in a backslash; failures throw CSystemError.
#pragma once

#include <string>

namespace Welkin {

enum class FolderKind {
    Current = 0,
    System = 1,
    Temporary = 2,
    Scratch = 3,  // the temporary folder, as is Cache
    Cache = 4,
    Desktop = 5,
    Documents = 6,
    Windows = 7,
    ApplicationData = 8,
    ProgramFiles = 9,
    CommonProgramFiles = 10,
    LocalApplicationData = 11,
    CommonApplicationData = 12,
    ProgramFilesX86 = 13,
    CommonProgramFilesX86 = 14,
};

constexpr bool IsTemporaryKind(FolderKind kind) {
    return kind >= FolderKind::Temporary && kind <= FolderKind::Cache;
}

// A shell folder that is missing is created.
std::wstring GetFolderPathOfKind(FolderKind kind);

std::wstring GetCurrentDirectoryPath();
std::wstring GetSystemDirectoryPath();
std::wstring GetTempDirectoryPath();
std::wstring GetWindowsDirectoryPath();

enum class IfMissing { Fail, Create };

// Throws ERROR_PATH_NOT_FOUND when the shell has no such folder.
std::wstring GetSpecialFolderPath(int csidl, IfMissing ifMissing);

int CountLogicalDrives();

}  // namespace Welkin
