// The generator passes over an unknown class or a missing text in silence, so only these tests would notice.
#include <gmock/gmock.h>

#include <ranges>

#include "deblur/dialog/main/PopupMenus.h"
#include "tests/deblur/dialog/DialogFixture.h"
#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/controls/text/CStaticText.h"

namespace {

using namespace Project;

class Layouts : public Testing::DialogFixture {
protected:
    // Each exists and lies inside its parent. The names are separated by spaces.
    static void ExpectViews(const std::string& prefix, std::string_view names) {
        for (const auto name : std::views::split(names, ' ')) {
            const std::string path = prefix + std::string(name.begin(), name.end());
            const CView* view = FrontWindow()->FindChildViewByID(CObjID(path.c_str()));
            ASSERT_NE(view, nullptr) << path;
            EXPECT_FALSE(view->GetBounds().IsEmpty()) << path;
            const CView& parent = *view->GetParent();
            const CDoubleRect room = parent.LocalToPortRect(parent.GetBounds());
            CDoubleRect rect = view->LocalToPortRect(view->GetBounds());
            // The dialog sizes the frame two levels up by this one, which so has empty room to spare at its bottom.
            if (view->GetID() == kDialogResultDeconvPane) {
                rect.bottom = std::min(rect.bottom, room.bottom);
            }
            EXPECT_TRUE(room.Contains(rect)) << path;
        }
    }

    // Every control lies inside each of its ancestors, and every label has room for its text.
    static void ExpectNothingClipped(const CView& parent, const CDoubleRect& room) {
        for (const CPane* child : parent.GetChildren()) {
            const CDoubleRect rect = child->LocalToPortRect(child->GetBounds());
            if (child->HasChildren()) {
                ExpectNothingClipped(*child, room.Intersection(rect));
                continue;
            }
            EXPECT_TRUE(rect.IsEmpty() || room.InsetBy(-1, -1).Contains(rect))
                << typeid(*child).name() << " at " << rect.left << ", " << rect.top;
            if (const auto* label = dynamic_cast<const CStaticText*>(child)) {
                EXPECT_LE(label->GetPort()->MeasureTextWithFont(label->GetText(), label->GetFont(), kText_Mnemonic),
                          label->GetWidth())
                    << label->GetText();
            }
        }
    }

    static void ExpectNothingClipped() { ExpectNothingClipped(*FrontWindow(), FrontWindow()->GetBounds()); }
};

TEST_F(Layouts, TheMainDialogHasAllItsViewsAndRoomForThemAtItsSmallest) {
    Visit([&] {
        Click(kDialogDiscloseAdvancedPaneButton);
        input_.Ask([] {
            ExpectViews("Project/Tool/", "KernelRegion ManualKernel Hand Zoom");
            ExpectViews("Project/Dialog/",
                        "Toolbar Tooltip PreviewPanel PreviewScroller ZoomCombo PreviewPane OKButton CancelButton "
                        "PreviewCheck FineResultCheck KernelEstimationPane ModePane KernelSettingsPane "
                        "KernelEstimateSwitcher KernelEstimator KernelSizePane KernelSizeSlider SourceNoiseLevelText "
                        "SourceNoiseLevelPopup ManualKernelSliders ManualKernelLength ManualKernelLengthSlider "
                        "ManualKernelAngle ManualKernelAngleSlider ManualKernelAngleText ResultDeconvPane "
                        "ResultDenoiseSlider ResultDenoiseText RingingSuppressionPane RingingSuppressionSlider "
                        "RingingSuppressionText AdvancedPane DiscloseAdvancedPaneButton KernelManagerFlyout "
                        "AdvancedPaneContent KernelThumbnailPane KernelThumbnail AdvancedButtons SelectionCheck "
                        "NewKernel DeleteKernel LoupePane DetailedPreviewPane");
            const CDoublePoint smallest = GetDialog()->GetMinimumSize();
            GetDialog()->SetClientSize(smallest.x, smallest.y);
            ExpectNothingClipped();
        });
    });
}

TEST_F(Layouts, TheSmallDialogsHaveAllTheirViews) {
    Visit([&] {
        PostCommand(IdOf(KernelMenuItem::kParameters));
        WaitForWindow(kParamDialog);
        input_.Ask([] {
            ExpectViews("Project/ParamDialog/",
                        "PyramidSmoothPopup SmoothParameter1 SmoothParameter2 PredictorDenoisePopup DeconvChannelsEdit "
                        "PyramidLevel DerivativesTypePopup DeconvTypePopup TileSize RandomKernelLevel OkButton "
                        "CancelButton");
            ExpectNothingClipped();
        });
        Click(kParamCancelButton);
        WaitForWindow(kMainDialog);

        PostCommand(IdOf(KernelMenuItem::kPreferences));
        WaitForWindow(kPrefDialog);
        input_.Ask([] {
            ExpectViews("Project/PrefDialog/", "EnablePreviewAccurateCheck OkButton CancelButton");
            ExpectNothingClipped();
        });
    });
}

}  // namespace
