#include "welkin/graphics/screen/CDesktop.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/process/CProcess.h"

namespace Welkin {
namespace {

DesktopWindowLookup windowLookup = nullptr;

std::optional<DesktopWindowInfo> LookUpWindow(HWND window) {
    return window && windowLookup ? windowLookup(window) : std::nullopt;
}

std::vector<double>& ScalesSeenByModule() {
    static std::vector<double> scales;
    return scales;
}

// The first window up the owner chain that keeps activation to itself, or `start` if the chain leaves the framework.
HWND FindWindowToActivate(HWND start) {
    HWND window = start;
    while (const std::optional<DesktopWindowInfo> info = LookUpWindow(window)) {
        if (!info->defersToOwner) {
            return window;
        }
        window = info->owner;
    }
    return start;
}

}  // namespace

void SetDesktopWindowLookup(DesktopWindowLookup lookup) {
    windowLookup = lookup;
}

CDesktop::CDesktop() : CDesktop(ReadSystemMonitors, ScalesSeenByModule()) {}

CDesktop::CDesktop(MonitorReader readMonitors, std::vector<double>& scalesSeen)
    : readMonitors_(std::move(readMonitors)),
      scalesSeen_(scalesSeen),
      appActive_(!GetProcess() || GetProcess()->IsActive()) {
    UpdateMonitors();
}

const MonitorRecord& CDesktop::GetMonitorForWindow(int monitorChoice, HWND owner) const {
    const auto info = monitorChoice == kMonitorOfOwner ? LookUpWindow(owner) : std::nullopt;
    if (!info) {
        return GetPrimaryMonitor();
    }
    return GetMonitorForRectAtScale(ScaleRectSize(info->screenBounds, info->scale), info->scale);
}

void CDesktop::EnterModal() {
    if (++modalDepth_ == 1) {
        ModalEntered();
        UpdateMenus({.menusOnly = true});
    }
}

void CDesktop::ExitModal() {
    if (modalDepth_ > 0 && --modalDepth_ == 0) {
        ModalExited();
        UpdateMenus({.menusOnly = true});
    }
}

void CDesktop::UpdateMenus(const MenuUpdateOptions& options) {
    if (CProcess* process = GetProcess()) {
        process->UpdateMenuBar(options);
    }
}

void CDesktop::SetAppActive(bool active) {
    if (active != appActive_) {
        appActive_ = active;
        SetTopmostShown(active && topmostCount_ > 0);
    }
}

void CDesktop::AddTopmostWindow(bool flag) {
    if (++topmostCount_ == 1) {
        firstTopmostFlag_ = flag;
        ShowTopmost();
    }
}

void CDesktop::RemoveTopmostWindow() {
    if (topmostCount_ > 0 && --topmostCount_ == 0) {
        HideTopmost();
    }
}

void CDesktop::ShowTopmost() {
    if (appActive_) {
        SetTopmostShown(true);
    }
}

void CDesktop::SetTopmostShown(bool shown) {
    if (shown == topmostShown_) {
        return;
    }
    topmostShown_ = shown;
    if (const HWND active = ::GetActiveWindow(); active && !shown) {
        ::SetActiveWindow(FindWindowToActivate(active));
    }
    UpdateMonitors();
}

CDesktop* GetDesktop(bool create) {
    static CServiceT<CDesktop> service;
    return service.Get(create);
}

}  // namespace Welkin
