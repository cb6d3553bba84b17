// The disks as the tile memory sees them: volumes to choose from, and files to spill tiles into.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Welkin {

// Drives are numbered from 1 for A.
using DriveList = std::span<const uint32_t>;

struct ScratchVolume {
    uint32_t drive = 0;
    uint64_t freeBytes = 0;
};

// Starts empty, and leaves the disk with its object or with the process, however that ends. Failures throw
// CSystemError.
class ScratchFile {
public:
    virtual ~ScratchFile() = default;

    // At this moment.
    [[nodiscard]] virtual uint64_t GetVolumeFreeBytes() const = 0;
    virtual void SetLength(uint64_t length) = 0;
    virtual void ReadAt(std::span<uint8_t> bytes, uint64_t offset) = 0;
    virtual void WriteAt(std::span<const uint8_t> bytes, uint64_t offset) = 0;
};

class ScratchSpace {
public:
    virtual ~ScratchSpace() = default;

    // The usable ones among `drives`; without a list, among the fixed drives.
    [[nodiscard]] virtual std::vector<ScratchVolume> FindVolumes(std::optional<DriveList> drives) = 0;
    // In the temporary folder if that is on the drive, or if no drive is named; otherwise in the drive's root folder.
    [[nodiscard]] virtual std::unique_ptr<ScratchFile> MakeFile(std::optional<uint32_t> drive,
                                                                const std::string& name) = 0;
    // Deletes the files that match `pattern` (where * stands for any run of characters) in the folder where MakeFile
    // puts those for `drive`, except the ones that a live process holds: what the runs that were killed left.
    virtual void RemoveLeftovers(std::optional<uint32_t> /*drive*/, const std::string& /*pattern*/) {}
};

// The machine's own disks.
[[nodiscard]] std::unique_ptr<ScratchSpace> MakeSystemScratchSpace();

}  // namespace Welkin
