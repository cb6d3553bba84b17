// The developers' file and log, and the commands that the filter answers for its dialog.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "deblur/filter/files/Preferences.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/KernelStream.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/BehavioralParameters.h"
#include "deblur/filter/run/TimingLog.h"
#include "deblur/filter/run/ViewCommands.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PSource.h"
#include "tests/support/FilterFixture.h"
#include "tests/support/TileMemoryFixture.h"
#include "tests/welkin/pixels/FailureText.h"
#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/process/CMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/runtime/storage/CDirectory.h"

namespace Project {
namespace {

using namespace Testing;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;

class Filter : public FilterFixture {
protected:
    StandIn::Document document_ = StandIn::Document::Blank(StandIn::ImageMode::RGB8, 100, 100);
};

TEST_F(Filter, ReadsTheBehavioralFileLineByLine) {
    const std::pair<std::string, const char*> cases[] = {
        {"ui.output_log=true\r\nui.show_behavioral=  true", "show log 1250 1 1,2,3"},
        {"ui.output_log=true\nui.output_log=True\n ui.show_behavioral=true\n", "1250 1 1,2,3"},
        {"ui.preview_cap=800 px\restimate.pyramid_smooth=bilateral\ndeconv.channels=1,3\n", "800 2 1,3"},
        {"ui.preview_cap=0\nui.preview_cap=-5\nui.preview_cap=x\nui.preview_cap=9999999999", "1250 1 1,2,3"},
        {"deconv.channels=1,2,3,4,5\ndeconv.channels=1,2,3,4,56\ndeconv.channels=1,x\n", "1250 1 1,2,3,4,5"},
        {std::string(255, '\xFF') + "ui.output_log=true\n" + std::string(256, '#') + "ui.preview_cap=9",
         "log 1250 1 1,2,3"},
    };
    for (const auto& [text, expected] : cases) {
        FreshUserProfile::WriteBehavioralParameters(text);
        RunInFilter(document_, [&](PFilter& filter) {
            ReadBehavioralParameters();
            const ParameterSet& read = *filter.GetParameterSet();
            std::ostringstream summary;
            summary << (read.showBehavioral ? "show " : "") << (read.outputLog ? "log " : "") << read.previewCap << ' '
                    << static_cast<int>(read.pyramidSmoothing) << ' ' << read.FormatChannels().View();
            EXPECT_EQ(summary.str(), expected);
        });
    }
}

TEST_F(Filter, RefusesAnImageWhoseTilesTheScratchDisksCannotHold) {
    FakeDisks disks{.freeBytes = 200'000'000};
    DestroyAllServices();
    GetVirtualHeap()->SetScratchSpace(MakeFakeScratchSpace(disks));
    // Source and result hold 2 planes each of 20 x 20 tiles of 256 KiB: 400 MiB, 32 of which the memory keeps.
    StandIn::Document document = StandIn::Document::Blank(StandIn::ImageMode::Gray8, 10'000, 10'000);
    RunInFilter(document, [&](PFilter& filter) {
        GetVirtualHeap()->SetMemoryLimit(32 * kMiB);
        EXPECT_THAT(
            FailureText([&] { filter.RequireScratchSpace(); }),
            EndsWith("The image needs 0.4 GB of scratch space on disk, and its scratch disks have 0.1 GB free."));
        // What is needed is rounded up, and what is free down: 386 MB against 372 MB do not read as the same.
        disks.freeBytes = 380'000'000;
        EXPECT_THAT(
            FailureText([&] { filter.RequireScratchSpace(); }),
            EndsWith("The image needs 0.4 GB of scratch space on disk, and its scratch disks have 0.3 GB free."));
        disks.freeBytes = 400 * kMiB;
        filter.RequireScratchSpace();
        GetVirtualHeap()->SetMemoryLimit(400 * kMiB);
        disks.freeBytes = 0;
        filter.RequireScratchSpace();
        EXPECT_EQ(disks.writes, 0);
    });
}

TEST_F(Filter, GoesWithoutASettingsFolderThatCannotBeMade) {
    const std::filesystem::path folder = FreshUserProfile::Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "in the way";
    RunInFilter(document_, [](PFilter& filter) {
        EXPECT_THROW(static_cast<void>(filter.GetPreferencesFolder()), CException);
        EXPECT_FALSE(OpenBehavioralParametersFile());
        EXPECT_NO_THROW(static_cast<void>(filter.GetKernelCollection()));
    });
    std::filesystem::remove(folder);
}

TEST_F(Filter, DoesNotCallThePreviewDoneWhileItIsOnlyPaused) {
    RunInDialog(document_, [](PFilter& filter, FakeDialog& dialog) {
        PImageHub& hub = *filter.GetImageHub();
        hub.GetSource();
        hub.RebuildIfRequested();
        hub.Pause();
        hub.GetSource()->Finish();
        EXPECT_EQ(dialog.previewDoneMessages, 0);
        hub.Resume();
        EXPECT_EQ(dialog.previewDoneMessages, 1);
    });
}

TEST_F(Filter, AppendsToTheLogOnlyWhileThatIsSwitchedOn) {
    RunInFilter(document_, [](PFilter& filter) {
        WriteLogLine("unheard");
        filter.GetParameterSet()->outputLog = true;
        PTimeLogger logger("100% work");
        logger.Start();
        logger.Stop();
    });
    RunInFilter(document_, [](PFilter& filter) {
        filter.GetParameterSet()->outputLog = true;
        WriteLogLine("Use rough down factor: %lf.", 1.5);
    });

    std::ifstream log(FreshUserProfile::Folder() / "deblur.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAre(ContainsRegex(R"(^\d\d\d\d-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d 100% work Started\.$)"),
                                   ContainsRegex(R"(work Stopped\. Time Cost: \d+\.\d\d\d seconds\.$)"),
                                   EndsWith(" Use rough down factor: 1.500000.")));
}

TEST_F(Filter, BuildingRecordsBringsNoPartOfTheModelToLife) {
    RunInFilter(document_, [](PFilter& filter) {
        const ParameterSet parameters({.channelCount = 4, .kernelSize = 21});
        const ParameterSet copy(parameters);
        const Preferences preferences(copy.imageDefaults);
        const LegacyKernelRecord record{KernelSettings(21)};
        WriteLogLine("unheard");
        EXPECT_EQ(copy.defaultSettings.kernelSize, 21);
        EXPECT_EQ(preferences.parameters.FormatChannels(), "1,2,3,4");
        EXPECT_FALSE(filter.FindParameterSet());
        EXPECT_FALSE(filter.FindKernelCollection());
        EXPECT_FALSE(filter.FindImageHub());

        EXPECT_EQ(filter.GetParameterSet()->FormatChannels(), "1,2,3");
        EXPECT_EQ(filter.GetParameterSet()->defaultSettings.kernelSize, DefaultKernelSize(KernelSizeMode::kSmall));
        EXPECT_FALSE(filter.FindKernelCollection());
    });
}

TEST_F(Filter, UndoesForTheDialogUnlessAKernelIsEstimating) {
    RunInDialog(document_, [](PFilter& filter, FakeDialog& dialog) {
        const auto send = [&](CObjID command) {
            dialog.TakeNews();
            filter.HandleCommand(CCommandMessage(command));
            const std::vector<std::string> news = dialog.TakeNews();
            return news.empty() ? "" : news.back();
        };
        const bool& suppression = filter.GetParameterSet()->artifactSuppression;
        EXPECT_EQ(send(kCommandUndo), "");
        EXPECT_EQ(send(kItemFitOnScreen), "fit on screen");
        EXPECT_TRUE(filter.HandleCommand(CCommandMessage(kItemZoomIn))) << "even without a pane";

        filter.GetTaskStack()->Do(std::make_unique<PFineResultTask>(false));
        for (const CObjID command : {kCommandUndo, kCommandRedo, kCommandStepBackward, kCommandStepForward,
                                     kCommandUndoRedo, kCommandUndoRedo}) {
            const bool before = suppression;
            EXPECT_EQ(send(command), "undo or redo");
            EXPECT_NE(suppression, before);
        }

        KernelCollection& kernels = *filter.GetKernelCollection();
        kernels.InsertKernel(std::make_unique<PEstimatedKernel>(CIntRect(), filter.GetParameterSet()->defaultSettings),
                             0);
        kernels.GetKernel(0)->SetEstimationState(EstimationState::kEstimating);
        EXPECT_EQ(send(kCommandUndoRedo), "stop estimations");
        EXPECT_FALSE(suppression);
        EXPECT_NE(send(kCommandUndo), "undo or redo");
        EXPECT_TRUE(suppression) << "the process undoes all the same";
    });
}

}  // namespace
}  // namespace Project
