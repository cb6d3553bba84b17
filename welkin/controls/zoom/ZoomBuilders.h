// Opens the zoom controls to layout texts.
#pragma once

namespace Welkin {

void RegisterZoomBuilders();

}  // namespace Welkin
