#include "welkin/pixels/tiles/VirtualTileStore.h"

#include <algorithm>

namespace Welkin {

uint64_t VirtualTileStore::GetSpareVolumeBytes() const {
    return std::max(file_->GetVolumeFreeBytes(), kVolumeReserve) - kVolumeReserve;
}

std::vector<TileHandle> VirtualTileStore::AllocateTiles(int storageClass, size_t count) {
    if (count == 0) {
        return {};
    }
    const uint64_t slotBytes = GetTileBytes(storageClass);
    std::vector<TileHandle> handles(std::min<uint64_t>(count, GetSpareBytes() / slotBytes));
    if (handles.empty()) {
        return handles;
    }

    uint64_t end = length_;
    for (TileHandle& handle : handles) {
        handle = TileHandle::Make(number_, end);
        end += slotBytes;
    }
    file_->SetLength(end);
    length_ = end;
    return handles;
}

}  // namespace Welkin
