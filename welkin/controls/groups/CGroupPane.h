// A framed pane that keeps exactly the clicked one of its radio buttons on. A change is reported under the group's own
// ID as a CValMsg<CObjID> of the button's ID, unless no button was on before.
#pragma once

#include <vector>

#include "welkin/views/panes/CFramePane.h"

namespace Welkin {

class CButtonControl;

class CGroupPane : public CFramePane {
public:
    using CFramePane::CFramePane;
    ~CGroupPane() override { CGroupPane::Dispose(); }

    // The first radio button that is on; the null ID without one.
    [[nodiscard]] virtual CObjID GetSelectedID() const;
    // Sends no message.
    virtual void SelectID(CObjID id);
    virtual void ButtonClicked(const CButtonControl* button);

    // Among the buttons of any kind that can take the keyboard target; null while the group is not targetable.
    [[nodiscard]] virtual CButtonControl* FirstTargetButton() const;
    [[nodiscard]] virtual CButtonControl* LastTargetButton() const;
    // Wraps around. `from` may be null.
    [[nodiscard]] virtual CButtonControl* NextTargetButton(const CMessenger* from, bool forward) const;

    // CMessenger. A button's command still goes on up; the arrow keys move the target, not the selection.
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;

private:
    [[nodiscard]] std::vector<CButtonControl*> GetRadioButtons() const;
};

}  // namespace Welkin
