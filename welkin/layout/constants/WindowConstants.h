// The types, features and states of windows, under the names and numbers that layout texts use.
#pragma once

#include <cstdint>

namespace Welkin {

enum WindowType : int32_t {
    kWin_Document = 1,
    kWin_Alert = 2,
    kWin_Dialog = 3,
    kWin_Palette = 4,
    kWin_Toolbar = 5,
    kWin_Popup = 6,
    kWin_MDIFrame = 7,
    kWin_MDIDocument = 8,
    kWin_DocumentSeamless = 12,
    // Layout texts have no names for these.
    kWin_LayeredTool = 9,
    kWin_UnframedTool = 10,
    kWin_TopmostPalette = 11,
    kWin_ChildTool = 13,
    kWin_UnframedPopup = 14,
};

// A window's feature word. Maximize is another name for zoom, and minimize for collapse.
inline constexpr uint32_t kWin_CanClose = 0x1;
inline constexpr uint32_t kWin_CanMove = 0x2;
inline constexpr uint32_t kWin_CanSize = 0x4;
inline constexpr uint32_t kWin_HasSizeBox = 0x8;
inline constexpr uint32_t kWin_LiveResize = 0x10;
inline constexpr uint32_t kWin_CanZoom = 0x20;
inline constexpr uint32_t kWin_CanCollapse = 0x40;
inline constexpr uint32_t kWin_CanMaximize = kWin_CanZoom;
inline constexpr uint32_t kWin_CanMinimize = kWin_CanCollapse;
inline constexpr uint32_t kWin_CanTarget = 0x80;
inline constexpr uint32_t kWin_CanBullseye = 0x100;
inline constexpr uint32_t kWin_CanTabStop = 0x200;
inline constexpr uint32_t kWin_OpenHidden = 0x400;
inline constexpr uint32_t kWin_AutoDelete = 0x800;
inline constexpr uint32_t kWin_DisableOwner = 0x1000;
inline constexpr uint32_t kWin_DropFiles = 0x2000;
inline constexpr uint32_t kWin_ResolutionIndependent = 0x4000;
inline constexpr uint32_t kWin_NoFeatures = 0;
inline constexpr uint32_t kWin_AllFeatures = 0x7F;
inline constexpr uint32_t kWin_AllTargeting = 0x380;

enum EWindowState : int32_t {
    kWinState_Default = 0,
    kWinState_Normal = 1,
    kWinState_Minimized = 2,
    kWinState_Maximized = 3,
    kWinState_FullScreen = 4,  // has no name in layout texts
};

// The monitor on which a placement would like its window.
enum EMonitorChoice : int32_t {
    kMonitor_Main = 0,
    kMonitor_Big = 1,
    kMonitor_Small = 2,
    kMonitor_Deep = 3,
    kMonitor_Shallow = 4,
    kMonitor_Tall = 5,
    kMonitor_Short = 6,
    kMonitor_Wide = 7,
    kMonitor_Thin = 8,
};

}  // namespace Welkin
