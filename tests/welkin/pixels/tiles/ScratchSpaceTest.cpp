#include "welkin/pixels/tiles/ScratchSpace.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "tests/support/PixmapSamples.h"
#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"
#include "welkin/pixels/tiles/CVolume.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {
namespace {

using namespace Testing;

constexpr uint32_t kDriveC = 3;
constexpr uint32_t kDriveZ = 26;

std::vector<std::string> ListOwnScratchFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GetTempDirectoryPath())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::to_string(::GetCurrentProcessId()) + "_")) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(ScratchSpace, TilesSpillIntoAFileThatGoesWithTheHeap) {
    DestroyAllServices();
    GetVirtualHeap()->Initialize(DriveList());
    GetVirtualHeap()->SetMemoryLimit(100'000);
    {
        CVirtualPixmap pixmap(4, 700, 500, 3, TileSizeCode(1));
        const Samples samples = WriteNoise(pixmap);
        EXPECT_TRUE(ReadSamples(pixmap) == samples);
    }
    EXPECT_THAT(ListOwnScratchFiles(), testing::Contains(testing::EndsWith("_WVM_0.tmp")));
    const size_t filesInUse = ListOwnScratchFiles().size();
    DestroyAllServices();
    EXPECT_EQ(ListOwnScratchFiles().size(), filesInUse - 1);
}

TEST(ScratchSpace, FilesAreAddressedBeyondFourGigabytes) {
    constexpr uint64_t kFarOffset = (uint64_t{1} << 32) + 256;
    const auto file = MakeSystemScratchSpace()->MakeFile(kDriveC, "far.tmp");
    const std::array<uint8_t, 2> written{1, 2};
    file->WriteAt(written, kFarOffset);
    std::array<uint8_t, 2> read{};
    file->ReadAt(read, kFarOffset);
    EXPECT_EQ(read, written);
    file->ReadAt(read, 256);
    EXPECT_THAT(read, testing::Each(0));
}

// Of the files that match, those that a live heap holds stay; those that a killed run left go.
TEST(ScratchSpace, LeftoversGoAndFilesInUseStay) {
    const std::filesystem::path folder = GetTempDirectoryPath();
    const std::string run = std::to_string(::GetCurrentProcessId());
    const auto space = MakeSystemScratchSpace();
    const auto held = space->MakeFile(kDriveC, run + "_1_WVM_0.tmp");
    std::ofstream(folder / (run + "_2_WVM_0.tmp")) << "left by a killed run";
    std::ofstream(folder / (run + "_2_WVM_0.txt")) << "another program's";

    space->RemoveLeftovers(kDriveC, run + "_*_WVM_*.tmp");
    EXPECT_TRUE(std::filesystem::exists(folder / (run + "_1_WVM_0.tmp")));
    EXPECT_FALSE(std::filesystem::exists(folder / (run + "_2_WVM_0.tmp")));
    EXPECT_TRUE(std::filesystem::remove(folder / (run + "_2_WVM_0.txt")));
}

TEST(ScratchSpace, PassesOverMissingDrivesAndTheUnixRoot) {
    const std::vector<uint32_t> chosen{0, 17, kDriveZ, kDriveC, 99};
    const auto space = MakeSystemScratchSpace();
    const auto onlyDriveC = testing::ElementsAre(testing::Field(&ScratchVolume::drive, kDriveC));
    EXPECT_THAT(space->FindVolumes(chosen), onlyDriveC);
    EXPECT_THAT(space->FindVolumes(std::nullopt), onlyDriveC);
}

TEST(CVolume, DescribesPresentAndMissingDrives) {
    const CVolume system = CVolume::CVolumeOfDrive(CVolume::Choice::kSystemFolder);
    EXPECT_TRUE(system.GetRootDirectory().IsVolumeRoot());
    EXPECT_TRUE(system.Exists() && system.IsFixed());
    EXPECT_FALSE(system.IsRemovable() || system.IsFloppy() || system.IsRemote() || system.IsCDROMVolume());
    EXPECT_GT(system.GetFreeBytes(), 0U);
    EXPECT_GE(system.GetTotalBytes(), system.GetFreeBytes());

    const CVolume missing(CVolEntry::FromWidePath(L"Q:\\folder\\file"));
    EXPECT_EQ(missing.GetRootEntry().GetWidePath(), L"Q:\\");
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.GetTotalBytes(), 0U);
    EXPECT_EQ(missing.GetName().View(), "");

    EXPECT_TRUE(CVolume::CVolumeOfDrive(CVolume::Choice::kPresentDrive, 0).Exists());
    EXPECT_THROW(std::ignore = CVolume::CVolumeOfDrive(CVolume::Choice::kPresentDrive, CountLogicalDrives()),
                 CSystemError);
}

}  // namespace
}  // namespace Welkin
