#include "welkin/pixels/tiles/ScratchSpace.h"

#include <algorithm>

#include "welkin/pixels/tiles/CVolume.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/Memory.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/storage/CFile.h"
#include "welkin/runtime/storage/CFilePort.h"
#include "welkin/runtime/storage/WidePath.h"

namespace Welkin {
namespace {

constexpr size_t kMaxVolumes = 64;

class SystemScratchFile final : public ScratchFile {
public:
    SystemScratchFile(const CDirectory& folder, const std::string& name)
        : file_(folder, name.c_str(), IfMissing::Create) {
        ScopeExit discard([this] { Discard(); });
        port_.Open(file_, FileAccess::Scratch);
        port_.SetLength(0);
        discard.Dismiss();
    }
    ~SystemScratchFile() override { Discard(); }

    [[nodiscard]] uint64_t GetVolumeFreeBytes() const override { return CVolume(file_).GetFreeBytes(); }
    void SetLength(uint64_t length) override { port_.SetLength(length); }
    void ReadAt(std::span<uint8_t> bytes, uint64_t offset) override {
        port_.ReadAt(bytes.data(), bytes.size(), offset);
    }
    void WriteAt(std::span<const uint8_t> bytes, uint64_t offset) override {
        port_.WriteAt(bytes.data(), bytes.size(), offset);
    }

private:
    // Emptied first: that frees the space even if another program keeps the file from being deleted. Closing the
    // port deletes it otherwise.
    void Discard() noexcept {
        try {
            port_.SetLength(0);
        } catch (...) {
            // Deleting may still succeed.
        }
        port_.Close();
        ::DeleteFileW(file_.GetWidePath().c_str());
    }

    CFile file_;
    CFilePort port_;
};

// Wine presents the root of the Unix file system as a fixed drive, and that is no place for scratch files.
bool IsUnixRoot(const CVolume& volume) {
    const auto toDosPath =
        FindExport<wchar_t*(CDECL*)(const char*)>(::GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name");
    if (toDosPath == nullptr) {
        return false;
    }
    const std::unique_ptr<wchar_t, decltype(&FreeHeapMemory)> root(toDosPath("/"), &FreeHeapMemory);
    return root && volume.GetRootEntry().GetWidePath() == root.get();
}

class SystemScratchSpace final : public ScratchSpace {
public:
    std::vector<ScratchVolume> FindVolumes(std::optional<DriveList> drives) override {
        const std::vector<uint32_t> present = CVolume::ListDrives();
        std::vector<ScratchVolume> volumes;
        for (const uint32_t drive : drives.value_or(present)) {
            if (volumes.size() == kMaxVolumes || std::ranges::find(present, drive) == present.end()) {
                continue;
            }
            const CVolume volume = CVolume::FromDriveNumber(drive);
            // A drive that the user has chosen may also be removable.
            const bool suitableKind = drives ? !volume.IsRemote() && !volume.IsCDROM() : volume.IsFixed();
            if (suitableKind && volume.Exists() && !IsUnixRoot(volume)) {
                volumes.push_back({drive, volume.GetFreeBytes()});
            }
        }
        return volumes;
    }

    std::unique_ptr<ScratchFile> MakeFile(std::optional<uint32_t> drive, const std::string& name) override {
        return std::make_unique<SystemScratchFile>(FolderFor(drive), name);
    }

    // A file that a live process holds open is shared with none that would delete it, so it stays.
    void RemoveLeftovers(std::optional<uint32_t> drive, const std::string& pattern) override {
        const CDirectory folder = FolderFor(drive);
        WIN32_FIND_DATAW found{};
        const UniqueFindHandle search(NullIfInvalid(
            ::FindFirstFileW(JoinWidePath(folder.GetWidePath(), CUtf8String(pattern).ToWString()).c_str(), &found)));
        for (bool more = static_cast<bool>(search); more; more = ::FindNextFileW(search.Get(), &found)) {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                ::DeleteFileW(JoinWidePath(folder.GetWidePath(), found.cFileName).c_str());
            }
        }
    }

private:
    static CDirectory FolderFor(std::optional<uint32_t> drive) {
        return drive ? CDirectory(CVolume::FromDriveNumber(*drive).GetRootEntry(), FolderKind::Temporary)
                     : CDirectory(FolderKind::Temporary);
    }
};

}  // namespace

std::unique_ptr<ScratchSpace> MakeSystemScratchSpace() {
    return std::make_unique<SystemScratchSpace>();
}

}  // namespace Welkin
