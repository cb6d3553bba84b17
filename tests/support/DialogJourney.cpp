#include "tests/support/DialogJourney.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "standin/Text.h"
#include "tests/support/DrawnText.h"
#include "tests/support/Paths.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Testing {
namespace {

constexpr char kModuleName[] = "Quellor.dll";
constexpr int kDocumentWidth = 800;
constexpr int kDocumentHeight = 600;
// Leaves the dialog its idle time, in which it computes the preview.
constexpr DWORD kMillisecondsBetweenLooks = 40;

constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kTipClass[] = L"tooltips_class32";

// Mirrored at its right and bottom edges until it fills the document, and then shaken as a whole.
ShakenPhotograph MakePhotograph() {
    ShakenPhotograph photograph{.name = "coffee", .kernel = ShakeKernel(kShakes[0])};
    const auto mirrored = [](int position, int extent) { return std::min(position, 2 * extent - 1 - position); };
    for (const ZanthDeblur::matrix& plane : ReadPicture(PhotographPath(photograph.name))) {
        ZanthDeblur::matrix& sharp = photograph.sharp.emplace_back(kDocumentHeight, kDocumentWidth);
        for (int y = 0; y < sharp.rows; ++y) {
            for (int x = 0; x < sharp.cols; ++x) {
                sharp(y, x) = plane(mirrored(y, plane.rows), mirrored(x, plane.cols));
            }
        }
    }
    photograph.blurred = Blurred(photograph.sharp, photograph.kernel);
    return photograph;
}

const ShakenPhotograph& GetPhotograph() {
    static const ShakenPhotograph photograph = MakePhotograph();
    return photograph;
}

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

bool IsOfClass(HWND window, std::wstring_view name) {
    wchar_t actual[64] = {};
    ::GetClassNameW(window, actual, static_cast<int>(std::size(actual)));
    return ::lstrcmpiW(actual, std::wstring(name).c_str()) == 0;
}

std::wstring MenuText(HMENU menu, int index) {
    wchar_t buffer[256] = {};
    ::GetMenuStringW(menu, index, buffer, static_cast<int>(std::size(buffer)), MF_BYPOSITION);
    std::wstring text = buffer;
    std::erase(text, L'&');
    return text.substr(0, text.find(L'\t'));
}

POINT MenuItemCenter(HWND window, HMENU menu, int index) {
    RECT rect{};
    ::GetMenuItemRect(window, menu, index, &rect);
    return CenterOf(rect);
}

double ProcessorSeconds() {
    FILETIME created, ended, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user);
    return static_cast<double>(uint64_t{user.dwHighDateTime} << 32 | user.dwLowDateTime) * 1e-7;
}

// A filter that computes takes a good share of a core even on a crowded machine; one that waits takes next to none.
bool IsComputing() {
    constexpr DWORD kSampleMilliseconds = 400;
    constexpr double kRestingSeconds = 0.025;
    const double before = ProcessorSeconds();
    ::Sleep(kSampleMilliseconds);
    return ProcessorSeconds() - before > kRestingSeconds;
}

[[noreturn]] void Miss(std::string_view kind, std::wstring_view name) {
    throw std::out_of_range("there is no " + std::string(kind) + " \"" + StandIn::ToUtf8(name) + "\"");
}

}  // namespace

DialogJourney::DialogJourney()
    : photograph_(GetPhotograph()), document_(ToDocument(photograph_.blurred)), host_(ProgramPath(kModuleName)) {
    document_.name = L"Coffee.jpg";
    WatchTextOf(::GetModuleHandleA(kModuleName));
}

void DialogJourney::RecordTrueKernel() {
    host_.descriptor = RecordedKernel(photograph_.kernel, document_);
}

StandIn::Outcome DialogJourney::Visit(const std::function<void()>& script) {
    dialog_ = nullptr;
    input_.Start([&] {
        try {
            WaitForDialog();
            script();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what() << "\n"
                          << DescribeWindows() << "The latest input:\n"
                          << input_.RecentInput();
            input_.ReleaseAll();
        }
        CloseEverything();
    });
    const StandIn::Outcome outcome =
        host_.Run(document_, host_.descriptor ? StandIn::Invocation::PlayWithDialog : StandIn::Invocation::Dialog);
    input_.Finish();
    return outcome;
}

// Of the filter's windows only the dialog can be resized.
void DialogJourney::WaitForDialog() {
    WaitUntil("the dialog opens", [&] {
        const HWND front = ::GetForegroundWindow();
        for (const HWND window : OtherWindows()) {
            const bool isActive = front == window || (front && ::GetWindow(front, GW_OWNER) == window);
            if (isActive && (::GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME) != 0) {
                dialog_ = window;
            }
        }
        return dialog_ != nullptr;
    });
}

