// The roles in which a window calls the controls and menus that are built on top of it.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/FourCC.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Win32.h"
#include "welkin/runtime/process/Keys.h"
#include "welkin/runtime/process/WindowSystem.h"

namespace Welkin {

class CButtonControl;
class CSystemPort;
class CWindow;
struct ViewSetup;

// What the window procedure of a window or a native control received.
struct NativeMessage {
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The object behind a native child window, to which the parent window forwards what the child sends it. The child's
// control ID is the process's kind code for a control, a popup or a combo box, or kMDIClientCode.
class NativeControl {
public:
    virtual ~NativeControl() = default;

    // The notification code of WM_COMMAND. True when handled.
    virtual bool HandleNotification(std::uint16_t /*code*/) { return false; }
    // WM_CTLCOLOREDIT, WM_CTLCOLORBTN and WM_CTLCOLORSTATIC. Null leaves the answer to the system.
    virtual HBRUSH HandleCtlColor(HDC) { return nullptr; }
    // WM_DRAWITEM of an owner-drawn button or popup.
    virtual LRESULT DrawItem(const DRAWITEMSTRUCT&) { return 0; }
    // WM_HSCROLL and WM_VSCROLL, with the position as it came. True when this is a scroll bar.
    virtual bool HandleScrollCode(std::uint16_t /*code*/, std::uint16_t /*position*/) { return false; }
};

inline constexpr std::uint32_t kMDIClientCode = FourCC("Wmdi");

// Keeps the object in the child's user data; null takes it out again.
void SetNativeControl(HWND child, NativeControl* control);
// Null for any window but a child of this process with one of those control IDs and an object.
[[nodiscard]] NativeControl* FindNativeControl(HWND child);
bool ForwardControlNotification(HWND child, std::uint16_t code);

// A push button as a candidate for Return and Escape. It adds itself to its window and removes itself before it goes.
class WindowButton {
public:
    virtual ~WindowButton() = default;

    [[nodiscard]] virtual CView& GetButtonView() = 0;
    [[nodiscard]] virtual CButtonControl& GetButtonControl() = 0;
    [[nodiscard]] virtual bool IsDefaultButton() const = 0;
    [[nodiscard]] virtual bool IsCancelButton() const = 0;
    virtual void SetDefaultFlag(bool on) = 0;
    virtual void SetCancelFlag(bool on) = 0;
    // Whether it looks like the button that Return presses. Called often with an unchanged value.
    virtual void SetShowsDefault(bool on) = 0;
};

// A menu bar as its window sees it. Windows never own one; a bar that goes first calls CWindow::RemoveMenuBar.
class WindowMenuBar : public ProcessMenuBar {
public:
    [[nodiscard]] virtual HMENU GetNativeMenu() const = 0;
    // Only stores it; null when the window lets the bar go.
    virtual void SetWindow(CWindow* window) = 0;
    // Chooses the item with the native command ID. False when there is none.
    virtual bool ChooseItem(std::uint32_t commandId, CModifierKeys modifiers, double time) = 0;
};

// What the item data of an owner-drawn native menu entry points at.
class OwnerDrawnMenuItem {
public:
    virtual ~OwnerDrawnMenuItem() = default;

    // `size` comes in as the usual size of an entry.
    virtual void MeasureItem(CSystemPort& port, CIntPoint& size) = 0;
    virtual void DrawItem(CSystemPort& port, const CIntRect& rect) = 0;
};

// Adds a size box to the window as its child. The controls supply this; without it windows have none.
using SizeBoxMaker = void (*)(CWindow& window, const ViewSetup& setup, bool live);
void SetSizeBoxMaker(SizeBoxMaker maker);

}  // namespace Welkin
