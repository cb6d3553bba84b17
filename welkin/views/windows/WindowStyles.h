// What a window's type and features make of it: its native styles and its state.
#pragma once

#include <cstdint>

#include "welkin/layout/constants/WindowConstants.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// The bits of an open window's state word.
namespace WindowState {

// From the type.
inline constexpr std::uint32_t kPopup = 0x1;
inline constexpr std::uint32_t kModal = 0x2;
inline constexpr std::uint32_t kFloating = 0x4;  // Active and enabled with its owner; hidden in the background.
inline constexpr std::uint32_t kTopmostPalette = 0x8;
inline constexpr std::uint32_t kLayered = 0x10;
inline constexpr std::uint32_t kMDIFrame = 0x1000;
inline constexpr std::uint32_t kMDIChild = 0x2000;
inline constexpr std::uint32_t kChildTool = 0x20000000;

// From the features that the type allows.
inline constexpr std::uint32_t kCanClose = 0x20;
inline constexpr std::uint32_t kCanMove = 0x40;
inline constexpr std::uint32_t kCanSize = 0x80;
inline constexpr std::uint32_t kHasSizeBox = 0x100;
inline constexpr std::uint32_t kLiveResize = 0x200;
inline constexpr std::uint32_t kCanZoom = 0x400;
inline constexpr std::uint32_t kCanCollapse = 0x800;
inline constexpr std::uint32_t kDisablesOwner = 0x4000;
inline constexpr std::uint32_t kDropFiles = 0x4000000;

// Changing while it is open.
inline constexpr std::uint32_t kInModalNesting = 0x8000;
inline constexpr std::uint32_t kOwnerHandled = 0x10000;
inline constexpr std::uint32_t kResizing = 0x20000;
inline constexpr std::uint32_t kMoving = 0x40000;
inline constexpr std::uint32_t kInSizeMoveLoop = 0x80000;
inline constexpr std::uint32_t kVisibleWhenSuspended = 0x100000;
inline constexpr std::uint32_t kActiveWhenSuspended = 0x200000;
inline constexpr std::uint32_t kDisabledOwner = 0x400000;
inline constexpr std::uint32_t kSyncRedraw = 0x2000000;  // Draws only itself, and at once when its size changes.
inline constexpr std::uint32_t kFullScreen = 0x8000000;
inline constexpr std::uint32_t kInTopmostNesting = 0x10000000;

}  // namespace WindowState

struct WindowStyles {
    DWORD style = 0;
    DWORD extendedStyle = 0;
    std::uint32_t state = 0;
};

[[nodiscard]] WindowStyles ComputeWindowStyles(WindowType type, std::uint32_t features);

}  // namespace Welkin
