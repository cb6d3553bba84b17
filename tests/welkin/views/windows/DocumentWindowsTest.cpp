// Document windows, floaters, toolbars and MDI frames, each created by a layout.
#include <string>

#include "tests/support/WindowFixture.h"
#include "tests/welkin/views/windows/WindowFromLayout.h"
#include "welkin/runtime/process/CDocument.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/windows/CMDIFrame.h"
#include "welkin/views/windows/CMDIPane.h"

namespace Welkin {
namespace {

using Testing::OpenWindowFromLayout;

constexpr const char* kPage = "CPane(view_id: 'page', width: 160, height: 80, view_bullseye: true);";
constexpr const char* kDesk =
    "CMDIPane(view_id: 'Welkin/MDIFrame/MDIPane', width: 500, height: 300, view_bullseye: true, "
    "view_binding: kBind_Sizeable);";

class KeyCounter : public CPane {
public:
    using CPane::CPane;
    bool HandleKey(const CKeyboardMessage& message) override {
        presses += message.IsKeyDown() ? 1 : 0;
        return true;
    }
    int presses = 0;
};

class DocumentWindowsTest : public Testing::WindowFixture {
protected:
    static CView& PageOf(const CWindow& window) { return *window.FindChildViewByID(CObjID("page")); }
};

TEST_F(DocumentWindowsTest, ClosingADocumentWindowClosesItsDocumentOrElseOnlyItself) {
    CDocument document(&messages_, MessengerOptions{}, {});
    document.Open();
    const auto first = OpenWindowFromLayout(document, "CDocumentWindow", {100, 100}, kPage);
    WaitForWindowManager(*first);
    const auto second = OpenWindowFromLayout(document, "CDocumentWindow", {400, 100}, kPage);
    WaitUntilReady(*second);
    EXPECT_EQ(second->GetWindowType(), kWin_Document);
    Play([&] {
        input_.Key(VK_F4, {VK_CONTROL});
        input_.WaitUntil([&] { return !document.IsOpen(); });
    });
    EXPECT_FALSE(first->IsOpen() || second->IsOpen());

    const auto alone = OpenWindowFromLayout(messages_, "CDocumentWindow", {700, 100}, kPage);
    alone->RouteCommand(CCommandMessage(nullptr, kCommandClose));
    EXPECT_TRUE(alone->IsClosing());
    EXPECT_FALSE(messages_.IsClosing());
}

TEST_F(DocumentWindowsTest, ReturnGivesTheKeyboardBackFromAToolbarButNotFromAFloater) {
    CWindow& owner = OpenWindow();
    for (const std::string kind : {"CFloater", "CToolbar"}) {
        const auto window = OpenWindowFromLayout(owner, kind, {700, 500}, kPage);
        WaitUntilReady(*window);
        Play([&] {
            input_.Click(CenterOf(PageOf(*window)));
            input_.WaitUntil([&] { return PageOf(*window).IsCurrentTarget(); });
            input_.Key(VK_RETURN);
        });
        EXPECT_EQ(owner.IsCurrentTarget(), kind == "CToolbar") << kind;
        EXPECT_TRUE(owner.IsActive() && window->IsActive()) << kind;
    }
}

TEST_F(DocumentWindowsTest, DocumentsOfAnMDIFrameLieInItsClientAndTakeTurns) {
    const auto frame = OpenWindowFromLayout<CMDIFrame>(messages_, "CMDIFrame", {100, 100}, kDesk);
    WaitUntilReady(*frame);
    const HWND client = frame->GetMDIPane()->GetClientHandle();
    const auto left = OpenWindowFromLayout(*frame, "CDocumentWindow", {10, 20}, kPage);
    const auto right = OpenWindowFromLayout(*frame, "CDocumentWindow", {250, 20}, kPage);
    EXPECT_EQ(left->GetWindowType(), kWin_MDIDocument);
    EXPECT_EQ(::GetParent(left->GetWindowHandle()), client);
    EXPECT_EQ(left->GetWindowFrame().TopLeft(), CDoublePoint(12, 22));  // Placements keep 2 units from the edge.
    EXPECT_TRUE(right->IsActive() && !left->IsActive());

    frame->ResizeClientBy(40, 30);
    EXPECT_EQ(left->GetWorkArea().Size(), CDoublePoint(540, 330));

    Play([&] {
        input_.Click(CenterOf(PageOf(*left)));
        input_.WaitUntil([&] { return left->IsActive() && !right->IsActive() && PageOf(*left).IsCurrentTarget(); });
        input_.Key(VK_F4, {VK_CONTROL});
        input_.WaitUntil([&] { return !left->IsOpen() && right->IsActive(); });
    });

    frame->Close();
    EXPECT_FALSE(right->IsOpen());
    EXPECT_EQ(frame->GetMDIPane()->GetClientHandle(), nullptr);
}

TEST_F(DocumentWindowsTest, KeysTypedIntoAnEmptyMDIClientReachTheKeyboardTarget) {
    const auto frame = OpenWindowFromLayout<CMDIFrame>(messages_, "CMDIFrame", {100, 100}, kDesk);
    WaitUntilReady(*frame);
    CMDIPane* pane = frame->GetMDIPane();
    const HWND client = pane->GetClientHandle();
    auto& counter = MakePane<KeyCounter>(*pane, ViewSetup{.options = kView_Target | kView_Bullseye});
    ::SetFocus(nullptr);
    ::SetFocus(client);
    EXPECT_TRUE(pane->IsCurrentTarget());
    counter.TakeTarget();
    Play([&] { input_.Key('K'); });
    EXPECT_EQ(::GetFocus(), client);
    EXPECT_EQ(counter.presses, 1);

    delete pane;
    EXPECT_FALSE(::IsWindow(client));
    EXPECT_EQ(frame->GetMDIClient(), nullptr);
}

// The client is held at the native limit instead of overflowing the pixel conversion.
TEST_F(DocumentWindowsTest, AnMDIPaneOfHugeSizeLeavesAWorkingClient) {
    for (const char* size :
         {"width: 2147483647, height: 300, left_offset: 10", "width: 500, height: 2147483647, top_offset: 10",
          "width: 2147483647, height: 2147483647"}) {
        const auto frame = OpenWindowFromLayout<CMDIFrame>(
            messages_, "CMDIFrame", {100, 100},
            std::string("CMDIPane(view_id: 'Welkin/MDIFrame/MDIPane', view_binding: kBind_Sizeable, ") + size + ");");
        CMDIPane* pane = frame->GetMDIPane();
        ASSERT_NE(pane, nullptr) << size;
        frame->SetClientSize(300, 200);
        EXPECT_EQ(frame->GetClientSize(), CDoublePoint(300, 200)) << size;
        RECT client{};
        ASSERT_TRUE(::GetWindowRect(pane->GetClientHandle(), &client)) << size;
        EXPECT_GT(client.right - client.left, 0) << size;
        EXPECT_GT(client.bottom - client.top, 0) << size;
    }
}

TEST_F(DocumentWindowsTest, AnMDIFrameKnowsOnlyAnMDIPaneAndItsCloseBoxEndsTheApplication) {
    const auto frame = OpenWindowFromLayout<CMDIFrame>(
        messages_, "CMDIFrame", {100, 100}, "CPane(view_id: 'Welkin/MDIFrame/MDIPane', width: 200, height: 100);");
    EXPECT_EQ(frame->GetMDIPane(), nullptr);
    ::SendMessageW(frame->GetWindowHandle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(process_->IsClosing());
    EXPECT_FALSE(frame->IsClosing());
}

}  // namespace
}  // namespace Welkin
