/*
 * Checks paths, folders and files, from splitting path text up to reading and replacing real
 * files. The path tests need no files, while the Files tests work in a temporary folder of their
 * own. Failures are compared as Windows error codes, which SystemErrorOf takes from what the
 * callable throws. Many steps also count the folder's entries, to show that a failed or finished
 * operation leaves nothing extra behind.
 */
#include <gmock/gmock.h>

#include "tests/support/Errors.h"
#include "tests/support/Paths.h"
#include "welkin/runtime/base/FourCC.h"
#include "welkin/runtime/storage/CFile.h"
#include "welkin/runtime/storage/CFilePort.h"
#include "welkin/runtime/storage/WholeFile.h"
#include "welkin/runtime/storage/WidePath.h"

namespace Welkin {
namespace {

using Testing::SystemErrorOf;
using enum IfMissing;

TEST(WidePath, SplitsAndClimbs) {
    // "none" stands for a path without a parent. Only the last dot of the last part starts an
    // extension, so "d.e.png" gives "d.e" and ".png", and the dot in the folder b.c is ignored.
    // Depth counts the parts below the volume: a, b.c and the file make 3. For a network path,
    // server and share together are the volume.
    const struct {
        std::wstring_view path, volume, folder, name, extension, parent;
        int depth;
    } cases[] = {
        {LR"(C:\a\b.c\d.e.png)", LR"(C:\)", LR"(a\b.c\)", L"d.e", L".png", LR"(C:\a\b.c\)", 3},
        {LR"(C:\a.b\)", LR"(C:\)", LR"(a.b\)", L"", L"", LR"(C:\)", 1},
        {LR"(C:\)", LR"(C:\)", L"", L"", L"", L"none", 0},
        {LR"(\\nas.lan\photos\x)", LR"(\\nas.lan\photos\)", L"", L"x", L"", LR"(\\nas.lan\photos\)", 1},
        {LR"(\\nas\photos)", LR"(\\nas\photos)", L"", L"", L"", L"none", 0},
        {L"", L"", L"", L"", L"", L"none", 0},
    };
    for (const auto& [path, volume, folder, name, extension, parent, depth] : cases) {
        EXPECT_THAT(SplitWidePath(path), testing::FieldsAre(volume, folder, name, extension));
        EXPECT_EQ(GetParentPath(path).value_or(L"none"), parent);
        EXPECT_EQ(CVolEntry::FromWidePath(std::wstring(path)).GetDepth(), depth);
    }
}

TEST(CVolEntry, TakesItsNameApart) {
    // A leading dot starts a name, not an extension. The type code pads a short extension with
    // zeros, puts a zero in place of the non-ASCII é, and is 0 for an extension of more than four
    // letters such as "tiff5".
    const struct {
        const wchar_t* path;
        const char* base;
        const char* extension;
        uint32_t type;
    } cases[] = {
        {LR"(C:\x\.profile)", ".profile", "", 0},        {LR"(C:\a.b.png)", "a.b", "png", FourCC("png\0")},
        {LR"(C:\a.jpég)", "a", "jpég", FourCC("jp\0g")}, {LR"(C:\a.tiff5)", "a", "tiff5", 0},
        {LR"(C:\a.b\folder\)", "folder", "", 0},
    };
    for (const auto& [path, base, extension, type] : cases) {
        const CVolEntry entry = CVolEntry::FromWidePath(path);
        EXPECT_EQ(entry.GetBaseName(), base);
        EXPECT_EQ(entry.GetExtension(), extension);
        EXPECT_EQ(entry.GetFileTypeCode(), type);
    }
}

TEST(CDirectory, FindsEverySpecialFolder) {
    // Walks the enumeration by number, so its values must run from 0 without gaps, and a kind
    // added after the last one needs a new bound here.
    for (int kind = 0; kind <= static_cast<int>(FolderKind::CommonProgramFilesX86); ++kind) {
        const CDirectory folder(static_cast<FolderKind>(kind));
        EXPECT_TRUE(folder.Exists() && folder.GetWidePath().ends_with(L'\\')) << kind;
    }
}

TEST(CDirectory, TheTemporaryFolderOfAnotherVolumeIsItsRoot) {
    const CDirectory temporary(FolderKind::Temporary);
    // Climbing 100 levels is more than the path has, and stops at the volume's root.
    const CDirectory root(temporary, 100);
    EXPECT_TRUE(root.IsVolumeRoot());
    EXPECT_EQ(CDirectory(root, FolderKind::Temporary).GetPath(), temporary.GetPath());
    // The result does not depend on whether a drive Q: exists, and the missing backslash is added.
    EXPECT_EQ(CDirectory(CVolEntry::FromWidePath(L"Q:"), FolderKind::Temporary).GetPath(), "Q:\\");
}

class Files : public testing::Test {
protected:
    Testing::TemporaryFolder temporary_;
    // Needs temporary_ to be initialized first, so the order of these two members matters.
    CDirectory folder_ = ResolveDirectoryPath(CUtf8String::FromWString(temporary_.Path().wstring()), Fail).value();
};

TEST_F(Files, AreFoundOrCreatedUnderLocalizedNames) {
    // A missing folder is reported as ERROR_DIRECTORY, but a missing file as ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(SystemErrorOf([&] { CDirectory(folder_, "sub", Fail); }), ERROR_DIRECTORY);
    const CDirectory sub(folder_, "$$$/Test/Folder=sub", Create);
    EXPECT_EQ(SystemErrorOf([&] { CFile(sub, "é.txt", Fail); }), ERROR_FILE_NOT_FOUND);
    const CFile file(sub, "é.txt", Create);

    EXPECT_EQ(file.GetPath(), folder_.GetPath() + "sub\\é.txt");
    EXPECT_EQ(CFile(file.GetPath()).GetParent().GetPath(), sub.GetPath());
    EXPECT_NE(file.GetModificationTime(), 0U);
    // Create does not help when the name already belongs to the other kind of entry: a file here,
    // a folder in the next line.
    EXPECT_EQ(SystemErrorOf([&] { CDirectory(sub, "é.txt", Create); }), ERROR_DIRECTORY);
    EXPECT_EQ(SystemErrorOf([&] { CFile(folder_, "sub", Create); }), ERROR_FILE_NOT_FOUND);
    // These two answer with an empty result where the constructors throw.
    EXPECT_FALSE(FindSubdirectory(CDirectory(), "sub", Create));
    EXPECT_EQ(MakeVolEntryIfExists(sub.GetPath() + "absent").GetPath(), "");
}

TEST_F(Files, AWholeFileIsReplacedUnderTheNameAsTypedOrNotAtAll) {
    // Names that would be "$$$/" texts, were they localized: one gives another name, the other none at all.
    for (const char* name : {"$$$x=y.knl", "$$$draft.knl"}) {
        EXPECT_EQ(folder_.GetChildPath(name), folder_.GetWidePath() + CUtf8String(name).ToWString());
        ReplaceWholeFile(folder_, name, CMemoryContainer(std::vector<uint8_t>{1, 2, 3}));
        // The second content is shorter, so a leftover 3 would show that the old file was
        // overwritten in place.
        ReplaceWholeFile(folder_, name, CMemoryContainer(std::vector<uint8_t>{4, 5}));
        EXPECT_THAT(ReadWholeFile(CFile(folder_.GetPath() + name)).Bytes(), testing::ElementsAre(4, 5));
    }
    // One entry for each name: no temporary file remains after the four replacements.
    ASSERT_EQ(folder_.ListEntries().size(), 2U);

    const CFile file(folder_.GetPath() + "$$$x=y.knl");
    {
        const CFilePort inUse(file, FileAccess::Read);
        // Asks only that some system error occurs, without fixing its code.
        EXPECT_TRUE(SystemErrorOf([&] { ReplaceWholeFile(folder_, file.GetName(), CMemoryContainer()); }));
    }
    EXPECT_THAT(ReadWholeFile(file).Bytes(), testing::ElementsAre(4, 5));
    EXPECT_EQ(folder_.ListEntries().size(), 2U);
    EXPECT_TRUE(SystemErrorOf([&] { ReplaceWholeFile(CDirectory(), "x", CMemoryContainer()); }));
}

TEST_F(Files, TreesAreCreatedAndDeletedWhole) {
    EXPECT_FALSE(ResolveDirectoryPath(folder_.GetPath() + "a/b/c", Fail));
    const CDirectory deepest = ResolveDirectoryPath(folder_.GetPath() + "a/b/c", Create).value();
    const CFile inside(deepest, "inside", Create);
    const CFile beside(folder_, "beside", Create);
    // A file in the middle of the path gives an empty result, even with Create.
    EXPECT_FALSE(ResolveDirectoryPath(inside.GetPath() + "\\d", Create));
    EXPECT_EQ(folder_.ListEntries().size(), 2U);

    // Two levels up from c is a, so the whole tree goes, with the file inside it.
    CDirectory(deepest, 2).Delete();
    ASSERT_EQ(folder_.ListEntries().size(), 1U);
    EXPECT_EQ(folder_.ListEntries()[0].GetName(), "beside");
    // Listing a folder that no longer exists gives no entries and does not throw.
    EXPECT_TRUE(deepest.ListEntries().empty());
}

TEST_F(Files, APortReadsAllThatWasAskedForOrThrows) {
    const CFile file(folder_, "data", Create);
    CFilePort port(file, FileAccess::ReadWrite);
    port.Write("abcdefgh", 8);
    // Writing ends at position 8, and -6 moves back to 2, so the content becomes "abXYefgh" and
    // the position 4. Cutting it to 6 leaves "abXYef".
    port.SkipAndWrite("XY", 2, -6);
    EXPECT_EQ(port.GetPosition(), 4U);
    port.SetLength(6);

    // The port is opened again while still open. Create finds the existing file and keeps its six
    // bytes.
    port.Open(CFile(folder_, "data", Create), FileAccess::Read);
    EXPECT_EQ(port.GetLength(), 6U);
    std::string bytes(4, '\0');
    port.ReadAt(bytes.data(), 4, 2);
    EXPECT_EQ(bytes, "XYef");
    // Reading nothing is allowed at the end of the file, even with a null buffer. ReadAt has moved
    // the position there, so the next read of one byte fails.
    port.Read(nullptr, 0);
    EXPECT_EQ(SystemErrorOf([&] { port.Read(bytes.data(), 1); }), ERROR_HANDLE_EOF);
    // Three bytes are left from position 3, and a partial read counts as a failure.
    EXPECT_EQ(SystemErrorOf([&] { port.ReadAt(bytes.data(), 4, 3); }), ERROR_HANDLE_EOF);
    EXPECT_EQ(SystemErrorOf([&] { port.Write("z", 1); }), ERROR_ACCESS_DENIED);
}

TEST_F(Files, OnlyThePlainReaderToleratesAWriter) {
    const CFile file(folder_, "data", Create);
    const CFilePort writer(file, FileAccess::ReadWrite);
    // This port closes at the end of the statement, so the refusals below are due to the writer
    // alone.
    EXPECT_TRUE(CFilePort(file, FileAccess::Read).IsOpen());
    EXPECT_EQ(SystemErrorOf([&] { CFilePort(file, FileAccess::ReadLocked); }), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(SystemErrorOf([&] { CFilePort(file, FileAccess::ReadWrite); }), ERROR_SHARING_VIOLATION);
}

}  // namespace
}  // namespace Welkin
