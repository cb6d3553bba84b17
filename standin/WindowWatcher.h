// Follows the windows that a filter opens on the host's thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "standin/Document.h"
#include "standin/HostOptions.h"
#include "standin/Services.h"
#include "welkin/runtime/base/Win32.h"

namespace StandIn {

// Works from a timer, which whatever modal loop the filter runs will serve, and from a hook, since a busy window can be
// answered before any timer has had its turn. One at a time.
class WindowWatcher {
public:
    // When nobody is present, every window is an alert, and is answered at once.
    enum class Person { Absent, Present };

    WindowWatcher(const Services& services, const Document& document, HWND mainWindow, Person person);
    ~WindowWatcher();
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    [[nodiscard]] bool DialogRan() const { return dialog_ != nullptr; }
    // The alerts that showed while there was no dialog.
    [[nodiscard]] const std::vector<std::string>& Alerts() const { return alerts_; }
    [[nodiscard]] bool AlertFollowedDialog() const { return alertFollowedDialog_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) noexcept;
    static LRESULT CALLBACK OnWindowEvent(int event, WPARAM window, LPARAM details);
    [[nodiscard]] bool IsDialog(HWND window) const;
    void Look();
    void NoteAlert(HWND alert);
    [[nodiscard]] std::string WordingOf(HWND alert) const;

    const Services& services_;
    const HostOptions& options_;
    const Document& document_;
    HWND mainWindow_;
    Person person_;
    UINT_PTR timer_;
    HHOOK hook_;
    HWND dialog_ = nullptr;
    std::set<HWND> noted_;
    std::vector<std::string> alerts_;
    bool alertFollowedDialog_ = false;
};

}  // namespace StandIn
