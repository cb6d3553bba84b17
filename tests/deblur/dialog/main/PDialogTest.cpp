// What the journeys cannot see from outside: the model behind the main dialog's controls, keys and menus.
#include <gmock/gmock.h>

#include <ole2.h>

#include <atomic>
#include <fstream>

#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/PopupMenus.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PResult.h"
#include "tests/deblur/dialog/DialogFixture.h"
#include "tests/support/Paths.h"
#include "tests/support/WindowFixture.h"
#include "welkin/assembled/CProgressDialog.h"
#include "welkin/controls/text/CEditString.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/runtime/storage/CFile.h"
#include "welkin/views/interaction/CDrop.h"
#include "welkin/views/interaction/CMenuBar.h"
#include "welkin/views/interaction/CTextItem.h"

namespace {

using namespace Project;
using testing::ElementsAre;
using testing::IsEmpty;

// False while that window is not in front. The whole click waits in the queue, as a user's does while a tile is made.
bool ClickCancelOfProgressWindow() {
    auto* progress = dynamic_cast<CProgressDialog*>(CWindow::FromHWND(::GetForegroundWindow()));
    if (!progress) {
        return false;
    }
    const POINT point = Testing::WindowBench::CenterOf(*progress->FindChildViewByID(kDefaultCancel));
    ::SetCursorPos(point.x, point.y);
    for (const DWORD event : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        ::mouse_event(event, 0, 0, 0, 0);
    }
    return true;
}

class MainDialog : public Testing::DialogFixture {
protected:
    CObjID CurrentTool() {
        return input_.Ask([] { return GetDialog()->GetToolSet()->GetCurrentPTool().GetID(); });
    }

    void WaitForLoupe(LoupeMode mode) {
        input_.WaitUntil([&] { return GetPreviewManager()->GetLoupeMode() == mode; });
    }

    void WaitForPreview() {
        input_.WaitUntil([] { return GetFilter()->GetImageHub()->GetStatus() == PreviewStatus::kComplete; },
                         kEstimationTimeout);
    }

    static CMenuBar& MenuBar() { return dynamic_cast<CMenuBar&>(*GetFilter()->GetMenuBar()); }

