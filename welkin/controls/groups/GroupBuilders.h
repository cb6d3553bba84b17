// Opens the groups, frame inserts and switches to layout texts.
#pragma once

namespace Welkin {

void RegisterGroupBuilders();

}  // namespace Welkin
