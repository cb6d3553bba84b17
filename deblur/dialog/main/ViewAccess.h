// Reaching the views of a dialog by ID. A view that the layout lacks is passed over.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/views/core/CButtonControl.h"
#include "welkin/views/core/CView.h"

namespace Project {

// Calls `action` with the view, if it exists and is a `View`.
template <class View = CView, class Action>
void WithView(const CView& root, CObjID id, Action action) {
    if (auto* view = dynamic_cast<View*>(root.FindChildViewByID(id))) {
        action(*view);
    }
}

inline void EnableView(const CView& root, CObjID id, bool enabled) {
    WithView(root, id, [&](CView& view) { view.SetEnabled(enabled); });
}

inline void ShowView(const CView& root, CObjID id, bool visible) {
    WithView(root, id, [&](CView& view) { view.SetVisible(visible); });
}

// Neither sends a message.
inline void SetButton(const CView& root, CObjID id, bool on) {
    WithView<CButtonControl>(root, id, [&](CButtonControl& button) { button.SetOnOff(on); });
}

template <class Control>
void SetNumber(const CView& root, CObjID id, CNumber value) {
    WithView<Control>(root, id, [&](Control& control) { control.SetValue(value); });
}

[[nodiscard]] inline bool IsButtonOn(const CView& root, CObjID id) {
    const auto* button = dynamic_cast<CButtonControl*>(root.FindChildViewByID(id));
    return button && button->IsOn();
}

}  // namespace Project
