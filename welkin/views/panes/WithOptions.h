// For the constructors of panes that insist on some of their view options.
#pragma once

#include "welkin/views/core/ViewTypes.h"

namespace Welkin {

[[nodiscard]] inline ViewSetup WithOptions(ViewSetup setup, std::uint32_t set, std::uint32_t clear = 0) {
    setup.options = (setup.options & ~clear) | set;
    return setup;
}

}  // namespace Welkin
