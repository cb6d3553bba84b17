// What every picture reader checks of a colour profile before it keeps one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standin/Document.h"

namespace StandIn {

// The profile as stored, where it is whole and fits the picture: its header's size is its length, it carries the
// profile signature, and it describes colours of `space`, the picture's. Else nothing, and a line in `leftOut` that
// says why it was left out: damaged, too large to keep, or of another colour space.
[[nodiscard]] std::string KeptProfile(std::string_view profile, ColorSpace space, std::vector<std::string>& leftOut);

}  // namespace StandIn
