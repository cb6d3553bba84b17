// A top-level window: the root of a view tree, an executable, and while it is open the owner of one native window.
// User-interface thread only.
//
// Open creates and shows the native window and Close destroys it; the object can then be opened again. Execute runs
// it modally. Every subclass's destructor begins with TearDown(), so that its hooks run while it is still whole. A
// window may be closed from inside its own handlers, but not deleted.
//
// Frames are in screen form: the corner in screen pixels, the size in view units.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/process/CExecutable.h"
#include "welkin/runtime/process/CValueMessage.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/windows/CWindowPlacement.h"
#include "welkin/views/windows/PenInput.h"
#include "welkin/views/windows/WindowRoles.h"
#include "welkin/views/windows/WindowStyles.h"

namespace Welkin {

class CWinDragTarget;

enum class CenterOn { kMainMonitor = 1, kOwner = 2 };
enum class KeySource { kWindow, kNativeControl };
enum class ButtonScope { kAll, kUsable };  // Usable: visible, enabled and active.
enum class SizeFit { kKeep, kShrink };

// One window has taken the activation from another. Either is null when it is no framework window.
struct ActivationChange {
    CWindow* activated = nullptr;
    CWindow* deactivated = nullptr;
    bool activating = false;  // Told by the activated window; else by the other.
    bool click = false;
};

class CWindow : public CContext, public CExecutable, public LayoutWindow {
public:
    // A maximum size of this or more is no limit.
    static constexpr double kUnlimitedSide = 2147483647.0;

    // `features` is a word of kWin_ bits.
    CWindow(CExecutable* owner, WindowType type, std::uint32_t features, const CWindowPlacement& placement,
            CObjID id = {});
    CWindow(CExecutable* owner, WindowType type, UlxGeneratorContext& context);
    CWindow(CExecutable* owner, UlxGeneratorContext& context);
    ~CWindow() override;

    // --- Finding windows: null for handles of other processes and other kinds ------------------------------------

    [[nodiscard]] static CWindow* FromHWND(HWND handle);
    [[nodiscard]] static CWindow* FromHWNDOrAncestor(HWND handle);
    [[nodiscard]] static CWindow* FromScreenPoint(CDoublePoint screenPoint);
    // Draws what is invalid in every window of the thread.
    static void RepaintAllWindows();

    // --- The native window ---------------------------------------------------------------------------------------

    [[nodiscard]] HWND GetWindowHandle() const { return handle_; }
    [[nodiscard]] HWND GetFrameHandle() const { return handle_; }
    // For an MDI child, the MDI client.
    [[nodiscard]] HWND GetOwnerHandle() const { return ownerHandle_; }
    [[nodiscard]] CWindow* GetOwnerFrameworkWindow() const { return FromHWNDOrAncestor(ownerHandle_); }
    [[nodiscard]] WindowType GetWindowType() const { return type_; }
    [[nodiscard]] std::uint32_t GetFeatures() const { return features_; }
    // Whether any of these WindowState bits is set. None is while there is no native window.
    [[nodiscard]] bool HasState(std::uint32_t bits) const { return (state_ & bits) != 0; }
    [[nodiscard]] bool IsSecondaryWindow() const;
    [[nodiscard]] bool IsPrimaryWindow() const { return !IsSecondaryWindow() && !HasState(WindowState::kPopup); }

    // The first two last until the native window goes. Modality takes effect at the next showing.
    void SetModal(bool on) { SetState(WindowState::kModal | WindowState::kDisablesOwner, on); }
    void SetSyncRedraw(bool on) { SetState(WindowState::kSyncRedraw, on); }
    void SetAcceptsDroppedFiles(bool on);
    [[nodiscard]] bool IsSyncRedraw() const { return HasState(WindowState::kSyncRedraw); }
    [[nodiscard]] bool AcceptsDroppedFiles() const { return HasState(WindowState::kDropFiles); }

    // Hides the window and destroys its native side.
    virtual void DestroyWindow();
    // Each builds the views, unless the native window exists, and opens the window.
    void BuildFromLayoutText(const char* text);
    void BuildFromLayoutString(const CUtf8String& text);
    void BuildFromLayoutResourceId(std::uint16_t id);
    void BuildFromLayoutResourceName(const char* name);

    // The text as it shows, localized; empty without a native window.
    [[nodiscard]] CUtf8String GetTitle() const;
    virtual void SetTitle(const CUtf8String& title);
    void SetLargeIcon(HICON icon);
    void SetSmallIcon(HICON icon);
    // For a window with a help line.
    virtual void ShowHelpText(const CUtf8String& /*text*/) {}