    // As they would show: "-" for a separator, and a disabled item in parentheses.
    static std::vector<std::string> ItemsOf(CMenu& menu) {
        CMessenger* target = menu.SetTarget(GetDialog());
        menu.PrepareForDisplay();
        menu.SetTarget(target);
        std::vector<std::string> items;
        for (size_t index = 0; index < menu.GetItemCount(); ++index) {
            const CMenuItem& item = *menu.GetItemAt(index);
            const std::string text = item.GetText().ToStdString();
            items.push_back(text.empty() ? "-" : item.IsEnabled() ? text : "(" + text + ")");
        }
        return items;
    }
};

TEST_F(MainDialog, NoKernelCanBeAddedBeforeTheFirstPreviewIsDone) {
    const auto enabledButtons = [] {
        return std::ranges::count_if(std::array{kDialogNewKernel, kKernelRegionTool, kManualKernelTool},
                                     [](CObjID id) { return GetDialog()->FindView(id)->IsEnabled(); });
    };
    Visit([&] { Click(kDialogDiscloseAdvancedPaneButton); });

    // The first preview begins by asking the host for pixels.
    std::optional<ptrdiff_t> enabledAtFirst;
    host_.options.fault = [&](StandIn::Call call) {
        const bool readsPixels = call == StandIn::Call::ReadChannel || call == StandIn::Call::AdvanceState;
        if (readsPixels && !enabledAtFirst && GetDialog() && GetDialog()->IsVisible()) {
            enabledAtFirst = enabledButtons();
        }
        return Kolvarium::kSuccess;
    };
    host_.descriptor.reset();
    Visit([&] { input_.WaitUntil([&] { return enabledButtons() == 3; }, kEstimationTimeout); });
    EXPECT_EQ(enabledAtFirst, 0);
}

TEST_F(MainDialog, TheBlurDirectionToolIsOutOfReachWhileAdvancedIsClosed) {
    Visit([&] {
        input_.Key('R');
        EXPECT_EQ(CurrentTool(), kKernelRegionTool);
        EXPECT_TRUE(input_.Ask([] { return Parameters().preview; }));

        Click(kDialogDiscloseAdvancedPaneButton);
        input_.Key('R');
        EXPECT_EQ(CurrentTool(), kManualKernelTool);

        // Q goes back to the last kernel tool, which must not be this one any more.
        input_.Key('H');
        input_.Key('P');
        Click(kDialogDiscloseAdvancedPaneButton);
        input_.Key('Q');
        WaitForLoupe(LoupeMode::kFloating);
        EXPECT_EQ(CurrentTool(), kKernelRegionTool);
        EXPECT_TRUE(input_.Ask([] { return Parameters().preview; }));
    });
}

TEST_F(MainDialog, ClosingTheWindowIsCancelAndSoRemembersTheFloatingLoupe) {
    const StandIn::Outcome outcome = Visit([&] {
        input_.Key('Q');
        WaitForLoupe(LoupeMode::kFloating);
    });
    EXPECT_EQ(outcome.ending, StandIn::Ending::Cancelled);

    host_.descriptor.reset();
    Visit([&] { EXPECT_TRUE(input_.Ask([] { return Parameters().floatingLoupe; })); });
}

TEST_F(MainDialog, TheMenusFollowTheActiveKernel) {
    Visit([&] {
        input_.Ask([] {
            EXPECT_THAT(ItemsOf(*MenuBar().FindMenuById(kMenuFile)),
                        ElementsAre("Load File...", "Save Workspace...", "Save Duve Vozer..."));
            EXPECT_THAT(ItemsOf(*GetDialog()->GetContextualMenu()),
                        ElementsAre("(Start Estimation)", "Pan to Estimation Region", "Show Duve Vozer on Image", "-",
                                    "Save Duve Vozer...", "Delete Duve Vozer"));

            GetDialog()->AddSuggestedRegion();
            EXPECT_THAT(ItemsOf(*MenuBar().FindMenuById(kMenuFile)),
                        ElementsAre("Load File...", "(Save Workspace...)", "(Save Duve Vozer...)"));
            EXPECT_THAT(ItemsOf(*MenuBar().FindMenuById(kMenuEdit)), testing::Contains("Cancel Estimation"));
            EXPECT_EQ(ItemsOf(*GetDialog()->GetContextualMenu()).front(), "Cancel Estimation");

            GetDialog()->DeleteActiveKernel();
            GetDialog()->DeleteActiveKernel();
            EXPECT_THAT(ItemsOf(*GetDialog()->GetContextualMenu()), IsEmpty());
            EXPECT_THAT(ItemsOf(*MenuBar().FindMenuById(kMenuEdit)),
                        testing::IsSupersetOf({"(Start Estimation)", "(Delete Duve Vozer)"}));
            EXPECT_FALSE(Find(kDialogOKButton).IsEnabled());
        });
    });
}

TEST_F(MainDialog, ControlZTogglesOrStepsBackAsTheHostPrefers) {
    for (const bool stepsBack : {false, true}) {
        host_.options.properties[FourCC("umuu")] = stepsBack;
        Visit([&] {
            input_.Key(VK_DELETE);
            input_.Key('Z', {VK_CONTROL});
            input_.Key('Z', {VK_CONTROL});
            EXPECT_EQ(input_.Ask([] { return Kernels().GetKernelCount(); }), stepsBack ? 1 : 0);
        });
    }
}

TEST_F(MainDialog, TheDeleteButtonTakesNoDropFromAnotherProgram) {
    Visit([&] {
        input_.Ask([] {
            CDrop files(nullptr, 0, {}, DROPEFFECT_MOVE | DROPEFFECT_COPY);
            EXPECT_EQ(Find(kDialogDeleteKernel).FindDropTarget(files), nullptr);
        });
    });
}

TEST_F(MainDialog, AnEmptyWorkspaceFileIsRefusedWithAReason) {
    const Testing::TemporaryFolder folder;
    std::ofstream(folder / "empty.dbw").close();
    Visit([&] {
        input_.Ask([&] {
            CUtf8String error;
            EXPECT_FALSE(
                GetDialog()->LoadWorkspace(CFile(CUtf8String::FromWString((folder / "empty.dbw").wstring())), error));
            EXPECT_EQ(error, "Unrecognized file format.");
            EXPECT_EQ(Kernels().GetKernelCount(), 1);
        });
    });
}

TEST_F(MainDialog, CancellingTheFinalRenderGoesBackToTheDialogAndLeavesNoTrace) {
    // Many tiles, which the host is slow to take, so that the render lasts until it is cancelled.
    constexpr DWORD kMillisecondsPerCall = 300;
    const StandIn::Document shaken = Testing::ShakenDocument(16000, 100);
    host_.descriptor = Testing::RecordedKernel(Testing::ShakeKernel(Testing::kShakes[0]), shaken);
    std::atomic<bool> slow = false;
    host_.options.fault = [&](StandIn::Call call) {
        if (slow && call == StandIn::Call::AdvanceState) {
            ::Sleep(kMillisecondsPerCall);
        }
        return Kolvarium::kSuccess;
    };
    const auto cancelRender = [&] {
        WaitForPreview();
        slow = true;
        PostCommand(kDialogOKButton);
        input_.WaitUntil(ClickCancelOfProgressWindow, kEstimationTimeout);
        input_.WaitUntil([] { return !GetDialog() || !GetFilter()->GetImageHub()->IsPaused(); }, kEstimationTimeout);
        WaitForWindow(kMainDialog);
        slow = false;
    };

    document_ = shaken;
    EXPECT_EQ(Visit(cancelRender).ending, StandIn::Ending::Cancelled);
    EXPECT_TRUE(document_.pixels == shaken.pixels);

    Visit([&] {
        cancelRender();
        PostCommand(kDialogOKButton);
        input_.WaitUntil([] { return GetDialog() == nullptr; }, kEstimationTimeout);
    });
    StandIn::Document expected = shaken;
    EXPECT_TRUE(host_.Run(expected, StandIn::Invocation::Play).changedPixels);
    EXPECT_TRUE(document_.pixels == expected.pixels);
}

TEST_F(MainDialog, ParametersAppliedDespiteBadChannelsOutdateTheResults) {
    Visit([&] {
        WaitForPreview();
        PostCommand(IdOf(KernelMenuItem::kParameters));
        WaitForWindow(kParamDialog);
        input_.Ask([] {
            GetFilter()->GetImageHub()->Pause();
            Find<CEditString>(kParamDeconvChannelsEdit).SetText("a,2");
            EXPECT_EQ(GetFilter()->GetImageHub()->GetFullResult()->GetRemainingCount(), 0u);
        });
        Click(kParamRandomKernelLevel);
        input_.Key('A', {VK_CONTROL});
        input_.Type(L"-3");
        Click(kParamPyramidLevel);
        input_.Key('A', {VK_CONTROL});
        input_.Type(L"3");
        Click(kParamOkButton);

        input_.WaitUntil([] { return Parameters().pyramidLevel == 3; });
        input_.Ask([] {
            EXPECT_GT(GetFilter()->GetImageHub()->GetFullResult()->GetRemainingCount(), 0u);
            EXPECT_THAT(Parameters().deconvolutionChannels, ElementsAre(0, 1, 2));
            EXPECT_EQ(Parameters().randomKernelLevel, 0);
        });
    });
}

}  // namespace
