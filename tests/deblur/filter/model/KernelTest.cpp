#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <stdexcept>
#include <string>

#include "deblur/filter/model/SourceLuminance.h"
#include "deblur/filter/stages/PImageHub.h"
#include "tests/deblur/filter/BackgroundMemoryShortage.h"
#include "tests/deblur/filter/model/ModelFixture.h"
#include "tests/support/EngineImages.h"
#include "tests/support/PixmapSamples.h"
#include "welkin/graphics/ports/CImage.h"

namespace Project {
namespace {

using StandIn::Document;
using StandIn::ImageMode;
using Kernel = ModelFixture;
using Luminance = ModelFixture;

const CObjID kSomeControl{"Test/Control"};

void Smooth(PKernel& kernel) {
    kernel.GetSettings().smoothing = 0.9f;
    kernel.ChangeSettings(kChangeSmoothing, kSomeControl);
}

TEST(TaskControl, IsBusyUntilItsLastTaskEndsAndKeepsAFailure) {
    std::promise<void> gate;
    std::atomic<int> finished = 0;
    {
        PCtrlThread control;
        control.SpawnThreadTask([] { throw std::runtime_error("no memory"); });
        control.WaitForAll();
        EXPECT_TRUE(control.IsIdle());
        EXPECT_TRUE(control.TakeFailure());
        EXPECT_FALSE(control.TakeFailure());

        const auto work = [&finished, open = gate.get_future().share()] {
            open.wait();
            ++finished;
        };
        control.SpawnThreadTask(work);
        control.SpawnThreadTask(work);
        EXPECT_FALSE(control.IsIdle());
        gate.set_value();
    }
    EXPECT_EQ(finished, 2);
}

TEST_F(Kernel, RegionGrowsToThreeSizesInsideTheImageAndLimitsTheSize) {
    WithBlankImage(300, 100, [&] {
        PEstimatedKernel& kernel = AddEstimated({0, 0, 40, 30});
        const auto fitted = [&](int size) {
            kernel.FitRegionToKernelSize(size);
            return CIntRect(kernel.GetRegion());
        };
        EXPECT_EQ(fitted(20), CIntRect(0, 0, 74, 64));
        EXPECT_EQ(fitted(41), CIntRect(0, 0, 134, 100));
        EXPECT_EQ(fitted(9), CIntRect(0, 0, 40, 30));

        EXPECT_FALSE(kernel.SetKernelSize(31, kSomeControl));
        EXPECT_TRUE(kernel.SetKernelSize(30, kSomeControl));
        EXPECT_EQ(kernel.GetSettings().sizeMode, KernelSizeMode::kExplicit);
    });
}

TEST_F(Kernel, StrokeGivesALineOfItsDirectionInASquareInsideTheImage) {
    WithBlankImage(300, 200, [&] {
        PManualKernel kernel{NewKernelSettings()};
        kernel.SetFromPoints({5, 5}, {5, 5});
        EXPECT_FALSE(kernel.HasKernelImage());

        kernel.SetFromPoints({0, 12}, {10, 2});
        const ZanthDeblur::matrix image = kernel.GetKernelImage();
        const int middle = image.cols / 2;
        EXPECT_GT(image(middle - 3, middle + 3), 0.01f) << "rising to the right, as drawn";
        EXPECT_EQ(image(middle + 3, middle + 3), 0);
        EXPECT_EQ(CIntRect(kernel.GetRegion()), CIntRect(0, 0, image.cols, image.cols));

        kernel.SetRegion(kernel.GetRegion().OffsetBy(100.7f, 50));
        EXPECT_EQ(kernel.GetStroke().end, CFloatPoint(110, 52));

        kernel.SetFromPoints({-1e7f, -1e7f}, {1e7f, 1e7f});
        EXPECT_EQ(kernel.GetSettings().kernelSize, KernelCollection::GetMaxKernelSize());
    });
}

TEST_F(Kernel, DrawingIsScaledClampedAndClippedToTheImage) {
    WithBlankImage(60, 60, [&] {
        PReadOnlyKernel kernel{NewKernelSettings()};
        kernel.SetKernelImage(Testing::MatrixOf({{0.4f, 0.2f, 0.1f}, {-0.3f, 0, 0.1f}, {0.1f, 0.1f, 0.1f}}));
        CImage image(2, 2);
        kernel.DrawIntoImage(image);
        EXPECT_EQ(Testing::ReadSamples(image.GetPixmap()),
                  (Testing::Samples{0xFFFFFFFF, 0xFF7F7F7F, 0xFF000000, 0xFF000000}));

        kernel.SetKernelImage(Testing::MatrixOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
        kernel.DrawIntoImage(image);
        EXPECT_EQ(Testing::ReadSamples(image.GetPixmap()), Testing::Samples(4, 0xFF000000));
    });
}

TEST_F(Kernel, BackgroundEstimationIsCollectedOnceAndCommitsThePendingChange) {
    WithImage(Testing::ShakenDocument(600, 400), [&] {
        PEstimatedKernel& kernel = AddEstimated({150, 50, 450, 350});
        const Bytes before = Body();
        const uint64_t position = tasks_->GetUndoPosition();
        kernel.SetKernelSize(40, kSomeControl);
        kernel.StartEstimation(EstimationMode::kBackground);
        EXPECT_TRUE(collection_->IsAnyEstimating());
        EXPECT_FALSE(kernel.Duplicate()->IsEstimating());
        EXPECT_EQ(tasks_->GetUndoPosition(), position);

        ASSERT_TRUE(Testing::PumpUntil([&] { return kernel.CollectEstimation(); }, 120));
        EXPECT_FALSE(kernel.CollectEstimation());
        EXPECT_TRUE(collection_->IsIdle());
        EXPECT_EQ(kernel.GetKernelImage().size(), (ZanthDeblur::pixelSize{41, 41}));
        EXPECT_GT(Testing::KernelSimilarity(kernel.GetKernelImage(), Testing::ShakeKernel(Testing::kShakes[0])), 0.7);

        tasks_->Undo();
        EXPECT_EQ(Body(), before);
    });
}

TEST_F(Kernel, StoppingKeepsTheOldKernelAndARunMayEndInMidEstimation) {
    WithImage(Testing::ShakenDocument(600, 400), [&] {
        PEstimatedKernel& kernel = AddEstimated({150, 50, 450, 350});
        const Bytes before = Body();
        const uint64_t position = tasks_->GetUndoPosition();
        kernel.SetRegion({0, 0, 400, 400});
        kernel.SetKernelSize(61, kSomeControl);
        kernel.StartEstimation(EstimationMode::kBackground);
        kernel.StopAndRevert();
        kernel.CommitSettingsTask();
        EXPECT_FALSE(kernel.CollectEstimation());
        EXPECT_EQ(Body(), before);
        EXPECT_EQ(tasks_->GetUndoPosition(), position);

        kernel.StartEstimation(EstimationMode::kBackground);
    });
}

TEST_F(Kernel, EstimationThatRunsOutOfMemoryIsReportedOnceAndKeepsTheOldKernel) {
    WithImage(Testing::ShakenDocument(200, 200), [&] {
        GetFilter()->GetImageHub()->Pause();  // Its tile jobs would fail too.
        PEstimatedKernel& kernel = AddEstimated();
        const Bytes before = Body();
        const uint64_t position = tasks_->GetUndoPosition();
        const auto countAlertsOfResizing = [&] {
            kernel.SetKernelSize(15, kSomeControl);
            kernel.StartEstimation(EstimationMode::kBackground);
            EXPECT_TRUE(Testing::PumpUntil([&] { return kernel.CollectEstimation(); }, 120));
            EXPECT_TRUE(collection_->IsIdle());
            Testing::PumpPending();
            return alerts_.Take().size();
        };
        {
            const Testing::BackgroundMemoryShortage shortage;
            EXPECT_EQ(countAlertsOfResizing(), 1u);
        }
        EXPECT_EQ(Body(), before);
        EXPECT_EQ(tasks_->GetUndoPosition(), position);

        EXPECT_EQ(countAlertsOfResizing(), 0u);
        EXPECT_EQ(kernel.GetKernelImage().cols, 15);
    });
}

TEST_F(Kernel, UndoingAChangeMadeBeforeTheFirstEstimateLosesNeitherItNorTheRegion) {
    enum class Made { kBeforeTheStart, kMeanwhile };
    WithImage(Testing::ShakenDocument(200, 200), [&] {
        const CIntRect region(20, 30, 120, 130);
        const auto undoneAfterEstimating = [&](const auto& change, Made made) -> const PKernel& {
            SCOPED_TRACE(made == Made::kMeanwhile ? "made meanwhile" : "made before the start");
            PEstimatedKernel& kernel = Add(PEstimatedKernel(region, NewKernelSettings()));
            if (made == Made::kBeforeTheStart) {
                change(kernel);
            }
            kernel.StartEstimation(EstimationMode::kBackground);
            if (made == Made::kMeanwhile) {
                change(kernel);
            }
            EXPECT_TRUE(Testing::PumpUntil([&] { return kernel.CollectEstimation(); }, 120));
            tasks_->Undo();
            EXPECT_EQ(kernel.GetSettings(), NewKernelSettings());
            EXPECT_EQ(CIntRect(kernel.GetRegion()), region);
            return kernel;
        };
        const auto resize = [](PKernel& kernel) { kernel.SetKernelSize(15, kSomeControl); };
        for (const Made made : {Made::kBeforeTheStart, Made::kMeanwhile}) {
            EXPECT_TRUE(undoneAfterEstimating(Smooth, made).HasKernelImage());
            EXPECT_FALSE(undoneAfterEstimating(resize, made).HasKernelImage())
                << "that estimate belongs to the undone size";
        }
    });
}

// A size whose estimation was stopped before a first estimate stays, since there is nothing to go back to. The
// estimate that comes later is made at that size, and undoing a change that kept the estimate must not take it back.
TEST_F(Kernel, UndoingAChangeThatKeptTheFirstEstimateKeepsTheSizeItWasMadeAt) {
    enum class Made { kBeforeTheStart, kMeanwhile };
    WithImage(Testing::ShakenDocument(200, 200), [&] {
        constexpr int kSize = 15;
        ASSERT_NE(NewKernelSettings().kernelSize, kSize);
        const auto estimate = [](PEstimatedKernel& kernel) {
            EXPECT_TRUE(Testing::PumpUntil([&] { return kernel.CollectEstimation(); }, 120));
        };
        for (const Made made : {Made::kBeforeTheStart, Made::kMeanwhile}) {
            SCOPED_TRACE(made == Made::kMeanwhile ? "made meanwhile" : "made before the start");
            PEstimatedKernel& kernel = Add(PEstimatedKernel({20, 30, 120, 130}, NewKernelSettings()));
            kernel.SetKernelSize(kSize, kSomeControl);
            kernel.StartEstimation(EstimationMode::kBackground);
            kernel.StopAndRevert();
            ASSERT_EQ(kernel.GetSettings().kernelSize, kSize);
            if (made == Made::kBeforeTheStart) {
                Smooth(kernel);
            }
            kernel.StartEstimation(EstimationMode::kBackground);
            if (made == Made::kMeanwhile) {
                Smooth(kernel);
            }
            estimate(kernel);

            tasks_->Undo();
            EXPECT_EQ(kernel.GetSettings().smoothing, NewKernelSettings().smoothing);
            EXPECT_EQ(kernel.GetSettings().kernelSize, kernel.GetKernelImage().cols);
            EXPECT_EQ(kernel.GetEstimatedSettings(), kernel.GetSettings());
            tasks_->Redo();
            EXPECT_EQ(kernel.GetSettings().smoothing, 0.9f);
            EXPECT_EQ(kernel.GetSettings().kernelSize, kSize);
            tasks_->Undo();

            kernel.StartEstimation(EstimationMode::kBackground);
            estimate(kernel);
            EXPECT_EQ(kernel.GetKernelImage().cols, kSize) << "the size on show";
        }
    });
}

TEST_F(Kernel, UndoingASettingsChangeRestoresTheWholeKernelWhateverTheOrderOfCalls) {
    WithImage(Testing::ShakenDocument(200, 200), [&] {
        PEstimatedKernel& kernel = AddEstimated();
        const KernelSettings committed = kernel.GetSettings();
        const Bytes before = Body();
        const struct {
            const char* name;
            ChangeMask mask;
            void (*write)(KernelSettings&);
        } kChanges[] = {
            {"smoothing", kChangeSmoothing, [](KernelSettings& s) { s.smoothing = 0.9f; }},
            {"artifact suppression", kChangeArtifactSuppression,
             [](KernelSettings& s) { s.artifactSuppression = 0.8f; }},
            {"accept anyway", kChangeAcceptUnvalidated, [](KernelSettings& s) { s.acceptUnvalidated = true; }},
        };
        using Order = std::function<void(PKernel&, ChangeMask, void (*)(KernelSettings&))>;
        const std::pair<const char*, Order> kOrders[] = {
            {"written, then reported",
             [](PKernel& k, ChangeMask mask, auto write) {
                 write(k.GetSettings());
                 k.ChangeSettings(mask, kSomeControl);
             }},
            {"reported, then written",
             [](PKernel& k, ChangeMask mask, auto write) {
                 k.ChangeSettings(mask, kSomeControl);
                 write(k.GetSettings());
             }},
            {"written with a field that the report leaves out",
             [](PKernel& k, ChangeMask mask, auto write) {
                 write(k.GetSettings());
                 k.GetSettings().deconvolutionCount = 7;
                 k.ChangeSettings(mask, kSomeControl);
             }},
            {"reported, then the image and the region replaced",
             [](PKernel& k, ChangeMask mask, auto write) {
                 write(k.GetSettings());
                 k.ChangeSettings(mask, kSomeControl);
                 k.SetKernelImage(Testing::ShakeKernel(Testing::kShakes[1]));
                 k.SetRegion({40, 40, 140, 140});
             }},
        };
        for (const auto& change : kChanges) {
            for (const auto& [order, act] : kOrders) {
                SCOPED_TRACE(std::string(change.name) + ", " + order);
                act(kernel, change.mask, change.write);
                const Bytes after = Body();
                ASSERT_NE(after, before);
                tasks_->Undo();
                EXPECT_EQ(Body(), before);
                EXPECT_EQ(kernel.GetSettings(), committed);
                EXPECT_EQ(kernel.GetEstimatedSettings(), committed);
                EXPECT_EQ(CIntRect(kernel.GetEstimatedRegion()), CIntRect(10, 10, 110, 110));
                tasks_->Redo();
                EXPECT_EQ(Body(), after);
                tasks_->Undo();
            }
        }
    });
}

TEST_F(Kernel, UselessEstimateStillClearsTheOldKernelsResults) {
    WithImage(Testing::ShakenDocument(200, 200), [&] {
        PEstimatedKernel& kernel = AddEstimated({0, 0, 40, 40});
        dialog_->TakeNews();
        kernel.StartEstimation(EstimationMode::kBackground);
        ASSERT_TRUE(Testing::PumpUntil([&] { return kernel.CollectEstimation(); }));
        EXPECT_FALSE(kernel.IsUsable());
        EXPECT_EQ(dialog_->TakeNews(), std::vector<std::string>{"invalidate"});
    });
}

// Grey 100, with one pixel of grey 230 beyond the first tile.
Document SpottedDocument(ImageMode mode) {
    Document document = Document::Blank(ImageMode::Gray8, 520, 60);
    std::ranges::fill(document.pixels, 100);
    document.pixels[document.OffsetOf(515, 7)] = 230;
    return StandIn::Convert(document, mode, false);
}

TEST_F(Luminance, AgreesInEveryModeAndIsZeroOutsideTheImage) {
    using enum ImageMode;
    for (const ImageMode mode : {Gray8, Gray16, Gray32, RGB8, RGB16, RGB32, CMYK8, CMYK16, Lab8, Lab16}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const Document document = SpottedDocument(mode);
        const auto expected = [&](int x, int level) {
            return document.Space() == StandIn::ColorSpace::CMYK ? level / 255.0f : document.Sample(x, 7, 0);
        };
        WithImage(document, [&] {
            const LuminancePatch patch = CropSourceLuminance({500, -3, 530, 20}, 180);
            EXPECT_NEAR(patch.luminance(10, 15), expected(515, 230), 0.003);
            EXPECT_NEAR(patch.luminance(10, 0), expected(500, 100), 0.003);
            EXPECT_EQ(patch.luminance(2, 0) + patch.luminance(10, 20), 0);
            EXPECT_EQ(patch.saturated(10, 15), 1);
            EXPECT_EQ(std::count(patch.saturated.data, patch.saturated.data + 23 * 30, 1), 1);
        });
    }
}

TEST_F(Luminance, WeighsTheChannelsAndTestsEachAgainstTheThreshold) {
    Document document = Document::Blank(ImageMode::RGB8, 60, 60);
    std::ranges::copy(Bytes{200, 200, 200, 0, 201, 0}, document.pixels.begin());
    WithImage(document, [&] {
        const LuminancePatch patch = CropSourceLuminance({0, 0, 2, 1}, 200);
        EXPECT_FLOAT_EQ(patch.luminance(0, 1), 0.587f * 201 / 255);
        EXPECT_EQ(Bytes(patch.saturated.data, patch.saturated.data + 2), (Bytes{0, 1}));
        EXPECT_TRUE(CropSourceLuminance({0, 0, 2, 1}).saturated.empty());
    });
}

TEST_F(Luminance, OfASampleThatIsNotFiniteIsBlackOrWhite) {
    Document document = Document::Blank(ImageMode::Gray32, 60, 60);
    const std::array samples{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.0f};
    std::memcpy(document.pixels.data(), samples.data(), sizeof(samples));
    WithImage(document, [] {
        const LuminancePatch patch = CropSourceLuminance({0, 0, 3, 1});
        EXPECT_EQ(std::vector(patch.luminance.data, patch.luminance.data + 3), (std::vector<float>{0, 1, 3}));
    });
}

TEST_F(Luminance, OfCmykIsBlackWithoutTheHostsConversion) {
    host_.options.withheldSuites.insert(Kolvarium::ColorSpaceSuite::kName);
    WithImage(SpottedDocument(ImageMode::CMYK8), [] {
        EXPECT_EQ(CropSourceLuminance({0, 0, 9, 9}).luminance(4, 4), 0);
    });
}

}  // namespace
}  // namespace Project
