#include "standin/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <tuple>
#include <utility>

namespace StandIn {

namespace {

constexpr DWORD kLargestWrite = DWORD{1} << 30;
// Drafts tried beside a file before giving up: one for each run of the same process id that writes it at once.
constexpr int kDraftAttempts = 100;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The system's own words for its last error, on one line.
std::string LastErrorText() {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, ::GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason(text, length);
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.')) {
        reason.pop_back();
    }
    return reason.empty() ? "the system refused" : ToUtf8(reason);
}

// Opens a file or a folder that exists, through its links, for nothing more than its attributes.
FileHandle OpenExisting(const std::filesystem::path& path) {
    return FileHandle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Where a file that exists lies at last, through any symbolic links; otherwise the path as it is. A link that names
// no file is refused, since a rename would put a plain file in its place.
std::filesystem::path FinalPath(const std::filesystem::path& path) {
    constexpr DWORD kForm = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const FileHandle file = OpenExisting(path);
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD missing = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if ((missing == ERROR_FILE_NOT_FOUND || missing == ERROR_PATH_NOT_FOUND) &&
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            throw FileError("write", path, "it is a symbolic link to a file that does not exist");
        }
        return path;
    }
    // The first call answers the size with the terminating null, the second the length without it.
    std::wstring resolved(::GetFinalPathNameByHandleW(file.get(), nullptr, 0, kForm), L'\0');
    const DWORD length =
        ::GetFinalPathNameByHandleW(file.get(), resolved.data(), static_cast<DWORD>(resolved.size()), kForm);
    if (length == 0 || length >= resolved.size()) {
        return path;
    }
    resolved.resize(length);
    return resolved;
}

// The volume and the file's number on it.
using FileIdentity = std::tuple<DWORD, DWORD, DWORD>;

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    const FileHandle file = OpenExisting(path);
    BY_HANDLE_FILE_INFORMATION information{};
    if (file.get() == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file.get(), &information)) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

// Characters that Windows keeps out of names; a Unix name that holds one reaches a Windows program under another.
constexpr std::wstring_view kUnmappable = L"?*\"<>|";

// The name without a leading \\?\ or \\.\, whose question mark and dot belong to the form.
std::wstring_view WithoutDevicePrefix(const std::wstring& name) {
    std::wstring_view rest = name;
    if (rest.starts_with(L"\\\\?\\") || rest.starts_with(L"\\\\.\\")) {
        rest.remove_prefix(4);
    }
    return rest;
}

void RequireMappableName(std::string_view action, const std::filesystem::path& path) {
    if (WithoutDevicePrefix(path.native()).find_first_of(kUnmappable) != std::wstring_view::npos) {
        throw FileError(action, path,
                        "a Windows name cannot hold ? * \" < > or |, so under Wine a file so named is out of reach");
    }
}

// A system's reason for a missing file, and to someone who spelled a Unix name, why a backslash can be the cause.
std::string NotFound(const std::filesystem::path& path, std::string reason) {
    if (path.native().find(L'\\') != std::wstring::npos) {
        reason += " (to Windows, a backslash separates folders)";
    }
    return reason;
}

// The entry of a file or a folder, under its name on the disk.
bool FindsEntry(const std::filesystem::path& path, WIN32_FIND_DATAW& found) {
    const HANDLE search = ::FindFirstFileW(path.c_str(), &found);
    return search != INVALID_HANDLE_VALUE && ::FindClose(search);
}

// Wine looks a name up regardless of case, so where only such a file or folder is there, it would be opened in the
// place of the one asked for. Each name that the path spells is compared: the folder it starts from is taken as it is.
void RefuseOtherCase(const std::filesystem::path& path) {
    const std::filesystem::path spelled(WithoutDevicePrefix(path.native()));
    std::filesystem::path reached = spelled.root_path();
    for (const std::filesystem::path& part : spelled.relative_path()) {
        reached /= part;
        if (part == "." || part == ".." || part.empty()) {
            continue;
        }
        WIN32_FIND_DATAW found{};
        if (!FindsEntry(reached, found)) {
            return;
        }
        if (part != found.cFileName && part != found.cAlternateFileName) {
            const std::filesystem::path other = reached.parent_path() / found.cFileName;
            throw FileError("write", path,
                            std::string(reached == spelled ? "it would replace " : "it would go into ") +
                                ToUtf8(other.native()) + ", whose name differs only in case");
        }
    }
}

bool SetDeletion(HANDLE file, bool deleted) {
    FILE_DISPOSITION_INFO disposition{/*DeleteFile=*/deleted};
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

}  // namespace

