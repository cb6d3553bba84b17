/*
 * Hosts a view tree in a real popup window and plays mouse gestures on it. Gesture queues its
 * steps, moves the pointer and sends a press; WindowProc starts a timer and hands the press to the
 * views. Each tick then runs one step, and the tick that finds the queue empty releases the
 * button. Because timer messages are delivered by whichever message loop is running, the steps
 * also run while a view tracks the mouse in a loop of its own.
 */
#include "tests/welkin/views/core/BareContext.h"

#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Testing {

using namespace Welkin;

namespace {

constexpr CDoubleRect kFrame{0, 0, 200, 150};
constexpr wchar_t kClassName[] = L"BareContext";
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kStepMilliseconds = 20;

void SendButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

}  // namespace

BareContext::BareContext(double scale) : CContext(GetProcess(), kFrame, kView_Bullseye, {}) {
    WNDCLASSW windowClass{};
    // The window keeps one device context of its own, so the scale set below lasts for all later
    // drawing.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.lpszClassName = kClassName;
    ::RegisterClassW(&windowClass);
    const CIntRect pixels(kFrame * scale);
    window_ = UniqueWindow(::CreateWindowExW(WS_EX_TOPMOST, kClassName, L"", WS_POPUP | WS_VISIBLE, 300, 200,
                                             pixels.right, pixels.bottom, nullptr, nullptr, nullptr, nullptr));
    ::SetWindowLongPtrW(GetHWND(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    dc_ = ::GetDC(GetHWND());
    SetDCScale(dc_, scale);
    PumpPending();

    SetParentVisible(true);
    SetParentEnabled(true);
    Activate();
    SetBackgroundPaint(CPaintState(kBackground), true);
}

BareContext::~BareContext() {
    // The children go while the window, its device context and the overrides of this class still
    // exist. Clearing the pointer then keeps the messages of the window's destruction away from a
    // half-destroyed object.
    DeleteChildren();
    ::SetWindowLongPtrW(GetHWND(), GWLP_USERDATA, 0);
}

// GDI batches drawing calls, so they are flushed before the pixels are read.
Screenshot BareContext::Capture() const {
    ::GdiFlush();
    return Screenshot::OfDrawingIn(GetHWND());
}

void BareContext::Send(const CMouseEvent& event) {
    const CSavedPortState saved(this);
    FocusAndClip();
    event.kind == kMessageMouseDown ? DispatchMouseDown(event) : DispatchMouseUp(event);
}

// The point is converted here, not when the step runs, so a later scroll doesn't change where the
// pointer goes.
std::function<void()> BareContext::MoveTo(CDoublePoint point) const {
    return [pixel = CIntPoint(LocalToScreen(point))] { ::SetCursorPos(pixel.x, pixel.y); };
}

void BareContext::Gesture(CDoublePoint from, std::deque<std::function<void()>> steps) {
    steps_ = std::move(steps);
    released_ = false;
    MoveTo(from)();
    // A press sent before the pointer has arrived, or before the window has been shown, goes elsewhere.
    const POINT target = ToPOINT(CIntPoint(LocalToScreen(from)));
    EXPECT_TRUE(PumpUntil([&] {
        POINT pointer{};
        return ::GetCursorPos(&pointer) && pointer.x == target.x && pointer.y == target.y &&
               ::WindowFromPoint(pointer) == GetHWND();
    }));
    PumpPending();
    SendButton(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(PumpUntil([this] { return released_; }));
    PumpPending();
}

void BareContext::RunNextStep() {
    // The release comes one tick after the last step, which leaves time for that step's mouse move
    // to be handled.
    if (steps_.empty()) {
        ::KillTimer(GetHWND(), kStepTimer);
        SendButton(MOUSEEVENTF_LEFTUP);
        released_ = true;
        return;
    }
    // The step leaves the queue before it runs, so one that pumps messages can't be started twice.
    const auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
}

LRESULT CALLBACK BareContext::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer is null during creation and after the destructor has cleared it; the default
    // procedure handles those messages.
    auto* self = reinterpret_cast<BareContext*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message == WM_LBUTTONDOWN) {
        ::SetTimer(window, kStepTimer, kStepMilliseconds, nullptr);
        // The timer already runs at this point, since Send may not return before the button is
        // released.
        const CDoublePoint point = self->DeviceToLogical(CDoublePoint(LOWORD(lParam), HIWORD(lParam)));
        self->Send({point, {}, GetTickSeconds(), kMouseButtonPrimary, kMessageMouseDown});
        return 0;
    }
    if (self != nullptr && message == WM_TIMER) {
        self->RunNextStep();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace Testing
