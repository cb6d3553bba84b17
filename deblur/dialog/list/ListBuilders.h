// Opens the kernel list's view classes to layout texts.
#pragma once

namespace Project {

void RegisterListBuilders();

}  // namespace Project
