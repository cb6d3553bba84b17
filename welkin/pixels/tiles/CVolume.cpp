#include "welkin/pixels/tiles/CVolume.h"

#include <utility>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/base/Win32.h"
#include "welkin/runtime/storage/WidePath.h"

namespace Welkin {
namespace {

constexpr uint64_t kLargestFloppyBytes = 1'474'560;
constexpr uint32_t kDriveLetterCount = 26;

auto SuppressMediumPrompts() {
    return ScopeExit([previous = ::SetErrorMode(SEM_FAILCRITICALERRORS)] { ::SetErrorMode(previous); });
}

}  // namespace

CVolume::CVolume(const CVolEntry& entry) : root_(SplitWidePath(entry.GetWidePath()).volume) {
    EnsureTrailingBackslash(root_);
}

CVolume CVolume::CVolumeOfDrive(Choice choice, int index) {
    if (choice != Choice::kPresentDrive) {
        return CVolume(CDirectory(choice == Choice::kSystemFolder ? FolderKind::System : FolderKind::Current));
    }
    const std::vector<uint32_t> drives = ListDrives();
    if (index < 0 || std::cmp_greater_equal(index, drives.size())) {
        throw CSystemError(ERROR_INVALID_DRIVE);
    }
    return FromDriveNumber(drives[static_cast<size_t>(index)]);
}

CVolume CVolume::FromDriveNumber(uint32_t drive) {
    if (drive < 1 || drive > kDriveLetterCount) {
        throw CSystemError(ERROR_INVALID_DRIVE);
    }
    return CVolume(CVolEntry::FromWidePath({static_cast<wchar_t>(L'A' + drive - 1), L':', L'\\'}));
}

std::vector<uint32_t> CVolume::ListDrives() {
    const DWORD present = ::GetLogicalDrives();
    std::vector<uint32_t> drives;
    for (uint32_t bit = 0; bit < kDriveLetterCount; ++bit) {
        if ((present >> bit & 1) != 0) {
            drives.push_back(bit + 1);
        }
    }
    return drives;
}

bool CVolume::Exists() const {
    return GetDriveType() != DRIVE_NO_ROOT_DIR && GetAttributes() != INVALID_FILE_ATTRIBUTES;
}

bool CVolume::IsFixed() const {
    return GetDriveType() == DRIVE_FIXED;
}

bool CVolume::IsRemovable() const {
    return GetDriveType() == DRIVE_REMOVABLE || IsCDROM();
}

bool CVolume::IsFloppy() const {
    return GetDriveType() == DRIVE_REMOVABLE && Exists() && GetTotalBytes() <= kLargestFloppyBytes;
}

bool CVolume::IsRemote() const {
    return GetDriveType() == DRIVE_REMOTE;
}

bool CVolume::IsCDROM() const {
    return GetDriveType() == DRIVE_CDROM;
}

uint64_t CVolume::GetTotalBytes() const {
    const DiskSpace space = GetDiskFreeSpace();
    return space.totalClusters * space.GetClusterBytes();
}

uint64_t CVolume::GetFreeBytes() const {
    const DiskSpace space = GetDiskFreeSpace();
    return space.freeClusters * space.GetClusterBytes();
}

CUtf8String CVolume::GetVolumeLabel() const {
    const auto quiet = SuppressMediumPrompts();
    return ReadVolumeLabel(root_);
}

uint32_t CVolume::GetAttributes() const {
    const auto quiet = SuppressMediumPrompts();
    return ::GetFileAttributesW(root_.c_str());
}

uint32_t CVolume::GetDriveType() const {
    return ::GetDriveTypeW(root_.c_str());
}

CVolume::DiskSpace CVolume::GetDiskFreeSpace() const {
    const auto quiet = SuppressMediumPrompts();
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD totalClusters = 0;
    if (!::GetDiskFreeSpaceW(root_.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) {
        return {};
    }
    return {sectorsPerCluster, bytesPerSector, freeClusters, totalClusters};
}

}  // namespace Welkin
