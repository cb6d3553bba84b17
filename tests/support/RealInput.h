// A user at the mouse and the keyboard. The script runs on a thread of its own, so that it goes on while the
// user-interface thread is inside a modal dialog, a menu or a drag. Knows nothing of the framework.
//
//     input.Start([&] {
//         input.Click(input.Ask([&] { return CenterOfButton(); }));
//         input.WaitUntil([&] { return AlertShows(); });
//         input.Key(VK_ESCAPE);
//     });
//     dialog.Execute();
//     input.Finish();
//
// The keys and buttons go through the desktop's X server (see DesktopInput), as a user's do: a key to the window that
// has X's keyboard focus, a button to the window under the pointer. Each waits until X has the focus and the pointer
// where Wine has them, and every gesture returns once the user-interface thread has taken its messages and is looking
// for more. Points are screen pixels. Whatever a script leaves held is released when it ends.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "welkin/runtime/base/Win32.h"

namespace Testing {

enum class Button { kLeft, kRight, kMiddle };

class RealInput {
public:
    static constexpr double kUsualTimeout = 10.0;

    // These are for the user-interface thread.
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    void Start(std::function<void()> script);
    // Runs `step`, or else a plain message loop, until the script has ended.
    void Finish(const std::function<void()>& step = {});

    // All the rest is for the script. A wait that runs out fails the test and ends the script.
    void MoveTo(POINT point);
    void Press(Button button = Button::kLeft);
    void Release(Button button = Button::kLeft);
    void Click(POINT point, Button button = Button::kLeft);
    // Presses and releases the middle of a window where it is at that moment: a window manager may still move a window
    // that has just opened.
    void Click(HWND window, Button button = Button::kLeft);
    void DoubleClick(POINT point);
    // Presses at `from`, goes to `to` in a few moves and releases there.
    void Drag(POINT from, POINT to, Button button = Button::kLeft);
    // Positive notches turn away from the user.
    void Wheel(POINT point, int notches);

    // A modifier stays down, for keys and the mouse alike, until KeyUp.
    void KeyDown(WORD virtualKey);
    void KeyUp(WORD virtualKey);
    void Key(WORD virtualKey, std::initializer_list<WORD> modifiers = {});
    // Characters that the keyboard layout has.
    void Type(std::wstring_view text);
    // Every key and button that is held. A failure to let go of them is a test's failure, not an exception, so that
    // a script that has failed can still close its windows.
    void ReleaseAll();
    // The moves, presses, releases and notches so far.
    [[nodiscard]] int CountEvents() const { return events_; }

    // For a script that fails to say why: the latest keys and buttons sent and taken, each with the windows and the
    // modifiers held as the user-interface thread saw them then, and the lines noted here. From any thread.
    void Note(std::string_view line);
    [[nodiscard]] std::string RecentInput() const;
    // Its title and class, and whose it is when it is not the user-interface thread's.
    [[nodiscard]] std::string NameOf(HWND window) const;

    // Runs the action on the user-interface thread and answers its result. The only safe way to touch its objects.
    template <class Action>
    auto Ask(Action action) {
        if constexpr (std::is_void_v<decltype(action())>) {
            RunOnInterfaceThread(action);
        } else {
            std::optional<decltype(action())> result;
            RunOnInterfaceThread([&] { result.emplace(action()); });
            return std::move(*result);
        }
    }
    // The condition is evaluated on the user-interface thread.
    void WaitUntil(const std::function<bool()>& condition, double timeoutSeconds = kUsualTimeout);

private:
    static constexpr size_t kNothingTaken = SIZE_MAX;

    // A press or release for the X server, and where the user-interface thread counts it once it has taken it.
    struct Stroke {
        unsigned xKey = 0;    // An X key symbol, or else
        int xButton = 0;      // an X button number.
        WORD virtualKey = 0;  // Of the key or button, which none has for a wheel's notch.
        bool isDown = false;
        bool isRepeat = false;
        size_t taken = kNothingTaken;  // An index of taken_.
        std::string name;
    };
    // What a stroke needs before it is sent.
    struct Aim;

    void RunOnInterfaceThread(const std::function<void()>& action);
    // The one way that keys and buttons go: waits until X has the keyboard focus in the foreground window and, for a
    // press of a button or a wheel, the pointer in the window under it, sends the strokes, and waits until the
    // user-interface thread has taken each that reaches one of its windows, and has no input left.
    void Deliver(const std::vector<Stroke>& strokes);
    void WaitUntilTaken(const std::vector<Stroke>& strokes, const Aim& aim);
    // Until the user-interface thread has taken its input and handled the messages that follow from it.
    void Settle();
    [[nodiscard]] Aim AimAt(bool needsPointer);
    [[nodiscard]] static Stroke KeyStroke(WORD virtualKey, bool isDown);
    [[nodiscard]] static Stroke ButtonStroke(Button button, bool isDown);
    [[nodiscard]] static std::vector<Stroke> NotchStrokes(bool isAway);
    void NoteSent(const Stroke& stroke);
    void NoteTaken(size_t taken, const std::string& what);
    static LRESULT CALLBACK WatchKeys(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WatchMouse(int code, WPARAM wParam, LPARAM lParam);

    HWND mailbox_;
    HHOOK keyWatch_;
    HHOOK mouseWatch_;
    RealInput* outer_;  // The one that watched the input of this thread before.
    std::thread script_;
    std::atomic<bool> running_ = false;
    int events_ = 0;
    std::vector<WORD> heldKeys_;
    std::vector<Button> heldButtons_;
    std::function<POINT()> aim_;    // While a window is clicked.
    HWND pressedWindow_ = nullptr;  // The top-level window under the pointer at the latest press.
    // On the user-interface thread: how many of each key's and button's presses and releases it has taken, and of the
    // wheel's notches, and the moves that it has seen.
    std::vector<int> taken_;
    int movesSeen_ = 0;
    const DWORD interfaceThread_ = ::GetCurrentThreadId();
    const std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
    mutable std::mutex journalLock_;
    std::deque<std::string> journal_;
};

}  // namespace Testing
