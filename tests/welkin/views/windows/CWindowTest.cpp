// Creating, showing and closing windows; modality and activation.
#include <gmock/gmock.h>

#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/layout/generator/LayoutGeneration.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"

#include "welkin/views/windows/CDialog.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {
namespace {

using CWindowTest = Testing::WindowFixture;
using testing::ElementsAre;

TEST(WindowStylesTest, TheTypeDecidesWhichFeaturesCount) {
    using namespace WindowState;
    constexpr std::uint32_t kModalBits = kModal | kDisablesOwner;
    const struct {
        WindowType type;
        std::uint32_t features;
        WindowStyles expected;
    } cases[] = {
        {kWin_Dialog,
         kWin_CanClose | kWin_CanMove | kWin_HasSizeBox,
         {WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, kModalBits | kCanClose | kCanMove}},
        {kWin_Dialog, kWin_AllFeatures & ~kWin_CanMove, {WS_POPUP | WS_DLGFRAME, 0, kModalBits}},
        {kWin_Alert, kWin_AllFeatures, {WS_CAPTION, WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kModalBits | kCanMove}},
        {kWin_Document,
         kWin_CanSize | kWin_HasSizeBox,
         {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, 0, kCanClose | kCanMove | kCanSize | kHasSizeBox}},
        {kWin_Popup, kWin_AllFeatures | kWin_DisableOwner, {WS_POPUP, WS_EX_TOPMOST, kPopup}},
        {kWin_Palette, 0, {WS_CAPTION, WS_EX_TOOLWINDOW, kFloating | kCanMove}},
    };
    for (const auto& [type, features, expected] : cases) {
        const WindowStyles styles = ComputeWindowStyles(type, features);
        EXPECT_EQ(std::tie(styles.style, styles.extendedStyle, styles.state),
                  std::tie(expected.style, expected.extendedStyle, expected.state))
            << "type " << type << ", features " << features;
    }
}

TEST_F(CWindowTest, ALayoutAdoptsTheWindowAndBuildsItsPanes) {
    for (const double scale : {1.0, 2.0}) {
        SetScale(scale);
        CWindow& window = OpenLayout(R"(
            CDialog(window_title: '$$$/Test/Title=Two panes', placement: place_row, margin: 10, spacing: 5) {
                CPane(view_id: 'left', width: 100, height: 60, view_tip: 'A tip');
                CPane(view_id: 'right', width: 40, height: 60, view_options: kView_TabStop);
            })");
        EXPECT_EQ(std::ranges::count_if(ListThreadWindows(), CWindow::FromHWND), 1);
        EXPECT_EQ(window.GetTitle(), "Two panes");
        EXPECT_EQ(window.GetBounds(), CDoubleRect(0, 0, 165, 80));
        EXPECT_EQ(Find("right").GetFrame(), CDoubleRect(115, 10, 155, 70));
        EXPECT_TRUE(Find("right").IsCurrentTarget());
        EXPECT_EQ(CView::FindViewAtScreenPoint(Find("left").LocalToScreen({99, 59})), &Find("left"));
        EXPECT_EQ(CView::FindViewAtScreenPoint(window.LocalToScreen({5, -5})), nullptr);

        const auto picture = Testing::Screenshot::OfDrawingIn(window.GetWindowHandle());
        EXPECT_EQ(picture.Width(), 165 * scale);
        EXPECT_NE(picture.At(0, 0), 0U);
        EXPECT_EQ(picture.At(picture.Width() - 1, picture.Height() - 1), picture.At(0, 0));
        window.Close();
    }
}

TEST_F(CWindowTest, ALayoutWithoutATargetCreatesItsOwnWindow) {
    UlxGeneratorContext context;
    context.owner = &messages_;
    const std::unique_ptr<LayoutWindow> made(BuildFromUlxText(context, R"(
        CDialog(view_id: 'made', window_title: 'Made', window_features: kWin_CanMove, margin: 10,
                window_position_x: 200, window_position_y: 100) {
            CPane(view_id: 'pane', width: 200, height: 60);
        })"));
    auto& dialog = dynamic_cast<CDialog&>(*made);
    EXPECT_FALSE(dialog.IsVisible());
    dialog.Open();
    WaitUntilReady(dialog);

    EXPECT_EQ(dialog.GetID(), CObjID("made"));
    EXPECT_EQ(dialog.GetTitle(), "Made");
    EXPECT_TRUE(dialog.HasState(WindowState::kCanMove));
    EXPECT_EQ(dialog.GetClientSize(), CDoublePoint(220, 80));
    EXPECT_NEAR(dialog.GetWindowFrame().left, 202, 8);  // The window manager has its own idea of the frame.
    const CView* pane = dialog.FindChildViewByID(CObjID("pane"));
    EXPECT_EQ(pane->GetFrame(), CDoubleRect(10, 10, 210, 70));
    EXPECT_TRUE(pane->IsCreated() && pane->IsVisible());
}

TEST_F(CWindowTest, ANewThemeShowsOnceTheApplicationIsActivated) {
    struct FontUser : CPane {
        using CPane::CPane;
        void DrawContent(const CDrawArea&) override { drawnFace = GetTextFont().GetFaceName(); }
        CUtf8String drawnFace;
    };
    CWindow& window = OpenWindow();
    const auto& pane = MakePane<FontUser>(window, ViewSetup{.frame = {0, 0, 50, 50}});
    window.Update();
    const CUtf8String before = pane.drawnFace;

    // The window is painted while the user is still in the system's settings.
    process_->fontMode = 0;
    ::SendMessageW(window.GetWindowHandle(), WM_THEMECHANGED, 0, 0);
    window.Update();
    EXPECT_EQ(pane.drawnFace, before);
    ::SendMessageW(window.GetWindowHandle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_NE(pane.drawnFace, before);
}

TEST_F(CWindowTest, AModalWindowDisablesItsOwnerAndRestoresOnlyWhatItChanged) {
    const HWND owner = OpenWindow().GetWindowHandle();
    CDialog dialog(window_, kUsualFeatures, PlacementOfSize(100, 50));
    PlayModal(dialog, [&] {
        EXPECT_FALSE(::IsWindowEnabled(owner));
        input_.Key(VK_F4, {VK_CONTROL});
    });
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_TRUE(window_->IsOpen());
    WaitUntilReady(*window_);

    ::EnableWindow(owner, FALSE);
    dialog.Open();
    dialog.Show();
    dialog.Close();
    EXPECT_FALSE(::IsWindowEnabled(owner));
    window_->Close();
    EXPECT_FALSE(GetDesktop()->IsModal());
}

// Return brings up an alert, in which Return would count too.
class AskingDialog : public CDialog {
public:
    using CDialog::CDialog;

    struct Alert : CAlert {
        using CAlert::CAlert;
        bool HandleKey(const CKeyboardMessage& message) override {
            SetCloseRequested(IsClosing() || message.IsReturnKey());
            return true;
        }
    };

    bool HandleKey(const CKeyboardMessage& message) override {
        if (!message.IsReturnKey()) {
            return CDialog::HandleKey(message);
        }
        alert.Execute();
        return true;
    }

    Alert alert{this, kWin_CanMove | kWin_CanBullseye, CWindowTest::PlacementOfSize(120, 60)};
};

TEST_F(CWindowTest, ANestedAlertOutlastsTheKeyThatOpenedItAndClosesAlone) {
    auto& dialog = MakeWindow<AskingDialog>(kUsualFeatures, PlacementOfSize(300, 200));
    PlayModal(dialog, [&] {
        input_.Key(VK_RETURN);
        input_.WaitUntil([&] { return dialog.alert.IsActive() && !dialog.IsActive(); });
        input_.Key(VK_RETURN);
        input_.WaitUntil([&] { return !dialog.alert.IsOpen() && dialog.IsActive() && dialog.IsCurrentTarget(); });
        input_.Ask([&] { ::SendMessageW(dialog.GetWindowHandle(), WM_CLOSE, 0, 0); });
    });
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(CWindowTest, ReopeningKeepsThePanesInPlaceAndLeavesOneSizeBox) {
    SetSizeBoxMaker([](CWindow& window, const ViewSetup& setup, bool) { MakePane<CPane>(window, setup); });
    CWindow& window = OpenWindow(300, 200, kUsualFeatures | kWin_CanSize | kWin_HasSizeBox);
    const CPane& pane = MakePane<CPane>(window, ViewSetup{.frame = {250, 10, 290, 30}, .binding = kBind_Right});
    window.Close();
    EXPECT_EQ(window.GetWindowHandle(), nullptr);
    EXPECT_FALSE(window.HasState(~0U));

    window.Open();
    EXPECT_EQ(window.CountChildren(), 2U);
    EXPECT_EQ(pane.GetFrame(), CDoubleRect(250, 10, 290, 30));
    EXPECT_TRUE(pane.IsVisible() && pane.IsEnabled());
    EXPECT_EQ(window.FindChildViewByID(kWindowSizeBox)->GetFrame(), CDoubleRect(284, 184, 300, 200));
}

TEST_F(CWindowTest, APaletteIsActiveWithItsOwnerAndHidesInTheBackground) {
    CWindow& owner = OpenWindow();
    CWindow palette(&owner, kWin_Palette, 0, {kMonitor_Main, {80, 80}, {500, 100}});
    palette.Open();
    WaitUntilReady(palette);
    EXPECT_TRUE(owner.IsActive());
    Play([&] { input_.Click(CenterOf(owner)); });
    WaitUntilReady(owner);
    EXPECT_TRUE(palette.IsActive());

    ::SendMessageW(owner.GetWindowHandle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(process_->IsActive() || owner.IsActive() || palette.IsVisible());
    ::SendMessageW(owner.GetWindowHandle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(process_->IsActive() && owner.IsActive() && palette.IsVisible());

    owner.Disable();
    EXPECT_FALSE(::IsWindowEnabled(palette.GetWindowHandle()));
}

TEST_F(CWindowTest, AHandlerThatThrowsIsReportedAndTheWindowGoesOn) {
    struct Faulty : CPane {
        using CPane::CPane;
        void LeftMouseDown(const CMouseEvent&) override { throw CError("Broken"); }
    };
    MakePane<Faulty>(OpenWindow(), ViewSetup{.frame = {0, 0, 300, 200}});
    Play([&] { input_.Click(CenterOf(*window_)); });
    EXPECT_THAT(alerts_.TakeTexts(), ElementsAre(testing::HasSubstr("Broken")));
    EXPECT_TRUE(window_->IsVisible());
}

TEST_F(CWindowTest, NativeChildrenReachTheirObjectsAndAreNoFrameworkWindows) {
    struct Control : NativeControl {
        MOCK_METHOD(bool, HandleNotification, (std::uint16_t), (override));
        MOCK_METHOD(bool, HandleScrollCode, (std::uint16_t, std::uint16_t), (override));
    } control;
    const HWND parent = OpenWindow().GetWindowHandle();
    const auto id = reinterpret_cast<HMENU>(std::uintptr_t{GetKindCode(EWindowObjectKind::kControl)});
    const HWND child = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 30, parent, id, {}, {});
    SetNativeControl(child, &control);
    EXPECT_EQ(CWindow::FromHWND(child), nullptr);
    EXPECT_EQ(CWindow::FromHWNDOrAncestor(child), window_);

    EXPECT_CALL(control, HandleNotification(BN_CLICKED));
    Play([&] { input_.Click(PixelOf(*window_, {40, 15})); });
    EXPECT_CALL(control, HandleScrollCode(SB_THUMBTRACK, 7));
    ::SendMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 7), reinterpret_cast<LPARAM>(child));
    SetNativeControl(child, nullptr);
}

}  // namespace
}  // namespace Welkin
