// The tile memory's lifetime and its side in memory: blocks, the limit and eviction.
#include "welkin/pixels/tiles/CVirtualHeap.h"

#include <algorithm>

#include "welkin/pixels/tiles/VirtualTileList.h"
#include "welkin/runtime/base/CService.h"

namespace Welkin {
namespace {

// Neither the first limit nor a shortage of memory takes the limit far below this.
constexpr uint64_t kSmallLimit = uint64_t{16} << 20;
// After a block was refused, the limit drops below what is resident by a twentieth.
constexpr uint64_t kBackOffDivisor = 20;

// Room made for a failed allocation exceeds it by a sixteenth, within these bounds.
constexpr uint64_t kMarginDivisor = 16;
constexpr uint64_t kMinMargin = 4096;
constexpr uint64_t kMaxMargin = 65536;

std::shared_ptr<CVirtualAllocator> installedAllocator;

}  // namespace

CVirtualHeap::CVirtualHeap()
    : scratchSpace_(MakeSystemScratchSpace()), memoryLimit_(std::max(GetTotalPhysicalMemory() / 2, kSmallLimit)) {
    SetMemoryReclaimer(this);
}

CVirtualHeap::~CVirtualHeap() {
    SetMemoryReclaimer(nullptr);
    for (VirtualTileList* list : tileLists_) {
        list->OnHeapDestroyed();
    }
}

void CVirtualHeap::SetAllocator(std::unique_ptr<CVirtualAllocator> allocator) {
    installedAllocator = std::move(allocator);
}

void CVirtualHeap::SetMemoryLimit(uint64_t bytes) {
    memoryLimit_ = bytes;
    if (residentBytes_ > memoryLimit_) {
        GiveBack(residentBytes_ - memoryLimit_);
    }
}

void CVirtualHeap::EnsureFreeTiles(uint64_t bytes) {
    GiveBack(std::min(bytes, residentBytes_) + std::clamp(bytes / kMarginDivisor, kMinMargin, kMaxMargin));
}

void CVirtualHeap::RegisterTileList(VirtualTileList& list) {
    Initialize();
    tileLists_.push_back(&list);
}

void CVirtualHeap::UnregisterTileList(VirtualTileList& list) noexcept {
    std::erase(tileLists_, &list);
}

void CVirtualHeap::MakeResident(VirtualTile& tile) {
    Blocks& freeBlocks = freeBlocks_.at(static_cast<size_t>(tile.contentClass_));
    if (freeBlocks.empty()) {
        ProvideFreeBlock(tile.contentClass_);
    }
    const auto block = freeBlocks.begin();
    recency_.splice(recency_.end(), freeBlocks, block);
    freeBlockBytes_ -= block->GetSize();
    block->SetOwner(&tile);
    tile.block_ = block;
}

void CVirtualHeap::ReleaseResident(VirtualTile& tile) noexcept {
    const auto block = *tile.block_;
    tile.block_.reset();
    block->SetOwner(nullptr);
    Blocks& freeBlocks = freeBlocks_[static_cast<size_t>(block->GetSizeClass())];
    freeBlocks.splice(freeBlocks.begin(), recency_, block);
    freeBlockBytes_ += block->GetSize();
}

void CVirtualHeap::TouchTileList(VirtualTile& tile) noexcept {
    recency_.splice(recency_.end(), recency_, *tile.block_);
}

// Prefers the block of an evicted tile to new memory, and trades free blocks of other sizes to stay within the limit.
void CVirtualHeap::ProvideFreeBlock(int sizeClass) {
    const uint64_t size = GetTileBytes(sizeClass);
    const uint64_t headroom = memoryLimit_ - std::min(residentBytes_, memoryLimit_);
    if (size > freeBlockBytes_ + headroom) {
        EvictLeastRecent(size - freeBlockBytes_ - headroom);
        if (!freeBlocks_[static_cast<size_t>(sizeClass)].empty()) {
            return;
        }
    }
    if (size > headroom) {
        FreeBlocks(size - headroom);
    }

    try {
        AddFreeBlock(sizeClass);
    } catch (...) {
        GiveBack(size);
        if (residentBytes_ > kSmallLimit) {
            SetMemoryLimit(residentBytes_ - residentBytes_ / kBackOffDivisor);
        }
        AddFreeBlock(sizeClass);
    }
}

// The block is made in a list of its own, since allocating its node may make room and so change the free lists.
void CVirtualHeap::AddFreeBlock(int sizeClass) {
    Blocks added;
    const uint64_t size = added.emplace_back(sizeClass, installedAllocator).GetSize();
    Blocks& freeBlocks = freeBlocks_[static_cast<size_t>(sizeClass)];
    freeBlocks.splice(freeBlocks.begin(), added);
    residentBytes_ += size;
    freeBlockBytes_ += size;
}

void CVirtualHeap::GiveBack(uint64_t bytes) {
    if (bytes > freeBlockBytes_) {
        EvictLeastRecent(bytes - freeBlockBytes_);
    }
    FreeBlocks(bytes);
}

// The blocks go to the free lists; FreeBlocks returns their memory.
uint64_t CVirtualHeap::EvictLeastRecent(uint64_t bytes) {
    uint64_t evicted = 0;
    while (evicted < bytes) {
        const auto block = std::ranges::find_if(recency_, &VirtualTile::CanEvict, &ResidentBlock::GetOwner);
        if (block == recency_.end()) {
            break;
        }
        evicted += block->GetSize();
        block->GetOwner()->Evict();
    }
    return evicted;
}

// Small blocks go first.
uint64_t CVirtualHeap::FreeBlocks(uint64_t bytes) {
    uint64_t released = 0;
    for (Blocks& freeBlocks : freeBlocks_) {
        while (released < bytes && !freeBlocks.empty()) {
            released += freeBlocks.front().GetSize();
            freeBlocks.pop_front();
        }
    }
    residentBytes_ -= released;
    freeBlockBytes_ -= released;
    return released;
}

CVirtualHeap* GetVirtualHeap(bool create) {
    static CServiceT<CVirtualHeap> service;
    return service.Get(create);
}

}  // namespace Welkin
