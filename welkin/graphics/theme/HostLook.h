// What the host asks of the interface's colours, with the answers of a plain process when there is none.
#pragma once

namespace Welkin {

// From 0, the lightest interface, to 3, the darkest.
[[nodiscard]] int QueryUiBrightness();
// Brightness 2 or 3.
[[nodiscard]] bool IsDarkInterface();
// Whether the theme's light colour is blue instead of grey.
[[nodiscard]] bool UsesBlueHighlight();

}  // namespace Welkin