Error FileError(std::string_view action, const std::filesystem::path& path, std::string_view reason) {
    return Error("cannot " + std::string(action) + " " + ToUtf8(path.native()) + ": " + std::string(reason));
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    RequireMappableName("read", path);
    if (std::error_code unreadable; std::filesystem::is_directory(path, unreadable)) {
        throw FileError("read", path, "it is a folder");
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string bytes(file ? static_cast<size_t>(file.tellg()) : 0, '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) {
        const int reason = errno;
        throw FileError("read", path, reason == ENOENT ? NotFound(path, std::strerror(reason)) : std::strerror(reason));
    }
    return bytes;
}

std::filesystem::path AsOnDisk(const std::filesystem::path& path) {
    const std::filesystem::path final = FinalPath(path);
    const std::wstring_view plain = WithoutDevicePrefix(final.native());
    // Where it names a drive, as a person spells it.
    return plain.size() > 1 && plain[1] == L':' ? std::filesystem::path(plain) : final;
}

bool NameOneFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::optional<FileIdentity> identityOfA = IdentityOf(a);
    const std::optional<FileIdentity> identityOfB = IdentityOf(b);
    if (identityOfA || identityOfB) {
        return identityOfA == identityOfB;
    }
    std::error_code unnamed;
    const std::filesystem::path wholeA = std::filesystem::absolute(a, unnamed);
    const std::filesystem::path wholeB = std::filesystem::absolute(b, unnamed);
    const std::optional<FileIdentity> folderOfA = IdentityOf(wholeA.parent_path());
    const auto sameFolder = folderOfA
                                ? folderOfA == IdentityOf(wholeB.parent_path())
                                : wholeA.parent_path().lexically_normal() == wholeB.parent_path().lexically_normal();
    return sameFolder && ::CompareStringOrdinal(wholeA.filename().c_str(), -1, wholeB.filename().c_str(), -1,
                                                /*ignoreCase=*/TRUE) == CSTR_EQUAL;
}

PendingFile::PendingFile(std::filesystem::path path) : path_(std::move(path)) {
    RequireMappableName("write", path_);
    RefuseOtherCase(path_);
    target_ = FinalPath(path_);
    if (std::error_code unreadable; std::filesystem::is_directory(target_, unreadable)) {
        throw FileError("write", path_, "it is a folder");
    }
    // A new file of its own, never one that is there already: another run may be writing the same OUTPUT from a
    // prefix whose process ids are the same, and a link planted at the name would be followed.
    for (int attempt = 0; attempt < kDraftAttempts; ++attempt) {
        std::wstring suffix = L"." + std::to_wstring(::GetCurrentProcessId());
        if (attempt > 0) {
            suffix += L"-" + std::to_wstring(attempt);
        }
        draft_ = target_;
        draft_ += suffix + L".tmp";
        draftFile_.reset(::CreateFileW(draft_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (draftFile_.get() != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    if (draftFile_.get() == INVALID_HANDLE_VALUE) {
        throw FileError("write", path_,
                        ::GetLastError() == ERROR_PATH_NOT_FOUND ? NotFound(path_, LastErrorText()) : LastErrorText());
    }
    if (!SetDeletion(draftFile_.get(), true)) {
        const std::string reason = LastErrorText();
        draftFile_.reset();
        ::DeleteFileW(draft_.c_str());
        throw FileError("write", path_, reason);
    }
}

// Closing the draft removes it, unless it was committed.
PendingFile::~PendingFile() = default;

// The draft reaches the disk before it can replace the old file, so that not even a power loss leaves half a file.
void PendingFile::Write(std::string_view bytes) {
    const HANDLE file = draftFile_.get();
    bool written = ::SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    while (written && !bytes.empty()) {
        DWORD done = 0;
        written = ::WriteFile(file, bytes.data(), static_cast<DWORD>(std::min<size_t>(bytes.size(), kLargestWrite)),
                              &done, nullptr) != 0;
        bytes.remove_prefix(done);
    }
    if (!written || !::FlushFileBuffers(file)) {
        throw FileError("write", path_, LastErrorText());
    }
}

// One rename, which leaves either file whole at the name whatever happens. A hard link to the earlier file goes on
// naming the old contents. The draft stops being marked for deletion only for the rename.
void PendingFile::Commit() {
    if (!SetDeletion(draftFile_.get(), false)) {
        throw FileError("replace", path_, LastErrorText());
    }
    draftFile_.reset();
    if (!::MoveFileExW(draft_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(draft_.c_str());
        throw FileError("replace", path_, "it is in use or protected");
    }
}

}  // namespace StandIn
