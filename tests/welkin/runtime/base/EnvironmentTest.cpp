#include "welkin/runtime/base/Environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "welkin/runtime/base/CCriticalSection.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {
namespace {

TEST(Environment, VersionsCompareAsAWhole) {
    EXPECT_TRUE(IsOSVersionAtLeast(5, 9, 9));
    EXPECT_FALSE(IsOSVersionAtLeast(99, 0, 0));
}

// Records each load, and plays a loader that knows the flags naming the search folders, or one that refuses them as
// that of Windows 6.0 does.
struct RecordingLoader {
    using Call = std::pair<std::wstring, DWORD>;

    static HMODULE WINAPI Load(const wchar_t* fileName, HANDLE reserved, DWORD flags) {
        calls.emplace_back(fileName, flags);
        if (!knowsSearchFolders && (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) != 0) {
            ::SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        return ::LoadLibraryExW(fileName, reserved, flags);
    }

    inline static std::vector<Call> calls;
    inline static bool knowsSearchFolders = true;
};

TEST(Environment, SystemLibrariesComeFromTheSystemFolderAlsoWhereTheLoaderIsOld) {
    const HMODULE uxtheme = GetVisualStylesModule();
    ASSERT_NE(uxtheme, nullptr);
    const LoadLibraryFunction previous = SetLoadLibraryFunction(RecordingLoader::Load);
    const ScopeExit restore([previous] { SetLoadLibraryFunction(previous); });
    wchar_t folder[MAX_PATH] = {};
    ASSERT_NE(::GetSystemDirectoryW(folder, MAX_PATH), 0U);
    const auto inFolder = [&](const wchar_t* name) { return std::wstring(folder) + L'\\' + name; };
    using testing::ElementsAre;
    using testing::Pair;
    const DWORD inSystemFolder = LOAD_LIBRARY_SEARCH_SYSTEM32;
    const DWORD withItsImports = LOAD_WITH_ALTERED_SEARCH_PATH;

    RecordingLoader::calls.clear();
    RecordingLoader::knowsSearchFolders = true;
    EXPECT_EQ(LoadSystemLibrary(L"uxtheme.dll"), uxtheme);
    EXPECT_THAT(RecordingLoader::calls, ElementsAre(Pair(L"uxtheme.dll", inSystemFolder)));

    RecordingLoader::calls.clear();
    RecordingLoader::knowsSearchFolders = false;
    EXPECT_EQ(LoadSystemLibrary(L"uxtheme.dll"), uxtheme);
    EXPECT_THAT(RecordingLoader::calls,
                ElementsAre(Pair(L"uxtheme.dll", inSystemFolder), Pair(inFolder(L"uxtheme.dll"), withItsImports)));

    // Never the bare name in the search order, which could find a library of that name in the host's folder or the
    // current one.
    RecordingLoader::calls.clear();
    EXPECT_EQ(LoadSystemLibrary(L"nosuchlibrary.dll"), nullptr);
    EXPECT_THAT(RecordingLoader::calls, ElementsAre(Pair(L"nosuchlibrary.dll", inSystemFolder),
                                                    Pair(inFolder(L"nosuchlibrary.dll"), withItsImports)));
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
