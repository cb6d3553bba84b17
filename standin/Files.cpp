#include "standin/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <new>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace StandIn {

namespace {

constexpr DWORD kLargestWrite = DWORD{1} << 30;
// Drafts tried in a folder before giving up: one for each file that runs of the same process id write there at once.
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

// A path as a person typed it, on one line: a control character in it is written as in a shell's $'...' words.
std::string Spelled(std::wstring_view path) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string spelled;
    for (const char unit : ToUtf8(path)) {
        if (unit == '\t' || unit == '\n' || unit == '\r') {
            spelled += {'\\', unit == '\t' ? 't' : unit == '\n' ? 'n' : 'r'};
        } else if (static_cast<unsigned char>(unit) < ' ') {
            spelled += {'\\', 'x', kDigits[unit >> 4], kDigits[unit & 0xF]};
        } else {
            spelled += unit;
        }
    }
    return spelled;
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

// Windows replaces no read-only file, and Wine holds a file that nobody may write for one.
void RefuseReadOnly(const std::filesystem::path& path, const std::filesystem::path& target) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw FileError("write", path, "it is read-only");
    }
}

// Characters that Windows keeps out of names; a Unix name that holds one reaches a Windows program under another.
constexpr std::wstring_view kUnmappable = L"?*\"<>|";
constexpr wchar_t kFirstPrintable = L' ';  // the units below it are control characters, which no Windows name holds

// The name without a leading \\?\ or \\.\, whose question mark and dot belong to the form.
std::wstring_view WithoutDevicePrefix(const std::wstring& name) {
    std::wstring_view rest = name;
    if (rest.starts_with(L"\\\\?\\") || rest.starts_with(L"\\\\.\\")) {
        rest.remove_prefix(4);
    }
    return rest;
}

void RequireMappableName(std::string_view action, const std::filesystem::path& path) {
    const std::wstring_view name = WithoutDevicePrefix(path.native());
    if (name.find_first_of(kUnmappable) != std::wstring_view::npos) {
        throw FileError(action, path,
                        "a Windows name cannot hold ? * \" < > or |, so under Wine a file so named is out of reach");
    }
    if (std::ranges::any_of(name, [](wchar_t unit) { return unit < kFirstPrintable; })) {
        throw FileError(action, path,
                        "a Windows name cannot hold a tab, a line break or another control character, so under Wine "
                        "a file so named is out of reach");
    }
}

// A system's reason for a missing file, and to someone who spelled a Unix name, why a backslash can be the cause.
std::string NotFound(const std::filesystem::path& path, std::string reason) {
    if (path.native().find(L'\\') != std::wstring::npos) {
        reason += " (to Windows, a backslash separates folders)";
    }
    return reason;
}

