#include "welkin/pixels/tiles/VirtualTile.h"

#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {

ResidentBlock* VirtualTile::Lock(TileTouch touch) {
    Load();
    ++lockCount_;
    if (touch == TileTouch::kYes) {
        Touch();
    }
    return &**block_;
}

void VirtualTile::Unlock(ResidentBlock*& block, TileChange change, TileTouch touch) {
    if (block == nullptr) {
        return;
    }
    block = nullptr;
    --lockCount_;
    if (change == TileChange::kChanged) {
        MarkDirty();
    } else if (touch == TileTouch::kYes) {
        Touch();
    }
}

void VirtualTile::MarkDirty() {
    if (IsResident()) {
        flags_ |= kChanged;
        Touch();
    }
}

void VirtualTile::Touch() {
    if (IsResident()) {
        heap_.TouchTileList(*this);
    }
}

std::span<uint8_t> VirtualTile::GetStoredBytes() const {
    return {(*block_)->GetMemory(), GetTileBytes(storageClass_)};
}

// A transfer holds a lock, since an allocation that fails meanwhile could otherwise evict this very tile.
void VirtualTile::Load() {
    if (IsResident()) {
        return;
    }
    heap_.MakeResident(*this);
    if (!Has(kOnDisk) || Has(kNeverRead)) {
        return;
    }
    try {
        const ScopedValue lock(lockCount_, lockCount_ + 1);
        const auto [file, offset] = heap_.LocateTile(handle_);
        file.ReadAt(GetStoredBytes(), offset);
    } catch (...) {
        // Were the tile left resident, the next lock would take the unread block for its pixels.
        heap_.ReleaseResident(*this);
        throw;
    }
}

void VirtualTile::WriteBack() {
    if (!Has(kChanged)) {
        return;
    }
    if (!Has(kCompact)) {
        const ScopedValue lock(lockCount_, lockCount_ + 1);
        const auto [file, offset] = heap_.LocateTile(handle_);
        file.WriteAt(GetStoredBytes(), offset);
    }
    flags_ = static_cast<uint8_t>((flags_ | kOnDisk) & ~kChanged);
}

void VirtualTile::Evict() {
    if (IsResident()) {
        WriteBack();
        heap_.ReleaseResident(*this);
    }
}

}  // namespace Welkin
