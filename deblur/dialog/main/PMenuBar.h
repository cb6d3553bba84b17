// The menu bar of the main dialog. It has all the host's menus, so that the user finds each where it always is; those
// that the filter has no use for are empty.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/views/interaction/CMenuBar.h"

namespace Project {

class PMenuBar final : public CMenuBar {
public:
    PMenuBar();
};

}  // namespace Project
