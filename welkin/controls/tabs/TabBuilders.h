// Opens the tabbed frame and the tab panes to layout texts.
#pragma once

namespace Welkin {

void RegisterTabBuilders();

}  // namespace Welkin
