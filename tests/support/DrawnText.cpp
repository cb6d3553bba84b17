#include "tests/support/DrawnText.h"

#include "welkin/runtime/base/ScopeExit.h"

namespace Testing {
namespace {

thread_local std::vector<DrawnText>* reading = nullptr;

void Note(HDC dc, std::wstring text, POINT origin) {
    if (reading) {
        std::erase(text, L'&');
        ::LPtoDP(dc, &origin, 1);
        ::MapWindowPoints(::WindowFromDC(dc), nullptr, &origin, 1);
        reading->push_back({std::move(text), origin});
    }
}

BOOL WINAPI WatchedTextOut(HDC dc, int x, int y, LPCWSTR text, int length) {
    Note(dc, std::wstring(text, length), {x, y});
    return ::TextOutW(dc, x, y, text, length);
}

int WINAPI WatchedDrawText(HDC dc, LPCWSTR text, int length, RECT* box, UINT format) {
    if ((format & DT_CALCRECT) == 0) {
        Note(dc, length < 0 ? std::wstring(text) : std::wstring(text, length), {box->left, box->top});
    }
    return ::DrawTextW(dc, text, length, box, format);
}

template <class T>
T* At(HMODULE module, size_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

// Points the module's import of a system function at the replacement.
template <class Function>
void Redirect(HMODULE module, const wchar_t* library, const char* name, Function* replacement) {
    const auto original = reinterpret_cast<uintptr_t>(::GetProcAddress(::GetModuleHandleW(library), name));
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* import = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); import->Name != 0; ++import) {
        for (auto* slot = At<uintptr_t>(module, import->FirstThunk); *slot != 0; ++slot) {
            DWORD protection = 0;
            if (*slot == original && ::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
                *slot = reinterpret_cast<uintptr_t>(replacement);
                ::VirtualProtect(slot, sizeof *slot, protection, &protection);
            }
        }
    }
}

}  // namespace

void WatchTextOf(HMODULE module) {
    Redirect(module, L"gdi32.dll", "TextOutW", WatchedTextOut);
    Redirect(module, L"user32.dll", "DrawTextW", WatchedDrawText);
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
