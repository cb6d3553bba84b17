// Opens the classes of this folder to layout texts, and hands the views below what they need of them.
#pragma once

namespace Welkin {

void RegisterAssembledBuilders();

}  // namespace Welkin
