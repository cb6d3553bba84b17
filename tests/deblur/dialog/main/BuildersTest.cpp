// The generator passes over a class without a builder in silence, so every class is built here once.
#include <cxxabi.h>
#include <gmock/gmock.h>

#include <ranges>

#include "deblur/dialog/main/PColorButton.h"
#include "tests/deblur/dialog/DialogFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/generator/CViewBuilderBase.h"
#include "welkin/layout/generator/LayoutGeneration.h"

namespace {

using namespace Project;
using testing::IsEmpty;

constexpr std::string_view kWindows =
    "CWindow CDialog CPopup CAlert CDocumentWindow CFloater CToolbar CMDIFrame PParamDialog PreferencesDialog";
constexpr std::string_view kAdoptedWindows = "PDialog PInfoWindow PKernelWindow PMultiPreviewWindow PPreviewWindow";
constexpr std::string_view kPanes =
    "CPane CScrollPane CScalePane CZoomPane CFramePane CFrameInsert CScroller CGridPane CCasePane CGroupPane CSheet "
    "CCellSheet CListSheet CMDIPane CSystemPane CSystemControl CStaticText CStaticImage CCustomButton CButton "
    "CPushButton CCheckButton CRadioButton CIconButton CIconButtonDropDown CToolButton CToolGrid CRadioPopup CComboBox "
    "CListBox CEditString CEditNumber CEditSlider CEditPopupSlider CZanthSlider CAngleSlider CPopupSlider CScrollBar "
    "CCustomScrollbar CSizeBox CSizeBar CHorizontalSizeBar CVerticalSizeBar CProgressBar CSystemProgress CZoomPanel "
    "CZoomProgressCombo CMenuPopup CMenuBarPane CFlyoutPopup CWellPopup CSwitchPane CSwitchPopup CTabbedFrame "
    "CTabbedPane CTabEnclosurePane CTabPane PColorButton PDetailedPreviewPane PDisclosableFramePane PKernelThumbnail "
    "PPreviewPane PPreviewScroller PPushEmptyButton";
constexpr std::string_view kAbstractViews = "CView CContext CSystemButton CCustomSlider";

std::vector<std::string> Split(std::initializer_list<std::string_view> lists) {
    std::vector<std::string> names;
    for (const std::string_view list : lists) {
        for (const auto name : std::views::split(list, ' ')) {
            names.emplace_back(name.begin(), name.end());
        }
    }
    return names;
}

// Without its namespace; empty for null.
std::string ClassOf(const CView* view) {
    if (view == nullptr) {
        return {};
    }
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(*view).name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = demangled.get();
    return name.substr(name.rfind(':') + 1);
}

// The plug-in's views need the model, so they are built while the dialog is open.
class Builders : public Testing::DialogFixture {
protected:
    static std::unique_ptr<CWindow> Build(const std::string& windowClass, const std::string& paneClass) {
        const std::string text = windowClass + "() {" + paneClass + "(view_id: 'built', width: 120, height: 60);}";
        UlxGeneratorContext context;
        context.owner = GetDialog();
        return std::unique_ptr<CWindow>(dynamic_cast<CWindow*>(BuildFromUlxText(context, text.c_str())));
    }

    static const CView* PaneOf(const CWindow& window) { return window.FindChildViewByID(CObjID("built")); }
};

TEST_F(Builders, EveryViewClassIsRegisteredAndNoOther) {
    Visit([] {});
    const auto registered = std::views::keys(GetViewBuilderTable().GetBuilders());
    EXPECT_THAT(std::vector(registered.begin(), registered.end()),
                testing::UnorderedElementsAreArray(Split({kWindows, kAdoptedWindows, kPanes, kAbstractViews})));
}

TEST_F(Builders, ALayoutCreatesEachWindowOrElseLeavesItToBeAdopted) {
    Visit([&] {
        input_.Ask([] {
            for (const std::string& name : Split({kWindows})) {
                const auto window = Build(name, "CPane");
                ASSERT_EQ(ClassOf(window.get()), name == "PreferencesDialog" ? "PPreferencesDialog" : name);
                EXPECT_NE(PaneOf(*window), nullptr) << name;
            }
            for (const std::string& name : Split({kAdoptedWindows})) {
                EXPECT_EQ(Build(name, "CPane"), nullptr) << name;
                CDialog target(GetDialog(), kWin_CanMove, {});
                UlxGeneratorContext context;
                GenerateUlxLayoutInto(context, (name + "() {CPane(view_id: 'built');}").c_str(), target);
                EXPECT_NE(PaneOf(target), nullptr) << name;
            }
        });
    });
}

TEST_F(Builders, ALayoutCreatesEachPaneThatIsNotAbstract) {
    Visit([&] {
        input_.Ask([] {
            for (const std::string& name : Split({kPanes})) {
                EXPECT_EQ(ClassOf(PaneOf(*Build("CDialog", name))), name);
            }
            for (const std::string& name : Split({kAbstractViews})) {
                EXPECT_THAT(Build("CDialog", name)->GetChildren(), IsEmpty()) << name;
            }
        });
    });
}

TEST_F(Builders, AColourButtonIsItsSwatchOneUnitInsideWithNoFaceEvenWhilePressed) {
    static constexpr CColor kSwatch = 0x3070C0;
    Visit([&] {
        input_.Ask([] {
            const auto window = Build("CDialog", "PColorButton");
            auto& button = dynamic_cast<PColorButton&>(*window->FindChildViewByID(CObjID("built")));
            button.SetColor(kSwatch);
            window->Open();
            button.SetState({.pressed = true}, /*redraw=*/true);
            ::RedrawWindow(window->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            const Testing::Screenshot drawn = Testing::Screenshot::OfDrawingIn(window->GetHWND());
            const auto colorAt = [&](CDoublePoint point) {
                POINT pixel = Testing::WindowBench::PixelOf(button, point);
                ::ScreenToClient(window->GetHWND(), &pixel);
                return drawn.At(pixel.x, pixel.y);
            };
            const CColor behind = GetDrawTools()->GetFaceColor();
            EXPECT_EQ(colorAt({0, 30}), behind);
            EXPECT_EQ(colorAt({60, 59}), behind);
            EXPECT_EQ(colorAt({1, 1}), kSwatch);
            EXPECT_EQ(colorAt({118, 58}), kSwatch);
        });
    });
}

}  // namespace
