/*
 * Exercises a process object whose preference files go into a temporary folder, apart from the
 * user's own. The fixture supplies it as process_, and the tests write preferences, read them back
 * and count what is left on disk. Two constants are built during static initialization but
 * compared with the framework's IDs only when the tests run, which shows whether the IDs were
 * registered early enough.
 */
#include "welkin/runtime/process/CProcess.h"

#include <gmock/gmock.h>

#include "tests/support/Paths.h"
#include "tests/support/ProcessFixture.h"
#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/runtime/storage/CFile.h"
#include "welkin/runtime/storage/CFilePort.h"

namespace Welkin {
namespace {

using Bytes = std::vector<uint8_t>;

// Made among the ordinary static objects, which must find the framework's IDs in place.
const CObjID kUndoAtStartUp = kCommandUndo;
const CObjID kRedoByName("welkin/command/redo");

class ProcessWithOwnFolder : public CProcess {
public:
    CDirectory GetPreferencesFolder() override {
        return CDirectory::FromEntry(CVolEntry::FromWidePath(folder_.Path().wstring()));
    }

private:
    Testing::TemporaryFolder folder_;
};

using CProcessTest = Testing::ProcessFixtureOf<ProcessWithOwnFolder>;

TEST_F(CProcessTest, PreferencesComeBackFromRegistryAndFile) {
    // A failed ASSERT returns at once, so a scope guard deletes the key on every way out.
    const ScopeExit removeKey([] { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\WelkinTest"); });
    for (const auto store : {PreferencesLocation::Store::kRegistry, PreferencesLocation::Store::kFile}) {
        const PreferencesLocation location{"$$$/Test/Key=Software^LWelkinTest^LDeep", "Settings", "Prefs.bin", store};
        // Old bytes, with the position at their end, let the failed read show that it empties the
        // container and the later good read that it goes back to position 0.
        CMemoryContainer data(Bytes{9, 9});
        data.SetPosition(2);
        EXPECT_FALSE(process_->ReadPreferences(location, data));
        EXPECT_EQ(data.GetLength(), 0u);

        EXPECT_TRUE(process_->WritePreferences(location, CMemoryContainer(Bytes{5, 6, 7, 8, 9})));
        // Shorter than the five bytes before it: a store that overwrote in place would give 1, 0,
        // 3, 8, 9. The zero in the middle would cut short a value handled as text.
        EXPECT_TRUE(process_->WritePreferences(location, CMemoryContainer(Bytes{1, 0, 3})));
        // An empty container is refused and leaves the stored value alone, as the next read shows.
        EXPECT_FALSE(process_->WritePreferences(location, CMemoryContainer()));
        ASSERT_TRUE(process_->ReadPreferences(location, data));
        EXPECT_EQ(data.GetPosition(), 0u);
        EXPECT_THAT(Bytes(data.Bytes().begin(), data.Bytes().end()), testing::ElementsAre(1, 0, 3));
    }
}

TEST_F(CProcessTest, UnwritablePreferencesFailWithoutThrowingAndKeepTheOldFile) {
    const PreferencesLocation missing{{}, {}, "missing\\Prefs.bin", PreferencesLocation::Store::kFile};
    EXPECT_FALSE(process_->WritePreferences(missing, CMemoryContainer(Bytes{1})));

    const PreferencesLocation location{{}, {}, "$$$/Test/Prefs=Prefs.bin", PreferencesLocation::Store::kFile};
    ASSERT_TRUE(process_->WritePreferences(location, CMemoryContainer(Bytes{4, 2})));
    {
        // While this port is open the replacement has to fail; it closes at the end of the block.
        const CFilePort inUse(CFile(process_->GetPreferencesFolder(), "Prefs.bin", IfMissing::Fail), FileAccess::Read);
        EXPECT_FALSE(process_->WritePreferences(location, CMemoryContainer(Bytes{7, 7, 7})));
    }
    CMemoryContainer data;
    ASSERT_TRUE(process_->ReadPreferences(location, data));
    EXPECT_THAT(Bytes(data.Bytes().begin(), data.Bytes().end()), testing::ElementsAre(4, 2));
    // A single entry means that the failed attempts left neither a partial file nor a folder named
    // "missing".
    EXPECT_EQ(process_->GetPreferencesFolder().ListEntries().size(), 1u);
}

TEST_F(CProcessTest, ChildWindowClassHasANameOfItsOwn) {
    EXPECT_EQ(process_->GetWindowClassName(EWindowClassKind::kWindow), "Welkin_WindowClass");
    EXPECT_EQ(process_->GetWindowClassName(EWindowClassKind::kChild), "Welkin_ChildClass");
    EXPECT_EQ(MakeWindowClassName("KVFilter", EWindowClassKind::kModal), "KVFilter_ModalClass");
    // The prefix counts for a modal class but not for a child class, which keeps the framework's
    // name.
    EXPECT_EQ(MakeWindowClassName("KVFilter", EWindowClassKind::kChild), "Welkin_ChildClass");
}

TEST_F(CProcessTest, FindsItsOwnModule) {
    EXPECT_EQ(process_->GetModuleFile().GetName(), "runtime_tests.exe");
    EXPECT_EQ(process_->GetModuleFolder().GetName(), "bin");
}

TEST(FrameworkIdsTest, AreRegisteredInTheirSpacesBeforeOtherStaticObjects) {
    EXPECT_EQ(kUndoAtStartUp, MakeCommandId("welkin/command/undo"));
    EXPECT_EQ(kRedoByName, kCommandRedo);
    EXPECT_LT(kCommandRedo.Value(), 65536u);
    EXPECT_EQ(kAlertYes, CObjID("Welkin/Alert/Ok"));
    // last is inclusive, so the range holds 100 IDs.
    EXPECT_EQ(kTabPaneIds.last, kTabPaneIds.first + 99);
    EXPECT_FALSE(kTabPaneIds.Contains(kTabStackIds.first));
}

}  // namespace
}  // namespace Welkin
