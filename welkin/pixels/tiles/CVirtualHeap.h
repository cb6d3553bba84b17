// The process-wide tile memory: it keeps tiles resident up to a limit and spills the least recently used ones to
// scratch files beyond it.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <vector>

#include "welkin/pixels/tiles/VirtualTile.h"
#include "welkin/runtime/base/Memory.h"

namespace Welkin {

class VirtualTileList;

// It has no lock and belongs to the user-interface thread; the allocator asks it for room only there. Locked tiles
// are never evicted, so they alone can take it past its limit. Its scratch files go with it.
class CVirtualHeap final : private MemoryReclaimer {
public:
    struct TileLocation {
        ScratchFile& file;
        uint64_t offset;
    };

    // The limit starts at half the physical memory.
    CVirtualHeap();
    ~CVirtualHeap();
    CVirtualHeap(const CVirtualHeap&) = delete;
    CVirtualHeap& operator=(const CVirtualHeap&) = delete;

    // For all blocks made from now on, by this heap or a later one; null means the process heap. The allocator it
    // replaces is deleted as soon as it has all its blocks back.
    static void SetAllocator(std::unique_ptr<CVirtualAllocator> allocator);
    // Stands in for the machine's disks; to be called before Initialize.
    void SetScratchSpace(std::unique_ptr<ScratchSpace> scratchSpace) { scratchSpace_ = std::move(scratchSpace); }

    // Makes the scratch files, once: on the given drives or, without a list, on the fixed ones; failing those, in the
    // temporary folder. The first use of a tile calls it without a list.
    void Initialize(std::optional<DriveList> drives = std::nullopt);
    [[nodiscard]] bool IsInitialized() const { return !stores_.empty(); }

    // Evicts at once what is resident beyond the new limit.
    void SetMemoryLimit(uint64_t bytes);
    [[nodiscard]] uint64_t GetMemoryLimit() const { return memoryLimit_; }
    // Of all blocks, whether they hold a tile or wait for one.
    [[nodiscard]] uint64_t GetResidentBytes() const { return residentBytes_; }
    // Gives memory back so that a failed allocation of `bytes` can be tried again.
    void EnsureFreeTiles(uint64_t bytes);

    // The tile is not resident yet. When the stores must grow, they grow by at least `minimumCount` tiles. Throws
    // CError when they are full.
    [[nodiscard]] VirtualTile& AllocateTile(int contentClass, int storageClass, size_t minimumCount = 1);
    // Grows the stores until `count` tiles of the class are free, as far as they can. Returns how many are.
    size_t ReserveTiles(int storageClass, size_t count);
    // The bytes of tiles that the stores could still hand out, as the disks stand: their free tiles and what their
    // volumes have room for. Initializes the heap.
    [[nodiscard]] uint64_t CountScratchRoom();
    // Drops the contents without writing them.
    void ReleaseTile(VirtualTile& tile) noexcept;
    [[nodiscard]] static int CompactStorageClass(int contentClass);
    [[nodiscard]] TileLocation LocateTile(TileHandle handle);

    // A list that is still registered when the heap ends is told so, and can then be destroyed safely.
    void RegisterTileList(VirtualTileList& list);
    void UnregisterTileList(VirtualTileList& list) noexcept;

private:
    friend class VirtualTile;

    using Blocks = std::list<ResidentBlock>;

    // MemoryReclaimer:
    void MakeRoom(size_t bytes) override { EnsureFreeTiles(bytes); }

    void MakeVolumeStores(std::vector<ScratchVolume> volumes, const std::string& baseName);
    bool TryAddStore(uint32_t drive, const std::string& baseName);
    void AddStore(std::optional<uint32_t> drive, const std::string& baseName);

    void MakeResident(VirtualTile& tile);
    void ReleaseResident(VirtualTile& tile) noexcept;
    void TouchTileList(VirtualTile& tile) noexcept;
    void ProvideFreeBlock(int sizeClass);
    void AddFreeBlock(int sizeClass);
    void GiveBack(uint64_t bytes);
    uint64_t EvictLeastRecent(uint64_t bytes);
    uint64_t FreeBlocks(uint64_t bytes);

    std::unique_ptr<ScratchSpace> scratchSpace_;
    // Indexed by store number.
    std::vector<VirtualTileStore> stores_;

    std::list<VirtualTile> usedTiles_;
    // By storage class, the next to be handed out first.
    std::array<std::list<VirtualTile>, kTileClassCount> freeTiles_;
    std::vector<VirtualTileList*> tileLists_;

    // The blocks that hold tiles, least recently used first.
    Blocks recency_;
    std::array<Blocks, kTileClassCount> freeBlocks_;
    uint64_t residentBytes_ = 0;
    uint64_t freeBlockBytes_ = 0;
    uint64_t memoryLimit_;
};

// Null when there is no heap and `create` is false.
CVirtualHeap* GetVirtualHeap(bool create = true);

}  // namespace Welkin