void DialogJourney::CloseEverything() {
    WaitUntil(
        "the dialog closes",
        [&] {
            if (!::IsWindowVisible(dialog_)) {
                return true;
            }
            input_.Ask([] { ::EndMenu(); });
            const std::vector<HWND> others = OtherWindows();
            const HWND front = ::IsWindowEnabled(dialog_) || others.empty() ? dialog_ : others.front();
            if (const HWND discard = FindButton(L"Don't Save", front)) {
                input_.Click(discard);
            } else if (front == dialog_ || FindButton(L"OK", front) || FindButton(L"No", front) ||
                       IsOfClass(front, L"#32770")) {
                ::PostMessageW(front, WM_CLOSE, 0, 0);
            }
            return false;
        },
        kComputingPatience);
}

// Read without a message to the user-interface thread, which may be the one that hangs.
std::string DialogJourney::DescribeWindows() const {
    GUITHREADINFO thread{.cbSize = sizeof thread};
    ::GetGUIThreadInfo(interfaceThread_, &thread);
    std::string text = "The foreground is " + input_.NameOf(::GetForegroundWindow()) +
                       "; the user-interface thread's active window is " + input_.NameOf(thread.hwndActive) +
                       ", its focus " + input_.NameOf(thread.hwndFocus) + ", its capture " +
                       input_.NameOf(thread.hwndCapture) + ". Its visible windows, front-most first:\n";
    for (const HWND window : VisibleWindows()) {
        const RECT rect = RectOf(window);
        text += "  " + input_.NameOf(window) + " at " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
                " to " + std::to_string(rect.right) + "," + std::to_string(rect.bottom) +
                ((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ? ", topmost" : "") +
                (::IsWindowEnabled(window) ? "" : ", disabled") + "\n";
    }
    return text;
}

void DialogJourney::WaitUntil(std::string_view what, const std::function<bool()>& condition, double seconds) {
    input_.Note("waits until " + std::string(what));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("waited in vain until " + std::string(what));
        }
        ::Sleep(kMillisecondsBetweenLooks);
    }
}

void DialogJourney::WaitForPreview() {
    WaitUntil(
        "the preview is complete", [&] { return IsEnabled(L"OK") && !IsComputing() && !Shows(L"Rendering"); },
        kComputingPatience);
}

void DialogJourney::ResizeDialog(SIZE size) {
    input_.Ask([&] { ::SetWindowPos(dialog_, nullptr, 100, 60, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE); });
}

std::vector<HWND> DialogJourney::VisibleWindows() const {
    std::vector<HWND> windows;
    ::EnumThreadWindows(interfaceThread_, Collect, reinterpret_cast<LPARAM>(&windows));
    std::erase_if(windows, [](HWND window) { return !::IsWindowVisible(window); });
    return windows;
}

std::vector<HWND> DialogJourney::OtherWindows() const {
    std::vector<HWND> windows = VisibleWindows();
    std::erase_if(windows, [this](HWND window) {
        return window == host_.MainWindow() || window == dialog_ || IsOfClass(window, kMenuClass) ||
               IsOfClass(window, kTipClass);
    });
    return windows;
}

HWND DialogJourney::WaitForWindow() {
    std::vector<HWND> windows;
    WaitUntil("a window opens", [&] { return !(windows = OtherWindows()).empty(); });
    return windows.front();
}

// A window that is not active yet would lose the first keys.
HWND DialogJourney::WaitForWindow(std::wstring_view title) {
    HWND front = nullptr;
    WaitUntil("\"" + StandIn::ToUtf8(title) + "\" opens", [&] {
        front = ::GetForegroundWindow();
        return front != dialog_ && ::IsWindowVisible(front) && TextOf(front) == title;
    });
    return front;
}

void DialogJourney::WaitUntilClosed(HWND window) {
    WaitUntil("\"" + StandIn::ToUtf8(TextOf(window)) + "\" closes", [&] { return !::IsWindowVisible(window); });
}

void DialogJourney::AnswerAlert(std::wstring_view text, std::wstring_view button) {
    HWND alert = nullptr;
    WaitUntil("an alert says \"" + StandIn::ToUtf8(text) + "\"", [&] {
        alert = ::GetForegroundWindow();
        return alert && alert != dialog_ && FindButton(button, alert) && Shows(text, alert);
    });
    ClickButton(button, alert);
    WaitUntilClosed(alert);
}

