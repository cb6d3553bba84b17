#include "welkin/runtime/base/CContainer.h"

#include <gmock/gmock.h>

#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

using testing::ElementsAre;

TEST(CContainer, StoresValuesInTheChosenByteOrder) {
    CMemoryContainer container;
    container.WriteUInt32(0x01020304);
    container.SetSwapped(true);
    container.WriteUInt32(0x01020304);
    EXPECT_THAT(container.Bytes(), ElementsAre(4, 3, 2, 1, 1, 2, 3, 4));

    container.SetPosition(0);
    EXPECT_EQ(container.ReadUInt64(), 0x0403020101020304U);
}

TEST(CContainer, RefusesToPassTheEndAndStaysWhereItWas) {
    CMemoryContainer container;
    container.SetLength(3);
    container.SetPosition(1);
    uint8_t bytes[2];
    EXPECT_THROW(container.ReadUInt32(), CError);
    EXPECT_THROW(container.ReadAt(bytes, 2, 2), CError);
    EXPECT_THROW(container.Skip(UINT64_MAX), CError);
    EXPECT_THROW(container.SetPosition(4), CError);
    EXPECT_EQ(container.GetPosition(), 1U);

    container.SetPosition(3);
    container.SetLength(2);
    EXPECT_EQ(container.GetPosition(), 2U);
}

TEST(CContainer, WritingPastTheEndGrowsABorrowedBlockAndZeroesGaps) {
    CMemoryBlock block(8, 7, 16);
    block.SetSize(3);
    CBlockContainer container(block);
    container.WriteAt("\1\2", 2, 2);
    container.SkipForWrite(1);
    container.WriteAt("\3", 1, 6);
    EXPECT_THAT(block.Bytes(), ElementsAre(7, 7, 1, 2, 0, 0, 3));
}

TEST(CContainer, NestedDataKeepsTheByteOrderAndAFalseLengthAllocatesNothing) {
    CMemoryContainer chunk;
    chunk.WriteUInt16(0x0201);
    CMemoryContainer outer;
    outer.WriteContainer(chunk);
    outer.SetPosition(0);
    outer.SetSwapped(true);

    CMemoryContainer inner;
    EXPECT_THROW(outer.ReadIntoContainer(inner, 1000), CError);
    EXPECT_EQ(inner.GetLength(), 0U);
    outer.ReadIntoContainer(inner, 2);
    EXPECT_EQ(inner.ReadUInt16(), 0x0102);
}

}  // namespace
}  // namespace Welkin