    // Views that own a native child window, whose areas the window therefore never validates.
    void AddSystemControl(CView* control);
    void RemoveSystemControl(CView* control);
    // The MDI client that this frame holds, or null. MDI children look for it in their owner's window.
    [[nodiscard]] HWND GetMDIClient() const { return mdiClient_; }
    void SetMDIClient(HWND client) { mdiClient_ = client; }

    // --- Showing and activation ----------------------------------------------------------------------------------

    virtual void ShowAndFocus();
    virtual void BringToFront();
    void ActivateAndTarget();
    void DrawFrameActive(bool active);

    void Maximize();
    void Minimize();
    void Restore();
    void Zoom() { Maximize(); }
    void Collapse() { Minimize(); }
    [[nodiscard]] bool IsFullScreen() const { return HasState(WindowState::kFullScreen); }
    // The flag goes to CDesktop::AddTopmostWindow.
    void EnterFullScreen(bool desktopFlag = false);
    void ExitFullScreen();
    void ToggleFullScreen(bool desktopFlag = false);

    // --- Placement and frames ------------------------------------------------------------------------------------

    // Brought up to date whenever the window is hidden, or by SavePlacement.
    [[nodiscard]] const CWindowPlacement& GetPlacement() const { return placement_; }
    // Moves nothing before ApplyPlacement or the next opening.
    void SetPlacement(const CWindowPlacement& placement) { placement_ = placement; }
    void SavePlacement();
    [[nodiscard]] CDoubleRect ComputePlacementFrame();

    // In pixels; for an MDI child, in its MDI client.
    [[nodiscard]] CDoublePoint GetClientOrigin() const;
    [[nodiscard]] CDoublePoint GetContentOrigin() const { return GetClientOrigin(); }
    [[nodiscard]] CDoubleRect GetClientFrame() const;
    [[nodiscard]] CDoublePoint GetClientSize() const { return GetLocalBounds().Size(); }
    [[nodiscard]] CDoubleRect GetWindowRect() const;
    // As GetWindowRect, but for an MDI child in its MDI client.
    [[nodiscard]] CDoubleRect GetWindowFrame() const;
    [[nodiscard]] CDoublePoint GetWindowSize() const { return GetWindowRect().Size(); }
    // The window frame minus the client frame, edge by edge, in view units: left and top are negative.
    CDoubleRect GetFrameInsets();

    // The work area of the chosen monitor. For an MDI child these three answer the MDI client's area.
    [[nodiscard]] CDoubleRect GetMonitorRect(EMonitorChoice choice) const;
    [[nodiscard]] CDoubleRect GetWorkArea() const;
    [[nodiscard]] CDoubleRect GetPixelWorkArea() const;
    [[nodiscard]] CDoubleRect GetMonitorBounds() const;
    [[nodiscard]] virtual CDoubleRect GetScreenMargins() const { return {2.0, 2.0, 2.0, 2.0}; }
    [[nodiscard]] virtual CDoublePoint GetMaximumFrameSize() const { return GetMaximumSize(); }

    // All of these leave full screen. Points and MoveBy's delta are in pixels.
    virtual void SetClientFrame(const CDoubleRect& frame);
    virtual void SetWindowFrame(const CDoubleRect& frame);
    void GrowClientFrame(const CDoubleRect& delta);
    void SetClientSize(double width, double height);
    void ResizeClientBy(double width, double height);
    virtual void MoveClientTo(CDoublePoint corner);
    void MoveFrameTo(CDoublePoint corner);
    void MoveBy(CDoublePoint delta);

    void Center(CenterOn reference);
    // The fractions are of the space that the frame leaves free in the main work area.
    void PlaceAtFraction(double x, double y);
    // Moves the frame into the work area of its monitor. One that is off every monitor moves only with kShrink.
    void KeepOnScreen(SizeFit fit);
    void FitSizeToLimits();
    // Gives the largest client frame that the monitor and the maximum size allow; true when the window has it.
    bool ConstrainFrame(CDoubleRect& frame);
    // Makes the view tree as large as the client area.
    void SyncClientSize();

    // A change is announced with the value messages kMessageWindowResize and kMessageWindowMove.
    [[nodiscard]] bool IsResizing() const { return HasState(WindowState::kResizing); }
    [[nodiscard]] bool IsMoving() const { return HasState(WindowState::kMoving); }
    virtual void SetResizing(bool on);
    virtual void SetMoving(bool on);

