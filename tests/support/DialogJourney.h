// A photographer at the dialog of the built module. A journey sees only what a user or the host can: windows, native
// controls, drawn text, pixels, files and the descriptor.
//
//     const Outcome outcome = Visit([&] {
//         WaitForPreview();
//         ClickButton(L"OK");
//     });
//
// Apart from Visit and the set-up, everything here is for the script, which runs on the thread of RealInput. A wait
// that runs out, or a search in vain, fails the test and ends the script. Points and rectangles are screen pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/Host.h"
#include "tests/support/Documents.h"
#include "tests/support/RealInput.h"
#include "tests/support/Screenshot.h"

namespace Testing {

inline POINT CenterOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
inline POINT Moved(POINT point, int dx, int dy) {
    return {point.x + dx, point.y + dy};
}
inline int WidthOf(const RECT& rect) {
    return rect.right - rect.left;
}
inline int HeightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

class DialogJourney : public testing::Test {
protected:
    static constexpr double kPatience = 20.0;
    static constexpr double kComputingPatience = 150.0;

    // The document is an 800 x 600 photograph named "Coffee.jpg", shaken by kShakes[0]; nothing has been run on it.
    DialogJourney();

    // The next visit opens with the true kernel, which is read-only, and so estimates nothing.
    void RecordTrueKernel();
    // The script starts once the dialog is active. What it leaves open is closed without saving.
    StandIn::Outcome Visit(const std::function<void()>& script);

    // --- Waiting: conditions run on the script's thread, and so may use everything here --------------------------

    void WaitUntil(std::string_view what, const std::function<bool()>& condition, double seconds = kPatience);
    // OK is enabled, the preview has no "Rendering" box, and the filter has stopped computing.
    void WaitForPreview();

    // --- Windows -------------------------------------------------------------------------------------------------

    [[nodiscard]] HWND Dialog() const { return dialog_; }
    // Also moves it near the screen's corner.
    void ResizeDialog(SIZE size);
    // The visible windows other than the host's, the dialog, menus and tips; front-most first.
    [[nodiscard]] std::vector<HWND> OtherWindows() const;
    // The front-most of those, once it is there: an alert, a popup or a file dialog.
    HWND WaitForWindow();
    HWND WaitForWindow(std::wstring_view title);
    void WaitUntilClosed(HWND window);
    // Waits for an alert that says so, and presses its button.
    void AnswerAlert(std::wstring_view text, std::wstring_view button);

    // A title, a label or what a field holds; without ampersands, and with plain apostrophes.
    [[nodiscard]] static std::wstring TextOf(HWND window);
    [[nodiscard]] static RECT RectOf(HWND window);
    [[nodiscard]] static RECT ClientRectOf(HWND window);

    // --- Native controls, which must be visible; a null window stands for the dialog -----------------------------

    // Null when there is none.
    [[nodiscard]] HWND FindButton(std::wstring_view label, HWND window = nullptr) const;
    [[nodiscard]] bool IsEnabled(std::wstring_view button, HWND window = nullptr) const;
    void ClickButton(std::wstring_view label, HWND window = nullptr);
    // Cancel with Alt held.
    void PressReset(HWND window = nullptr);
    // Of a window class such as L"Edit", from top to bottom.
    [[nodiscard]] std::vector<HWND> Controls(std::wstring_view windowClass, HWND window = nullptr) const;
    // Replaces what the field holds; commits nothing.
    void TypeInto(HWND field, std::wstring_view text);

    // --- Drawn text and pixels. Reading text has the window redrawn; looking at pixels does not ------------------

    // Whether some text contains this.
    [[nodiscard]] bool Shows(std::wstring_view text, HWND window = nullptr);
    void WaitForText(std::wstring_view text, HWND window = nullptr);
    // The left end of the baseline of the label that is exactly this.
    [[nodiscard]] POINT LabelOrigin(std::wstring_view text, HWND window = nullptr);
    // What has been drawn into a part of the window, whatever covers it.
    [[nodiscard]] Screenshot Look(const RECT& area, HWND window = nullptr);
    [[nodiscard]] uint32_t ColorAt(POINT point, HWND window = nullptr);

    // --- Landmarks: where the drawn parts lie at scale 1, measured from the nearest label or native control -------

    enum class Tool { kRegion, kDirection, kHand, kZoom };

    [[nodiscard]] POINT ToolButton(Tool tool) const;
    // Without its scroll bars.
    [[nodiscard]] RECT PreviewArea() const;
    // Where a pixel of the document shows while all of it fits the preview at 100%.
    [[nodiscard]] POINT ImagePoint(int x, int y) const;
    // The docked loupe's picture.
    [[nodiscard]] RECT LoupeArea();
    [[nodiscard]] POINT FlyoutButton();
    // Does nothing when it is open.
    void OpenAdvanced();
    // These need Advanced open. A thumbnail is the kernel's picture in a list that is not scrolled.
    [[nodiscard]] RECT ListArea();
    [[nodiscard]] RECT Thumbnail(int index);
    [[nodiscard]] POINT ThumbnailCheckBox(int index);
    [[nodiscard]] bool IsApplied(int index);
    [[nodiscard]] bool IsSelected(int index);
    // Of those in sight.
    [[nodiscard]] int CountThumbnails();
    void WaitForThumbnails(int count);
    [[nodiscard]] POINT NewKernelButton();
    [[nodiscard]] POINT DeleteKernelButton();

    // --- Menus. An item's text is without its ampersand and shortcut ---------------------------------------------

    struct MenuItem {
        std::wstring text;
        bool enabled;
        POINT center;
    };

    // Null while no menu is open.
    [[nodiscard]] HWND FindMenuWindow() const;
    void OpenMenu(std::wstring_view title);
    // Those of the menu that is open or about to open, without the separators.
    std::vector<MenuItem> MenuItems();
    void ChooseItem(std::wstring_view text);
    void CloseMenu();

    FreshUserProfile profile_;
    const ShakenPhotograph& photograph_;
    StandIn::Document document_;
    StandIn::Host host_;
    RealInput input_;

private:
    [[nodiscard]] std::vector<HWND> VisibleWindows() const;
    [[nodiscard]] std::string DescribeWindows() const;
    void WaitForDialog();
    void CloseEverything();

    const DWORD interfaceThread_ = ::GetCurrentThreadId();
    HWND dialog_ = nullptr;
};

}  // namespace Testing