// Where a folder holds no entry of exactly the name that ends `reached`, the name of one that differs from it only in
// case, which Wine would open in its place. With both there, Wine takes the exact one.
std::optional<std::wstring> OtherCase(std::wstring_view reached, std::wstring_view spelled) {
    // Every entry that differs at most in case, the exact one among them if it is there.
    std::wstring pattern(reached);
    pattern.back() = L'?';
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::wstring name(spelled);
    std::optional<std::wstring> other;
    do {
        if (name == found.cFileName || name == found.cAlternateFileName) {
            other.reset();
            break;
        }
        if (!other &&
            ::CompareStringOrdinal(name.c_str(), -1, found.cFileName, -1, /*ignoreCase=*/TRUE) == CSTR_EQUAL) {
            other = found.cFileName;
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return other;
}

// Each name that the path spells is compared with the disk's: the folder it starts from is taken as it is. A refusal
// names the file or folder as the path spells it, its separators as they were typed, and with the disk's name last.
void RequireExactCase(FileUse use, const std::filesystem::path& path) {
    const std::wstring_view text = WithoutDevicePrefix(path.native());
    const std::filesystem::path spelled(text);
    size_t end = spelled.root_path().native().size();  // of the names reached so far, in `text`
    for (const std::filesystem::path& part : spelled.relative_path()) {
        const std::wstring_view name = part.native();
        // Only separators lie between one name and the next.
        end = text.find(name, end) + name.size();
        if (part == "." || part == ".." || part.empty()) {
            continue;
        }
        const std::optional<std::wstring> other = OtherCase(text.substr(0, end), name);
        if (!other) {
            continue;
        }
        // To read, a name is the one that a file has, as everywhere else on this system.
        if (use == FileUse::Read) {
            throw FileError("read", path, NotFound(path, std::strerror(ENOENT)));
        }
        const bool isLast = text.find_first_not_of(L"\\/", end) == std::wstring_view::npos;
        throw FileError("write", path,
                        std::string(isLast ? "it would replace " : "it would go into ") +
                            Spelled(std::wstring(text.substr(0, end - name.size())) + *other) +
                            ", whose name differs only in case");
    }
}

// Windows takes away a dot or a space at the end of a file's or a folder's name: under Wine such a name reaches a
// file or folder of another name.
bool EndsInDotOrSpace(std::wstring_view name) {
    return name != L"." && name != L".." && !name.empty() && (name.back() == L'.' || name.back() == L' ');
}

// Windows opens a device in place of a file whose own name is one of these, with any ending and with spaces before
// it (`nul.png`, `CONIN$ .txt`); a folder of such a name is a folder, under Wine as well.
bool NamesDevice(std::wstring_view name) {
    std::wstring stem(name.substr(0, name.find(L'.')));
    while (stem.ends_with(L' ')) {
        stem.pop_back();
    }
    std::ranges::transform(stem, stem.begin(), [](wchar_t unit) { return std::towlower(unit); });
    constexpr std::wstring_view kDevices[] = {L"nul", L"con", L"aux", L"prn", L"conin$", L"conout$"};
    const bool port = stem.size() == 4 && (stem.starts_with(L"com") || stem.starts_with(L"lpt")) && stem[3] >= L'1' &&
                      stem[3] <= L'9';
    return port || std::ranges::find(kDevices, stem) != std::end(kDevices);
}

void RequireUnreservedName(std::string_view action, const std::filesystem::path& path) {
    const std::filesystem::path spelled(WithoutDevicePrefix(path.native()));
    for (const std::filesystem::path& part : spelled.relative_path()) {
        if (EndsInDotOrSpace(part.native())) {
            throw FileError(action, path, "Windows reserves names that end in a dot or a space");
        }
    }
    if (NamesDevice(spelled.filename().native())) {
        throw FileError(action, path,
                        "Windows reserves such names (nul, con, aux, prn, com1 to com9, lpt1 to lpt9, conin$ and "
                        "conout$, with any ending) for its devices");
    }
}

std::string_view ActionOf(FileUse use) {
    return use == FileUse::Read ? "read" : "write";
}

// scripts/run removes a draft of this form that a killed host left, by that form.
std::wstring DraftName(int attempt) {
    std::wstring name = L"quellor-draft-" + std::to_wstring(::GetCurrentProcessId());
    if (attempt > 0) {
        name += L"-" + std::to_wstring(attempt);
    }
    return name + L".tmp";
}

bool SetDeletion(HANDLE file, bool deleted) {
    FILE_DISPOSITION_INFO disposition{/*DeleteFile=*/deleted};
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Why the last call on the file failed, in the system's words.
Error ReadError(const std::filesystem::path& path) {
    const int reason = errno;
    return FileError("read", path, reason == ENOENT ? NotFound(path, std::strerror(reason)) : std::strerror(reason));
}

// At its end, so that its size is known. Only by the name that the file has.
std::ifstream OpenToRead(const std::filesystem::path& path) {
    RequireUsableName(path, FileUse::Read);
    if (std::error_code unreadable; std::filesystem::is_directory(path, unreadable)) {
        throw FileError("read", path, "it is a folder");
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        throw ReadError(path);
    }
    return file;
}

}  // namespace

Error FileError(std::string_view action, const std::filesystem::path& path, std::string_view reason) {
    return Error("cannot " + std::string(action) + " " + Spelled(path.native()) + ": " + std::string(reason));
}

void RequireUsableName(const std::filesystem::path& path, FileUse use) {
    RequireMappableName(ActionOf(use), path);
    RequireUnreservedName(ActionOf(use), path);
    RequireExactCase(use, path);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file = OpenToRead(path);
    std::string bytes(static_cast<size_t>(file.tellg()), '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) {
        throw ReadError(path);
    }
    return bytes;
}

FileInMemory::FileInMemory(const std::filesystem::path& path) : path_(path), file_(OpenToRead(path)) {
    size_ = static_cast<size_t>(file_.tellg());
    file_.seekg(0);
    if (size_ > 0) {
        // Committed pages read as zeros, and take room only as they are written.
        memory_ = static_cast<char*>(::VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (memory_ == nullptr) {
            throw std::bad_alloc();
        }
    }
}

FileInMemory::~FileInMemory() {
    if (memory_ != nullptr) {
        ::VirtualFree(memory_, 0, MEM_RELEASE);
    }
}

std::string_view FileInMemory::Read(size_t count) {
    const std::string_view bytes = ReadAt(position_, count);
    position_ += bytes.size();
    return bytes;
}

std::string_view FileInMemory::ReadAt(size_t at, size_t count) {
    at = std::min(at, size_);
    count = std::min(count, size_ - at);
    for (const auto& [start, end] : done_.GapsIn(at, at + count)) {
        if (start != streamAt_ && !file_.seekg(static_cast<std::streamoff>(start))) {
            throw ReadError(path_);
        }
        if (!file_.read(memory_ + start, static_cast<std::streamsize>(end - start))) {
            throw ReadError(path_);
        }
        streamAt_ = end;
        done_.Add(start, end);
    }
    return {memory_ + at, count};
}

void FileInMemory::PassOverAt(size_t at, size_t count) {
    at = std::min(at, size_);
    done_.Add(at, at + std::min(count, size_ - at));
}

void FileInMemory::PassOver(size_t count, const std::function<void(std::string_view piece)>& look) {
    constexpr size_t kPieceBytes = size_t{1} << 20;
    count = std::min(count, Left());
    if (position_ != streamAt_ && !file_.seekg(static_cast<std::streamoff>(position_))) {
        throw ReadError(path_);
    }
    std::vector<char> piece(std::min(count, kPieceBytes));
    for (size_t left = count; left > 0;) {
        const size_t now = std::min(left, piece.size());
        if (!file_.read(piece.data(), static_cast<std::streamsize>(now))) {
            const int reason = errno;
            throw FileError("read", path_, std::strerror(reason));
        }
        look(std::string_view(piece.data(), now));
        left -= now;
    }
    done_.Add(position_, position_ + count);
    position_ += count;
    streamAt_ = position_;
}

void FileInMemory::Forget(size_t at, size_t count) {
    constexpr size_t kPageBytes = 4096;
    at = std::min(at, size_);
    const size_t end = at + std::min(count, size_ - at);
    // The memory begins on a page of its own; the pages that the range fills are decommitted, which gives them back,
    // and committed again, to read as zeros until they are written.
    const size_t firstPage = std::min((at + kPageBytes - 1) / kPageBytes * kPageBytes, end);
    const size_t lastPage = std::max(end / kPageBytes * kPageBytes, firstPage);
    std::fill(memory_ + at, memory_ + firstPage, '\0');
    std::fill(memory_ + lastPage, memory_ + end, '\0');
    if (firstPage < lastPage) {
        if (!::VirtualFree(memory_ + firstPage, lastPage - firstPage, MEM_DECOMMIT) ||
            ::VirtualAlloc(memory_ + firstPage, lastPage - firstPage, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
            throw std::bad_alloc();
        }
    }
}

void FileInMemory::Substitute(size_t at, std::string_view bytes) {
    std::ranges::copy(bytes, memory_ + at);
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
    RequireUsableName(path_, FileUse::Write);
    target_ = FinalPath(path_);
    if (std::error_code unreadable; std::filesystem::is_directory(target_, unreadable)) {
        throw FileError("write", path_, "it is a folder");
    }
    RefuseReadOnly(path_, target_);
    // A new file of its own, never one that is there already: another run may be writing the same OUTPUT from a
    // prefix whose process ids are the same, and a link planted at the name would be followed. Its name is short,
    // and not the file's own with more after it, which would not fit where that is as long as a name can be.
    for (int attempt = 0; attempt < kDraftAttempts; ++attempt) {
        draft_ = target_.parent_path() / DraftName(attempt);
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
// naming the old contents. The draft is renamed through its own handle, and stops being marked for deletion only
// just before: marked, it would take the new name with it when it closes.
void PendingFile::Commit() {
    RefuseReadOnly(path_, target_);
    const std::wstring& name = target_.native();
    const DWORD nameBytes = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    // Zeroed, so that the name also ends in a null, as Wine reads it.
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->FileNameLength = nameBytes;
    std::ranges::copy(name, rename->FileName);
    if (!SetDeletion(draftFile_.get(), false) ||
        !::SetFileInformationByHandle(draftFile_.get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size()))) {
        const std::string reason =
            ::GetLastError() == ERROR_ACCESS_DENIED ? "it is in use or protected" : LastErrorText();
        SetDeletion(draftFile_.get(), true);
        throw FileError("replace", path_, reason);
    }
    draftFile_.reset();
}

}  // namespace StandIn
