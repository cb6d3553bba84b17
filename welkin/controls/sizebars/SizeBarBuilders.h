// Opens the size bars to layout texts.
#pragma once

namespace Welkin {

void RegisterSizeBarBuilders();

}  // namespace Welkin
