#include "tests/support/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <ranges>
#include <stdexcept>
#include <string>

#include "tests/support/DesktopInput.h"

namespace Testing {

namespace {

constexpr UINT kRunAction = WM_APP;
constexpr int kDragMoves = 4;
// A tracking loop leaves posted messages in the queue, and an animation paints for ever.
constexpr int kRoundsForPostedMessages = 10;
constexpr size_t kJournalLines = 24;
// How long X's focus may lag behind Wine's active window before the window manager is asked to catch up.
constexpr auto kActivationInterval = std::chrono::milliseconds(500);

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

// The innermost RealInput of this thread, which its hooks tell what the thread takes.
thread_local RealInput* watching = nullptr;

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

// As this thread reads them, and where the system's own state differs. Not in a hook: asking the system's state
// handles the X events that have come meanwhile.
std::string HeldModifiers(bool withSystem = true) {
    std::string held;
    for (const WORD key : {VK_CONTROL, VK_MENU, VK_SHIFT}) {
        const bool forThread = ::GetKeyState(key) < 0;
        const bool forSystem = withSystem ? ::GetAsyncKeyState(key) < 0 : forThread;
        if (forThread || forSystem) {
            held += " " + KeyName(key) +
                    (forThread == forSystem ? ""
                     : forThread            ? " (up for the system)"
                                            : " (up here)");
        }
    }
    return held.empty() ? " none" : held;
}

constexpr const char* kButtonNames[] = {"left button", "right button", "middle button"};
// X's numbers for them, and for a wheel's notch away from the user and towards.
constexpr int kXButtons[] = {1, 3, 2};
constexpr int kXNotchAway = 4;
constexpr WORD kButtonKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr int kXNotchTowards = 5;

// Where RealInput counts what the user-interface thread takes: the presses and releases of each virtual key, then
// those of each button, then the notches.
constexpr size_t kKeysTaken = 0;
constexpr size_t kButtonsTaken = 512;
constexpr size_t kNotchesTaken = kButtonsTaken + 2 * std::size(kXButtons);
constexpr size_t kTakenKinds = kNotchesTaken + 1;

constexpr size_t TakenKey(WORD virtualKey, bool isDown) {
    return kKeysTaken + 2 * (virtualKey & 0xFF) + (isDown ? 1 : 0);
}
constexpr size_t TakenButton(Button button, bool isDown) {
    return kButtonsTaken + 2 * static_cast<size_t>(button) + (isDown ? 1 : 0);
}

// The button and its direction of a mouse message, which a click on the frame or a second click changes.
std::optional<std::pair<Button, bool>> ButtonOf(WPARAM message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK: return std::pair(Button::kLeft, true);
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP: return std::pair(Button::kLeft, false);
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK: return std::pair(Button::kRight, true);
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP: return std::pair(Button::kRight, false);
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONDBLCLK: return std::pair(Button::kMiddle, true);
        case WM_MBUTTONUP:
        case WM_NCMBUTTONUP: return std::pair(Button::kMiddle, false);
        default: return std::nullopt;
    }
}

// A US keyboard, as the X server of a desktop has it.
unsigned KeySymbolOf(WORD virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9')) {
        return virtualKey;
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return virtualKey - 'A' + 'a';
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        return 0xffbe + (virtualKey - VK_F1);
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        return 0xffb0 + (virtualKey - VK_NUMPAD0);
    }
    static constexpr std::pair<WORD, unsigned> kSymbols[] = {
        {VK_BACK, 0xff08},    {VK_TAB, 0xff09},     {VK_RETURN, 0xff0d},   {VK_PAUSE, 0xff13}, {VK_ESCAPE, 0xff1b},
        {VK_SPACE, 0x20},     {VK_PRIOR, 0xff55},   {VK_NEXT, 0xff56},     {VK_END, 0xff57},   {VK_HOME, 0xff50},
        {VK_LEFT, 0xff51},    {VK_UP, 0xff52},      {VK_RIGHT, 0xff53},    {VK_DOWN, 0xff54},  {VK_INSERT, 0xff63},
        {VK_DELETE, 0xffff},  {VK_SHIFT, 0xffe1},   {VK_CONTROL, 0xffe3},  {VK_MENU, 0xffe9},  {VK_CAPITAL, 0xffe5},
        {VK_LWIN, 0xffeb},    {VK_APPS, 0xff67},    {VK_MULTIPLY, 0xffaa}, {VK_ADD, 0xffab},   {VK_SUBTRACT, 0xffad},
        {VK_DECIMAL, 0xffae}, {VK_DIVIDE, 0xffaf},  {VK_OEM_1, ';'},       {VK_OEM_PLUS, '='}, {VK_OEM_COMMA, ','},
        {VK_OEM_MINUS, '-'},  {VK_OEM_PERIOD, '.'}, {VK_OEM_2, '/'},       {VK_OEM_3, '`'},    {VK_OEM_4, '['},
        {VK_OEM_5, '\\'},     {VK_OEM_6, ']'},      {VK_OEM_7, '\''},
    };
    const auto found = std::ranges::find(kSymbols, virtualKey, &std::pair<WORD, unsigned>::first);
    if (found == std::end(kSymbols)) {
        throw std::invalid_argument("the keyboard has no key for virtual key " + KeyName(virtualKey));
    }
    return found->second;
}

