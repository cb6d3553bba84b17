// Scoped owners for Win32 handles: one template, and a line for each kind of handle.
#pragma once

#include <utility>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// Sole owner of a handle that `Close` releases. Null means "none".
template <class Handle, auto Close>
class HandleOwner {
public:
    HandleOwner() = default;
    explicit HandleOwner(Handle handle) : handle_(handle) {}
    HandleOwner(HandleOwner&& other) noexcept : handle_(other.Release()) {}
    HandleOwner& operator=(HandleOwner&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~HandleOwner() { Reset(); }

    [[nodiscard]] Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

    void Reset(Handle handle = {}) {
        if (const Handle old = std::exchange(handle_, handle)) {
            Close(old);
        }
    }
    // Hands the handle to the caller without closing it.
    Handle Release() { return std::exchange(handle_, Handle{}); }
    // Closes the handle and returns its slot, for calls that answer through a pointer.
    [[nodiscard]] Handle* Put() {
        Reset();
        return &handle_;
    }

private:
    Handle handle_{};
};

// The address of an imported function is no constant, so each closer is a function of our own.
namespace HandleClosers {
inline void Kernel(HANDLE handle) {
    ::CloseHandle(handle);
}
inline void Search(HANDLE search) {
    ::FindClose(search);
}
inline void Key(HKEY key) {
    ::RegCloseKey(key);
}
inline void Global(HGLOBAL memory) {
    ::GlobalFree(memory);
}
inline void GdiObject(HGDIOBJ object) {
    ::DeleteObject(object);
}
inline void Context(HDC context) {
    ::DeleteDC(context);
}
inline void Window(HWND window) {
    ::DestroyWindow(window);
}
inline void Menu(HMENU menu) {
    ::DestroyMenu(menu);
}
inline void Icon(HICON icon) {
    ::DestroyIcon(icon);
}
}  // namespace HandleClosers

using UniqueHandle = HandleOwner<HANDLE, HandleClosers::Kernel>;
using UniqueFindHandle = HandleOwner<HANDLE, HandleClosers::Search>;
using UniqueRegistryKey = HandleOwner<HKEY, HandleClosers::Key>;
using UniqueGlobal = HandleOwner<HGLOBAL, HandleClosers::Global>;
using UniqueBitmap = HandleOwner<HBITMAP, HandleClosers::GdiObject>;
using UniqueBrush = HandleOwner<HBRUSH, HandleClosers::GdiObject>;
using UniqueFont = HandleOwner<HFONT, HandleClosers::GdiObject>;
using UniquePalette = HandleOwner<HPALETTE, HandleClosers::GdiObject>;
using UniquePen = HandleOwner<HPEN, HandleClosers::GdiObject>;
using UniqueRegion = HandleOwner<HRGN, HandleClosers::GdiObject>;
using UniqueDC = HandleOwner<HDC, HandleClosers::Context>;  // from CreateCompatibleDC or CreateDC
using UniqueWindow = HandleOwner<HWND, HandleClosers::Window>;
using UniqueMenu = HandleOwner<HMENU, HandleClosers::Menu>;
using UniqueIcon = HandleOwner<HICON, HandleClosers::Icon>;  // also cursors made by CreateIconIndirect

// For the file calls, which report failure with INVALID_HANDLE_VALUE.
inline HANDLE NullIfInvalid(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// The device context of a window's client area, or of the screen for a null window.
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(HWND window = nullptr) : window_(window), context_(::GetDC(window)) {}
    ~ScopedWindowDC() {
        if (context_) {
            ::ReleaseDC(window_, context_);
        }
    }
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;

    [[nodiscard]] HDC Get() const { return context_; }

private:
    HWND window_;
    HDC context_;
};

// Keeps a pen, brush, font or bitmap selected into a device context.
class ScopedSelection {
public:
    ScopedSelection(HDC context, HGDIOBJ object) : context_(context), previous_(::SelectObject(context, object)) {}
    ~ScopedSelection() { ::SelectObject(context_, previous_); }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    HDC context_;
    HGDIOBJ previous_;
};

// Restores the whole state of a device context.
class ScopedSavedDC {
public:
    explicit ScopedSavedDC(HDC context) : context_(context), level_(::SaveDC(context)) {}
    ~ScopedSavedDC() { ::RestoreDC(context_, level_); }
    ScopedSavedDC(const ScopedSavedDC&) = delete;
    ScopedSavedDC& operator=(const ScopedSavedDC&) = delete;

private:
    HDC context_;
    int level_;
};

// An export that only some systems have, as a pointer of type `Function`; null when it or the module is missing.
template <class Function>
Function FindExport(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

}  // namespace Welkin
