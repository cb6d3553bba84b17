#include "welkin/graphics/skin/ThemeHandle.h"

#include "welkin/graphics/screen/DpiLibraries.h"

namespace Welkin {
namespace {

// Visual styles came with Windows 5.1. An entry point is null where it is missing.
struct UxThemeLibrary : LibraryLoader {
    UxThemeLibrary() : LibraryLoader(L"UxTheme.dll", 5, 1, 0) {
        Bind(isAppThemed, "IsAppThemed");
        Bind(openThemeData, "OpenThemeData");
        Bind(closeThemeData, "CloseThemeData");
        Bind(drawThemeBackground, "DrawThemeBackground");
    }

    BOOL(WINAPI* isAppThemed)() = nullptr;
    HANDLE(WINAPI* openThemeData)(HWND window, const wchar_t* classList) = nullptr;
    HRESULT(WINAPI* closeThemeData)(HANDLE theme) = nullptr;
    HRESULT(WINAPI* drawThemeBackground)
    (HANDLE theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) = nullptr;
};

const UxThemeLibrary& UxTheme() {
    static const UxThemeLibrary library;
    return library;
}

}  // namespace

ThemeHandle::ThemeHandle(HWND window, const wchar_t* classList) {
    if (!UxTheme().openThemeData || !UxTheme().closeThemeData) {
        return;
    }
    if (const HANDLE theme = UxTheme().openThemeData(window, classList)) {
        theme_.reset(theme, UxTheme().closeThemeData);
    }
}

bool ThemeHandle::IsAppThemed() {
    return UxTheme().isAppThemed && UxTheme().isAppThemed();
}

void ThemeHandle::DrawBackground(HDC dc, int part, int state, const RECT& rect, const RECT* clip) const {
    if (IsOpen() && UxTheme().drawThemeBackground) {
        UxTheme().drawThemeBackground(theme_.get(), dc, part, state, &rect, clip);
    }
}

}  // namespace Welkin
