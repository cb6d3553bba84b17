#include "tests/support/TileMemoryFixture.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/base/Win32.h"

namespace Testing {
namespace {

using namespace Welkin;

class FakeFile final : public ScratchFile {
public:
    explicit FakeFile(FakeDisks& disks) : disks_(disks) {}

    [[nodiscard]] uint64_t GetVolumeFreeBytes() const override { return disks_.freeBytes; }
    void SetLength(uint64_t length) override { length_ = length; }

    void ReadAt(std::span<uint8_t> bytes, uint64_t offset) override {
        ThrowIfSystemError(disks_.failReads ? ERROR_READ_FAULT : 0);
        ASSERT_EQ(slots_.at(offset).size(), bytes.size());
        std::ranges::copy(slots_.at(offset), bytes.begin());
    }

    void WriteAt(std::span<const uint8_t> bytes, uint64_t offset) override {
        ThrowIfSystemError(disks_.failWrites ? ERROR_DISK_FULL : 0);
        EXPECT_LE(offset + bytes.size(), length_);
        slots_[offset].assign(bytes.begin(), bytes.end());
        ++disks_.writes;
    }

private:
    FakeDisks& disks_;
    uint64_t length_ = 0;
    std::map<uint64_t, std::vector<uint8_t>> slots_;
};

class FakeSpace final : public ScratchSpace {
public:
    explicit FakeSpace(FakeDisks& disks) : disks_(disks) {}

    std::vector<ScratchVolume> FindVolumes(std::optional<DriveList> /*drives*/) override { return disks_.volumes; }

    std::unique_ptr<ScratchFile> MakeFile(std::optional<uint32_t> drive, const std::string& /*name*/) override {
        const uint32_t place = drive.value_or(FakeDisks::kNoDrive);
        ThrowIfSystemError(disks_.unwritableDrives.contains(place) ? ERROR_ACCESS_DENIED : 0);
        disks_.fileDrives.push_back(place);
        return std::make_unique<FakeFile>(disks_);
    }

private:
    FakeDisks& disks_;
};

class FakeAllocator final : public CVirtualAllocator {
public:
    explicit FakeAllocator(FakeHostBuffers& buffers) : buffers_(buffers) {}

    // New blocks hold garbage, as the host's do.
    void* Allocate(uint32_t bytes) override {
        if (buffers_.live >= buffers_.maximum) {
            return nullptr;
        }
        ++buffers_.live;
        return std::memset(::operator new(bytes), 0xCD, bytes);
    }

    void Free(void* memory) noexcept override {
        --buffers_.live;
        ::operator delete(memory);
    }

private:
    FakeHostBuffers& buffers_;
};

}  // namespace

std::unique_ptr<ScratchSpace> MakeFakeScratchSpace(FakeDisks& disks) {
    return std::make_unique<FakeSpace>(disks);
}

TileMemoryFixture::TileMemoryFixture() {
    DestroyAllServices();
    Heap().SetScratchSpace(MakeFakeScratchSpace(disks_));
    CVirtualHeap::SetAllocator(std::make_unique<FakeAllocator>(buffers_));
}

TileMemoryFixture::~TileMemoryFixture() {
    DestroyAllServices();
    CVirtualHeap::SetAllocator(nullptr);
    EXPECT_EQ(buffers_.live, 0) << "the host must get all its buffers back";
}

}  // namespace Testing
