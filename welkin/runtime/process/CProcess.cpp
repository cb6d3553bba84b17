#include "welkin/runtime/process/CProcess.h"

#include <atomic>

#include "welkin/runtime/base/FourCC.h"
#include "welkin/runtime/base/PixmapPool.h"
#include "welkin/runtime/process/CTaskStack.h"
#include "welkin/runtime/storage/Language.h"

namespace Welkin {

namespace {

constexpr double kHeartbeatSeconds = 0.1;
constexpr int kPooledPixmapCount = 4;
constexpr int kPooledPixmapSize = 4096;

// Read by the threads that post events.
std::atomic<CProcess*> runningProcess = nullptr;

const char* WindowClassSuffix(EWindowClassKind kind) {
    switch (kind) {
        case EWindowClassKind::kModal: return "_ModalClass";
        case EWindowClassKind::kFloating: return "_FloatingClass";
        case EWindowClassKind::kPopup: return "_PopupClass";
        case EWindowClassKind::kLayered: return "_LayeredClass";
        case EWindowClassKind::kMDIFrame: return "_MDIFrameClass";
        case EWindowClassKind::kMDIChild: return "_MDIChildClass";
        default: return "_WindowClass";
    }
}

}  // namespace

CProcess* GetProcess() {
    return runningProcess;
}

CUtf8String MakeWindowClassName(const char* prefix, EWindowClassKind kind) {
    if (kind == EWindowClassKind::kChild) {
        return "Welkin_ChildClass";
    }
    return CUtf8String(prefix) + WindowClassSuffix(kind);
}

CProcess::CProcess() : CExecutable(nullptr, MessengerOptions{}, ExecutableOptions{}), heartbeat_(kHeartbeatSeconds) {
    heartbeat_.Start();
    runningProcess = this;
    SetProcessContext(this);
    CMessenger::SetCurrentTarget(true);
}

CProcess::~CProcess() {
    // Windows that are still open need the process, and its menu bar, in order to close.
    CExecutable::Close();
    events_.Clear();
    taskStack_.reset();
    menuBar_.reset();
    pixmapPool_.reset();
    SetProcessContext(nullptr);
    runningProcess = nullptr;
}

void CProcess::BringToFront() {
    const HWND window = GetOwnerWindow();
    if (!window) {
        return;
    }
    if (::IsIconic(window)) {
        ::ShowWindow(window, SW_RESTORE);
    }
    if (::GetForegroundWindow() != window) {
        ::SetForegroundWindow(window);
    }
}

void CProcess::RefocusTarget() {
    GetCurrentTarget()->OnCurrentTargetGained();
}

void CProcess::Suspend() {
    if (active_) {
        CExecutable::Suspend();
        active_ = false;
        GetWindowSystem().SetAppActive(false);
    }
    GetWindowSystem().ForgetRolloverView();
}

void CProcess::Resume() {
    if (!active_) {
        active_ = true;
        CExecutable::Resume();
        RefocusTarget();
        GetWindowSystem().SetAppActive(true);
        UpdateMenuBar({.menusOnly = true});
    }
}

ProcessMenuBar* CProcess::GetMenuBar() {
    if (!menuBar_) {
        menuBar_ = CreateMenuBar();
    }
    return menuBar_.get();
}

CTaskStack* CProcess::GetTaskStack() {
    if (!taskStack_) {
        taskStack_ = CreateTaskStack();
    }
    return taskStack_.get();
}

PixmapPool* CProcess::GetPixmapPool() {
    if (!pixmapPool_) {
        pixmapPool_ = CreatePixmapPool();
    }
    return pixmapPool_.get();
}

std::unique_ptr<ProcessMenuBar> CProcess::CreateMenuBar() {
    return nullptr;
}

std::unique_ptr<CTaskStack> CProcess::CreateTaskStack() {
    return nullptr;
}

std::unique_ptr<PixmapPool> CProcess::CreatePixmapPool() {
    return std::make_unique<PixmapPool>(kPooledPixmapCount, kPooledPixmapSize);
}

void CProcess::UpdateMenuBar(MenuUpdateOptions options) {
    if (menuBar_) {
        menuBar_->PrepareForDisplay(options);
    }
}

void CProcess::ShowHelpText(const CUtf8String& text, CView* view) {
    GetWindowSystem().ShowHelpText(text, view);
}

CUtf8String CProcess::GetWindowClassName(EWindowClassKind kind) const {
    return MakeWindowClassName("Welkin", kind);
}

uint32_t CProcess::GetWindowKindCode(EWindowObjectKind kind) const {
    switch (kind) {
        case EWindowObjectKind::kView: return FourCC("Wmvw");
        case EWindowObjectKind::kControl: return FourCC("Wctl");
        case EWindowObjectKind::kPopup: return FourCC("Wpop");
        case EWindowObjectKind::kComboBox: return FourCC("Wcbx");
        default: return FourCC("Wwin");
    }
}

CUtf8String CProcess::GetLanguage() {
    return DetectUILanguage();
}

bool CProcess::SkipsHostStrings() {
    if (!skipsHostStrings_) {
        skipsHostStrings_ = ComputeSkipsHostStrings();
    }
    return *skipsHostStrings_;
}

double CProcess::GetActivityFactor(bool busy) const {
    if (IsActive()) {
        return busy ? 0.0 : 1.0;
    }
    return busy ? 0.5 : 2.0;
}

}  // namespace Welkin
