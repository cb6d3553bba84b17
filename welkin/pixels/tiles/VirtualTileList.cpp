#include "welkin/pixels/tiles/VirtualTileList.h"

#include <algorithm>

#include "welkin/pixels/tiles/CVirtualHeap.h"

namespace Welkin {

VirtualTileList::VirtualTileList(int contentClass, TileStorage storage)
    : heap_(GetVirtualHeap()),
      contentClass_(contentClass),
      storageClass_(storage == TileStorage::kCompact ? CVirtualHeap::CompactStorageClass(contentClass) : contentClass) {
    heap_->RegisterTileList(*this);
}

VirtualTileList::~VirtualTileList() {
    if (heap_ != nullptr) {
        heap_->UnregisterTileList(*this);
        SetCount(0);
    }
}

void VirtualTileList::SetCount(size_t count) {
    for (; tiles_.size() > count; tiles_.pop_back()) {
        if (tiles_.back() != nullptr) {
            heap_->ReleaseTile(*tiles_.back());
        }
    }
    tiles_.resize(count);
}

void VirtualTileList::AllocateMissing() {
    // One request for all, so that the scratch files grow in one step.
    heap_->ReserveTiles(storageClass_, static_cast<size_t>(std::ranges::count(tiles_, nullptr)));
    for (size_t index = 0; index < tiles_.size(); ++index) {
        GetOrAllocate(index);
    }
}

ResidentBlock* VirtualTileList::LockTile(size_t index, TileTouch touch) {
    return GetOrAllocate(index).Lock(touch);
}

void VirtualTileList::UnlockTile(size_t index, ResidentBlock*& block, TileChange change, TileTouch touch) {
    if (VirtualTile* tile = tiles_[index]) {
        tile->Unlock(block, change, touch);
    }
}

void VirtualTileList::MarkDirty(size_t index) {
    if (VirtualTile* tile = tiles_[index]) {
        tile->MarkDirty();
    }
}

void VirtualTileList::Touch(size_t index) {
    if (VirtualTile* tile = tiles_[index]) {
        tile->Touch();
    }
}

void VirtualTileList::OnHeapDestroyed() noexcept {
    heap_ = nullptr;
    std::ranges::fill(tiles_, nullptr);
}

VirtualTile& VirtualTileList::GetOrAllocate(size_t index) {
    if (tiles_[index] == nullptr) {
        tiles_[index] = &heap_->AllocateTile(contentClass_, storageClass_);
    }
    return *tiles_[index];
}

}  // namespace Welkin
