// The tiles of one virtual pixmap, by index.
#pragma once

#include <cstddef>
#include <vector>

#include "welkin/pixels/tiles/TileUse.h"

namespace Welkin {

class CVirtualHeap;
class ResidentBlock;
class VirtualTile;

// Compact tiles take small slots in the scratch files and are never written to them.
enum class TileStorage { kFull, kCompact };

// Owns its tiles, and gives them back to the heap when they leave it. An entry has no tile until it is first locked or
// AllocateMissing is called. Indices are not checked.
class VirtualTileList {
public:
    explicit VirtualTileList(int contentClass, TileStorage storage = TileStorage::kFull);
    ~VirtualTileList();
    VirtualTileList(const VirtualTileList&) = delete;
    VirtualTileList& operator=(const VirtualTileList&) = delete;

    [[nodiscard]] size_t GetCount() const { return tiles_.size(); }
    // Entries below both counts keep their tiles. Shrinking never fails.
    void SetCount(size_t count);
    void AllocateMissing();

    // As in VirtualTile. All but LockTile do nothing for an entry without a tile.
    [[nodiscard]] ResidentBlock* LockTile(size_t index, TileTouch touch);
    void UnlockTile(size_t index, ResidentBlock*& block, TileChange change, TileTouch touch);
    void MarkDirty(size_t index);
    void Touch(size_t index);

    // From the heap, which takes the tiles with it. The list is then good only for being destroyed.
    void OnHeapDestroyed() noexcept;

private:
    VirtualTile& GetOrAllocate(size_t index);

    CVirtualHeap* heap_;
    int contentClass_;
    int storageClass_;
    std::vector<VirtualTile*> tiles_;
};

}  // namespace Welkin
