#include "welkin/runtime/base/Environment.h"

#include <gtest/gtest.h>

#include <thread>

#include "welkin/runtime/base/CCriticalSection.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {
namespace {

TEST(Environment, VersionsCompareAsAWhole) {
    EXPECT_TRUE(IsOSVersionAtLeast(5, 9, 9));
    EXPECT_FALSE(IsOSVersionAtLeast(99, 0, 0));
}

TEST(CCriticalSection, ExcludesOtherThreadsUntilItIsDeleted) {
    CCriticalSection section;
    int count = 0;
    const auto countSlowly = [&] {
        for (int i = 0; i < 50; ++i) {
            const CriticalSectionLock lock(section);
            const int seen = count;
            std::this_thread::yield();
            count = seen + 1;
        }
    };
    std::thread other(countSlowly);
    countSlowly();
    other.join();
    EXPECT_EQ(count, 100);

    section.Delete();
    section.Enter();
    std::thread(countSlowly).join();  // would wait forever if Enter had taken the lock
}

std::string closed;

void RecordClose(const char* handle) {
    closed += handle;
}

TEST(HandleOwner, ClosesEachHandleExactlyOnce) {
    using Owner = HandleOwner<const char*, RecordClose>;
    closed.clear();
    {
        Owner first("a");
        Owner second("b");
        first = std::move(second);
        const Owner third(std::move(first));
        Owner fourth("c");
        *fourth.Put() = "d";
        EXPECT_STREQ(fourth.Release(), "d");
    }
    EXPECT_EQ(closed, "acb");
}

}  // namespace
}  // namespace Welkin
