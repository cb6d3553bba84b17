// The popup window in which a combo box shows its items. It lives as long as the box; its scroller and its sheet are
// made anew for each opening.
#pragma once

#include "welkin/views/windows/CPopup.h"

namespace Welkin {

class CComboBox;
class CComboSheet;

class CComboPopdown : public CPopup {
public:
    explicit CComboPopdown(CComboBox& box);
    ~CComboPopdown() override { TearDown(); }

    // While the press that opened the list is held, it is not yet known whether its release is a choice.
    [[nodiscard]] bool IsOpeningPressHeld() const { return openingPressHeld_; }

    // CPopup
    [[nodiscard]] CView* GetAnchorView() override;
    [[nodiscard]] CDoublePoint GetPopupSize() override;
    // After a quick click it answers false, and the list stays open with the value that it opened with.
    bool PopUp(const CMouseEvent& press, CDoublePoint screenPoint, CDoublePoint fraction = {}) override;

    // CView: goes back to the opening value.
    void MouseLeave() override;

protected:
    // CWindow
    void WindowCreated() override;
    void WindowClosing() override;

private:
    CComboBox& box_;
    CComboSheet* sheet_ = nullptr;  // In the scroller, our only child.
    bool openingPressHeld_ = false;
};

}  // namespace Welkin
