#include "tests/support/DrawnText.h"

#include <ostream>

#include "tests/support/Imports.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/base/TextCodecs.h"

namespace Testing {
namespace {

thread_local std::vector<DrawnText>* reading = nullptr;

// From the system libraries themselves: a module that watches its own text would otherwise call itself.
template <class Function>
Function* SystemFunction(const wchar_t* library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(library), name)));
}

const auto systemTextOut = SystemFunction<decltype(::TextOutW)>(L"gdi32.dll", "TextOutW");
const auto systemDrawText = SystemFunction<decltype(::DrawTextW)>(L"user32.dll", "DrawTextW");

void Note(HDC dc, std::wstring text, POINT origin) {
    if (reading) {
        std::erase(text, L'&');
        ::LPtoDP(dc, &origin, 1);
        ::MapWindowPoints(::WindowFromDC(dc), nullptr, &origin, 1);
        LOGFONTW font{};
        ::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
        reading->push_back({std::move(text), origin, ::GetTextColor(dc), font.lfWeight});
    }
}

BOOL WINAPI WatchedTextOut(HDC dc, int x, int y, LPCWSTR text, int length) {
    Note(dc, std::wstring(text, length), {x, y});
    return systemTextOut(dc, x, y, text, length);
}

int WINAPI WatchedDrawText(HDC dc, LPCWSTR text, int length, RECT* box, UINT format) {
    if ((format & DT_CALCRECT) == 0) {
        Note(dc, length < 0 ? std::wstring(text) : std::wstring(text, length), {box->left, box->top});
    }
    return systemDrawText(dc, text, length, box, format);
}

}  // namespace

void PrintTo(const DrawnText& drawn, std::ostream* out) {
    *out << '"' << Welkin::Utf16ToUtf8(drawn.text) << "\" at (" << drawn.origin.x << ", " << drawn.origin.y
         << "), colour 0x" << std::hex << drawn.color << std::dec << ", weight " << drawn.weight;
}

void WatchTextOf(HMODULE module) {
    RedirectImport(module, L"gdi32.dll", "TextOutW", WatchedTextOut);
    RedirectImport(module, L"user32.dll", "DrawTextW", WatchedDrawText);
}

std::vector<DrawnText> ReadTextIn(HWND window) {
    std::vector<DrawnText> texts;
    if (::IsWindow(window)) {
        const Welkin::ScopedValue listen(reading, &texts);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    }
    return texts;
}

}  // namespace Testing
