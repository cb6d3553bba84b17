#include <gmock/gmock.h>

#include "deblur/filter/files/Preferences.h"
#include "deblur/filter/model/PopupItems.h"
#include "tests/deblur/filter/model/ModelFixture.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/FourCC.h"

namespace Project {
namespace {

using testing::ElementsAre;
using Settings = ModelFixture;

TEST_F(Settings, KernelSizesFollowTheImage) {
    const struct {
        int width, height;
        KernelSizeMode mode;
        int size, largest;
    } kCases[] = {{1000, 600, KernelSizeMode::kSmall, 30, 199},
                  {1000, 600, KernelSizeMode::kLarge, 120, 199},
                  {90, 90, KernelSizeMode::kExplicit, 29, 29},
                  {60, 45, KernelSizeMode::kMedium, 4, 15},
                  {30, 30, KernelSizeMode::kLarge, 6, 11}};
    for (const auto& c : kCases) {
        WithBlankImage(c.width, c.height, [&] {
            EXPECT_EQ(DefaultKernelSize(c.mode), c.size);
            EXPECT_EQ(KernelCollection::GetMaxKernelSize(), c.largest);
        });
    }
}

TEST_F(Settings, ChannelListsAndSmoothingNamesAreParsedLeniently) {
    WithBlankImage(60, 60, [&] {
        EXPECT_EQ(parameters_->FormatChannels(), "1,2,3");
        EXPECT_TRUE(parameters_->ParseChannels(",2,, +3x,"));
        EXPECT_THAT(parameters_->deconvolutionChannels, ElementsAre(1, 2));
        EXPECT_FALSE(parameters_->ParseChannels("1,a"));
        EXPECT_EQ(parameters_->FormatChannels(), "2,3");
        EXPECT_TRUE(parameters_->ParseChannels("99999999999999999999,-99999999999"));
        EXPECT_EQ(parameters_->FormatChannels(), "2147483647,-2147483647");
        EXPECT_TRUE(parameters_->ParseChannels(""));
        EXPECT_FALSE(parameters_->HasChannel(0));

        parameters_->SetPyramidSmoothingByName("bilateral");
        parameters_->SetPyramidSmoothingByName("Gaussian");
        EXPECT_EQ(PyramidSmoothToPopupIndex(parameters_->pyramidSmoothing), 3);
        parameters_->SetPyramidSmoothingByName("GUASSIAN");
        EXPECT_EQ(PyramidSmoothToPopupIndex(parameters_->pyramidSmoothing), 2);
    });
}

TEST_F(Settings, CopyAndAssignmentCarryDifferentFields) {
    WithBlankImage(60, 60, [&] {
        parameters_->tileSize = 64;
        parameters_->previewCap = 700;
        parameters_->advancedOpen = true;
        const ParameterSet copy(*parameters_);
        ParameterSet assigned(parameters_->imageDefaults);
        assigned = *parameters_;
        EXPECT_EQ(std::tuple(copy.tileSize, copy.previewCap, copy.advancedOpen), std::tuple(512, 700, true));
        EXPECT_EQ(std::tuple(assigned.tileSize, assigned.previewCap, assigned.advancedOpen),
                  std::tuple(64, 1250, true));
    });
}

TEST_F(Settings, StoredValuesAreBroughtIntoRangeOrRefused) {
    WithBlankImage(300, 200, [&] {
        const auto readBack = [](const KernelSettings& settings) {
            CMemoryContainer data;
            settings.Write(data);
            data.SetPosition(0);
            KernelSettings read(0);
            read.Read(data, kKernelFormatVersion);
            return read;
        };
        KernelSettings wild(-1);
        wild.smoothing = 7;
        wild.artifactSuppression = -7;
        wild.sourceNoise = static_cast<ZanthDeblur::sourceNoise>(9);
        const KernelSettings tamed = readBack(wild);
        EXPECT_EQ(std::tuple(tamed.kernelSize, tamed.smoothing, tamed.artifactSuppression, tamed.sourceNoise),
                  std::tuple(300, 1.0f, 0.0f, ZanthDeblur::sourceNoise::kAuto));
        wild.kernelSize = 0;
        EXPECT_EQ(readBack(wild).kernelSize, 2);
        wild.smoothing = NAN;
        EXPECT_THROW(readBack(wild), CError);
    });
}

TEST_F(Settings, PreferencesSurviveASecondRunInEitherByteOrder) {
    const CDoubleRect frame(10, 20, 800, 600);
    const auto expectStored = [&](const Preferences& read) {
        EXPECT_EQ(read.parameters.lastFolder, "C:\\Fotos\\Köln");
        EXPECT_EQ(read.parameters.tileSize, 128);
        EXPECT_FALSE(read.parameters.artifactSuppression);
        EXPECT_EQ(read.dialogPlacement.lastRect, frame);
    };
    WithBlankImage(60, 60, [&] {
        Preferences& preferences = *GetFilter()->GetPreferences();
        preferences.parameters.lastFolder = "C:\\Fotos\\Köln";
        preferences.parameters.tileSize = 128;
        preferences.parameters.artifactSuppression = false;
        preferences.dialogPlacement.lastRect = frame;
        preferences.Write();

        CMemoryContainer bigEndian;
        bigEndian.SetSwapped(true);
        preferences.WriteTo(bigEndian);
        EXPECT_THAT(bigEndian.Bytes().first(4), ElementsAre('W', 'l', 'k', 'n'));
        CMemoryContainer stored(bigEndian.Bytes());
        Preferences read(parameters_->imageDefaults);
        read.ReadFrom(stored);
        expectStored(read);
    });
    WithBlankImage(60, 60, [&] { expectStored(*GetFilter()->GetPreferences()); });
}

TEST_F(Settings, OldAndDamagedPreferencesDoNoHarm) {
    WithBlankImage(60, 60, [&] {
        const auto read = [this](auto... chunkWords) {
            CMemoryContainer data;
            Put(data, FourCC("Wlkn"), FourCC("Debl"), 0, 0, 100, FourCC("Debl"), chunkWords..., 0);
            data.SetPosition(0);
            Preferences preferences(parameters_->imageDefaults);
            preferences.ReadFrom(data);
            return std::tuple(preferences.parameters.tileSize, preferences.parameters.artifactSuppression,
                              preferences.parameters.floatingLoupe);
        };
        const uint8_t no = 0;
        const uint8_t yes = 1;
        EXPECT_EQ(read(FourCC("BSet"), 0, 0, 21, yes, yes, 0, 1, 0, 1, no, no, yes), std::tuple(512, true, true))
            << "version 0, with a tile size of 1";
        EXPECT_EQ(read(FourCC("BSet"), 0, 0, 21, yes, yes, 0, 0, 0, 1, no, no, yes), std::tuple(512, true, true))
            << "a tile size of 0";
        EXPECT_THROW(read(FourCC("Othr"), 0, 0, -20), CError) << "a length that wraps round to the same chunk";
        EXPECT_THROW(read(FourCC("BSet"), 0, 1, 10, yes, yes, 0x7FFFFFFF, 1), CError) << "a 2 GB folder name";
    });
}

}  // namespace
}  // namespace Project
