// One tile of the tile memory: a slot in a scratch file and, while it is resident, a block of memory.
#pragma once

#include <list>
#include <optional>

#include "welkin/pixels/tiles/ResidentBlock.h"
#include "welkin/pixels/tiles/VirtualTileStore.h"

namespace Welkin {

class CVirtualHeap;

// Made and owned by the heap. Its contents are undefined until written, and survive eviction only if marked changed.
class VirtualTile {
public:
    VirtualTile(CVirtualHeap& heap, TileHandle handle, int storageClass)
        : heap_(heap), handle_(handle), storageClass_(storageClass), contentClass_(storageClass) {}
    VirtualTile(const VirtualTile&) = delete;
    VirtualTile& operator=(const VirtualTile&) = delete;

    // Brings the tile into memory and keeps it there until the matching Unlock. Throws CSystemError.
    [[nodiscard]] ResidentBlock* Lock(TileTouch touch);
    // Takes what Lock returned and sets it to null; nothing when it is null. A change always touches.
    void Unlock(ResidentBlock*& block, TileChange change, TileTouch touch);
    // These do nothing unless the tile is resident.
    void MarkDirty();
    void Touch();

    [[nodiscard]] TileHandle GetHandle() const { return handle_; }
    [[nodiscard]] bool IsResident() const { return block_.has_value(); }
    [[nodiscard]] bool CanEvict() const { return IsResident() && lockCount_ == 0; }

private:
    friend class CVirtualHeap;

    enum Flag : uint8_t {
        kInUse = 1,
        kOnDisk = 2,
        kChanged = 4,
        // The slot is smaller than the contents, so they are never written.
        kCompact = 8,
        kNeverRead = 16,
    };

    [[nodiscard]] bool Has(Flag flag) const { return (flags_ & flag) != 0; }
    [[nodiscard]] std::span<uint8_t> GetStoredBytes() const;
    void Load();
    void WriteBack();
    void Evict();

    CVirtualHeap& heap_;
    TileHandle handle_;
    int storageClass_;
    int contentClass_;
    int lockCount_ = 0;
    uint8_t flags_ = 0;
    // Places in the heap's lists. Moving between lists allocates nothing, so giving a tile back cannot fail.
    std::list<VirtualTile>::iterator self_;
    std::optional<std::list<ResidentBlock>::iterator> block_;
};

}  // namespace Welkin
