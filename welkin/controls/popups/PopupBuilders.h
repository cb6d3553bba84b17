// Opens the classes of this folder to layout texts.
#pragma once

namespace Welkin {

void RegisterPopupBuilders();

}  // namespace Welkin
