// The preview and its tools in the running dialog, for what only the model shows. The journeys cover the main roads.
#include <gmock/gmock.h>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/preview/PInfoWindow.h"
#include "deblur/dialog/preview/PKernelIndicator.h"
#include "deblur/dialog/preview/PKernelRegionTool.h"
#include "deblur/dialog/preview/PManualKernelTool.h"
#include "deblur/dialog/preview/PPreviewIndicator.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/stages/PImageHub.h"
#include "tests/deblur/dialog/DialogFixture.h"
#include "tests/support/DrawnText.h"
#include "tests/support/ImagePixels.h"
#include "tests/support/Paths.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/runtime/storage/CDirectory.h"

namespace Testing {
namespace {

using namespace Project;

// Level and 40 pixels long with its middle at (120, 100); the positions expected after moves and
// resizes are worked out from it.
constexpr KernelStroke kStroke{{100, 100}, {140, 100}};

// The helpers fall into two groups. The non-static ones go through input_ and belong in the script
// itself; the static ones touch the dialog directly and belong inside a function handed to Ask()
// or WaitUntil().
class PreviewTest : public DialogFixture {
protected:
    // With the regions shown, at 100%.
    void VisitAdvanced(const std::function<void()>& script) {
        Visit([&] {
            // The dialog's own kernel has to be there before the script starts: tests that call
            // AddKernel() expect that one at index 0 and theirs at index 1.
            input_.WaitUntil([] { return Kernels().HasUsableActiveKernel(); });
            input_.Ask([] {
                Parameters().advancedOpen = true;
                GetPreviewPane()->SetZoom(1.0);
                GetDialog()->RefreshAndInvalidate();
            });
            script();
        });
    }

    // For the script.
    POINT PixelAt(CDoublePoint imagePoint) {
        // Goes from image to view to screen pixels. The result holds for the zoom and scroll
        // position of this moment, so ask again after either changes.
        return input_.Ask(
            [&] { return WindowBench::PixelOf(*GetPreviewPane(), GetPreviewPane()->ImageToViewPoint(imagePoint)); });
    }
    void ClickWith(WORD modifier, CDoublePoint imagePoint) {
        // The modifier is held until the click is complete, since it decides what the click means.
        input_.KeyDown(modifier);
        input_.Click(PixelAt(imagePoint));
        input_.KeyUp(modifier);
    }
    void DrawStroke() {
        // Leaves the manual tool selected and the new kernel active, which ActiveStroke() and the
        // drags that follow rely on.
        input_.Ask([] { GetDialog()->GetToolSet()->SelectToolById(kManualKernelTool); });
        input_.Drag(PixelAt(CDoublePoint(kStroke.start)), PixelAt(CDoublePoint(kStroke.end)));
    }
    // In whole pixels: the image may be centred on half a unit.
    KernelStroke ActiveStroke() {
        // The cast to a reference throws std::bad_cast if the active kernel isn't a manual one, so
        // a stroke that was never made can't pass for one.
        const KernelStroke stroke =
            input_.Ask([] { return dynamic_cast<PManualKernel&>(*Kernels().GetActiveKernel()).GetStroke(); });
        return {CFloatPoint(CIntPoint(stroke.start)), CFloatPoint(CIntPoint(stroke.end))};
    }
    void WaitForSourcePixels() {
        const Picture source = ToPicture(document_);
        // Polls, because the preview may be redrawn some time after the click or drag. The two
        // points lie near opposite corners of the 600 by 400 image, so a picture that is shifted
        // or half drawn is unlikely to match.
        input_.WaitUntil([&] {
            return std::ranges::all_of(std::array{CIntPoint(50, 60), CIntPoint(550, 380)}, [&](CIntPoint at) {
                // The shift leaves the red byte, compared with plane 0 scaled from 0..1 to 0..255.
                // A plane is indexed by row first, hence y before x.
                return ColorAt(CDoublePoint(at)) >> 16 == std::round(source[0](at.y, at.x) * 255.0);
            });
        });
    }
    void Undo() {
        input_.Ask([] { GetFilter()->GetTaskStack()->Undo(); });
    }

