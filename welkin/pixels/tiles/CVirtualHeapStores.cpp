// The tile memory's side on disk: choosing volumes, making the stores, and handing out their slots as tiles.
#include <algorithm>
#include <functional>
#include <map>

#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {
namespace {

// Smaller tiles are fetched from the stores this many bytes at a time, so that the files grow in few steps.
constexpr uint64_t kGrowthBytes = uint64_t{64} << 10;
// A compact slot has a 64th of the contents' size.
constexpr int kCompactClassDifference = 6;

std::string MakeBaseName() {
    return std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(::GetTickCount()) + "_WVM_";
}

// What the names of every run's stores have in common.
constexpr char kAnyRunsStore[] = "*_WVM_*.tmp";

}  // namespace

void CVirtualHeap::Initialize(std::optional<DriveList> drives) {
    if (IsInitialized()) {
        return;
    }
    const std::string baseName = MakeBaseName();
    std::vector<ScratchVolume> volumes = scratchSpace_->FindVolumes(drives);
    for (const ScratchVolume& volume : volumes) {
        scratchSpace_->RemoveLeftovers(volume.drive, kAnyRunsStore);
    }
    MakeVolumeStores(std::move(volumes), baseName);
    if (stores_.empty()) {
        scratchSpace_->RemoveLeftovers(std::nullopt, kAnyRunsStore);
        AddStore(std::nullopt, baseName);
    }
}

// The roomiest volumes come first, with as many stores as they can fill; then every volume gets one for its rest.
void CVirtualHeap::MakeVolumeStores(std::vector<ScratchVolume> volumes, const std::string& baseName) {
    std::ranges::stable_sort(volumes, std::greater{}, &ScratchVolume::freeBytes);
    for (ScratchVolume& volume : volumes) {
        while (volume.freeBytes > VirtualTileStore::kMaxLength && TryAddStore(volume.drive, baseName)) {
            volume.freeBytes -= VirtualTileStore::kMaxLength;
        }
    }
    for (const ScratchVolume& volume : volumes) {
        TryAddStore(volume.drive, baseName);
    }
}

bool CVirtualHeap::TryAddStore(uint32_t drive, const std::string& baseName) {
    if (stores_.size() >= VirtualTileStore::kMaxStores) {
        return false;
    }
    try {
        AddStore(drive, baseName);
        return true;
    } catch (const CException&) {
        return false;
    }
}

void CVirtualHeap::AddStore(std::optional<uint32_t> drive, const std::string& baseName) {
    const auto number = static_cast<uint32_t>(stores_.size());
    stores_.emplace_back(scratchSpace_->MakeFile(drive, baseName + std::to_string(number) + ".tmp"), number, drive);
}

uint64_t CVirtualHeap::CountScratchRoom() {
    Initialize();
    // The stores on one volume share its free space.
    struct VolumeRoom {
        uint64_t stores = 0;
        uint64_t volume = 0;
    };
    std::map<std::optional<uint32_t>, VolumeRoom> volumes;
    for (const VirtualTileStore& store : stores_) {
        VolumeRoom& room = volumes[store.GetDrive()];
        room.stores += store.GetSpareBytes();
        room.volume = std::max(room.volume, store.GetSpareVolumeBytes());
    }
    uint64_t total = 0;
    for (const auto& [drive, room] : volumes) {
        total += std::min(room.stores, room.volume);
    }
    for (size_t storageClass = 0; storageClass < freeTiles_.size(); ++storageClass) {
        total += freeTiles_[storageClass].size() * GetTileBytes(static_cast<int>(storageClass));
    }
    return total;
}

VirtualTile& CVirtualHeap::AllocateTile(int contentClass, int storageClass, size_t minimumCount) {
    std::list<VirtualTile>& freeTiles = freeTiles_.at(static_cast<size_t>(storageClass));
    if (freeTiles.empty()) {
        ReserveTiles(storageClass, std::max<size_t>({kGrowthBytes / GetTileBytes(storageClass), minimumCount, 1}));
    }
    if (freeTiles.empty()) {
        throw CError("$$$/Welkin/VirtualHeap/AcquireTileError=No more virtual tiles can be allocated.");
    }

    VirtualTile& tile = freeTiles.front();
    usedTiles_.splice(usedTiles_.end(), freeTiles, tile.self_);
    tile.contentClass_ = contentClass;
    tile.flags_ = storageClass < contentClass ? VirtualTile::kInUse | VirtualTile::kCompact : VirtualTile::kInUse;
    return tile;
}

size_t CVirtualHeap::ReserveTiles(int storageClass, size_t count) {
    Initialize();
    std::list<VirtualTile>& freeTiles = freeTiles_.at(static_cast<size_t>(storageClass));
    for (VirtualTileStore& store : stores_) {
        if (freeTiles.size() >= count) {
            break;
        }
        for (const TileHandle handle : store.AllocateTiles(storageClass, count - freeTiles.size())) {
            const auto tile = freeTiles.emplace(freeTiles.end(), *this, handle, storageClass);
            tile->self_ = tile;
        }
    }
    return freeTiles.size();
}

void CVirtualHeap::ReleaseTile(VirtualTile& tile) noexcept {
    if (tile.IsResident()) {
        ReleaseResident(tile);
    }
    tile.contentClass_ = tile.storageClass_;
    tile.lockCount_ = 0;
    tile.flags_ = 0;
    std::list<VirtualTile>& freeTiles = freeTiles_[static_cast<size_t>(tile.storageClass_)];
    freeTiles.splice(freeTiles.begin(), usedTiles_, tile.self_);
}

int CVirtualHeap::CompactStorageClass(int contentClass) {
    return std::max(contentClass - kCompactClassDifference, 0);
}

CVirtualHeap::TileLocation CVirtualHeap::LocateTile(TileHandle handle) {
    Initialize();
    return {stores_.at(handle.GetStore()).GetFile(), handle.GetOffset()};
}

}  // namespace Welkin
