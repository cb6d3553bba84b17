/*
 * Finds system folders by asking either the shell, for the kinds in a table, or a Win32 call made
 * for that one folder. Both routes end in AsFolderPath, which gives the results one form, so
 * callers can append a name directly. The shell route also asks the installed process context for
 * an owner window and works without one.
 */
#include "welkin/runtime/storage/SystemFolders.h"

#include <array>
#include <bit>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Win32.h"
#include "welkin/runtime/storage/ProcessContext.h"
#include "welkin/runtime/storage/WidePath.h"
// After Win32.h, which decides how windows.h is included.
#include <shlobj.h>

namespace Welkin {
namespace {

struct ShellFolder {
    FolderKind kind;
    int csidl;
};

// Desktop uses the directory identifier because the plain desktop one means the shell's virtual
// root.
constexpr ShellFolder kShellFolders[] = {
    {FolderKind::Desktop, CSIDL_DESKTOPDIRECTORY},
    {FolderKind::Documents, CSIDL_PERSONAL},
    {FolderKind::ApplicationData, CSIDL_APPDATA},
    {FolderKind::ProgramFiles, CSIDL_PROGRAM_FILES},
    {FolderKind::CommonProgramFiles, CSIDL_PROGRAM_FILES_COMMON},
    {FolderKind::LocalApplicationData, CSIDL_LOCAL_APPDATA},
    {FolderKind::CommonApplicationData, CSIDL_COMMON_APPDATA},
    {FolderKind::ProgramFilesX86, CSIDL_PROGRAM_FILESX86},
    {FolderKind::CommonProgramFilesX86, CSIDL_PROGRAM_FILES_COMMONX86},
};

std::wstring AsFolderPath(std::wstring path) {
    // Slashes are converted first: "C:/Temp/" then already ends in a backslash and does not get a
    // second one.
    SlashesToBackslashes(path);
    EnsureTrailingBackslash(path);
    return path;
}

// For the calls that answer the length they wrote or, when the buffer is too small, the room they need.
template <class Query>
std::wstring QueryFolderPath(Query query) {
    std::wstring path(MAX_PATH + 1, L'\0');
    for (bool fitted = false; !fitted;) {
        const DWORD length = query(path.data(), static_cast<DWORD>(path.size()));
        ThrowLastErrorIf(length);
        // A length that fits excludes the terminator, while a needed size includes it, so only a
        // smaller answer is a complete path. With 261 characters of room, an answer of 300 grows
        // the buffer to 301 and asks again; 299 then fits and the text is trimmed to it.
        fitted = length < path.size();
        path.resize(fitted ? length : length + 1);
    }
    return AsFolderPath(std::move(path));
}

}  // namespace

std::wstring GetFolderPathOfKind(FolderKind kind) {
    for (const ShellFolder& folder : kShellFolders) {
        if (folder.kind == kind) {
            return GetSpecialFolderPath(folder.csidl, IfMissing::Create);
        }
    }
    if (IsTemporaryKind(kind)) {
        return GetTempDirectoryPath();
    }
    if (kind == FolderKind::System) {
        return GetSystemDirectoryPath();
    }
    // A kind that matched nothing above, Current included, ends up with the current directory.
    return kind == FolderKind::Windows ? GetWindowsDirectoryPath() : GetCurrentDirectoryPath();
}

std::wstring GetCurrentDirectoryPath() {
    // This call takes the size before the buffer, the reverse of what QueryFolderPath passes,
    // hence the lambda.
    return QueryFolderPath([](wchar_t* path, DWORD room) { return ::GetCurrentDirectoryW(room, path); });
}

std::wstring GetSystemDirectoryPath() {
    return QueryFolderPath(::GetSystemDirectoryW);
}

std::wstring GetTempDirectoryPath() {
    return QueryFolderPath([](wchar_t* path, DWORD room) { return ::GetTempPathW(room, path); });
}

std::wstring GetWindowsDirectoryPath() {
    return QueryFolderPath(::GetWindowsDirectoryW);
}

std::wstring GetSpecialFolderPath(int csidl, IfMissing ifMissing) {
    ProcessContext* process = GetProcessContext();
    const HWND owner = process ? process->GetShellOwnerWindow() : nullptr;
    std::array<wchar_t, MAX_PATH + 1> path{};
    if (!::SHGetSpecialFolderPathW(owner, path.data(), csidl, ifMissing == IfMissing::Create)) {
        // The shell call reports just success or failure, so one fixed error code stands for every
        // cause.
        throw CSystemError(ERROR_PATH_NOT_FOUND);
    }
    return AsFolderPath(path.data());
}

int CountLogicalDrives() {
    // Each set bit is one drive letter: A, C and D give binary 1101, so 3.
    return std::popcount(::GetLogicalDrives());
}

}  // namespace Welkin
