// Opens the list box to layout texts.
#pragma once

namespace Welkin {

void RegisterListBuilders();

}  // namespace Welkin