std::wstring DialogJourney::TextOf(HWND window) {
    std::wstring text(::GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(::GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    std::erase(text, L'&');
    std::ranges::replace(text, L'\u2019', L'\'');
    return text;
}

RECT DialogJourney::RectOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT DialogJourney::ClientRectOf(HWND window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<HWND> DialogJourney::Controls(std::wstring_view windowClass, HWND window) const {
    std::vector<HWND> controls;
    ::EnumChildWindows(window ? window : dialog_, Collect, reinterpret_cast<LPARAM>(&controls));
    std::erase_if(controls, [&](HWND child) { return !::IsWindowVisible(child) || !IsOfClass(child, windowClass); });
    std::ranges::sort(controls, {}, [](HWND child) { return std::pair(RectOf(child).top, RectOf(child).left); });
    return controls;
}

HWND DialogJourney::FindButton(std::wstring_view label, HWND window) const {
    const std::vector<HWND> buttons = Controls(L"Button", window);
    const auto found = std::ranges::find(buttons, label, TextOf);
    return found != buttons.end() ? *found : nullptr;
}

bool DialogJourney::IsEnabled(std::wstring_view button, HWND window) const {
    return ::IsWindowEnabled(FindButton(button, window));
}

void DialogJourney::ClickButton(std::wstring_view label, HWND window) {
    WaitUntil("\"" + StandIn::ToUtf8(label) + "\" can be pressed", [&] { return IsEnabled(label, window); });
    input_.Click(FindButton(label, window));
}

// The label takes a moment to follow the key, which it reads from the system's state.
void DialogJourney::PressReset(HWND window) {
    const HWND button = FindButton(L"Cancel", window);
    input_.MoveTo(CenterOf(RectOf(button)));
    input_.KeyDown(VK_MENU);
    input_.Press();
    WaitUntil("Cancel reads Reset", [&] { return TextOf(button) == L"Reset"; });
    input_.Release();
    input_.KeyUp(VK_MENU);
    WaitUntil("Cancel is back", [&] { return TextOf(button) == L"Cancel"; });
}

void DialogJourney::TypeInto(HWND field, std::wstring_view text) {
    input_.Click(field);
    input_.Key(VK_END);
    input_.Key(VK_HOME, {VK_SHIFT});
    input_.Type(text);
}

bool DialogJourney::Shows(std::wstring_view text, HWND window) {
    return std::ranges::any_of(input_.Ask([&] { return ReadTextIn(window ? window : dialog_); }),
                               [text](const DrawnText& drawn) { return drawn.text.find(text) != std::wstring::npos; });
}

void DialogJourney::WaitForText(std::wstring_view text, HWND window) {
    WaitUntil("\"" + StandIn::ToUtf8(text) + "\" shows", [&] { return Shows(text, window); });
}

POINT DialogJourney::LabelOrigin(std::wstring_view text, HWND window) {
    for (const DrawnText& drawn : input_.Ask([&] { return ReadTextIn(window ? window : dialog_); })) {
        if (drawn.text == text) {
            return drawn.origin;
        }
    }
    Miss("label", text);
}

Screenshot DialogJourney::Look(const RECT& area, HWND window) {
    return input_.Ask([&, source = window ? window : dialog_] {
        RECT local = area;
        ::MapWindowPoints(nullptr, source, reinterpret_cast<POINT*>(&local), 2);
        const HDC dc = ::GetDCEx(source, nullptr, DCX_CACHE);
        const Welkin::ScopeExit release([=] { ::ReleaseDC(source, dc); });
        return Screenshot(dc, local);
    });
}

uint32_t DialogJourney::ColorAt(POINT point, HWND window) {
    return Look({point.x, point.y, point.x + 1, point.y + 1}, window).At(0, 0);
}

HWND DialogJourney::FindMenuWindow() const {
    const std::vector<HWND> windows = VisibleWindows();
    const auto found = std::ranges::find_if(windows, [](HWND window) { return IsOfClass(window, kMenuClass); });
    return found != windows.end() ? *found : nullptr;
}

void DialogJourney::OpenMenu(std::wstring_view title) {
    const HMENU bar = ::GetMenu(dialog_);
    for (int index = 0; index < ::GetMenuItemCount(bar); ++index) {
        if (MenuText(bar, index) == title) {
            input_.Click(MenuItemCenter(dialog_, bar, index));
            return;
        }
    }
    Miss("menu", title);
}

std::vector<DialogJourney::MenuItem> DialogJourney::MenuItems() {
    WaitUntil("a menu opens", [&] { return FindMenuWindow() != nullptr; });
    return input_.Ask([window = FindMenuWindow()] {
        const auto menu = reinterpret_cast<HMENU>(::SendMessageW(window, MN_GETHMENU, 0, 0));
        std::vector<MenuItem> items;
        for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
            if (const UINT state = ::GetMenuState(menu, index, MF_BYPOSITION); (state & MF_SEPARATOR) == 0) {
                items.push_back({MenuText(menu, index), (state & (MF_GRAYED | MF_DISABLED)) == 0,
                                 MenuItemCenter(nullptr, menu, index)});
            }
        }
        return items;
    });
}

void DialogJourney::ChooseItem(std::wstring_view text) {
    const std::vector<MenuItem> items = MenuItems();
    const auto item = std::ranges::find(items, text, &MenuItem::text);
    if (item == items.end() || !item->enabled) {
        Miss("enabled menu item", text);
    }
    input_.Click(item->center);
    WaitUntil("the menu closes", [&] { return FindMenuWindow() == nullptr; });
}

void DialogJourney::CloseMenu() {
    input_.Ask([] { ::EndMenu(); });
    WaitUntil("the menu closes", [&] { return FindMenuWindow() == nullptr; });
}

}  // namespace Testing
