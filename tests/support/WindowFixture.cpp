#include "tests/support/WindowFixture.h"

#include <commctrl.h>
#include <ole2.h>

#include "tests/support/ScopedGdiplus.h"
#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/views/core/CoreBuilders.h"
#include "welkin/views/windows/CDialog.h"
#include "welkin/views/windows/WindowBuilders.h"

namespace Testing {

using namespace Welkin;

namespace {

constexpr CDoublePoint kUsualPosition{100.0, 100.0};
constexpr POINT kParkedPointer{5, 5};

bool IsReady(const CWindow& window) {
    return window.IsVisible() && window.IsActive() && ::GetForegroundWindow() == window.GetWindowHandle();
}

}  // namespace

// What a host has started before it calls a filter.
struct WindowBench::HostServices {
    HostServices() {
        ::OleInitialize(nullptr);
        const ScopedActivationContext manifest;
        static const HMODULE commonControls = ::LoadLibraryW(L"comctl32.dll");
        if (const auto initialize = FindExport<decltype(&::InitCommonControls)>(commonControls, "InitCommonControls")) {
            initialize();
        }
    }
    ~HostServices() { ::OleUninitialize(); }

    ScopedGdiplus gdiplus;
};

WindowBench::WindowBench() : messages_(GetProcess()), host_(std::make_unique<HostServices>()) {
    RegisterCoreViewBuilders();
    RegisterWindowBuilders();
    ::SetCursorPos(kParkedPointer.x, kParkedPointer.y);
}

WindowBench::~WindowBench() {
    input_.Finish();
    while (!windows_.empty()) {
        windows_.pop_back();
    }
}

// Not by LocalToScreen: a script cannot read the scale of a device context that the interface thread is using.
POINT WindowBench::PixelOf(const CView& view, CDoublePoint point) {
    const HWND window = view.GetContext()->GetHWND();
    const double scale = GetSDKWrapper().GetScaleForWindow(window);
    POINT pixel = ToPOINT(CIntPoint::RoundDoublePoint((point + view.GetPortOrigin()) * scale));
    ::ClientToScreen(window, &pixel);
    return pixel;
}

POINT WindowBench::CenterOf(const CView& view) {
    return PixelOf(view, view.GetBounds().Center());
}

CWindowPlacement WindowBench::PlacementOfSize(double width, double height) {
    return {kMonitor_Main, {width, height}, kUsualPosition};
}

void WindowBench::SetScale(double factor) {
    scale_.emplace(factor);
}

CWindow& WindowBench::OpenWindow(double width, double height, std::uint32_t features) {
    window_ = &MakeWindow<CDialog>(features, PlacementOfSize(width, height));
    window_->Open();
    WaitForWindowManager(*window_);
    return *window_;
}

CWindow& WindowBench::OpenLayout(const char* text, std::uint32_t features) {
    window_ = &MakeWindow<CDialog>(features, PlacementOfSize());
    window_->BuildFromLayoutText(text);
    WaitForWindowManager(*window_);
    return *window_;
}

void WindowBench::WaitUntilReady(CWindow& window) {
    PumpPending();
    EXPECT_TRUE(PumpUntil([&] { return IsReady(window); })) << "The window did not become active.";
    PumpPending();
}

void WindowBench::WaitForWindowManager(CWindow& window) {
    WaitUntilReady(window);
    EXPECT_TRUE(PumpUntil([&] { return focusOffers_.WasOfferedTo(window.GetHWND()); }))
        << "The window manager did not focus the window.";
    WaitUntilReady(window);
}

void WindowBench::StepLoop() {
    GetProcess()->ProcessOneEvent();
    bool quit = false;
    messages_.ProcessQuit(quit);
}

void WindowBench::Play(std::function<void()> script) {
    PlayDuring([] {}, std::move(script));
}

void WindowBench::PlayDuring(const std::function<void()>& run, std::function<void()> script) {
    const CExecutable* outerLoop = GetCurrentExecutable();
    const auto closeInnermostLoop = [outerLoop] {
        CExecutable* loop = GetCurrentExecutable();
        if (loop != outerLoop && !loop->IsClosing()) {
            ADD_FAILURE() << "The script left a modal window open.";
            loop->SetCloseRequested(true);
        }
        return loop == outerLoop;
    };
    input_.Start([&] {
        try {
            script();
        } catch (...) {
            input_.WaitUntil(closeInnermostLoop);
            throw;
        }
        input_.WaitUntil(closeInnermostLoop);
    });
    const ScopeExit finish([this] {
        input_.Finish([this] { StepLoop(); });
        PumpPending();
    });
    run();
}

void WindowBench::PlayModal(CWindow& window, std::function<void()> script) {
    PlayDuring([&] { window.Execute(); },
               [&] {
                   input_.WaitUntil([&] { return GetCurrentExecutable() == &window && IsReady(window); });
                   script();
               });
}

}  // namespace Testing
