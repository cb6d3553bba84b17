// The hub with its stages, driven as the dialog drives it.
#include <gmock/gmock.h>

#include <cmath>

#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/PReadOnlyKernel.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PPreview.h"
#include "deblur/filter/stages/PResult.h"
#include "deblur/filter/stages/PSource.h"
#include "deblur/filter/stages/PreviewView.h"
#include "tests/deblur/filter/BackgroundMemoryShortage.h"
#include "tests/support/FilterFixture.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Clock.h"

namespace Project {
namespace {

using namespace Testing;
using StandIn::Document;
using StandIn::ImageMode;
using testing::ElementsAre;
using enum PreviewStatus;

// Sees the whole display rectangle.
class FakePane final : public PreviewView {
public:
    FakePane(PImageHub& hub, double zoom, double roughDownFactor = 1.0) : hub_(hub) {
        hub.AttachView(this);
        hub.SetDisplayRect(CIntRect(CDoubleRect(hub.GetFilterRect()) * zoom), roughDownFactor);
    }
    ~FakePane() { hub_.AttachView(nullptr); }

    uint32_t StepVisibleTiles(CPixProcess& stage) override {
        if (failing) {
            ThrowOutOfMemory();
        }
        return stage.StepRect(hub_.GetDisplayRect());
    }
    void OnPreviewTileDone(const CIntRect& rect) override { redrawn = redrawn.Union(rect); }
    void OnPreviewStatusChanged() override {
        if (statuses.empty() || statuses.back() != hub_.GetStatus()) {
            statuses.push_back(hub_.GetStatus());
        }
    }

    std::vector<PreviewStatus> statuses;
    CIntRect redrawn;
    bool failing = false;

private:
    PImageHub& hub_;
};

void RunUntilIdle(PImageHub& hub) {
    hub.RebuildIfRequested();
    for (const double limit = GetTickSeconds() + 120; hub.IsActive() && GetTickSeconds() < limit;) {
        hub.RunSlice();
    }
    EXPECT_EQ(hub.GetStatus(), kComplete);
}

// Replaces the applied kernel.
void ApplyKernel(PFilter& filter, const ZanthDeblur::matrix& image) {
    KernelSettings settings(image.cols);
    settings.acceptUnvalidated = true;
    auto kernel = std::make_unique<PReadOnlyKernel>(settings);
    kernel->SetKernelImage(image);
    KernelCollection& kernels = *filter.GetKernelCollection();
    kernels.DeactivateAll();
    kernels.InsertKernel(std::move(kernel), 0);
    kernels.ActivateKernel(0);
}

std::vector<uint8_t> BytesOf(const CPixmap& pixmap) {
    const CIntRect bounds = pixmap.GetBounds();
    auto copy = CMemoryPixmap::CMemoryPixmapFromRect(bounds, pixmap.GetDepth(), pixmap.GetPlaneCount(), 1);
    CopyPixmapPlanes(copy, pixmap, bounds, bounds);
    return {copy.GetData(), copy.GetData() + copy.GetRowBytes() * bounds.Height() * copy.GetPlaneCount()};
}

// What the pane would draw, as an RGB document.
Document Shown(const PPreview& preview) {
    const CIntRect bounds = preview.GetBounds();
    Document shown = Document::Blank(ImageMode::RGB8, bounds.Width(), bounds.Height());
    const TileRange tiles = preview.GetAllTiles();
    for (const auto [column, row] : tiles) {
        const auto [image, imageRect, part] = preview.GetTileImage(column, row, bounds).value();
        const CDisplayPixmap& pixels = image->GetPixmap();
        for (int y = 0; y < imageRect.bottom; ++y) {
            for (int x = 0; x < imageRect.right; ++x) {
                const uint8_t* bgra = pixels.GetData() + y * pixels.GetRowBytes() + 4 * x;
                std::reverse_copy(bgra, bgra + 3, &shown.pixels[shown.OffsetOf(part.left + x, part.top + y)]);
            }
        }
    }
    return shown;
}

Document Flat(ImageMode mode, int width, int height, float value, float opacity = 1.0f) {
    Document document = Document::Blank(mode, width, height, true);
    for (int pixel = 0; pixel < width * height; ++pixel) {
        for (int plane = 0; plane < document.Planes(); ++plane) {
            document.SetSample(pixel % width, pixel / width, plane, plane < document.Colors() ? value : opacity);
        }
    }
    return document;
}

auto AllNear(int level) {
    return testing::Each(testing::AllOf(testing::Ge(level - 2), testing::Le(level + 2)));
}

class ImageHub : public FilterFixture {
protected:
    using Body = std::function<void(PFilter&, PImageHub&, FakeDialog&)>;

