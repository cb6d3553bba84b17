// Opens the tool palette's classes to layout texts.
#pragma once

namespace Welkin {

void RegisterToolBuilders();

}  // namespace Welkin
