#include "tests/support/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

namespace Testing {

namespace {

constexpr UINT kRunAction = WM_APP;
constexpr int kDragMoves = 4;
// A tracking loop leaves posted messages in the queue, and an animation paints for ever.
constexpr int kRoundsForPostedMessages = 10;

struct Request {
    const std::function<void()>& action;
    std::exception_ptr failure;
};

// Sent messages get through in every kind of message loop.
LRESULT CALLBACK MailboxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRunAction) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    auto& request = *reinterpret_cast<Request*>(lParam);
    try {
        request.action();
    } catch (...) {
        request.failure = std::current_exception();
    }
    return 0;
}

bool QueueHolds(UINT kinds) {
    return HIWORD(::GetQueueStatus(kinds)) != 0;
}

void SendMouse(DWORD flags, int data = 0) {
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dwFlags = flags;
    input.mi.mouseData = static_cast<DWORD>(data);
    ::SendInput(1, &input, sizeof input);
}

void SendButton(Button button, bool down) {
    constexpr DWORD kFlags[][2] = {{MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN},
                                   {MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_RIGHTDOWN},
                                   {MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_MIDDLEDOWN}};
    SendMouse(kFlags[static_cast<int>(button)][down]);
}

void SendKey(WORD virtualKey, bool down) {
    const bool isExtended =
        (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_INSERT || virtualKey == VK_DELETE;
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki = {.wVk = virtualKey,
                .wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)),
                .dwFlags = (down ? 0U : KEYEVENTF_KEYUP) | (isExtended ? KEYEVENTF_EXTENDEDKEY : 0U)};
    ::SendInput(1, &input, sizeof input);
}

void DispatchOneMessage() {
    MSG message;
    if (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace

RealInput::RealInput()
    : mailbox_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
    ::SetWindowLongPtrW(mailbox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MailboxProc));
}

RealInput::~RealInput() {
    Finish();
    ::DestroyWindow(mailbox_);
}

void RealInput::Start(std::function<void()> script) {
    Finish();
    running_ = true;
    script_ = std::thread([this, script = std::move(script)] {
        try {
            script();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "The input script stopped: " << failure.what();
        } catch (...) {
            ADD_FAILURE() << "The input script threw.";
        }
        ReleaseAll();
        running_ = false;
        ::PostMessageW(mailbox_, WM_NULL, 0, 0);
    });
}

void RealInput::Finish(const std::function<void()>& step) {
    while (running_) {
        step ? step() : DispatchOneMessage();
    }
    if (script_.joinable()) {
        script_.join();
    }
}

void RealInput::ReleaseAll() {
    for (const Button button : std::exchange(heldButtons_, {})) {
        Ask([&] { SendButton(button, false); });
    }
    for (const WORD key : std::exchange(heldKeys_, {})) {
        Ask([&] { SendKey(key, false); });
    }
}

void RealInput::RunOnInterfaceThread(const std::function<void()>& action) {
    Request request{action, nullptr};
    ::SendMessageW(mailbox_, kRunAction, 0, reinterpret_cast<LPARAM>(&request));
    if (request.failure) {
        std::rethrow_exception(request.failure);
    }
}

void RealInput::WaitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!Ask(condition)) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("what it waited for did not happen");
        }
        ::Sleep(2);
    }
}

// Wine tells a thread for 50 ms that a key or button is still up, unless that very thread has sent the input.
void RealInput::Perform(const std::function<void()>& send) {
    ++events_;
    RunOnInterfaceThread(send);
    WaitUntil([] { return !QueueHolds(QS_KEY | QS_MOUSE); });
    for (int round = 0; round < kRoundsForPostedMessages; ++round) {
        ::Sleep(1);
        if (!Ask([] { return QueueHolds(QS_KEY | QS_MOUSE | QS_POSTMESSAGE | QS_PAINT); })) {
            break;
        }
    }
}

// Wine takes the modifiers from the X server, which knows nothing of ours, whenever the pointer enters a window.
void RealInput::RestoreHeldKeys() {
    for (const WORD key : heldKeys_) {
        if (Ask([key] { return ::GetAsyncKeyState(key) >= 0 || ::GetKeyState(key) >= 0; })) {
            Perform([&] { SendKey(key, true); });
        }
    }
}

void RealInput::MoveTo(POINT point) {
    RestoreHeldKeys();
    Perform([&] { ::SetCursorPos(point.x, point.y); });
    RestoreHeldKeys();
}

void RealInput::Press(Button button) {
    RestoreHeldKeys();
    heldButtons_.push_back(button);
    Perform([&] { SendButton(button, true); });
}

void RealInput::Release(Button button) {
    RestoreHeldKeys();
    std::erase(heldButtons_, button);
    Perform([&] { SendButton(button, false); });
}

void RealInput::Click(POINT point, Button button) {
    MoveTo(point);
    Press(button);
    Release(button);
}

void RealInput::DoubleClick(POINT point) {
    MoveTo(point);
    // Without waiting in between, so that a busy machine does not pull the two clicks apart.
    Perform([] {
        for (const bool down : {true, false, true, false}) {
            SendButton(Button::kLeft, down);
        }
    });
}

void RealInput::Drag(POINT from, POINT to, Button button) {
    MoveTo(from);
    Press(button);
    for (int move = 1; move <= kDragMoves; ++move) {
        MoveTo({from.x + (to.x - from.x) * move / kDragMoves, from.y + (to.y - from.y) * move / kDragMoves});
    }
    Release(button);
}

void RealInput::Wheel(POINT point, int notches) {
    MoveTo(point);
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        Perform([&] { SendMouse(MOUSEEVENTF_WHEEL, notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA); });
    }
}

void RealInput::KeyDown(WORD virtualKey) {
    // Restoring a key that is about to repeat would press it once too often.
    std::erase(heldKeys_, virtualKey);
    RestoreHeldKeys();
    heldKeys_.push_back(virtualKey);
    Perform([&] { SendKey(virtualKey, true); });
}

void RealInput::KeyUp(WORD virtualKey) {
    std::erase(heldKeys_, virtualKey);
    Perform([&] { SendKey(virtualKey, false); });
}

void RealInput::Key(WORD virtualKey, std::initializer_list<WORD> modifiers) {
    std::ranges::for_each(modifiers, [this](WORD key) { KeyDown(key); });
    KeyDown(virtualKey);
    KeyUp(virtualKey);
    std::ranges::for_each(modifiers, [this](WORD key) { KeyUp(key); });
}

void RealInput::Type(std::wstring_view text) {
    for (const wchar_t character : text) {
        // Under Wine, VkKeyScanW knows no key for the parentheses.
        if (character == L'(' || character == L')') {
            Key(character == L'(' ? '9' : '0', {VK_SHIFT});
            continue;
        }
        const SHORT key = ::VkKeyScanW(character);
        const bool shifted = (HIBYTE(key) & 1) != 0;
        shifted ? Key(LOBYTE(key), {VK_SHIFT}) : Key(LOBYTE(key));
    }
}

}  // namespace Testing
