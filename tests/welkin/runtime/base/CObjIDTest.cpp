#include "welkin/runtime/base/CObjID.h"

#include <gtest/gtest.h>

#include "welkin/runtime/base/IdRegistry.h"

namespace Welkin {
namespace {

TEST(IdRegistry, ANameKeepsTheValueOfItsFirstRequest) {
    const struct {
        IdSpace space;
        const char* name;
        uint32_t count;
        uint32_t offset;
        uint32_t expected;
    } requests[] = {
        {IdSpace::General, nullptr, 1, 0, 0},      {IdSpace::General, "", 1, 3, 0},
        {IdSpace::General, "block", 10, 0, 65536}, {IdSpace::General, "block", 50, 3, 65539},
        {IdSpace::General, "Block", 1, 0, 65546},  {IdSpace::Command, "undo", 1, 0, 32768},
        {IdSpace::General, "undo", 1, 0, 32768},   {IdSpace::Menu, "edit", 1, 0, 16000},
        {IdSpace::General, "next", 1, 0, 65547},
    };
    IdRegistry registry;
    for (const auto& [space, name, count, offset, expected] : requests) {
        EXPECT_EQ(registry.Make(space, name, count, offset).Value(), expected);
    }
}

TEST(CIdBlock, HoldsBothItsEndsAndNothingMadeLater) {
    const CIdBlock block(MakeCommandId, "Test/Block", 3);
    EXPECT_TRUE(block.Contains(CObjID("Test/Block")));
    EXPECT_TRUE(block.Contains(block[2]));
    EXPECT_FALSE(block.Contains(MakeCommandId("Test/AfterBlock")));
}

}  // namespace
}  // namespace Welkin
