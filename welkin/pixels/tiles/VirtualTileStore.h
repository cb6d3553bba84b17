// One scratch file of the tile memory, handed out in slots of one tile each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "welkin/pixels/tiles/ScratchSpace.h"
#include "welkin/pixels/tiles/TileUse.h"

namespace Welkin {

// Where a tile's slot lies: the store's number in the top 4 bits, the offset in units of 256 bytes in the other 28.
struct TileHandle {
    static constexpr int kOffsetBits = 28;
    static constexpr uint64_t kOffsetUnit = GetTileBytes(0);

    uint32_t value = 0;

    [[nodiscard]] static constexpr TileHandle Make(uint32_t store, uint64_t offset) {
        return {store << kOffsetBits | static_cast<uint32_t>(offset / kOffsetUnit)};
    }
    [[nodiscard]] constexpr uint32_t GetStore() const { return value >> kOffsetBits; }
    [[nodiscard]] constexpr uint64_t GetOffset() const { return (value & ((1U << kOffsetBits) - 1)) * kOffsetUnit; }
};

// The file only grows: the heap reuses the slots of released tiles itself.
class VirtualTileStore {
public:
    static constexpr size_t kMaxStores = 16;
    // 64 GiB, all that a handle can address.
    static constexpr uint64_t kMaxLength = TileHandle::kOffsetUnit << TileHandle::kOffsetBits;
    // Always left free on the volume.
    static constexpr uint64_t kVolumeReserve = uint64_t{8} << 20;

    // `drive` is that of the volume the file is on, none for the temporary folder's.
    VirtualTileStore(std::unique_ptr<ScratchFile> file, uint32_t number, std::optional<uint32_t> drive)
        : file_(std::move(file)), number_(number), drive_(drive) {}

    // Grows the file by up to `count` slots, as many as there is room for.
    [[nodiscard]] std::vector<TileHandle> AllocateTiles(int storageClass, size_t count);
    [[nodiscard]] ScratchFile& GetFile() const { return *file_; }
    [[nodiscard]] std::optional<uint32_t> GetDrive() const { return drive_; }
    // How far the file may grow at this moment: by what it can still address, within the volume's free space.
    [[nodiscard]] uint64_t GetSpareBytes() const { return std::min(GetSpareVolumeBytes(), kMaxLength - length_); }
    // The volume's free space but the reserve.
    [[nodiscard]] uint64_t GetSpareVolumeBytes() const;

private:
    std::unique_ptr<ScratchFile> file_;
    uint32_t number_;
    std::optional<uint32_t> drive_;
    uint64_t length_ = 0;
};

}  // namespace Welkin
