// What the controls that open a menu on a press have in common.
#pragma once

#include <functional>

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CMenu;
class CView;
class UlxGeneratorContext;
struct CMouseEvent;

struct MenuOpenerState {
    bool pressed = false;  // The menu is open.
    bool rollover = false;

    bool operator==(const MenuOpenerState&) const = default;
};

struct MenuPlacement {
    CDoublePoint point;      // In the control's coordinates.
    CDoublePoint alignment;  // The part of the menu that lies there, in fractions of its size.
};

// Where a menu opens; by default it hangs from the control's bottom-left corner.
struct MenuPosition {
    CDoublePoint inControl{0.0, 1.0};  // In fractions of the control's size.
    CDoublePoint inMenu{0.0, 0.0};

    [[nodiscard]] MenuPlacement PlaceAt(const CDoubleRect& rect) const;
};

[[nodiscard]] MenuPosition ReadMenuPosition(const UlxGeneratorContext& context);

// Returns once the chosen command has gone to the control. `show` is given the look to take before the menu opens, and
// after it has closed or failed. Does nothing without a menu, for a control that is disabled or inactive, or for the
// press that has just closed the menu.
void OpenMenuOnPress(CView& control, CMenu* menu, const CMouseEvent& press, const MenuPlacement& placement,
                     const std::function<void(MenuOpenerState)>& show);

}  // namespace Welkin