    // With small tiles, so that a small image has several.
    void Run(Document& document, const Body& body) {
        RunInDialog(document, [&](PFilter& filter, FakeDialog& dialog) {
            filter.GetImageHub()->SetTileSize(128);
            body(filter, *filter.GetImageHub(), dialog);
        });
    }

    Document Rendered(Document document, const ZanthDeblur::matrix& kernel) {
        Run(document, [&](PFilter& filter, PImageHub& hub, FakeDialog&) {
            ApplyKernel(filter, kernel);
            filter.SetApplied(hub.RenderFinal());
        });
        return document;
    }

    Document photograph_ = ShakenDocument(260, 200);
    const ZanthDeblur::matrix kernel_ = ShakeKernel(kShakes[0]);
};

TEST_F(ImageHub, IdleSlicesRefineThePreviewUntilItEqualsTheFinalRender) {
    const Document rendered = Rendered(photograph_, kernel_);
    ASSERT_FALSE(rendered.pixels == photograph_.pixels);
    Run(photograph_, [&](PFilter& filter, PImageHub& hub, FakeDialog& dialog) {
        FakePane pane(hub, 1.0);
        ApplyKernel(filter, kernel_);
        RunUntilIdle(hub);
        EXPECT_THAT(pane.statuses, ElementsAre(kRough, kAccurate, kComplete));
        EXPECT_EQ(pane.redrawn, hub.GetDisplayRect());
        EXPECT_EQ(dialog.previewProgress, 1.0);
        EXPECT_EQ(dialog.previewDoneMessages, 1);
        EXPECT_TRUE(Shown(*hub.GetAccuratePreview()).pixels == rendered.pixels);
        EXPECT_TRUE(Shown(*hub.GetRoughPreview()).pixels == rendered.pixels);

        filter.GetParameterSet()->preview = false;
        filter.GetKernelCollection()->ResumeResults();
        RunUntilIdle(hub);
        EXPECT_TRUE(Shown(*hub.GetAccuratePreview()).pixels == photograph_.pixels);
    });
}

TEST_F(ImageHub, AReducedPreviewGoesThroughEveryStageThatTheSwitchesAskFor) {
    for (const bool suppression : {true, false}) {
        Run(photograph_, [&](PFilter& filter, PImageHub& hub, FakeDialog&) {
            filter.GetParameterSet()->artifactSuppression = suppression;
            FakePane pane(hub, 0.75, 1.5);
            ApplyKernel(filter, kernel_);
            EXPECT_FALSE(hub.IsPreviewReady());
            RunUntilIdle(hub);
            EXPECT_EQ(pane.statuses, (suppression ? std::vector{kRough, kFast, kAccurate, kComplete}
                                                  : std::vector{kRough, kAccurate, kComplete}));
            const Document deblurred = Shown(*hub.GetAccuratePreview());

            filter.GetKernelCollection()->DeactivateAll();
            RunUntilIdle(hub);
            EXPECT_FALSE(Shown(*hub.GetAccuratePreview()).pixels == deblurred.pixels);
            EXPECT_TRUE(BytesOf(hub.GetScaledResult()->GetPixmap()) == BytesOf(hub.GetDisplaySource()->GetPixmap()));
        });
    }
}

TEST_F(ImageHub, AChangeOrARenderInTheMiddleOfAJobLeavesNoTrace) {
    for (const ImageMode mode : {ImageMode::RGB8, ImageMode::RGB16}) {
        const Document original = Convert(photograph_, mode, false);
        const Document expected = Rendered(original, kernel_);
        for (const bool idleFirst : {true, false}) {
            Document document = original;
            Run(document, [&](PFilter& filter, PImageHub& hub, FakeDialog&) {
                hub.GetSource()->Finish();
                PResult& result = *hub.GetFullResult();
                for (const Shake& shake : {kShakes[1], kShakes[2], kShakes[0]}) {
                    ApplyKernel(filter, ShakeKernel(shake));
                    hub.RunSlice();
                    EXPECT_EQ(result.GetDoneCount(), 0u);
                }
                if (idleFirst) {
                    RunUntilIdle(hub);
                    EXPECT_EQ(result.GetRemainingCount(), 0u);
                }
                // The window must stay hidden: an unattended host answers every window, and would press Cancel.
                constexpr double kNeverSeconds = 3600;
                filter.SetApplied(hub.RenderFinalWithProgress(kNeverSeconds));
            });
            EXPECT_TRUE(document.pixels == expected.pixels);
        }
    }
}

TEST_F(ImageHub, ARenderGivesTheBitsOfOneTileAtATimeAndKeepsNoTileOfAStoppedOne) {
    // Off the grid, so that the render does not ask for the tiles row by row.
    photograph_.selection = StandIn::Selection{.bounds = {70, 90, 330, 420}};
    const auto render = [&](const std::function<void(PFilter&, PResult&)>& before) {
        Document document = photograph_;
        Run(document, [&](PFilter& filter, PImageHub& hub, FakeDialog&) {
            hub.SetTileSize(64);
            ApplyKernel(filter, kernel_);
            before(filter, *hub.GetFullResult());
            filter.SetApplied(hub.RenderFinal());
        });
        return document.pixels;
    };
    const auto oneAtATime = render([](PFilter&, PResult& result) { result.Finish(); });
    EXPECT_FALSE(oneAtATime == photograph_.pixels);
    EXPECT_TRUE(oneAtATime == render([](PFilter&, PResult&) {}));
    EXPECT_TRUE(oneAtATime == render([&](PFilter& filter, PResult& result) {
                    ApplyKernel(filter, ShakeKernel(kShakes[1]));
                    result.SetAsynchronous(false);
                    result.FinishRect({100, 100, 101, 101});
                    result.SetAsynchronous(true);
                    ApplyKernel(filter, kernel_);
                }));
}

TEST_F(ImageHub, CopiesWhereTheKernelIsTooSmallOrTheTileIsNotFiltered) {
    photograph_.selection = StandIn::Selection{.bounds = {0, 0, 100, 100}};
    Run(photograph_, [&](PFilter& filter, PImageHub& hub, FakeDialog&) {
        const FakePane pane(hub, 0.5);
        ApplyKernel(filter, ZanthDeblur::matrix(9, 9, 1.0f / 81));
        hub.GetSourceScaled()->Finish();
        hub.GetSource()->Finish();
        // Only a tile that is deconvolved has to wait for a job.
        const auto isCopied = [](PResult& result, int column) {
            result.StepTile(column, 0, CPixProcess::Upstream::kStep);
            return result.GetTileLevel(column, 0) == 1;
        };
        EXPECT_TRUE(isCopied(*hub.GetPreviewResult(), 0));
        EXPECT_FALSE(isCopied(*hub.GetFullResult(), 0));
        EXPECT_TRUE(isCopied(*hub.GetFullResult(), 1));
    });
}

TEST_F(ImageHub, PausesNestAndAFailedRenderEndsItsOwn) {
    host_.options.fault = [](StandIn::Call call) {
        return call == StandIn::Call::AdvanceState ? Kolvarium::kOutOfMemory : Kolvarium::kSuccess;
    };
    Run(photograph_, [&](PFilter&, PImageHub& hub, FakeDialog&) {
        const FakePane pane(hub, 1.0);
        hub.Pause();
        hub.Pause();
        hub.Resume();
        EXPECT_FALSE(hub.IsActive());
        hub.Resume();
        EXPECT_TRUE(hub.IsActive());

        EXPECT_THROW(hub.RenderFinal(), CException);
        EXPECT_TRUE(hub.IsActive());
        EXPECT_TRUE(hub.GetFullResult()->SetAsynchronous(true));
    });
}

TEST_F(ImageHub, AFailedSliceIsReportedOnceAndTheWorkCanGoOn) {
    Run(photograph_, [&](PFilter&, PImageHub& hub, FakeDialog&) {
        FakePane pane(hub, 1.0);
        pane.failing = true;
        hub.RunSlice();
        EXPECT_FALSE(hub.IsActive());
        EXPECT_EQ(alerts_.Take().size(), 1u);

        pane.failing = false;
        hub.RequestRebuild();
        RunUntilIdle(hub);
        EXPECT_TRUE(Shown(*hub.GetAccuratePreview()).pixels == photograph_.pixels);
    });
}

TEST_F(ImageHub, ATileJobThatRunsOutOfMemoryIsReportedOnceAndDoneAgainLater) {
    const Document expected = Rendered(photograph_, kernel_);
    Run(photograph_, [&](PFilter& filter, PImageHub& hub, FakeDialog&) {
        FakePane pane(hub, 1.0);
        ApplyKernel(filter, kernel_);
        {
            const BackgroundMemoryShortage shortage;
            EXPECT_TRUE(PumpUntil([&] { return !hub.IsActive(); }, 120));
        }
        EXPECT_EQ(alerts_.Take().size(), 1u);
        EXPECT_NE(hub.GetStatus(), kComplete);

        hub.RequestRebuild();
        RunUntilIdle(hub);
        EXPECT_TRUE(alerts_.Take().empty());
        EXPECT_TRUE(Shown(*hub.GetAccuratePreview()).pixels == expected.pixels);
    });
}

TEST_F(ImageHub, ThinTilesAndExtremeReductionsAreFilledCompletely) {
    struct Case {
        int width, height;
        double zoom, roughDownFactor;
    };
    // An edge tile of one pixel; a rough side that truncates to 0; more sub-blocks than a tile has pixels.
    for (const auto [width, height, zoom, factor] :
         {Case{129, 65, 1.0, 7.0}, {600, 50, 0.1, 8.0}, {13000, 200, 0.005, 1}}) {
        Document document = Flat(ImageMode::Gray8, width, height, 0.4f);
        Run(document, [&](PFilter&, PImageHub& hub, FakeDialog&) {
            hub.SetTileSize(64);
            const FakePane pane(hub, zoom, factor);
            for (PPreview* preview : hub.GetPreviews()) {
                preview->Finish();
                EXPECT_THAT(Shown(*preview).pixels, AllNear(102)) << width;
            }
        });
    }
}

TEST_F(ImageHub, ShowsEveryDepthAndFadesTransparencyTowardWhite) {
    for (const ImageMode mode : {ImageMode::Gray8, ImageMode::RGB16, ImageMode::Gray32, ImageMode::RGB32}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Document document = Flat(mode, 60, 50, 0.0f, 0.5f);
        Run(document, [&](PFilter&, PImageHub& hub, FakeDialog&) {
            const FakePane pane(hub, 1.0);
            PPreview& preview = *hub.GetAccuratePreview();
            EXPECT_THAT(Shown(preview).pixels, testing::Each(testing::Gt(150))) << "the host's empty image";
            preview.SetMaskFade(true);
            preview.Finish();
            EXPECT_THAT(Shown(preview).pixels, AllNear(127));
        });
    }
}

TEST_F(ImageHub, ShowsAnUndefinedTransparencyAsOpaqueAndDeepPixelsAsBlackWithoutTheSuite) {
    Document document = Flat(ImageMode::Gray32, 60, 50, 1.0f, std::nanf(""));
    for (const int expected : {255, 0}) {
        Run(document, [&](PFilter&, PImageHub& hub, FakeDialog&) {
            const FakePane pane(hub, 1.0);
            hub.GetAccuratePreview()->Finish();
            EXPECT_THAT(Shown(*hub.GetAccuratePreview()).pixels, testing::Each(expected));
        });
        host_.options.withheldSuites.insert(Kolvarium::ColorSpaceSuite::kName);
    }
}

TEST_F(ImageHub, AChangeOfTheSourceReachesOnlyThePreviewTilesOverIt) {
    for (const double zoom : {1.0, 2.0}) {
        Run(photograph_, [&](PFilter&, PImageHub& hub, FakeDialog&) {
            FakePane pane(hub, zoom);
            RunUntilIdle(hub);
            pane.redrawn = {};
            hub.GetSource()->InvalidateRect({10, 10, 20, 20});
            hub.GetAccuratePreview()->Finish();
            EXPECT_TRUE(pane.redrawn.Contains(CIntRect(CDoubleRect(10, 10, 20, 20) * zoom)));
            EXPECT_LT(pane.redrawn.right, 130 * zoom);
        });
    }
}

TEST_F(ImageHub, APausedPreviewHighlightsTheSource) {
    Document document = Flat(ImageMode::RGB8, 60, 50, 0.4f);
    Run(document, [&](PFilter&, PImageHub& hub, FakeDialog&) {
        const FakePane pane(hub, 1.0);
        hub.GetRoughPreview()->SetPaused(true);
        hub.GetRoughPreview()->Finish();
        const auto pixels = Shown(*hub.GetRoughPreview()).pixels;
        EXPECT_THAT(std::vector(pixels.begin(), pixels.begin() + 3), ElementsAre(255, 0, 0));
    });
}

}  // namespace
}  // namespace Project