std::string PointName(POINT point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// No exception may leave a hook: a line that finds no memory is left out of the journal.
template <class Line>
void NoteFromHook(const Line& line) noexcept {
    try {
        watching->Note(line());
    } catch (...) {
    }
}

// The one input that does not go through the X server: a key that repeats, which X does not make on the desktops, where
// keys do not repeat. The key is down for X as well, so a window that opens or closes leaves it so.
void SendRepeat(WORD virtualKey) {
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki = {.wVk = virtualKey, .wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC))};
    ::SendInput(1, &input, sizeof input);
}

bool IsOfThread(HWND window, DWORD thread) {
    return window != nullptr && ::GetWindowThreadProcessId(window, nullptr) == thread;
}

bool IsMenuWindow(HWND window) {
    wchar_t windowClass[8] = {};
    ::GetClassNameW(window, windowClass, static_cast<int>(std::size(windowClass)));
    return std::wstring_view(windowClass) == L"#32768";
}

// Whether the window manager frames the window, and so can activate it: one with a caption or a sizing border.
bool IsFramed(HWND window) {
    const auto style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
    return (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) != 0;
}

// The front-most shown, enabled and framed window that the disabled one owns, directly or not: a modal box, which a
// click on the disabled window would bring forward.
HWND EnabledPopupOf(HWND disabled) {
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(window) || !::IsWindowEnabled(window) || !IsFramed(window)) {
            continue;
        }
        for (HWND owner = ::GetWindow(window, GW_OWNER); owner != nullptr; owner = ::GetWindow(owner, GW_OWNER)) {
            if (owner == disabled) {
                return window;
            }
        }
    }
    return nullptr;
}

// The front-most shown window there, whatever its parts answer to a hit test: WindowFromPoint passes through a part
// that calls itself transparent to the window below, where X, and Wine after it, give the click to the window on top.
HWND TopWindowAt(POINT point) {
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (RECT rect{}; ::IsWindowVisible(window) && ::GetWindowRect(window, &rect) && ::PtInRect(&rect, point)) {
            return window;
        }
    }
    return nullptr;
}

BOOL CALLBACK CollectXWindow(HWND window, LPARAM list) {
    if (::IsWindowVisible(window)) {
        reinterpret_cast<std::vector<uintptr_t>*>(list)->push_back(DesktopInput::XWindowOf(window));
    }
    return TRUE;
}

