#include "tests/support/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <ranges>
#include <stdexcept>
#include <string>

namespace Testing {

namespace {

constexpr UINT kRunAction = WM_APP;
constexpr int kDragMoves = 4;
// A tracking loop leaves posted messages in the queue, and an animation paints for ever.
constexpr int kRoundsForPostedMessages = 10;
constexpr size_t kJournalLines = 24;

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

thread_local RealInput* keeping = nullptr;

std::string ToUtf8(std::wstring_view text) {
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

std::string KeyName(WORD virtualKey) {
    switch (virtualKey) {
        case VK_CONTROL: return "Ctrl";
        case VK_MENU: return "Alt";
        case VK_SHIFT: return "Shift";
        default: break;
    }
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        return std::string(1, static_cast<char>(virtualKey));
    }
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", virtualKey);
    return name;
}

// As this thread reads them, and where the system's own state differs.
std::string HeldModifiers() {
    std::string held;
    for (const WORD key : {VK_CONTROL, VK_MENU, VK_SHIFT}) {
        const bool forThread = ::GetKeyState(key) < 0;
        const bool forSystem = ::GetAsyncKeyState(key) < 0;
        if (forThread || forSystem) {
            held += " " + KeyName(key) +
                    (forThread == forSystem ? ""
                     : forThread            ? " (up for the system)"
                                            : " (up here)");
        }
    }
    return held.empty() ? " none" : held;
}

std::string_view MessageName(UINT message) {
    switch (message) {
        case WM_KEYDOWN: return "WM_KEYDOWN";
        case WM_KEYUP: return "WM_KEYUP";
        case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
        case WM_SYSKEYUP: return "WM_SYSKEYUP";
        case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP: return "WM_LBUTTONUP";
        case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
        case WM_RBUTTONUP: return "WM_RBUTTONUP";
        case WM_NCLBUTTONDOWN: return "WM_NCLBUTTONDOWN";
        case WM_NCLBUTTONUP: return "WM_NCLBUTTONUP";
        default: return {};
    }
}

void SendMouse(DWORD flags, int data = 0) {
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dwFlags = flags;
    input.mi.mouseData = static_cast<DWORD>(data);
    ::SendInput(1, &input, sizeof input);
}

// What the user-interface thread sends, and where it goes.
void NoteSent(const std::string& what) {
    if (keeping != nullptr) {
        keeping->Note("sent " + what + "; foreground " + keeping->NameOf(::GetForegroundWindow()) + ", focus " +
                      keeping->NameOf(::GetFocus()) + "; held" + HeldModifiers());
    }
}

std::string PointName(POINT point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// No exception may leave a hook: a line that finds no memory is left out of the journal.
template <class Line>
void NoteFromHook(const Line& line) noexcept {
    try {
        keeping->Note(line());
    } catch (...) {
    }
}

void SendButton(Button button, bool down) {
    constexpr const char* kNames[] = {"left", "right", "middle"};
    POINT cursor{};
    ::GetCursorPos(&cursor);
    NoteSent(std::string(kNames[static_cast<int>(button)]) + (down ? " button down" : " button up") + " at " +
             PointName(cursor) + (keeping ? " over " + keeping->NameOf(::WindowFromPoint(cursor)) : ""));
    constexpr DWORD kFlags[][2] = {{MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN},
                                   {MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_RIGHTDOWN},
                                   {MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_MIDDLEDOWN}};
    SendMouse(kFlags[static_cast<int>(button)][down]);
}

void SendKey(WORD virtualKey, bool down) {
    NoteSent(KeyName(virtualKey) + (down ? " down" : " up"));
    const bool isExtended =
        (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_INSERT || virtualKey == VK_DELETE;
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki = {.wVk = virtualKey,
                .wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)),
                .dwFlags = (down ? 0U : KEYEVENTF_KEYUP) | (isExtended ? KEYEVENTF_EXTENDEDKEY : 0U)};
    ::SendInput(1, &input, sizeof input);
}

bool IsHeld(WORD virtualKey) {
    return ::GetAsyncKeyState(virtualKey) < 0 && ::GetKeyState(virtualKey) < 0;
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
    : mailbox_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
      keeper_(::SetWindowsHookExW(WH_GETMESSAGE, KeepHeldKeys, nullptr, ::GetCurrentThreadId())),
      outer_(std::exchange(keeping, this)) {
    ::SetWindowLongPtrW(mailbox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MailboxProc));
}

RealInput::~RealInput() {
    Finish();
    keeping = outer_;
    ::UnhookWindowsHookEx(keeper_);
    ::DestroyWindow(mailbox_);
}

// Wine takes the keys from the X server also between the gestures, after the held keys were checked. So whenever the
// interface thread takes a message, the held keys are put back into its state, which the message is read with (a
// Ctrl+O is told by it), as a keyboard that holds them down would keep them. This sends nothing: a key pressed again
// would be one more key, and in a menu an Alt closes it.
LRESULT CALLBACK RealInput::KeepHeldKeys(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && keeping != nullptr) {
        const auto& held = keeping->held_;
        const auto isLost = [&](int key) { return held[key] && ::GetKeyState(key) >= 0; };
        BYTE state[256];
        if (std::ranges::any_of(std::views::iota(0, 256), isLost) && ::GetKeyboardState(state)) {
            for (int key = 0; key < 256; ++key) {
                state[key] |= held[key] ? 0x80 : 0;
            }
            // The system keeps the keys of either side as well.
            constexpr std::pair<int, int> kSides[] = {
                {VK_SHIFT, VK_LSHIFT}, {VK_CONTROL, VK_LCONTROL}, {VK_MENU, VK_LMENU}};
            for (const auto& [either, left] : kSides) {
                state[left] |= held[either] ? 0x80 : 0;
            }
            ::SetKeyboardState(state);
            NoteFromHook([] { return "put back the held keys that the system had let go of"; });
        }
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        if (const std::string_view name = MessageName(message.message); wParam == PM_REMOVE && !name.empty()) {
            const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
            NoteFromHook([&] {
                return "took " + std::string(name) +
                       (isKey ? " " + KeyName(static_cast<WORD>(message.wParam)) : " at " + PointName(message.pt)) +
                       " for " + keeping->NameOf(message.hwnd) + "; held" + HeldModifiers();
            });
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void RealInput::Note(std::string_view line) {
    char time[16];
    std::snprintf(time, sizeof time,
                  "%8.3f s: ", std::chrono::duration<double>(std::chrono::steady_clock::now() - made_).count());
    const std::lock_guard lock(journalLock_);
    journal_.push_back(time + std::string(line));
    if (journal_.size() > kJournalLines) {
        journal_.pop_front();
    }
}

std::string RealInput::RecentInput() const {
    std::string lines;
    const std::lock_guard lock(journalLock_);
    for (const std::string& line : journal_) {
        lines += line + "\n";
    }
    return lines;
}

std::string RealInput::NameOf(HWND window) const {
    if (window == nullptr) {
        return "none";
    }
    wchar_t title[80] = {};
    wchar_t windowClass[40] = {};
    ::InternalGetWindowText(window, title, static_cast<int>(std::size(title)));
    ::GetClassNameW(window, windowClass, static_cast<int>(std::size(windowClass)));
    DWORD process = 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, &process);
    const char* whose = process != ::GetCurrentProcessId() ? " of another program"
                        : thread != interfaceThread_       ? " of another thread"
                                                           : "";
    return "\"" + ToUtf8(title) + "\" (" + ToUtf8(windowClass) + ")" + whose;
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
        held_[key] = false;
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

// Wine takes the keys from the X server, which knows nothing of ours, whenever it handles a focus or crossing event:
// when the pointer enters a window, and when a window opens or closes and the window manager moves the focus. On a busy
// machine those events come late, after the script has seen the window change that caused them, and one that falls
// between a check of the held keys and the gesture makes a Ctrl+O a plain O. So the check, the repair and the gesture
// are one step on the user-interface thread. So is the aim at a window that is clicked, which the window manager may
// place only after the script has measured it.
void RealInput::PerformWithHeld(const std::function<void()>& send) {
    Perform([&] {
        for (const WORD key : heldKeys_) {
            if (!IsHeld(key)) {
                SendKey(key, true);
            }
        }
        if (aim_) {
            const POINT aim = aim_();
            POINT now{};
            if (::GetCursorPos(&now) && (now.x != aim.x || now.y != aim.y)) {
                ::SetCursorPos(aim.x, aim.y);
            }
        }
        send();
    });
}

// Also for the moves in between, which a held key may change the meaning of.
void RealInput::RestoreHeldKeys() {
    for (const WORD key : heldKeys_) {
        if (!Ask([key] { return IsHeld(key); })) {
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
    heldButtons_.push_back(button);
    PerformWithHeld([&] { SendButton(button, true); });
}

void RealInput::Release(Button button) {
    std::erase(heldButtons_, button);
    PerformWithHeld([&] { SendButton(button, false); });
}

void RealInput::Click(POINT point, Button button) {
    MoveTo(point);
    Press(button);
    Release(button);
}

void RealInput::Click(HWND window, Button button) {
    // Once the window is gone, where it was last (or where the pointer is), not the screen's corner.
    POINT last{};
    ::GetCursorPos(&last);
    const auto middle = [window, &last] {
        if (RECT rect{}; ::GetWindowRect(window, &rect)) {
            last = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        }
        return last;
    };
    MoveTo(Ask(middle));
    // A box that has just opened may lie below the dialog that it has disabled until the window manager activates it,
    // and a press there goes to that dialog, which drops it. What else covers the window takes the press, as it would
    // take a user's.
    const auto isReachable = [window, &middle] {
        const HWND over = ::GetAncestor(::WindowFromPoint(middle()), GA_ROOT);
        return !::IsWindow(window) || !over || over == ::GetAncestor(window, GA_ROOT) || ::IsWindowEnabled(over);
    };
    if (!Ask(isReachable)) {
        Note("waits until " + NameOf(window) + " is no longer below a disabled window");
        WaitUntil(isReachable);
    }
    aim_ = middle;
    try {
        Press(button);
        Release(button);
    } catch (...) {
        aim_ = nullptr;
        throw;
    }
    aim_ = nullptr;
}

void RealInput::DoubleClick(POINT point) {
    MoveTo(point);
    // Without waiting in between, so that a busy machine does not pull the two clicks apart.
    PerformWithHeld([] {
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
        PerformWithHeld([&] { SendMouse(MOUSEEVENTF_WHEEL, notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA); });
    }
}

void RealInput::KeyDown(WORD virtualKey) {
    // Restoring a key that is about to repeat would press it once too often.
    std::erase(heldKeys_, virtualKey);
    PerformWithHeld([&] {
        heldKeys_.push_back(virtualKey);
        SendKey(virtualKey, true);
        held_[virtualKey] = true;
    });
}

void RealInput::KeyUp(WORD virtualKey) {
    std::erase(heldKeys_, virtualKey);
    held_[virtualKey] = false;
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
