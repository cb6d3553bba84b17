// The memory that holds a tile while it is resident.
#pragma once

#include <cstdint>
#include <memory>

#include "welkin/pixels/tiles/CVirtualAllocator.h"
#include "welkin/pixels/tiles/TileUse.h"

namespace Welkin {

class VirtualTile;

// Keeps its allocator alive, so that the memory goes back where it came from even after another has been installed.
class ResidentBlock {
public:
    // From the process heap when `allocator` is null. Throws CSystemError.
    ResidentBlock(int sizeClass, std::shared_ptr<CVirtualAllocator> allocator);
    ~ResidentBlock();
    ResidentBlock(const ResidentBlock&) = delete;
    ResidentBlock& operator=(const ResidentBlock&) = delete;

    [[nodiscard]] uint8_t* GetMemory() const { return static_cast<uint8_t*>(memory_); }
    [[nodiscard]] int GetSizeClass() const { return sizeClass_; }
    [[nodiscard]] uint64_t GetSize() const { return GetTileBytes(sizeClass_); }

    // Null while the block waits to be reused.
    [[nodiscard]] VirtualTile* GetOwner() const { return owner_; }
    void SetOwner(VirtualTile* tile) { owner_ = tile; }

private:
    int sizeClass_;
    std::shared_ptr<CVirtualAllocator> allocator_;
    void* memory_;
    VirtualTile* owner_ = nullptr;
};

}  // namespace Welkin
