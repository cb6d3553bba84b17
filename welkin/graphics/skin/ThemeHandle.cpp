#include "welkin/graphics/skin/ThemeHandle.h"

#include "welkin/graphics/screen/DpiLibraries.h"
#include "welkin/runtime/base/Environment.h"

namespace Welkin {
namespace {

// An entry point is null where it is missing. Whether visual styles are on is the process's to say.
struct UxThemeLibrary : LibraryLoader {
    UxThemeLibrary() : LibraryLoader(GetVisualStylesModule()) {
        Bind(openThemeData, "OpenThemeData");
        Bind(closeThemeData, "CloseThemeData");
        Bind(drawThemeBackground, "DrawThemeBackground");
    }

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
    return !IsAppUnthemed();
}

void ThemeHandle::DrawBackground(HDC dc, int part, int state, const RECT& rect, const RECT* clip) const {
    if (IsOpen() && UxTheme().drawThemeBackground) {
        UxTheme().drawThemeBackground(theme_.get(), dc, part, state, &rect, clip);
    }
}

}  // namespace Welkin
