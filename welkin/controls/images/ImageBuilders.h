// Opens the static image to layout texts.
#pragma once

namespace Welkin {

void RegisterImageBuilders();

}  // namespace Welkin