    // --- Keys, buttons and the menu bar --------------------------------------------------------------------------

    // Sends a native key message to the tracker or the keyboard target. True when it was handled.
    bool HandleNativeKey(const NativeMessage& message, KeySource source);
    static void ResetKeyRepeat();
    virtual bool HandleShortcutKey(const CKeyboardMessage& message);
    // Offer it to this window's floating windows, and to all of them.
    bool HandleOwnedShortcutKey(const CKeyboardMessage& message);
    static bool OfferShortcutToFloaters(const CKeyboardMessage& message);

    [[nodiscard]] bool ShowsKeyboardCues() const { return ShowsCue(UISF_HIDEACCEL); }
    [[nodiscard]] bool ShowsFocusCues() const { return ShowsCue(UISF_HIDEFOCUS); }
    void SetKeyboardCues(bool show) { SetCue(UISF_HIDEACCEL, show); }
    void SetFocusCues(bool show) { SetCue(UISF_HIDEFOCUS, show); }
    void SetOwnedKeyboardCues(bool show);

    void AddButton(WindowButton* button);
    void RemoveButton(WindowButton* button);
    [[nodiscard]] WindowButton* GetFlaggedDefaultButton() const;
    // The button that holds the keyboard target, unless it cancels; else the flagged one.
    [[nodiscard]] WindowButton* ChooseDefaultButton(ButtonScope scope) const;
    // What Return and Escape press, or null.
    [[nodiscard]] virtual CButtonControl* GetDefaultButton() const;
    [[nodiscard]] virtual CButtonControl* GetCancelButton() const;
    // Gives one button the default look; null chooses it.
    void SetDefaultButton(WindowButton* button);
    void ResetDefaultButton() { SetDefaultButton(nullptr); }
    void MakeDefaultButton(WindowButton* button);
    void MakeCancelButton(WindowButton* button);
    void SwapDefaultAndCancelButtons();

    // The bar stays the caller's. It takes its height from the client area; null removes it.
    void SetMenuBar(WindowMenuBar* bar);
    void RemoveMenuBar();
    [[nodiscard]] WindowMenuBar* GetMenuBar() const { return menuBar_; }
    void DrawMenuBar();
    void RefreshMenuBar(MenuUpdateOptions options = {});

    // A move in the window's coordinates. An inactive window, or one that takes no mouse, only shows the arrow.
    void DispatchPointer(const CPointerEvent& event);
    virtual LRESULT HandleWindowMessage(const NativeMessage& message);

    // CContext
    [[nodiscard]] CWindow* AsWindow() override { return this; }
    void AddShortcutView(CPane* view) override;
    void RemoveShortcutView(CPane* view) override;
    [[nodiscard]] CRegion GetUpdateRegion() const override;
    void InvalidateRegion(const CRegion& region) override;
    void ValidateRegion(const CRegion& region) override;

    // CWindowPort
    [[nodiscard]] HWND GetHWND() const override { return handle_; }
    [[nodiscard]] HDC GetHDC() const override { return dc_; }

    // CView
    void Show() override;
    void Hide() override;
    void Enable() override;
    void Disable() override;
    void Activate() override;
    void Deactivate() override;
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    [[nodiscard]] CDoublePoint GetMaximumSize() const override;
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawTree(const CDrawArea& area) override;
    void NotifyChildrenResized(const CDoubleRect& delta) override;

    // CExecutable
    bool CanClose() override { return PassTargetUp(); }

    // CMessenger
    CMessenger* FindChildByID(CObjID id) override;
    [[nodiscard]] HWND GetNativeWindow() const override;
    [[nodiscard]] HWND GetOwnerWindow() const override;
    // The close box sets the close request.
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;

    // LayoutWindow
    [[nodiscard]] LayoutView& GetLayoutView() override { return *this; }
    [[nodiscard]] CExecutable* GetLayoutOwner() const override { return GetParentExecutable(); }
    // Creates it hidden and placed. Throws CSystemError.
    void EnsureNativeWindow() override;
    void FinishWindowFromLayout(UlxGeneratorContext& context) override;
    void ResetPortState() override;
    void ApplyPlacement() override;

protected:
    // Closes the window and lets the menu bar go. Repeatable.
    void TearDown();

    // Where a subclass makes the views that need the native window, and deletes them.
    virtual void WindowCreated() {}
    virtual void WindowClosing() {}
    virtual void CreateNativeWindow(DWORD style, DWORD extendedStyle);