void DispatchOneMessage() {
    MSG message;
    if (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace

struct RealInput::Aim {
    uintptr_t focus = 0;     // The X window of the foreground window.
    uintptr_t pointer = 0;   // That of the window under the pointer, if it is the user-interface thread's.
    uintptr_t activate = 0;  // The one that the window manager is to activate when it has not.
    std::optional<POINT> moveTo;
    std::vector<uintptr_t> ours;  // Those of the thread's shown windows.
    std::vector<int> taken;
    bool isPressedWindowShown = false;
    std::string windows;
};

RealInput::RealInput()
    : mailbox_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
      keyWatch_(::SetWindowsHookExW(WH_KEYBOARD, WatchKeys, nullptr, ::GetCurrentThreadId())),
      mouseWatch_(::SetWindowsHookExW(WH_MOUSE, WatchMouse, nullptr, ::GetCurrentThreadId())),
      outer_(std::exchange(watching, this)),
      taken_(kTakenKinds) {
    ::SetWindowLongPtrW(mailbox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MailboxProc));
}

RealInput::~RealInput() {
    Finish();
    watching = outer_;
    ::UnhookWindowsHookEx(mouseWatch_);
    ::UnhookWindowsHookEx(keyWatch_);
    ::DestroyWindow(mailbox_);
}

// Counts the key messages that the thread takes from its queue, not those that it only looks at.
LRESULT CALLBACK RealInput::WatchKeys(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && watching != nullptr) {
        const auto key = static_cast<WORD>(wParam);
        const bool isDown = (lParam & (1U << 31)) == 0;
        NoteFromHook([&] {
            return "took " + KeyName(key) + (isDown ? " down" : " up") + " for " + watching->NameOf(::GetFocus()) +
                   "; held" + HeldModifiers(false);
        });
        ++watching->taken_[TakenKey(key, isDown)];
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Also for a press that the thread then drops, as on a disabled window: that one is removed from the queue although
// the thread only looks at it.
LRESULT CALLBACK RealInput::WatchMouse(int code, WPARAM wParam, LPARAM lParam) {
    if ((code == HC_ACTION || code == HC_NOREMOVE) && watching != nullptr) {
        const auto& hook = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE) {
            ++watching->movesSeen_;
        }
        const auto hit = static_cast<int>(hook.wHitTestCode);
        const bool isDropped = hit == HTERROR || hit == HTNOWHERE;
        if (code == HC_ACTION || isDropped) {
            if (const auto button = ButtonOf(wParam)) {
                NoteFromHook([&] {
                    return "took " + std::string(kButtonNames[static_cast<int>(button->first)]) +
                           (button->second ? " down" : " up") + " at " + PointName(hook.pt) + " for " +
                           watching->NameOf(hook.hwnd) + (isDropped ? ", which drops it" : "") + "; held" +
                           HeldModifiers(false);
                });
                ++watching->taken_[TakenButton(button->first, button->second)];
            } else if (wParam == WM_MOUSEWHEEL) {
                ++watching->taken_[kNotchesTaken];
            }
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
            ADD_FAILURE() << "The input script stopped: " << failure.what() << "\nThe latest input:\n" << RecentInput();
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

// Without waiting for windows to agree: what is let go of at the end goes wherever X sends it.
void RealInput::ReleaseAll() {
    if (heldButtons_.empty() && heldKeys_.empty()) {
        return;
    }
    try {
        DesktopInput& desktop = DesktopInput::Get();
        for (const Button button : std::exchange(heldButtons_, {})) {
            const Stroke stroke = ButtonStroke(button, false);
            Ask([&] { NoteSent(stroke); });
            desktop.Button(stroke.xButton, false);
        }
        for (const WORD key : std::exchange(heldKeys_, {})) {
            const Stroke stroke = KeyStroke(key, false);
            Ask([&] { NoteSent(stroke); });
            desktop.Key(stroke.xKey, false);
        }
        Settle();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "What the input script held could not be released: " << failure.what();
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

RealInput::Stroke RealInput::KeyStroke(WORD virtualKey, bool isDown) {
    return {.xKey = KeySymbolOf(virtualKey),
            .virtualKey = virtualKey,
            .isDown = isDown,
            .taken = TakenKey(virtualKey, isDown),
            .name = KeyName(virtualKey) + (isDown ? " down" : " up")};
}

RealInput::Stroke RealInput::ButtonStroke(Button button, bool isDown) {
    return {.xButton = kXButtons[static_cast<int>(button)],
            .virtualKey = kButtonKeys[static_cast<int>(button)],
            .isDown = isDown,
            .taken = TakenButton(button, isDown),
            .name = std::string(kButtonNames[static_cast<int>(button)]) + (isDown ? " down" : " up")};
}

// X tells a notch as a press and a release of a button; Wine makes a wheel message of the press alone.
std::vector<RealInput::Stroke> RealInput::NotchStrokes(bool isAway) {
    const int xButton = isAway ? kXNotchAway : kXNotchTowards;
    const std::string name = isAway ? "a notch away from the user" : "a notch towards the user";
    return {{.xButton = xButton, .isDown = true, .taken = kNotchesTaken, .name = name},
            {.xButton = xButton, .isDown = false, .taken = kNothingTaken, .name = "the end of " + name}};
}

// What the user-interface thread sends, and where it goes.
void RealInput::NoteSent(const Stroke& stroke) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    Note("sent " + stroke.name +
         (stroke.xButton != 0 ? " at " + PointName(cursor) + " over " + NameOf(::WindowFromPoint(cursor)) : "") +
         "; foreground " + NameOf(::GetForegroundWindow()) + ", focus " + NameOf(::GetFocus()) +
         (::GetCapture() ? ", capture " + NameOf(::GetCapture()) : "") + "; held" + HeldModifiers());
}

RealInput::Aim RealInput::AimAt(bool needsPointer) {
    Aim aim;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (aim_) {
        if (const POINT target = aim_(); target.x != cursor.x || target.y != cursor.y) {
            aim.moveTo = target;
            return aim;
        }
    }
    // While a menu is open, its keys go to the window whose menu it is, which Wine may have made inactive meanwhile.
    HWND front = ::GetForegroundWindow();
    GUITHREADINFO thread{.cbSize = sizeof thread};
    const bool isInMenu = ::GetGUIThreadInfo(interfaceThread_, &thread) && (thread.flags & GUI_INMENUMODE) != 0;
    if (isInMenu && (front == nullptr || !::IsWindowEnabled(front))) {
        front = thread.hwndMenuOwner;
        while (front != nullptr && IsMenuWindow(front)) {
            front = ::GetWindow(front, GW_OWNER);
        }
        front = front ? ::GetAncestor(front, GA_ROOT) : nullptr;
    }
    aim.focus = DesktopInput::XWindowOf(front);
    aim.windows = (isInMenu ? "the window of the open menu " : "the foreground window ") + NameOf(front);
    if (front != nullptr && !::IsWindowEnabled(front)) {
        aim.focus = 0;
        aim.activate = DesktopInput::XWindowOf(EnabledPopupOf(front));
        aim.windows += " (disabled)";
    } else {
        aim.activate = aim.focus;
    }
    if (needsPointer) {
        const HWND under = TopWindowAt(cursor);
        aim.pointer = IsOfThread(under, interfaceThread_) ? DesktopInput::XWindowOf(under) : 0;
        aim.windows += " and " + NameOf(under) + " under the pointer at " + PointName(cursor);
        ::EnumThreadWindows(interfaceThread_, CollectXWindow, reinterpret_cast<LPARAM>(&aim.ours));
    }
    aim.taken = taken_;
    aim.isPressedWindowShown = ::IsWindowVisible(pressedWindow_);
    return aim;
}

// Wine hands a key to the window that has X's focus and a press to the one that has the pointer in X, whatever it has
// made active or shown meanwhile; a key sent before X's focus has followed a window that Wine has just activated is
// lost. So each waits until X agrees with Wine. A release needs no such wait: X gives a button's release to the window
// that took the press while that is shown, and a key's to the focus, which has taken the press. Moves need none
// either: a press after them goes where they went.
void RealInput::Deliver(const std::vector<Stroke>& strokes) {
    DesktopInput& desktop = DesktopInput::Get();
    const Stroke& first = strokes.front();
    const bool isRelease = strokes.size() == 1 && !first.isDown;
    const bool needsPointer = !isRelease && first.xButton != 0 && heldButtons_.size() <= 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kUsualTimeout);
    auto nextActivation = std::chrono::steady_clock::now() + kActivationInterval;
    Aim aim;
    bool hasRecipient = true;
    while (true) {
        aim = Ask([&] { return AimAt(needsPointer); });
        // Wine may answer for a moment where it last saw the pointer, which makes this move none.
        if (aim.moveTo && std::chrono::steady_clock::now() < deadline) {
            if (!desktop.MoveTo(*aim.moveTo)) {
                ::Sleep(2);
            }
            continue;
        }
        if (isRelease && first.xButton != 0) {
            // One that reaches no window of this thread, as when the window pressed has closed, is lost to Wine too.
            hasRecipient =
                aim.isPressedWindowShown || (aim.pointer != 0 && desktop.Where(aim.focus, aim.pointer).isPointerIn);
            break;
        }
        if (isRelease && aim.focus == 0) {
            hasRecipient = false;
            break;
        }
        const DesktopInput::Whereabouts where = desktop.Where(aim.focus, aim.pointer);
        const bool hasFocus = aim.focus != 0 && where.isFocusIn;
        if (hasFocus && (!needsPointer || (aim.pointer != 0 && where.isPointerIn))) {
            break;
        }
        // A press where neither Wine nor X has a window of this thread, as on the bare desktop, reaches no program.
        if (hasFocus && needsPointer && aim.pointer == 0 &&
            std::ranges::find(aim.ours, where.pointed) == aim.ours.end()) {
            hasRecipient = false;
            break;
        }
        // Wine makes a window active that the window manager has not focused, as one that a click has activated,
        // and leaves a window that opens inactive until the window manager focuses it, which it may not do. A user
        // would then click the window; the window manager is asked to activate it instead, which changes nothing
        // else. For a disabled window, that is the box that disables it.
        if (aim.activate != 0 && !(aim.focus != 0 && where.isFocusIn) &&
            std::chrono::steady_clock::now() > nextActivation) {
            Note("asks the window manager to activate the X window " + DesktopInput::Hexadecimal(aim.activate) +
                 " of " + aim.windows.substr(0, aim.windows.find(" and ")) + ", since X has its focus in " +
                 where.focus);
            desktop.Activate(aim.activate);
            nextActivation = std::chrono::steady_clock::now() + kActivationInterval;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("X kept its keyboard focus in " + where.focus + " and its pointer in " +
                                     where.pointer + ", not in " + aim.windows);
        }
        ::Sleep(2);
    }
    Ask([&] { std::ranges::for_each(strokes, [this](const Stroke& stroke) { NoteSent(stroke); }); });
    ++events_;
    // Without waiting in between, so that a busy machine does not pull the clicks of a double click apart.
    for (const Stroke& stroke : strokes) {
        if (stroke.isRepeat) {
            Ask([&] { SendRepeat(stroke.virtualKey); });
        } else if (stroke.xKey != 0) {
            desktop.Key(stroke.xKey, stroke.isDown);
        } else {
            desktop.Button(stroke.xButton, stroke.isDown);
        }
    }
    if (hasRecipient) {
        WaitUntilTaken(strokes, aim);
    }
    Settle();
}

// Counted as the thread takes each from its queue. A single press or release has also been taken once the system has
// it and the thread's queue holds no more input of its kind: Wine hands it to no window at times, as a key's release
// just after the window that had the focus has closed, or a button's release that ends a drag outside the window
// after the drag has ended and let go of the capture.
void RealInput::WaitUntilTaken(const std::vector<Stroke>& strokes, const Aim& aim) {
    std::vector<int> wanted = aim.taken;
    for (const Stroke& stroke : strokes) {
        if (stroke.taken != kNothingTaken) {
            ++wanted[stroke.taken];
        }
    }
    const Stroke& only = strokes.front();
    const bool isToldByState = strokes.size() == 1 && only.virtualKey != 0 && !only.isRepeat;
    const UINT kind = only.xKey != 0 ? QS_KEY : QS_MOUSEBUTTON;
    try {
        WaitUntil([&] {
            return std::ranges::equal(taken_, wanted, std::ranges::greater_equal{}) ||
                   (isToldByState && (::GetAsyncKeyState(only.virtualKey) < 0) == only.isDown && !QueueHolds(kind));
        });
    } catch (const std::runtime_error&) {
        throw std::runtime_error("the user-interface thread did not take what was sent to " + aim.windows);
    }
}

// Wine tells a thread for 50 ms that a key or button is still up, unless that very thread has sent the input.
void RealInput::Settle() {
    WaitUntil([] { return !QueueHolds(QS_KEY | QS_MOUSE); });
    for (int round = 0; round < kRoundsForPostedMessages; ++round) {
        ::Sleep(1);
        if (!Ask([] { return QueueHolds(QS_KEY | QS_MOUSE | QS_POSTMESSAGE | QS_PAINT); })) {
            break;
        }
    }
}

// A move has been taken once the user-interface thread has seen the pointer move, at a point that Wine reckons from
// where it has the window, which a drag may be moving. X sends a move to the window that the pointer is in, or while a
// button is held to the one pressed, which then has the thread's capture. One that reaches no window of the thread,
// as over a window manager's frame or while the window manager moves or sizes a window, is not waited for.
void RealInput::MoveTo(POINT point) {
    DesktopInput& desktop = DesktopInput::Get();
    ++events_;
    // Asked of X: Wine answers where it last saw the pointer for a tenth of a second after it has seen it move.
    const int seen = Ask([this] { return movesSeen_; });
    if (!desktop.MoveTo(point)) {
        return Settle();
    }
    const auto [under, isCaptured] = Ask([&] {
        const HWND window = ::WindowFromPoint(point);
        return std::pair(IsOfThread(window, interfaceThread_) ? window : nullptr, ::GetCapture() != nullptr);
    });
    const bool reachesThread = heldButtons_.empty()
                                   ? under != nullptr && desktop.Where(0, DesktopInput::XWindowOf(under)).isPointerIn
                                   : isCaptured;
    // Unless the window goes first, as a menu that closes, or lets go of the capture: the move then reaches no window.
    if (reachesThread) {
        try {
            WaitUntil([&] {
                return movesSeen_ != seen ||
                       (heldButtons_.empty() ? !::IsWindowVisible(under) : ::GetCapture() == nullptr);
            });
        } catch (const std::runtime_error&) {
            throw std::runtime_error("the user-interface thread did not see the pointer move to " + PointName(point));
        }
    }
    Settle();
}

void RealInput::Press(Button button) {
    heldButtons_.push_back(button);
    pressedWindow_ = Ask([] {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        return ::GetAncestor(::WindowFromPoint(cursor), GA_ROOT);
    });
    Deliver({ButtonStroke(button, true)});
}

void RealInput::Release(Button button) {
    std::erase(heldButtons_, button);
    Deliver({ButtonStroke(button, false)});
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
    // The window manager may still move a window that has just opened: the press and the release go where it is.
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
    Deliver({ButtonStroke(Button::kLeft, true), ButtonStroke(Button::kLeft, false), ButtonStroke(Button::kLeft, true),
             ButtonStroke(Button::kLeft, false)});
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
        Deliver(NotchStrokes(notches > 0));
    }
}

// A key that is pressed while it is held is pressed once more, as when a keyboard repeats it.
void RealInput::KeyDown(WORD virtualKey) {
    Stroke stroke = KeyStroke(virtualKey, true);
    if (std::ranges::find(heldKeys_, virtualKey) == heldKeys_.end()) {
        heldKeys_.push_back(virtualKey);
    } else {
        stroke.isRepeat = true;
        stroke.name = KeyName(virtualKey) + " down again";
    }
    Deliver({stroke});
}

void RealInput::KeyUp(WORD virtualKey) {
    std::erase(heldKeys_, virtualKey);
    Deliver({KeyStroke(virtualKey, false)});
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
