// The cursors that views, controls and tools share. Each is made on first use and lives until the module unloads.
#pragma once

#include "welkin/views/interaction/CCursor.h"

namespace Welkin {

[[nodiscard]] CCursor& GetArrowCursor();
// Has no image: setting it leaves the cursor as it is.
[[nodiscard]] CCursor& GetCellDragCursor();

}  // namespace Welkin
