// A drive or a network share, named by its root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "welkin/runtime/storage/CDirectory.h"

namespace Welkin {

// Each query asks the system anew, and none raises its message box for a drive without a medium.
class CVolume {
public:
    enum class Choice { kCurrentFolder, kPresentDrive, kSystemFolder };

    // All 0 when the volume cannot be read.
    struct DiskSpace {
        uint32_t sectorsPerCluster = 0;
        uint32_t bytesPerSector = 0;
        uint32_t freeClusters = 0;
        uint32_t totalClusters = 0;

        [[nodiscard]] uint64_t GetClusterBytes() const { return uint64_t{sectorsPerCluster} * bytesPerSector; }
    };

    // The volume that the entry's path lies on.
    explicit CVolume(const CVolEntry& entry);
    // With kPresentDrive, `index` counts the drives that are present, in letter order and from 0; throws CSystemError
    // when there are not that many.
    [[nodiscard]] static CVolume CVolumeOfDrive(Choice choice, int index = 0);
    // 1 is A. The drive need not exist.
    [[nodiscard]] static CVolume FromDriveNumber(uint32_t drive);
    // The numbers of the drives that are present, in order.
    [[nodiscard]] static std::vector<uint32_t> ListDrives();

    [[nodiscard]] bool Exists() const;
    [[nodiscard]] bool IsFixed() const;
    [[nodiscard]] bool IsRemovable() const;
    [[nodiscard]] bool IsFloppy() const;
    [[nodiscard]] bool IsRemote() const;
    [[nodiscard]] bool IsCDROM() const;
    [[nodiscard]] bool IsCDROMVolume() const { return IsCDROM(); }

    [[nodiscard]] uint64_t GetTotalBytes() const;
    [[nodiscard]] uint64_t GetFreeBytes() const;
    // Empty when it cannot be read.
    [[nodiscard]] CUtf8String GetVolumeLabel() const;
    [[nodiscard]] CUtf8String GetName() const { return GetVolumeLabel(); }
    [[nodiscard]] CDirectory GetRootDirectory() const { return CDirectory::FromEntry(GetRootEntry()); }
    [[nodiscard]] CVolEntry GetRootEntry() const { return CVolEntry::FromWidePath(root_); }

    // The system's own answers for the root.
    [[nodiscard]] uint32_t GetAttributes() const;
    [[nodiscard]] uint32_t GetDriveType() const;
    [[nodiscard]] DiskSpace GetDiskFreeSpace() const;

private:
    // Ends in a backslash.
    std::wstring root_;
};

}  // namespace Welkin