    // For the user-interface thread.
    static uint32_t ColorAt(CDoublePoint imagePoint) {
        const PPreviewPane& pane = *GetPreviewPane();
        // PixelOf() answers in screen coordinates while the screenshot is of the client area, so
        // the point is converted before it is looked up.
        POINT pixel = WindowBench::PixelOf(pane, pane.ImageToViewPoint(imagePoint));
        ::ScreenToClient(GetDialog()->GetHWND(), &pixel);
        return Screenshot::OfDrawingIn(GetDialog()->GetHWND()).At(pixel.x, pixel.y);
    }
    // Makes it the active one.
    static void AddKernel(const CIntRect& region, const ZanthDeblur::matrix& image) {
        PEstimatedKernel kernel(region, Parameters().defaultSettings);
        // The width alone sets the kernel size, in the requested and the estimated settings alike,
        // so the image should be square.
        kernel.GetSettings().kernelSize = kernel.GetEstimatedSettings().kernelSize = image.cols;
        kernel.SetKernelImage(image);
        // The estimate is recorded as made for the very region the kernel has, so that the two
        // agree.
        kernel.SetEstimatedRegion(kernel.GetRegion());
        // Done through the task stack, so adding the kernel is an undo step of its own beneath
        // those the test makes later.
        GetFilter()->GetTaskStack()->Do(std::make_unique<PAddKernelTask>(&kernel, kNoKernel));
    }
};

TEST_F(PreviewTest, ShowsTheSourceWithPreviewAndAccuratePreviewBothOff) {
    Visit([&] {
        input_.Ask([] {
            Parameters().accuratePreview = false;
            GetPreviewPane()->SetZoom(0.5);
            GetPreviewPane()->SetZoom(1.0);
        });
        Click(kDialogPreviewCheck);
        WaitForSourcePixels();
    });
}

TEST_F(PreviewTest, AtScaleTwoAnImagePixelIsStillOneScreenPixel) {
    // Set before the visit, so the dialog already opens at scale 2.
    const ScopedScale scale(2);
    VisitAdvanced([&] {
        ASSERT_EQ(input_.Ask([] { return GetDialog()->GetScaleFactor(); }), 2);
        const POINT corner = PixelAt({0, 0});
        // The drag is given in raw screen pixels from the image's corner, not through PixelAt().
        // 200 pixels of movement must therefore give a region 200 image pixels wide, not 100.
        input_.Drag({corner.x + 20, corner.y + 40}, {corner.x + 220, corner.y + 240});
        EXPECT_EQ(input_.Ask([] { return Kernels().GetActiveKernel()->GetRegion(); }), CFloatRect(20, 40, 220, 240));
        DrawStroke();
        WaitForSourcePixels();
    });
}

// As the preview's zoom does, the enlarged kernel counts screen pixels: 100 % shows one kernel pixel on one.
TEST_F(PreviewTest, AtScaleTwoTheEnlargedKernelReadsScreenPixelsPerKernelPixel) {
    const ScopedScale scale(2);
    // Has to come before the dialog draws, so that ReadTextIn() can later tell what was written in
    // the window.
    WatchTextOf(::GetModuleHandleW(nullptr));
    VisitAdvanced([&] {
        const HWND enlarged = input_.Ask([] {
            ZanthDeblur::matrix dot(41, 41);
            // One bright pixel in the middle of 41 by 41; the test needs a kernel of known size,
            // not a realistic one.
            dot(20, 20) = 1;
            AddKernel({0, 0, 200, 200}, dot);
            GetKernelThumbnail()->ShowKernelWindow(Kernels().GetActiveIndex());
            return dynamic_cast<CWindow&>(*GetDialog()->FindChildByID(kKernelWindow)).GetHWND();
        });
        RECT frame{};
        ::GetWindowRect(enlarged, &frame);
        // Two units for each of the 41 kernel pixels plus 16 make 98 units, or 196 screen pixels
        // at scale 2.
        EXPECT_EQ(frame.right - frame.left, 2 * (2 * 41 + 16));
        // The picture leaves a rim of 11 pixels on each side: 174 pixels for 41.
        const std::vector<DrawnText> texts = input_.Ask([&] { return ReadTextIn(enlarged); });
        // 196 less two rims of 11 is 174, and 174 / 41 = 4.24. Read in units instead of screen
        // pixels, the figure would be half that.
        EXPECT_THAT(texts, testing::Contains(testing::Field(&DrawnText::text, std::wstring(L"424 %"))));
    });
}

TEST_F(PreviewTest, ControlAndAltOnAKnobCompareAndSoloInsteadOfZooming) {
    VisitAdvanced([&] {
        // The middle of the region from 40 to 160 that is added below, where its knob is.
        const CDoublePoint knob(100, 100);
        input_.Ask([] {
            AddKernel({40, 40, 160, 160}, ShakeKernel(kShakes[1]));
            // With nothing selected and no active kernel, the first Ctrl click has no partner for
            // a comparison and just makes the kernel active.
            GetKernelThumbnail()->DeselectAll();
            Kernels().SetActiveIndex(kNoKernel);
        });
        ClickWith(VK_CONTROL, knob);
        input_.Ask([] {
            EXPECT_EQ(GetPreviewManager()->GetLoupeMode(), LoupeMode::kDocked) << "nothing to compare it with";
            EXPECT_EQ(Kernels().GetActiveIndex(), 1);
            GetKernelThumbnail()->SelectKernel(0);
            // The next click lands on the same pixel. Without this it could be taken for the
            // second half of a double click.
            CView::ResetClickHistory();
        });

        ClickWith(VK_MENU, knob);
        input_.Ask([] {
            EXPECT_EQ(Kernels().GetSoloIndex(), 1);
            GetKernelThumbnail()->SelectKernel(0);
            CView::ResetClickHistory();
        });

        ClickWith(VK_CONTROL, knob);
        input_.Ask([] {
            // Kernel 0 was selected again just before, so this time Ctrl has a pair to compare.
            // The zoom of 1.0 checked below shows that none of the three clicks reached the zoom
            // tool.
            EXPECT_THAT(GetPreviewManager()->GetComparedKernels(), testing::ElementsAre(0, 1));
            EXPECT_TRUE(GetFilter()->GetImageHub()->IsPaused());
            EXPECT_EQ(GetPreviewPane()->GetZoom(), 1.0);
        });
    });
}

TEST_F(PreviewTest, TheWarningIconAppliesAPoorKernelAsOneUndoStep) {
    VisitAdvanced([&] {
        // The region from 0 to 400 has its middle at (200, 200); the icon is hit 20 to the right
        // of it and 14 below.
        const CDoublePoint icon(200 + 20, 200 + 14);
        const auto tipText = [&] {
            const PKernelRegionTool& tool = GetDialog()->GetToolSet()->GetRegionTool();
            // Copied into a string before the temporary tip is gone. value() throws if there is no
            // tip at the icon, which tells a missing icon from a wrong text.
            return std::string(tool.GetTipAt(GetPreviewPane()->ImageToViewPoint(icon)).value().text.View());
        };
        input_.Ask([&] {
            // Equal weight everywhere, which stands for no camera movement at all, makes the
            // kernel a poor one that is left out until the user applies it.
            ZanthDeblur::matrix flat(101, 101);
            for (int y = 0; y < flat.rows; ++y) {
                std::fill_n(&flat(y, 0), flat.cols, 1.0F);
            }
            AddKernel({0, 0, 400, 400}, flat);
        });
        EXPECT_THAT(input_.Ask(tipText), testing::EndsWith("Click to apply."));
        input_.Click(PixelAt(icon));
        EXPECT_THAT(input_.Ask(tipText), testing::EndsWith("Click to exclude."));
        Undo();
        EXPECT_THAT(input_.Ask(tipText), testing::EndsWith("Click to apply."));
    });
}

TEST_F(PreviewTest, AStrokeIsMovedAndResizedInUndoStepsAndEscapeKeepsIt) {
    VisitAdvanced([&] {
        DrawStroke();
        // Grabs the stroke 8 pixels below its middle and moves it by (50, 30), so (100, 100)
        // becomes (150, 130) and the length stays 40.
        input_.Drag(PixelAt({120, 108}), PixelAt({170, 138}));
        const KernelStroke moved{{150, 130}, {190, 130}};
        EXPECT_EQ(ActiveStroke(), moved);

        // Pressing on an end moves that end alone; the other stays at (190, 130).
        input_.Drag(PixelAt({150, 130}), PixelAt({160, 100}));
        EXPECT_EQ(ActiveStroke(), (KernelStroke{{160, 100}, {190, 130}}));
        Undo();

        input_.MoveTo(PixelAt({190, 130}));
        input_.Press();
        input_.MoveTo(PixelAt({220, 160}));
        // Escape comes while the button is still down, so the drag is given up, and the release
        // after it must not bring the change back.
        input_.Key(VK_ESCAPE);
        input_.Release();
        EXPECT_EQ(ActiveStroke(), moved);

        // The same by its knob, with the other tool.
        input_.Key('E');
        // The knob is at the middle of the stroke, (170, 130). Moving it by (30, -40) takes both
        // ends along.
        input_.Drag(PixelAt({170, 130}), PixelAt({200, 90}));
        EXPECT_EQ(ActiveStroke(), (KernelStroke{{180, 90}, {220, 90}}));
        Undo();
        EXPECT_EQ(ActiveStroke(), moved);
        // A second undo goes straight back to the first stroke. Had the drag ended by Escape left
        // a step of its own, this one would still show the moved stroke.
        Undo();
        EXPECT_EQ(ActiveStroke(), kStroke);
    });
}

TEST_F(PreviewTest, ANudgeAfterSavingCountsAsAChange) {
    const TemporaryFolder folder;
    VisitAdvanced([&] {
        DrawStroke();
        input_.Ask([&] {
            PManualKernelTool& tool = *GetDialog()->GetManualKernelTool();
            // The same nudge is made before and after the save, so the second has to count as a
            // change although it merely continues the first.
            tool.ChangeLength(0.5F);
            ASSERT_TRUE(Kernels().SaveWorkspaceFile(
                CDirectory::FromEntry(CVolEntry::FromWidePath(folder.Path().wstring())), "a.dbw"));
            tool.ChangeLength(0.5F);
            EXPECT_TRUE(Kernels().IsWorkspaceModified());
        });
    });
}

TEST_F(PreviewTest, TheRememberedToolIsTheRegionToolWhileAdvancedIsClosed) {
    VisitAdvanced([&] {
        input_.Ask([] {
            PToolSet& tools = *GetDialog()->GetToolSet();
            tools.SelectToolById(kManualKernelTool);
            // The hand isn't a kernel tool, so picking it must not replace the remembered one.
            tools.SelectToolById(kHandTool);
            EXPECT_EQ(tools.GetKernelToolId(), kManualKernelTool);
            // No tool is selected after this. The answer changes with the parameter alone, so it
            // is worked out when asked for.
            Parameters().advancedOpen = false;
            EXPECT_EQ(tools.GetKernelToolId(), kKernelRegionTool);
        });
    });
}

TEST_F(PreviewTest, TheIndicatorShowsAKernelLargerThanItsSettingsSay) {
    VisitAdvanced([&] {
        input_.Ask([] {
            constexpr int kSide = 101;
            ZanthDeblur::matrix lowerHalf(kSide, kSide);
            for (int y = 0; y < kSide; ++y) {
                // Row 50, the middle one, stays dark; rows 51 to 100 are light.
                std::fill_n(&lowerHalf(y, 0), kSide, y > kSide / 2 ? 1.0F : 0.0F);
            }
            PKernel& kernel = *Kernels().GetActiveKernel();
            kernel.SetKernelImage(lowerHalf);
            // Contradicts the 101 by 101 image on purpose. The indicator has to go by the image it
            // is given, not by this number.
            kernel.GetEstimatedSettings().kernelSize = 21;

            PKernelIndicator& indicator = *GetPreviewPane()->GetKernelIndicator();
            indicator.SetSize(40);
            indicator.SetPosition({100, 100});
            indicator.SetShown(true);
            GetPreviewPane()->Refresh(true);
            // The probes lie 10 pixels above and below the indicator's position. The blue byte
            // must be at most 97 in the dark half and at least 158 in the light one.
            EXPECT_LE(ColorAt({100, 90}) & 0xFF, 255u - 158);
            EXPECT_GE(ColorAt({100, 110}) & 0xFF, 158u);
        });
    });
}

TEST_F(PreviewTest, RevealingScrollsToASmallRegionAndZoomsOutForALargeOne) {
    VisitAdvanced([&] {
        input_.Ask([] {
            PPreviewPane& pane = *GetPreviewPane();
            PKernelRegionTool& tool = GetDialog()->GetToolSet()->GetRegionTool();
            // Both rectangles are in view coordinates, so the test holds at any zoom.
            const auto isInSight = [&] {
                return pane.GetVisibleImageRect().Contains(
                    pane.ImageToViewRect(Kernels().GetActiveKernel()->GetRegion()));
            };
            AddKernel({480, 10, 580, 110}, ShakeKernel(kShakes[1]));
            // Zooming in about the bottom left corner pushes the region, near the top right, out
            // of sight. At 400 pixels a side it can be shown by scrolling alone.
            pane.SetZoom(4.0, CDoublePoint(0, 400));
            EXPECT_TRUE(tool.RevealRegions());
            EXPECT_TRUE(isInSight());
            EXPECT_EQ(pane.GetZoom(), 4.0);

            // Now the region is 1600 pixels a side, too large for the pane, so scrolling can't be
            // enough and the zoom has to come down.
            pane.SetZoom(16.0, CDoublePoint(0, 400));
            EXPECT_TRUE(tool.RevealRegions());
            EXPECT_TRUE(isInSight());
            EXPECT_LT(pane.GetZoom(), 16.0);
        });
    });
}

TEST_F(PreviewTest, TheReducedQualityTipLiesFiveUnitsBelowItsIcon) {
    VisitAdvanced([&] {
        // Held in the accurate state: a finished preview is started again until one is caught refining.
        input_.WaitUntil([] {
            PImageHub& hub = *GetFilter()->GetImageHub();
            if (hub.GetStatus() == PreviewStatus::kAccurate) {
                // Paused in the same call that saw the state, since the preview could be finished
                // by the time the script asked again.
                hub.Pause();
                return true;
            }
            if (hub.GetStatus() == PreviewStatus::kComplete) {
                Kernels().InvalidateResults();
            }
            return false;
        });
        input_.Ask([] {
            const PPreviewPane& pane = *GetPreviewPane();
            const CDoubleRect visible = pane.GetVisibleImageRect();
            // 32 units a side, 6 in from the top and right of the visible image rather than of the
            // pane.
            const CDoubleRect icon(visible.right - 38, visible.top + 6, visible.right - 6, visible.top + 38);
            const PPreviewIndicator indicator(pane);
            // The corner itself still counts as a hit, while one unit further left doesn't.
            EXPECT_TRUE(indicator.HitTestPreviewIndicator({icon.left, icon.bottom}));
            EXPECT_FALSE(indicator.HitTestPreviewIndicator({icon.left - 1, icon.top}));
            const std::optional<PreviewTip> tip = indicator.GetPreviewIndicatorTip({icon.right, icon.top});
            ASSERT_TRUE(tip.has_value());
            EXPECT_EQ(tip->rect, icon.OffsetBy(0, 5));
            GetFilter()->GetImageHub()->Resume();
        });
    });
}

TEST_F(PreviewTest, TheRoughPreviewIsCoarserOnlyWhereTheVisibleImageExceedsTheCap) {
    VisitAdvanced([&] {
        input_.Ask([] {
            const PImageHub& hub = *GetFilter()->GetImageHub();
            Parameters().previewCap = 400;
            GetPreviewPane()->SetZoom(0.5);
            // Half of 600 by 400 stays under the cap of 400, so nothing is given up and the factor
            // is 1.
            EXPECT_EQ(hub.GetDisplayRect(), CIntRect(0, 0, 300, 200));
            EXPECT_EQ(hub.GetRoughDownFactor(), 1.0);
            GetPreviewPane()->SetZoom(2.0);
            // Zooming in doesn't raise the display rectangle above the image's own size. Its
            // longer side of 600 against the cap of 400 gives 1.5.
            EXPECT_EQ(hub.GetDisplayRect(), CIntRect(0, 0, 600, 400));
            EXPECT_EQ(hub.GetRoughDownFactor(), 1.5);
        });
    });
}

TEST_F(PreviewTest, TheInfoWindowReadsOutSizeOrCentreAndGrowsForItsWarning) {
    Visit([&] {
        input_.Ask([] {
            PInfoWindow info(GetFilter());
            info.Open();
            info.SetRegion({10, 10, 21, 41});
            EXPECT_THAT(info.GetLines(), testing::ElementsAre("W: 11", "H: 31"));
            info.SetMode(InfoMode::kCenter);
            // The middle is at 15.5 and 25.5, and the halves are dropped.
            EXPECT_THAT(info.GetLines(), testing::ElementsAre("X: 15", "Y: 25"));

            info.SetLargeEnough(true);
            const CDoublePoint plain = info.GetClientSize();
            info.SetLargeEnough(false);
            // The warning adds 15 to the height, from 31 to 46, and needs more width than the two
            // short lines.
            EXPECT_EQ(plain.y, 31);
            EXPECT_EQ(info.GetClientSize().y, 46);
            EXPECT_GT(info.GetClientSize().x, plain.x);
        });
    });
}

}  // namespace
}  // namespace Testing