    virtual void ResizeStarted();
    virtual void ResizeContinued();
    virtual void ResizeEnded();
    virtual void MoveStarted();
    virtual void MoveContinued();
    virtual void MoveEnded();

    virtual void UpdateActivation(const ActivationChange& change);
    void RefreshDefaultButtonAndMenus();

    // One handler for each native message.
    virtual LRESULT OnCommand(const NativeMessage& message);
    virtual LRESULT OnCloseRequest(const NativeMessage& message);
    virtual LRESULT OnShowWindow(const NativeMessage& message);
    virtual LRESULT OnEnable(const NativeMessage& message);
    virtual LRESULT OnActivate(const NativeMessage& message);
    virtual LRESULT OnMDIActivate(const NativeMessage& message);
    virtual LRESULT OnActivateApp(const NativeMessage& message);
    virtual LRESULT OnNcActivate(const NativeMessage& message);
    virtual LRESULT OnCancelMode(const NativeMessage& message);
    virtual LRESULT OnPaint(const NativeMessage& message);
    virtual LRESULT OnMouseMove(const NativeMessage& message);
    virtual LRESULT OnMouseWheel(const NativeMessage& message);
    virtual LRESULT OnLeftButtonDown(const NativeMessage& message);
    virtual LRESULT OnLeftButtonUp(const NativeMessage& message);
    virtual LRESULT OnRightButtonDown(const NativeMessage& message);
    virtual LRESULT OnRightButtonUp(const NativeMessage& message);
    virtual LRESULT OnMiddleButtonDown(const NativeMessage& message);
    virtual LRESULT OnMiddleButtonUp(const NativeMessage& message);
    virtual LRESULT OnExtraButtonDown(const NativeMessage& message);
    virtual LRESULT OnExtraButtonUp(const NativeMessage& message);
    virtual LRESULT OnSetCursor(const NativeMessage& message);
    virtual LRESULT OnKey(const NativeMessage& message);
    virtual LRESULT OnSysKey(const NativeMessage& message);
    virtual LRESULT OnSetFocus(const NativeMessage& message);
    virtual LRESULT OnUpdateUIState(const NativeMessage& message);
    virtual LRESULT OnInitMenu(const NativeMessage& message);
    virtual LRESULT OnGetMinMaxInfo(const NativeMessage& message);
    virtual LRESULT OnEnterSizeMove(const NativeMessage& message);
    virtual LRESULT OnExitSizeMove(const NativeMessage& message);
    virtual LRESULT OnSizing(const NativeMessage& message);
    virtual LRESULT OnMove(const NativeMessage& message);
    virtual LRESULT OnSize(const NativeMessage& message);
    virtual LRESULT OnWindowPosChanged(const NativeMessage& message);
    virtual LRESULT OnSettingChange(const NativeMessage& message);
    virtual LRESULT OnThemeChanged(const NativeMessage& message);
    virtual LRESULT OnDpiChanged(const NativeMessage& message);
    virtual LRESULT OnScroll(const NativeMessage& message);
    virtual LRESULT OnMeasureItem(const NativeMessage& message);
    virtual LRESULT OnDrawItem(const NativeMessage& message);
    virtual LRESULT OnMouseActivate(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnEraseBackground(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnLeftButtonDoubleClick(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnRightButtonDoubleClick(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnMiddleButtonDoubleClick(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnExtraButtonDoubleClick(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnKillFocus(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnChangeUIState(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnInitMenuPopup(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnMenuSelect(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnMoving(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnDropFiles(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT OnDefault(const NativeMessage& message) { return DefaultWindowProc(message); }
    virtual LRESULT DefaultWindowProc(const NativeMessage& message);

    // CView
    void DidShow() override { ResetDefaultButton(); }
    void DidEnable() override { RefreshMenuBar({.menusOnly = true}); }
    void DidDisable() override { RefreshMenuBar({.menusOnly = true}); }
    void DidActivate() override { RefreshMenuBar({.menusOnly = true}); }
    void DidDeactivate() override { RefreshMenuBar({.menusOnly = true}); }

    // CExecutable
    void OnOpen() override;
    void OnClose() override { DestroyWindow(); }
    void OnSuspend() override;
    void OnResume() override;

    // CMessenger
    void LeftTargetChain() override { ResetDefaultButton(); }
    void OnTargetChanged() override { RefreshDefaultButtonAndMenus(); }

private:
    using MessageHandler = LRESULT (CWindow::*)(const NativeMessage&);
    struct FrameChange;
    struct DropTargetRevoker {
        void operator()(CWinDragTarget* target) const;
    };

    // Offers each framework window among the thread's top-level windows until a visit answers true.
    static bool AnyThreadWindow(const std::function<bool(CWindow&)>& visit);
    [[nodiscard]] static MessageHandler FindHandler(UINT message);
    static void ResumeApplication();
    static void RepaintIfThemeChanged();

    void SetState(std::uint32_t bits, bool on) { state_ = on ? state_ | bits : state_ & ~bits; }
    [[nodiscard]] bool IsUsable() const { return IsVisible() && IsActive() && IsEnabled(); }
    [[nodiscard]] bool IsFloaterOf(const CWindow* owner) const;
    [[nodiscard]] const CWindow* GetFamilyHead() const;

    template <class Source>
    void BuildFromLayout(const Source& source);
    void CreateFromType();
    [[nodiscard]] const wchar_t* ChooseClassAndOwner();
    void AddSizeBox();
    void DestroyNativeWindow();
    void ResetRootView();

    [[nodiscard]] int ChooseShowCommand() const;
    void DisableOwner();
    void RestoreOwner();
    void SetTopmost(bool on, UINT extraFlags = 0);
    void UpdateOwnedWindows(bool enable);
    void BroadcastActivation(const NativeMessage& message);
    void UpdateForDeactivation(const CWindow* activated, const CWindow& deactivated);

    [[nodiscard]] CDoubleRect ToLogical(const CDoubleRect& screenForm) const;
    [[nodiscard]] CDoubleRect ToScreenForm(const CDoubleRect& logical) const;
    [[nodiscard]] CDoubleRect GetMDIClientArea() const;
    [[nodiscard]] CDoubleRect ChoosePlacementFrame();
    void ComputeFrameInsets();
    // Edges in pixels, held within native range as ToNativeEdges holds them.
    void MoveNativeWindow(const CDoubleRect& pixels);
    void ResizeRootTo(CDoublePoint size);
    void FollowClientSize(CDoublePoint size);
    void FinishFrameChange();
    void SendFrameChange(CObjID id, EChangeKind kind);
    void AnnounceFrameChange(const FrameChange& change);
    void EndSizeMove();

    [[nodiscard]] CMouseEvent MakeButtonEvent(const NativeMessage& message, CObjID button, CObjID kind) const;
    LRESULT HandlePress(const NativeMessage& message, CObjID button);
    LRESULT HandleRelease(const NativeMessage& message, CObjID button);
    void DispatchButtonEvent(const CMouseEvent& event, void (CView::*dispatch)(const CMouseEvent&));
    LRESULT OnPointerButton(const NativeMessage& message);
    LRESULT OnControlColor(const NativeMessage& message);
    LRESULT OnNotify(const NativeMessage& message);
    LRESULT OnNotifyFormat(const NativeMessage& message);

    [[nodiscard]] bool ShowsCue(UINT hideFlag) const;
    void SetCue(UINT hideFlag, bool show);
    [[nodiscard]] WindowButton* FindButton(bool (WindowButton::*hasFlag)() const, ButtonScope scope) const;
    [[nodiscard]] bool PressButtonOrShortcut(const CKeyboardMessage& message);
    void SendCloseBox();

    HWND handle_ = nullptr;
    HWND ownerHandle_ = nullptr;
    HWND mdiClient_ = nullptr;
    HDC dc_ = nullptr;  // Kept as long as the native window, and scaled to view units.
    std::unique_ptr<CWinDragTarget, DropTargetRevoker> dropTarget_;
    WindowType type_;
    std::uint32_t features_;
    std::uint32_t state_ = 0;

    CWindowPlacement placement_;
    CDoubleRect frameBeforeFullScreen_;
    CDoubleRect frameInsets_;
    std::optional<int> showCommand_;
    CUtf8String title_;

    std::vector<CPane*> shortcutViews_;
    std::vector<WindowButton*> buttons_;
    std::vector<CView*> systemControls_;
    WindowMenuBar* menuBar_ = nullptr;

    PenState pen_;
    bool pressedByPen_ = false;
    bool changingDpi_ = false;
    bool childrenFollowSize_ = true;
};

// The procedure of every framework window class. It reports exceptions and answers 0 for them.
LRESULT CALLBACK WelkinWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MDIChildWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Welkin
