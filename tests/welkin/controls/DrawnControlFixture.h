// A window fixture with every class of the framework open to layouts, and a menu for the controls that open one.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "tests/support/Screenshot.h"
#include "tests/welkin/controls/ControlFixture.h"
#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/interaction/CTextItem.h"

namespace Testing {

class DrawnControlFixture : public ControlFixture {
protected:
    DrawnControlFixture() {
        Welkin::MakeMenuItem<Welkin::CCommandItem>(menu_, "&First", Welkin::CObjID("first"),
                                                   Welkin::kMenu_NoUpdate | Welkin::kMenu_Enabled);
    }

    void OpenRow(const std::string& elements) {
        OpenLayout(("CDialog(placement: place_row, margin: 20, spacing: 10) {" + elements + "}").c_str());
    }

    // The pixels of a view once everything is drawn.
    Screenshot PictureOf(const Welkin::CView& view) {
        PumpPending();
        window_->Update();
        const Welkin::CIntRect area(view.LocalToPortRect(view.GetBounds()) * view.GetScaleFactor());
        const HWND window = window_->GetWindowHandle();
        const HDC dc = ::GetDCEx(window, nullptr, DCX_CACHE);
        Screenshot picture(dc, {area.left, area.top, area.right, area.bottom});
        ::ReleaseDC(window, dc);
        return picture;
    }

    // For a script: presses at the pixel, and answers where on the screen the menu has opened.
    RECT OpenMenuAt(POINT pixel, Button button = Button::kLeft) {
        input_.Click(pixel, button);
        RECT frame{};
        input_.WaitUntil([&] {
            const HWND list = ::FindWindowW(L"#32768", nullptr);
            return Welkin::CMenu::GetCurrentPopup() == &menu_ && ::IsWindowVisible(list) &&
                   ::GetWindowRect(list, &frame);
        });
        return frame;
    }

    void ChooseFirstItem() {
        input_.Key(VK_DOWN);
        input_.Key(VK_RETURN);
        input_.WaitUntil([] { return Welkin::CMenu::GetCurrentPopup() == nullptr; });
    }

    Welkin::CMenu menu_{Welkin::CObjID("menu")};
};

}  // namespace Testing
