// A fresh tile memory over invented disks and a counting allocator, all of which can be made to fail.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "welkin/pixels/tiles/CVirtualHeap.h"

namespace Testing {

inline constexpr uint64_t kMiB = uint64_t{1} << 20;
inline constexpr uint64_t kGiB = uint64_t{1} << 30;

// The files are kept in memory, and only as far as they have been written.
struct FakeDisks {
    // Stands for the temporary folder among `fileDrives`.
    static constexpr uint32_t kNoDrive = 0;

    std::vector<Welkin::ScratchVolume> volumes;
    std::set<uint32_t> unwritableDrives;
    // What every file is told of its volume.
    uint64_t freeBytes = kGiB;
    bool failReads = false;
    bool failWrites = false;

    // The drive of each file made, in order.
    std::vector<uint32_t> fileDrives;
    int writes = 0;
};

// Over `disks`, which must outlive it.
[[nodiscard]] std::unique_ptr<Welkin::ScratchSpace> MakeFakeScratchSpace(FakeDisks& disks);

struct FakeHostBuffers {
    // Further blocks are refused.
    int maximum = INT32_MAX;
    int live = 0;
};

class TileMemoryFixture : public testing::Test {
protected:
    TileMemoryFixture();
    ~TileMemoryFixture() override;

    static Welkin::CVirtualHeap& Heap() { return *Welkin::GetVirtualHeap(); }
    // Evicts every tile that is not locked, and keeps doing so.
    static void EvictAll() { Heap().SetMemoryLimit(0); }

    FakeDisks disks_;
    FakeHostBuffers buffers_;
};

}  // namespace Testing
