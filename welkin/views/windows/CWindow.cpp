// A window's life: construction, building from a layout, and the making and destroying of its native window.
#include "welkin/views/windows/CWindow.h"

#include <shellapi.h>

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/layout/attributes/TypedAttributes.h"
#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/layout/generator/LayoutGeneration.h"
#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/interaction/CWinDragTarget.h"
#include "welkin/views/windows/CWinClass.h"
#include "welkin/views/windows/NativeWindows.h"
#include "welkin/views/windows/ViewWindowSystem.h"

namespace Welkin {

namespace {

constexpr int kObjectSlot = 0;  // In the native window's extra data.
constexpr double kSizeBoxSide = 16.0;
// A new window waits out of sight, and so wide that its menu bar takes one row, until it is placed.
constexpr double kFarAway = 10000.0;
constexpr double kInitialHeight = 100.0;

SizeBoxMaker sizeBoxMaker = nullptr;

std::uint32_t NormalizeFeatures(std::uint32_t features) {
    features |= (features & kWin_CanTabStop) != 0 ? kWin_CanBullseye : 0;
    features |= (features & kWin_CanBullseye) != 0 ? kWin_CanTarget : 0;
    return features;
}

void TrimSystemMenu(HWND handle, DWORD style) {
    const HMENU menu = (style & WS_THICKFRAME) == 0 ? ::GetSystemMenu(handle, FALSE) : nullptr;
    if (menu == nullptr) {
        return;
    }
    if ((style & WS_MAXIMIZEBOX) == 0) {
        ::DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
        ::DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    }
    if ((style & WS_MINIMIZEBOX) == 0) {
        ::DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
    }
    ::DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
}

// Null takes the marks off again.
void MarkAsFrameworkWindow(HWND handle, CWindow* window) {
    ::SetWindowLongPtrW(handle, GWLP_USERDATA, window != nullptr ? GetKindCode(EWindowObjectKind::kWindow) : 0);
    ::SetWindowLongPtrW(handle, kObjectSlot, reinterpret_cast<LONG_PTR>(window));
}

}  // namespace

void SetSizeBoxMaker(SizeBoxMaker maker) {
    sizeBoxMaker = maker;
}

CWindow::CWindow(CExecutable* owner, WindowType type, std::uint32_t features, const CWindowPlacement& placement,
                 CObjID id)
    : CContext(owner, {}, kView_Invisible | kView_Disabled | kView_InvalidOnActivate, id),
      CExecutable(owner, {.deleteOnClose = (features & kWin_AutoDelete) != 0}),
      type_(type),
      features_(NormalizeFeatures(features)),
      placement_(placement) {
    InstallViewWindowSystem();
}

CWindow::CWindow(CExecutable* owner, WindowType type, UlxGeneratorContext& context)
    : CWindow(owner, type, ReadWindowFeatures(context), {}, ReadViewId(context, {})) {
    SetOpenWithParent(ReadWindowAutoOpen(context, false));
    placement_.ReadFromLayout(context);
    ApplyViewTips(context, *this);
}

CWindow::CWindow(CExecutable* owner, UlxGeneratorContext& context)
    : CWindow(owner, ReadWindowStyle(context, kWin_Document), context) {}

CWindow::~CWindow() {
    TearDown();
    DeleteChildren();
}

void CWindow::TearDown() {
    Close();
    DestroyWindow();
    RemoveMenuBar();
}

CWindow* CWindow::FromHWND(HWND handle) {
    const std::uint32_t mark = GetKindCode(EWindowObjectKind::kWindow);
    if (mark == 0 || !BelongsToThisProcess(handle) || ::GetWindowLongPtrW(handle, GWLP_USERDATA) != LONG_PTR{mark}) {
        return nullptr;
    }
    return reinterpret_cast<CWindow*>(::GetWindowLongPtrW(handle, kObjectSlot));
}

CWindow* CWindow::FromHWNDOrAncestor(HWND handle) {
    for (; handle != nullptr; handle = ::GetParent(handle)) {
        if (CWindow* window = FromHWND(handle)) {
            return window;
        }
    }
    return nullptr;
}

CWindow* CWindow::FromScreenPoint(CDoublePoint screenPoint) {
    const CIntPoint pixel(screenPoint);
    return FromHWNDOrAncestor(::WindowFromPoint({pixel.x, pixel.y}));
}

CView* CView::FindViewAtScreenPoint(CDoublePoint screenPoint) {
    CWindow* window = CWindow::FromScreenPoint(screenPoint);
    return window != nullptr ? window->FindViewAtPixel(screenPoint) : nullptr;
}

bool CWindow::AnyThreadWindow(const std::function<bool(CWindow&)>& visit) {
    return std::ranges::any_of(ListThreadWindows(), [&](HWND handle) {
        CWindow* window = FromHWND(handle);
        return window != nullptr && visit(*window);
    });
}

bool CWindow::IsSecondaryWindow() const {
    return HasState(WindowState::kFloating | WindowState::kTopmostPalette | WindowState::kMDIFrame);
}

CMessenger* CWindow::FindChildByID(CObjID id) {
    CMessenger* view = CView::FindChildByID(id);
    return view != nullptr ? view : CExecutable::FindChildByID(id);
}

HWND CWindow::GetNativeWindow() const {
    return handle_ != nullptr ? handle_ : CMessenger::GetNativeWindow();
}

HWND CWindow::GetOwnerWindow() const {
    return handle_ != nullptr ? handle_ : CMessenger::GetOwnerWindow();
}

template <class Source>
void CWindow::BuildFromLayout(const Source& source) {
    if (handle_ == nullptr) {
        UlxGeneratorContext context;
        GenerateUlxLayoutInto(context, source, *this);
    }
    Open();
}

void CWindow::BuildFromLayoutText(const char* text) {
    BuildFromLayout(text);
}

void CWindow::BuildFromLayoutString(const CUtf8String& text) {
    BuildFromLayout(text);
}

void CWindow::BuildFromLayoutResourceId(std::uint16_t id) {
    BuildFromLayout(UlxResourceId{id});
}

void CWindow::BuildFromLayoutResourceName(const char* name) {
    BuildFromLayout(UlxResourceName{name});
}

void CWindow::FinishWindowFromLayout(UlxGeneratorContext& context) {
    const CDoublePoint size(context.record.width.value_or(0.0), context.record.height.value_or(0.0));
    placement_.SetDefaultSize(size);
    SetClientSize(size.x, size.y);
    if (const std::optional<CUtf8String> title = FindStringAttribute(context, "window_title")) {
        SetTitle(*title);
    }
}

void CWindow::ResetPortState() {
    GetWindowPort().Reset();
}

void CWindow::EnsureNativeWindow() {
    if (handle_ != nullptr) {
        return;
    }
    try {
        CreateFromType();
        ApplyPlacement();
    } catch (...) {
        DestroyWindow();
        DestroyNativeWindow();
        throw;
    }
    AddSizeBox();
    WindowCreated();
}

void CWindow::CreateFromType() {
    const WindowStyles styles = ComputeWindowStyles(type_, features_);
    state_ = styles.state;
    CreateNativeWindow(styles.style, styles.extendedStyle);
    SetTargetOptions({.target = (features_ & kWin_CanTarget) != 0,
                      .bullseye = (features_ & kWin_CanBullseye) != 0,
                      .tabStop = (features_ & kWin_CanTabStop) != 0});
}

const wchar_t* CWindow::ChooseClassAndOwner() {
    ownerHandle_ = GetModalOwnerWindow();
    if (HasState(WindowState::kMDIChild)) {
        const CWindow* frame = FromHWNDOrAncestor(ownerHandle_);
        if (frame != nullptr && frame->mdiClient_ != nullptr) {
            ownerHandle_ = frame->mdiClient_;
            return GetMDIDocClass().GetName();
        }
    }
    if (HasState(WindowState::kLayered)) {
        return GetLayeredWindowClass().GetName();
    }
    return (HasState(WindowState::kChildTool) ? GetChildWindowClass() : GetWindowClass()).GetName();
}

void CWindow::CreateNativeWindow(DWORD style, DWORD extendedStyle) {
    SetParentVisible(true);
    CView::Enable();
    SetParentEnabled(true);
    SetInvalidOnActivate(true);

    const wchar_t* className = ChooseClassAndOwner();
    const double scale = GetDesktop()->GetMonitorAtPoint(ChoosePlacementFrame().Center()).GetScale();
    const auto farAway = static_cast<int>(scale * kFarAway);
    {
        const ScopedActivationContext manifest;
        handle_ = ThrowIfNullHandle(::CreateWindowExW(extendedStyle, className, L"", style, farAway, farAway, farAway,
                                                      static_cast<int>(scale * kInitialHeight), ownerHandle_,
                                                      menuBar_ != nullptr ? menuBar_->GetNativeMenu() : nullptr,
                                                      GetApplicationInstance(), nullptr));
    }
    TrimSystemMenu(handle_, style);
    dc_ = ThrowIfNullHandle(GetSDKWrapper().GetDC(handle_));
    SetDCScale(dc_, scale);
    ResetPortState();
    ComputeFrameInsets();
    ::ShowWindow(handle_, SW_HIDE);
    MarkAsFrameworkWindow(handle_, this);

    CWindow::SetTitle(title_);
    dropTarget_.reset(new CWinDragTarget(*this));
    if (AcceptsDroppedFiles()) {
        ::DragAcceptFiles(handle_, TRUE);
    }
}

void CWindow::AddSizeBox() {
    if (!HasState(WindowState::kHasSizeBox) || sizeBoxMaker == nullptr) {
        return;
    }
    const CDoubleRect content = GetContentRect();
    const CDoubleRect corner(content.right - kSizeBoxSide, content.bottom - kSizeBoxSide, content.right,
                             content.bottom);
    sizeBoxMaker(*this, {.frame = corner, .binding = kBind_Right | kBind_Bottom, .id = kWindowSizeBox},
                 HasState(WindowState::kLiveResize));
}

void CWindow::DestroyWindow() {
    if (handle_ == nullptr) {
        return;
    }
    Hide();
    SetTargetOptions({});
    WindowClosing();
    delete FindChildViewByID(kWindowSizeBox, false);
    ForgetRolloverView();
    ResetRootView();
    DestroyNativeWindow();
}

// Panes that stay are laid out for the present size, so the root keeps it for them to follow from when it reopens.
void CWindow::ResetRootView() {
    const CDoublePoint size = GetBounds().Size();
    ResetState();
    const ScopedValue quietly(childrenFollowSize_, false);
    CView::ResizeBy({0.0, 0.0, size.x, size.y});
}

void CWindow::NotifyChildrenResized(const CDoubleRect& delta) {
    if (childrenFollowSize_) {
        CView::NotifyChildrenResized(delta);
    }
}

void CWindow::DropTargetRevoker::operator()(CWinDragTarget* target) const {
    target->Revoke();
    target->Release();
}

void CWindow::DestroyNativeWindow() {
    dropTarget_.reset();
    buttons_.clear();
    systemControls_.clear();
    if (handle_ != nullptr) {
        MarkAsFrameworkWindow(handle_, nullptr);
        if (HasState(WindowState::kLayered)) {
            ::ReleaseDC(handle_, dc_);
        }
        if (HasState(WindowState::kMDIChild)) {
            ::SendMessageW(ownerHandle_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(handle_), 0);
        }
        if (::IsWindow(handle_)) {
            ::SetMenu(handle_, nullptr);  // Or it would be destroyed too.
            ::DestroyWindow(handle_);
        }
    }
    handle_ = ownerHandle_ = mdiClient_ = nullptr;
    dc_ = nullptr;
    showCommand_.reset();
    state_ = 0;
    frameInsets_ = {};
}

void CWindow::SetAcceptsDroppedFiles(bool on) {
    features_ = on ? features_ | kWin_DropFiles : features_ & ~kWin_DropFiles;
    if (handle_ != nullptr) {
        SetState(WindowState::kDropFiles, on);
        ::DragAcceptFiles(handle_, on);
    }
}

CUtf8String CWindow::GetTitle() const {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(handle_)) + 1, L'\0');
    ::GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()));
    return CUtf8String::FromUtf16(text.c_str());
}

void CWindow::SetTitle(const CUtf8String& title) {
    title_ = title;
    if (handle_ != nullptr) {
        ::SetWindowTextW(handle_, Localized(title_).ToWString().c_str());
    }
}

void CWindow::SetLargeIcon(HICON icon) {
    ::SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

void CWindow::SetSmallIcon(HICON icon) {
    ::SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void CWindow::AddSystemControl(CView* control) {
    if (control != nullptr) {
        systemControls_.push_back(control);
    }
}

void CWindow::RemoveSystemControl(CView* control) {
    std::erase(systemControls_, control);
}

}  // namespace Welkin
