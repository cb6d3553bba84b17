/*
 * Keeps the radio buttons among its direct children exclusive and moves the keyboard target
 * between its buttons. A radio button's click arrives as a command, which switches the buttons and
 * may send a change message upwards. Arrow keys take a separate path that looks for the next ready
 * button and makes it the target. The button lists are built anew from the children on each call,
 * so none is kept that could go stale.
 */
#include "welkin/controls/groups/CGroupPane.h"

#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CButtonControl.h"

namespace Welkin {
namespace {

CButtonControl* AsRadioButton(CMessenger* messenger) {
    auto* button = dynamic_cast<CButtonControl*>(messenger);
    return button != nullptr && button->IsRadioButton() ? button : nullptr;
}

// The first ready button after `from` in the children's order or its reverse, wrapping around.
CButtonControl* FindReadyButton(const CView& group, const CMessenger* from, bool forward) {
    if (!group.IsTargetable()) {
        return nullptr;
    }
    std::vector<CPane*> order = group.GetChildren();
    if (!forward) {
        std::ranges::reverse(order);
    }
    const auto start = std::ranges::find_if(order, [from](const CMessenger* child) { return child == from; });
    // A null `from`, or one that is not a direct child, is not found; the order then stays as it
    // is and the search starts at its first child.
    if (start != order.end()) {
        // Puts `from` last, so it is returned only when no other button is ready. With children A,
        // B, C and `from` B, the search goes C, A, B forward, and A, C, B backward.
        std::rotate(order.begin(), start + 1, order.end());
    }
    for (CPane* child : order) {
        auto* button = dynamic_cast<CButtonControl*>(child);
        if (button != nullptr && button->IsReady()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<CButtonControl*> CGroupPane::GetRadioButtons() const {
    std::vector<CButtonControl*> buttons;
    for (CPane* child : GetChildren()) {
        if (CButtonControl* button = AsRadioButton(child)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

CObjID CGroupPane::GetSelectedID() const {
    for (const CButtonControl* button : GetRadioButtons()) {
        if (button->IsOn()) {
            return button->GetID();
        }
    }
    return {};
}

// An ID that no radio button has turns them all off. Buttons that share the ID are all turned on.
void CGroupPane::SelectID(CObjID id) {
    for (CButtonControl* button : GetRadioButtons()) {
        const bool on = button->GetID() == id;
        // A button about to go off gives up the target first, so the keyboard does not stay on a
        // button that is no longer selected.
        if (!on && button->IsCurrentTarget()) {
            button->ResignIfCurrentTarget();
        }
        button->SetOnOff(on);
    }
}

void CGroupPane::ButtonClicked(const CButtonControl* button) {
    CObjID previous;
    CObjID selected;
    for (CButtonControl* each : GetRadioButtons()) {
        // Each button's old state is read before the same pass overwrites it. With A on and B
        // clicked, previous becomes A's ID and selected B's. If several were on, the last one
        // counts as previous.
        if (each->IsOn()) {
            previous = each->GetID();
        }
        if (each == button) {
            selected = each->GetID();
        }
        each->SetOnOff(each == button);
    }
    InvalidateVisible();
    // Clicking the button that is already on switches nothing and sends no message, since both IDs
    // are equal.
    if (previous && selected != previous) {
        PassValueUp(CValMsg<CObjID>(this, GetID(), EChangeKind::kChanged, selected, previous, previous));
    }
}

CButtonControl* CGroupPane::FirstTargetButton() const {
    return FindReadyButton(*this, nullptr, true);
}

CButtonControl* CGroupPane::LastTargetButton() const {
    return FindReadyButton(*this, nullptr, false);
}

CButtonControl* CGroupPane::NextTargetButton(const CMessenger* from, bool forward) const {
    return FindReadyButton(*this, from, forward);
}

// A button of a nested group is not ours: taking its click would switch all of our own buttons off.
bool CGroupPane::HandleCommand(const CCommandMessage& message) {
    if (message.GetID() != kMessageDisposePane) {
        const CButtonControl* button = AsRadioButton(message.GetSender());
        // The command must carry the button's own ID, as a radio button's click does; another
        // command from the same sender leaves the selection alone.
        if (button != nullptr && button->GetID() == message.GetID() && button->GetSupervisor() == this) {
            ButtonClicked(button);
        }
    }
    return false;
}

bool CGroupPane::HandleKey(const CKeyboardMessage& message) {
    const std::uint32_t key = message.GetVirtualKey();
    const bool forward = key == VK_RIGHT || key == VK_DOWN;
    // Only the key-down of an arrow moves the target; its other messages go to the base class, as
    // do arrows while the group is hidden, inactive or disabled.
    const bool isArrow = message.GetID() == kMessageKeyDown && (forward || key == VK_LEFT || key == VK_UP);
    if (!isArrow || !IsVisible() || !IsActive() || !IsEnabled()) {
        return CFramePane::HandleKey(message);
    }
    // The search starts from the group's current subtarget. The arrow counts as handled even when
    // no button is ready, so it does not travel further up.
    if (CButtonControl* next = NextTargetButton(GetSubTarget(), forward)) {
        next->TakeTargetAndNotify();
    }
    return true;
}

}  // namespace Welkin
