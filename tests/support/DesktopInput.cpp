#include "tests/support/DesktopInput.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace Testing {
namespace {

// Where scripts/lib/desktops.sh makes the input program's pipes: in the desktop's prefix.
constexpr wchar_t kRequests[] = L"C:\\desktop-input\\requests";
constexpr wchar_t kReplies[] = L"C:\\desktop-input\\replies";
// Wine keeps the X window of each top-level window in this property.
constexpr wchar_t kXWindowProperty[] = L"__wine_x11_whole_window";

// For reading and writing both: the X side holds both ends too, so neither open waits for the other.
HANDLE OpenPipe(const wchar_t* path) {
    return ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         0, nullptr);
}

}  // namespace

DesktopInput& DesktopInput::Get() {
    // Never destroyed: its reader waits on the pipe until the process ends, after the static objects have gone.
    static DesktopInput* const desktop = [] {
        const HANDLE requests = OpenPipe(kRequests);
        const HANDLE replies = OpenPipe(kReplies);
        if (requests == INVALID_HANDLE_VALUE || replies == INVALID_HANDLE_VALUE) {
            throw std::runtime_error(
                "this program runs on no desktop of scripts/desktop, whose keyboard and mouse it would use");
        }
        return new DesktopInput(requests, replies);
    }();
    return *desktop;
}

// Numbered from a point of their own, so that no answer that an earlier program left unread passes for one of these.
DesktopInput::DesktopInput(HANDLE requests, HANDLE replies)
    : requests_(requests), replies_(replies), serial_(uint64_t{::GetCurrentProcessId()} << 32 | ::GetTickCount()) {
    std::thread([this] { ReadReplies(); }).detach();
}

void DesktopInput::ReadReplies() {
    std::string pending;
    char buffer[1024];
    DWORD count = 0;
    while (::ReadFile(replies_, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        pending.append(buffer, count);
        const std::lock_guard lock(lock_);
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            lines_.push_back(pending.substr(0, end));
        }
        arrived_.notify_all();
    }
    const std::lock_guard lock(lock_);
    isBroken_ = true;
    arrived_.notify_all();
}

// Once a request has gone unanswered, none is sent again: a program that has ended answers none, and each would wait
// in vain, so that a journey failed only at the test's time limit.
std::string DesktopInput::Ask(const std::string& request) {
    std::unique_lock lock(lock_);
    if (isBroken_) {
        throw std::runtime_error("the desktop's keyboard and mouse answer no more, so \"" + request + "\" is not sent");
    }
    const std::string serial = std::to_string(++serial_) + " ";
    const std::string line = serial + request + "\n";
    DWORD written = 0;
    // A line is written whole: it is far shorter than what a pipe writes at once.
    if (!::WriteFile(requests_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ||
        written != line.size()) {
        isBroken_ = true;
        throw std::runtime_error("the desktop's keyboard and mouse take no requests");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (true) {
        while (!lines_.empty()) {
            std::string answer = std::move(lines_.front());
            lines_.pop_front();
            if (answer.starts_with(serial)) {
                answer.erase(0, serial.size());
                if (answer.starts_with("error")) {
                    throw std::runtime_error("the desktop's keyboard and mouse refused \"" + request + "\": " + answer);
                }
                return answer;
            }
        }
        if (isBroken_ || arrived_.wait_until(lock, deadline) == std::cv_status::timeout) {
            isBroken_ = true;
            throw std::runtime_error("the desktop's keyboard and mouse did not answer \"" + request + "\" within " +
                                     std::to_string(static_cast<int>(kPatience)) + " s");
        }
    }
}

void DesktopInput::Key(unsigned symbol, bool down) {
    Ask("key " + std::to_string(symbol) + (down ? " 1" : " 0"));
}

void DesktopInput::Button(int number, bool down) {
    Ask("button " + std::to_string(number) + (down ? " 1" : " 0"));
}

bool DesktopInput::MoveTo(POINT point) {
    return Ask("move " + std::to_string(point.x) + " " + std::to_string(point.y)) == "ok";
}

DesktopInput::Whereabouts DesktopInput::Where(uintptr_t focusWindow, uintptr_t pointerWindow) {
    const std::string answer = Ask("where " + Hexadecimal(focusWindow) + " " + Hexadecimal(pointerWindow));
    char focus[24] = {}, pointer[24] = {};
    int isFocusIn = 0, isPointerIn = 0;
    if (std::sscanf(answer.c_str(), "where %d %d %23s %23s", &isFocusIn, &isPointerIn, focus, pointer) != 4) {
        throw std::runtime_error("the desktop's keyboard and mouse answered \"" + answer + "\"");
    }
    return {isFocusIn != 0, isPointerIn != 0, focus, pointer, std::strtoull(pointer, nullptr, 16)};
}

void DesktopInput::Activate(uintptr_t window) {
    Ask("activate " + Hexadecimal(window));
}

std::string DesktopInput::Hexadecimal(uintptr_t window) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(window));
    return text;
}

uintptr_t DesktopInput::XWindowOf(HWND window) {
    return window ? reinterpret_cast<uintptr_t>(::GetPropW(::GetAncestor(window, GA_ROOT), kXWindowProperty)) : 0;
}

}  // namespace Testing
