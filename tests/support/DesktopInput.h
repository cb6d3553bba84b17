// The keyboard and the mouse of the private desktop that this program runs on: its X server's, which the desktop's
// input program (scripts/lib/desktop-input.cpp) presses and moves, as a user's devices would. Input sent so reaches
// Wine as a user's does, through the window that has X's keyboard focus or the pointer. SendInput never reaches the X
// server, and Wine takes the X server's keys as the truth: whenever a window opens, closes or takes the focus, it lets
// go of every key that SendInput holds.
//
// Knows nothing of windows but their X numbers. From any thread, one call at a time.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "welkin/runtime/base/Win32.h"

namespace Testing {

class DesktopInput {
public:
    static constexpr double kPatience = 60.0;

    // Throws std::runtime_error where the program runs on no desktop of scripts/desktop.
    static DesktopInput& Get();

    // Every press, release and move has reached the X server when these return. `symbol` is an X key symbol; a
    // button is X's number: 1 to 3 left, middle, right, and 4 and 5 a wheel's notch away from the user and towards.
    void Key(unsigned symbol, bool down);
    void Button(int number, bool down);
    // Answers false where the pointer was already, which makes no move.
    bool MoveTo(POINT point);

    // Where the X server has the keyboard focus and the pointer, and whether in the given X windows, or inside them.
    struct Whereabouts {
        bool isFocusIn = false;
        bool isPointerIn = false;
        std::string focus;  // Hexadecimal X window numbers.
        std::string pointer;
        uintptr_t pointed = 0;  // The innermost window that the pointer is in.
    };
    Whereabouts Where(uintptr_t focusWindow, uintptr_t pointerWindow);
    // Asks the window manager to activate the window, as a user's click on it in a task bar does.
    void Activate(uintptr_t window);

    // Of a top-level window of this process, or of the one that a window lies in; 0 for none.
    [[nodiscard]] static uintptr_t XWindowOf(HWND window);
    [[nodiscard]] static std::string Hexadecimal(uintptr_t window);

private:
    DesktopInput(HANDLE requests, HANDLE replies);
    void ReadReplies();
    // Throws std::runtime_error for an answer that says "error", and for none within kPatience, after which every
    // request throws at once.
    std::string Ask(const std::string& request);

    const HANDLE requests_;
    const HANDLE replies_;
    std::mutex lock_;
    std::condition_variable arrived_;
    std::deque<std::string> lines_;
    bool isBroken_ = false;
    uint64_t serial_;
};

}  // namespace Testing
