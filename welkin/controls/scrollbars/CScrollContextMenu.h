// The menu of scroll commands that a right click on a native scroll bar opens.
#pragma once

#include "welkin/views/interaction/CMenu.h"

namespace Welkin {

class CScrollContextMenu : public CMenu {
public:
    CScrollContextMenu();

    // Shows the menu at a screen pixel, and answers the SB_ code of the item chosen.
    [[nodiscard]] std::optional<std::uint16_t> AskScrollCode(HWND owner, POINT at) const;
};

}  // namespace Welkin
