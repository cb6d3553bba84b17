/*
 * Checks what happens when memory runs out and how blocks manage their storage. The MakingRoom
 * fixture installs itself as the reclaimer that a failing allocation calls, and records the sizes
 * it is asked for. The Blocks suite runs the same editing steps on two block classes, and a last
 * test watches the capacities that CBlock requests from its virtual storage methods.
 */
#include "welkin/runtime/base/Memory.h"

#include <gmock/gmock.h>

#include <new>
#include <thread>
#include <vector>

#include "tests/support/Errors.h"
#include "welkin/runtime/base/CBlock.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {
namespace {

using testing::ElementsAre;
using Testing::SystemErrorOf;

// Far more than a 64-bit process can reserve, so these allocations fail on any machine. The shift
// needs a 64-bit size_t.
constexpr size_t kImpossibleSize = size_t{1} << 60;

void AllocateTooMuch() {
    FreeMemory(AllocateMemory(kImpossibleSize));
}

class MakingRoom : public testing::Test, public MemoryReclaimer {
protected:
    // The reclaimer is one shared setting, so the destructor has to clear it before this object
    // goes.
    MakingRoom() { SetMemoryReclaimer(this); }
    ~MakingRoom() override { SetMemoryReclaimer(nullptr); }

    // Runs short of memory itself, as writing a tile out might.
    void MakeRoom(size_t bytes) override {
        // Recorded before the nested allocation fails. That inner failure must not call MakeRoom
        // again, or the two would recurse without end; it would also show up as a second entry.
        requests_.push_back(bytes);
        EXPECT_EQ(SystemErrorOf(AllocateTooMuch), ERROR_OUTOFMEMORY);
        ThrowIfSystemError(diskError_);
    }

    std::vector<size_t> requests_;
    uint32_t diskError_ = ERROR_SUCCESS;
};

TEST_F(MakingRoom, IsTriedOnceBeforeAnAllocationFails) {
    FreeMemory(AllocateMemory(100));
    EXPECT_EQ(SystemErrorOf(AllocateTooMuch), ERROR_OUTOFMEMORY);
    EXPECT_THAT(requests_, ElementsAre(kImpossibleSize));
}

// The sizes differ by one so that the recorded list shows which form of new asked. With diskError_
// set, MakeRoom itself throws, yet callers still get bad_alloc, or null from the nothrow form, and
// not the disk error.
TEST_F(MakingRoom, ServesEveryFormOfNewWhichStillFailsInItsOwnWay) {
    constexpr std::align_val_t kAlignment{64};
    std::vector<char> container;
    EXPECT_THROW(container.reserve(kImpossibleSize), std::bad_alloc);
    EXPECT_THROW(::operator delete[](::operator new[](kImpossibleSize + 1, kAlignment), kAlignment), std::bad_alloc);
    diskError_ = ERROR_DISK_FULL;
    EXPECT_THROW(container.reserve(kImpossibleSize + 2), std::bad_alloc);
    EXPECT_EQ(::operator new[](kImpossibleSize + 3, std::nothrow), nullptr);
    EXPECT_THAT(requests_, ElementsAre(kImpossibleSize, kImpossibleSize + 1, kImpossibleSize + 2, kImpossibleSize + 3));
}

TEST_F(MakingRoom, IsLeftToTheUserInterfaceThread) {
    // The thread's allocation fails at once, without a call to MakeRoom.
    std::thread([] { EXPECT_EQ(SystemErrorOf(AllocateTooMuch), ERROR_OUTOFMEMORY); }).join();
    EXPECT_TRUE(requests_.empty());
}

template <class Block>
class Blocks : public testing::Test {
protected:
    static Block Holding(std::string_view text) {
        Block block;
        block.AssignBytes(text.data(), 0, text.size());
        return block;
    }
    static std::string TextOf(const CBlock& block) { return {block.As<char>(), block.Size()}; }
};
using BlockTypes = testing::Types<CMemoryBlock, CPointerBlock>;
TYPED_TEST_SUITE(Blocks, BlockTypes);

TYPED_TEST(Blocks, EditRangesWithoutTouchingCopies) {
    TypeParam block = this->Holding("abcdef");
    const TypeParam copy = block;
    // The numbers are target offset, source, source offset and count: "12" goes in before "c".
    // RemoveRange(1, 4) then takes out the four characters "b12c".
    block.InsertBlockRange(2, this->Holding("0123"), 1, 2);
    EXPECT_EQ(this->TextOf(block), "ab12cdef");
    block.RemoveRange(1, 4);
    EXPECT_EQ(this->TextOf(block), "adef");
    // Overwrites in place: "bc" replaces the first two characters of "adef", giving "bcef".
    // AssignRange then reads from the block it is writing to and must still yield "cef".
    copy.CopyRangeTo(1, 2, block, 0);
    block.AssignRange(block, 1, 3);
    EXPECT_EQ(this->TextOf(block), "cef");
    // Removing more than the block holds empties it and leaves no storage behind.
    block.RemoveFromEnd(10);
    EXPECT_EQ(block.Data(), nullptr);
    EXPECT_EQ(this->TextOf(copy), "abcdef");
}

TYPED_TEST(Blocks, KeepTheirContentsWhenTheyCannotGrow) {
    TypeParam block(3, 'x', 16);
    // SIZE_MAX cannot be rounded up to a multiple of 16 without wrapping to zero, and that must
    // count as a failure too, not as a tiny request.
    for (const size_t size : {kImpossibleSize, SIZE_MAX}) {
        EXPECT_EQ(SystemErrorOf([&] { block.SetSize(size); }), ERROR_OUTOFMEMORY);
        EXPECT_EQ(this->TextOf(block), "xxx");
    }
}

TEST(CBlock, ReallocatesOnlyWhenTheRoundedCapacityChanges) {
    struct RecordingBlock : CBlock {
        RecordingBlock() : CBlock(16) {}
        void* Reallocate(void*, size_t capacity) override {
            capacities.push_back(capacity);
            return storage;
        }
        void FreeStorage(void*) override { capacities.push_back(0); }

        uint8_t storage[32] = {};
        std::vector<size_t> capacities;
    } block;
    // In steps of 16, size 3 asks for 16, 15 and 16 fit, 17 asks for 32, the first 0 frees, the
    // second does nothing, and 1 asks for 16 again. The 32 bytes of storage cover the largest of
    // these.
    for (const size_t size : {3U, 15U, 16U, 17U, 0U, 0U, 1U}) {
        block.SetSize(size);
    }
    EXPECT_THAT(block.capacities, ElementsAre(16, 32, 0, 16));
}

}  // namespace
}  // namespace Welkin
